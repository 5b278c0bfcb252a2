// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "engine/services/WebViewMessage.h"

namespace engine {

// The edge a web view slides in from when shown; None for no slide.
enum class WebViewEdge { None, Top, Left, Bottom, Right };

// A web page shown over the game, made by the platform's WebViewFactory.
//
// Events are raised only from Poll, on the main thread. A handler may destroy the web view's
// owner; an implementation must not touch itself after raising an event from Poll.
class WebView {
public:
    // success, error message (empty on success)
    std::function<void(WebView&, bool, const std::string&)> onLoadComplete;
    std::function<void(WebView&, const WebViewMessage&)> onMessageReceived;
    // The user asked to close the view; answer whether the web view may close itself.
    std::function<bool(WebView&)> onShouldClose;

    virtual ~WebView() = default;

    void SetUrl(std::string value) { url = std::move(value); }
    const std::string& Url() const { return url; }

    // Starts loading Url(); onLoadComplete follows from a later Poll.
    virtual void Load() = 0;
    virtual void Stop() = 0;
    // Makes the view visible; `completed` (may be empty) runs once it is fully shown.
    virtual void Show(bool fade, WebViewEdge edge, float durationSeconds,
                      std::function<void()> completed) = 0;
    virtual void CleanCache() = 0;
    // Called once per frame by the owning WebViewComponent.
    virtual void Poll() {}

private:
    std::string url;
};

}  // namespace engine
