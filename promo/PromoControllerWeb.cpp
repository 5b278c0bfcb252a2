// SPDX-License-Identifier: GPL-3.0-or-later
// The promotional web view half of PromoController.
#include "engine/core/Engine.h"
#include "engine/services/WebViewComponent.h"
#include "engine/services/WebViewFactory.h"
#include "promo/PromoController.h"

namespace spotfive {

// Loads a promotional page in a web view and takes it down again when the page, the web view or
// the time-out asks for it. OpenPromoUrl raises flagLoading, schedules WebViewCancelLoad, then
// wires the callbacks before it starts the load. A successful OnLoadComplete cancels the time-out
// and shows the view, while closing goes through WebViewDestroy and then hides the overlay. The
// webView handle is the shared state, and the handlers read it afresh each time because the object
// may already be gone.
void PromoController::OpenPromoUrl(const std::string& q) {
    if (flagLoading) return;
    auto* factory = GetEngine().services.Get<engine::WebViewFactory>();
    if (!factory) {
        GetLog().Error("PromoController: no web view on this platform; the page is not opened");
        return;
    }
    flagLoading = true;
    // Scheduled before the view exists, so a missing view or a page that never answers still ends
    // in the clean-up. The method is named by a string, which has to follow a rename.
    Invoke("WebViewCancelLoad", timeOut);

    engine::SceneObject& object = GetEngine().CreateObject("webview");
    auto& holder = object.AddComponent<engine::WebViewComponent>(factory->Create());
    webView = &holder;
    engine::WebView* view = holder.View();
    if (!view) return;  // the time-out cleans up

    // Handles, not `this`: the web view may outlive this component.
    const engine::Handle<PromoController> self(this);
    view->onLoadComplete = [self](engine::WebView&, bool success, const std::string&) {
        if (auto* p = self.Get()) p->OnLoadComplete(success);
    };
    view->onMessageReceived = [self](engine::WebView&, const engine::WebViewMessage& message) {
        if (auto* p = self.Get()) p->OnMessageReceived(message);
    };
    view->onShouldClose = [self](engine::WebView&) {
        if (auto* p = self.Get()) return p->OnShouldClose();
        return true;
    };
    view->CleanCache();
    view->SetUrl(fullUrl + q);
    view->Load();
    SetOverlay(true);
}

void PromoController::OnLoadComplete(bool success) {
    flagLoading = false;
    // A failed load: the pending time-out closes everything.
    if (!success) return;
    // Without this the time-out would still fire and close a page that had loaded in time.
    CancelInvoke();
    if (auto* holder = webView.Get())
        if (engine::WebView* view = holder->View())
            view->Show(true, engine::WebViewEdge::None, 0.5f, {});
}

void PromoController::OnMessageReceived(const engine::WebViewMessage& message) {
    if (message.path == "close") {
        WebViewDestroy();
        SetOverlay(false);
    } else if (message.path == "goto") {
        // The mere presence of "close" counts here; its value is not read.
        if (message.args.count("close")) {
            WebViewDestroy();
            SetOverlay(false);
        }
        const auto type = message.args.find("type");
        const auto id = message.args.find("id");
        GotoStore(type == message.args.end() ? std::string() : type->second,
                  id == message.args.end() ? std::string() : id->second);
    }
}

bool PromoController::OnShouldClose() {
    WebViewDestroy();
    SetOverlay(false);
    return false;  // already gone; the web view must not close itself
}

void PromoController::WebViewCancelLoad() {
    flagLoading = false;
    if (auto* holder = webView.Get()) {
        // Stops the load before the object that holds the view is destroyed.
        if (engine::WebView* view = holder->View()) view->Stop();
        WebViewDestroy();
    }
    SetOverlay(false);
}

void PromoController::WebViewDestroy() {
    // Destroys the whole "webview" object, not just its component. With an empty handle nothing is
    // destroyed, so a second call does no harm.
    if (auto* holder = webView.Get()) GetEngine().Destroy(holder->Object());
    webView.Reset();
}

void PromoController::SetOverlay(bool active) {
    if (engine::SceneObject* overlay = loadingOverlay.Get()) overlay->SetActive(active);
}

}  // namespace spotfive
