// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/services/WebView.h"

namespace engine {

// Puts a web view on a scene object: polls it each frame and stops it when the object goes.
class WebViewComponent : public Component {
    SPOT_COMPONENT(WebViewComponent)
public:
    WebViewComponent() = default;
    explicit WebViewComponent(std::unique_ptr<WebView> view) : view(std::move(view)) {}

    // Nullptr when made without a view.
    WebView* View() const { return view.get(); }

protected:
    void Update() override;
    bool Moving() const override { return false; }  // answers what comes in only
    void OnDestroy() override;

private:
    std::unique_ptr<WebView> view;
};

}  // namespace engine
