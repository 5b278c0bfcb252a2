// SPDX-License-Identifier: GPL-3.0-or-later
// Messages of the promotional web view: a link of the view's own scheme that the page follows,
// handed to the promotion controller like the web view hands it.
#include <filesystem>
#include <memory>

#include "data/DataController.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/WebView.h"
#include "engine/services/WebViewComponent.h"
#include "engine/services/WebViewFactory.h"
#include "engine/services/WebViewMessage.h"
#include "game/LogicController.h"
#include "promo/PromoController.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::WebViewMessage;

namespace {

constexpr std::string_view kScheme = "spotfive";

// A page that does nothing on its own; the target raises its messages.
class QuietView : public engine::WebView {
public:
    void Load() override {}
    void Stop() override {}
    void Show(bool, engine::WebViewEdge, float, std::function<void()>) override {}
    void CleanCache() override {}
    void Poll() override {}
};

class QuietFactory : public engine::WebViewFactory {
public:
    std::unique_ptr<engine::WebView> Create() override { return std::make_unique<QuietView>(); }
};

struct World {
    QuietFactory factory;
    engine::Engine engine;
    std::unique_ptr<engine::Preferences> prefs;
    spotfive::PromoController* promo = nullptr;
    World() {
        prefs =
            std::make_unique<engine::Preferences>(fuzz::ScratchDir() / "web-prefs.db", engine.log);
        engine.services.Provide<engine::Preferences>(prefs.get());
        engine.services.Provide<engine::WebViewFactory>(&factory);
        engine.resources.AddMemoryText("data", "<levels/>");
        auto& logic = engine.CreateObject("logic");
        logic.AddComponent<spotfive::LogicController>();
        logic.AddComponent<spotfive::DataController>();
        promo = &logic.AddComponent<spotfive::PromoController>();
    }
};

World& TheWorld() {
    static World world;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view link = fuzz::AsText(data, size);
    const auto message = WebViewMessage::FromLink(link, kScheme);
    if (!message) return 0;
    FUZZ_CHECK(message->path.empty() || message->path.back() != '/',
               "a message path keeps a trailing '/'");

    World& world = TheWorld();
    world.engine.log.Clear();
    world.promo->OpenPromoUrl("");
    engine::WebViewComponent* holder = world.promo->OpenWebView();
    FUZZ_CHECK(holder && holder->View(), "the promotion opened no web view");
    engine::WebView& view = *holder->View();
    FUZZ_CHECK(view.onMessageReceived != nullptr, "the promotion does not listen to its page");
    view.onMessageReceived(view, *message);  // may destroy the view: nothing of it after this
    // Frames end the load time-out and tear down what the message closed.
    for (int frame = 0; frame < 4; ++frame) world.engine.Step(2.f);
    FUZZ_CHECK(!world.promo->FlagLoading(), "the page is still loading after its time-out");
    return 0;
}
