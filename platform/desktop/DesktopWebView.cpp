// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DesktopWebView.h"

#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"

namespace engine {

// Loads a page over HTTP only to learn whether it can be reached. Load starts a request, and the
// result is reported through onLoadComplete when Poll finds it finished, so the owner must keep
// calling Poll. Stop or a new Load cancels the pending request, and its result is never reported.
std::unique_ptr<WebView> DesktopWebView::Factory::Create() {
    return std::make_unique<DesktopWebView>(http, log);
}

DesktopWebView::~DesktopWebView() {
    if (request) request->Cancel();
}

void DesktopWebView::Load() {
    Stop();
    log.Trace("webview", "load " + Url());
    if (!http) {
        // The failure waits for Poll, so onLoadComplete is not called from inside Load.
        failNow = true;
        return;
    }
    request = http->Get(Url());
}

void DesktopWebView::Stop() {
    if (request) request->Cancel();
    request.reset();
    failNow = false;
}

void DesktopWebView::Show(bool fade, WebViewEdge, float durationSeconds,
                          std::function<void()> completed) {
    log.Trace("webview", std::string("show") + (fade ? " with fade" : "") + " over " +
                             std::to_string(durationSeconds) + " s (not drawn on desktop)");
    if (completed) completed();
}

void DesktopWebView::CleanCache() {
    log.Trace("webview", "clean cache");
}

void DesktopWebView::Poll() {
    if (failNow) {
        failNow = false;
        if (onLoadComplete) onLoadComplete(*this, false, "no HTTP client on this platform");
        return;
    }
    if (!request || !request->IsDone()) return;
    // The request leaves the member before the callback runs, so a handler that calls Load again
    // does not have its new request cleared here.
    const auto done = std::move(request);
    request.reset();
    const bool ok = done->Error().empty() && done->Status() >= 200 && done->Status() < 300;
    // A transport error takes precedence over the status; a plain 404 gives "HTTP status 404".
    const std::string error = !done->Error().empty() ? done->Error()
                              : ok                   ? std::string()
                                   : "HTTP status " + std::to_string(done->Status());
    if (onLoadComplete) onLoadComplete(*this, ok, error);
}

}  // namespace engine
