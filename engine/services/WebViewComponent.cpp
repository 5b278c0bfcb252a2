// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/WebViewComponent.h"

namespace engine {

void WebViewComponent::Describe(TypeInfo<WebViewComponent>&) {}

void WebViewComponent::Update() {
    if (view) view->Poll();
}

void WebViewComponent::OnDestroy() {
    if (!view) return;
    // No events after this point: the handlers belong to components that may be gone.
    view->onLoadComplete = nullptr;
    view->onMessageReceived = nullptr;
    view->onShouldClose = nullptr;
    view->Stop();
}

}  // namespace engine
