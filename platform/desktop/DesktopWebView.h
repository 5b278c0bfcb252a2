// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "engine/services/HttpRequest.h"
#include "engine/services/WebView.h"
#include "engine/services/WebViewFactory.h"

namespace engine {

class HttpClient;
class Log;

// The web view on desktop: it fetches the page with the HTTP client and reports whether it
// loaded, but draws nothing; showing it is a line in the "webview" trace. A page on desktop
// therefore never sends messages and never asks to close.
class DesktopWebView : public WebView {
public:
    class Factory : public WebViewFactory {
    public:
        // `http` may be null: every load then fails.
        Factory(HttpClient* http, Log& log) : http(http), log(log) {}
        std::unique_ptr<WebView> Create() override;

    private:
        HttpClient* http;
        Log& log;
    };

    DesktopWebView(HttpClient* http, Log& log) : http(http), log(log) {}
    ~DesktopWebView() override;

    void Load() override;
    void Stop() override;
    void Show(bool fade, WebViewEdge edge, float durationSeconds,
              std::function<void()> completed) override;
    void CleanCache() override;
    void Poll() override;

private:
    HttpClient* http;
    Log& log;
    std::shared_ptr<HttpRequest> request;
    bool failNow = false;  // a load that could not start, reported at the next Poll
};

}  // namespace engine
