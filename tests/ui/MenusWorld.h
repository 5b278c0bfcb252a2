// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A main object with the presentation, a data store over a prepared preference store and a
// game controller that only notes the slot and colour clicks, and a canvas with the levels,
// main, settings, help, loading and pause views laid out as the presentation expects them.

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/DataController.h"
#include "engine/core/Engine.h"
#include "engine/localization/Localization.h"
#include "engine/media/ImageCodec.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/LogicController.h"
#include "platform/null/NullFontMetrics.h"
#include "platform/null/NullRenderer.h"
#include "tests/support/MenuViews.h"
#include "ui/UiController.h"
#include "ui/UiFader.h"
#include "ui/UiGridController.h"

namespace menustest {

// Notes the clicks of the grid cells; the screen flow itself stays out of these worlds.
class ClickRecorder : public spotfive::LogicController {
    SPOT_COMPONENT(ClickRecorder)
public:
    std::vector<int> slots;
    std::vector<int> colors;
    void Slot(int id) { slots.push_back(id); }
    void Color(int id) { colors.push_back(id); }

protected:
    void Awake() override {}
    void Start() override {}
};
inline void ClickRecorder::Describe(engine::TypeInfo<ClickRecorder>& t) {
    t.Inherit<spotfive::LogicController>()
        .Op("StateLevelsButtonSlot", &ClickRecorder::Slot)
        .Op("StateSettingsButtonColor", &ClickRecorder::Color);
}

// A level catalogue of `n` levels.
inline std::string Catalogue(int n) {
    std::string s = "<levels>";
    for (int i = 1; i <= n; ++i)
        s += "<level id=\"" + std::to_string(i) + "\" author=\"Author " + std::to_string(i) +
             "\" license_url=\"L\" source_url=\"S\"/>";
    return s + "</levels>";
}

constexpr float kFrame = 0.0625f;  // 1/16 s: a 0.25 s fade is four frames

struct MenusWorld {
    // Saved values written before the data store starts (a prepared store).
    using Prefs = std::vector<std::pair<std::string, int>>;

    std::filesystem::path dir;
    engine::NullFontMetrics fonts;
    engine::NullRenderer renderer;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::Localization> loc;
    engine::SceneObject* main = nullptr;
    ClickRecorder* logic = nullptr;
    spotfive::DataController* data = nullptr;
    spotfive::UiController* ui = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::Camera* camera = nullptr;
    engine::EventSystem* events = nullptr;
    std::vector<engine::SceneObject*> smallButtons;  // tagged "ButtonS"
    engine::SceneObject* plainButton = nullptr;

    // `levels` in the catalogue; the pictures of the levels in `missing` are left out. With
    // `laidOut` the engine lays the views out and renders them each frame (null renderer).
    explicit MenusWorld(int levels = 3, const Prefs& saved = {},
                        const std::vector<int>& missing = {}, bool start = true,
                        bool laidOut = false) {
        dir = std::filesystem::temp_directory_path() /
              ("spotfive-menus-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        engine = std::make_unique<engine::Engine>();
        engine::RegisterUiTypes(engine->types);  // the slot templates are copied through them
        if (laidOut) {
            engine->services.Provide<engine::FontMetrics>(&fonts);
            engine->services.Provide<engine::Renderer>(&renderer);
            engine::InstallUi(*engine);
        }
        engine->version = "1.0.0";
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.db", engine->log);
        prefs->SetString(spotfive::DataController::keyAppVersion, "1.0.0");
        for (const auto& [key, value] : saved) prefs->SetInt(key, value);
        engine->services.Provide(prefs.get());
        loc = std::make_unique<engine::Localization>(engine->log);
        loc->LoadTable(R"({"terms": {
            "levels_selected": {"en-US": "LEVEL", "ru": "Уровень", "es": "nivel"},
            "levels_empty": {"en-US": "No levels", "ru": "Нет уровней"},
            "levels_missing_picture": {"en-US": "Picture missing"},
            "loading_tip_1": {"en-US": "tip 1", "ru": "совет 1"},
            "loading_tip_2": {"en-US": "tip 2", "ru": "совет 2"},
            "loading_tip_3": {"en-US": "tip 3", "ru": "совет 3"},
            "loading_tip_4": {"en-US": "tip 4", "ru": "совет 4"},
            "loading_tip_5": {"en-US": "tip 5", "ru": "совет 5"},
            "loading_tip_6": {"en-US": "tip 6", "ru": "совет 6"},
            "loading_tip_7": {"en-US": "tip 7", "ru": "совет 7"},
            "loading_tip_8": {"en-US": "tip 8", "ru": "совет 8"},
            "loading_tip_9": {"en-US": "tip 9", "ru": "совет 9"},
            "loading_tip_10": {"en-US": "tip 10", "ru": "совет 10"}}})",
                       "test terms");
        engine->services.Provide(loc.get());
        engine->resources.AddMemoryText("data", Catalogue(levels));
        const std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
        const auto png = engine::ImageCodec::EncodePng(4, 4, pixels);
        for (int i = 1; i <= levels; ++i) {
            if (std::find(missing.begin(), missing.end(), i) != missing.end()) continue;
            engine->resources.AddMemory("level_" + std::to_string(i) + "_a", png);
            engine->resources.AddMemory("level_" + std::to_string(i) + "_b", png);
        }
        Build();
        if (start) Start();
    }
    ~MenusWorld() {
        main = nullptr;
        // The store logs to the world's log as it closes: it goes first.
        prefs.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void Build() {
        using spotfive::UiController;
        main = &engine->CreateObject("Main");
        main->SetActive(false);  // wakes once every field is set, as a scene load does
        logic = &main->AddComponent<ClickRecorder>();
        data = &main->AddComponent<spotfive::DataController>();
        ui = &main->AddComponent<UiController>();
        engine->CreateObject("event_system");
        events = &engine->Find("event_system")->AddComponent<engine::EventSystem>();
        engine::SceneObject& cam = engine->CreateObject("camera");
        camera = &cam.AddComponent<engine::Camera>();
        canvas = &engine->CreateObject("ui_back");
        canvas->AddComponent<engine::Canvas>();
        UiController& u = *ui;
        testviews::LayOut(*engine, u, *canvas, *camera);
        u.view_game = nullptr;  // the menus never reach a game
        u.view_settings_colors_grid->Child(0)->GetComponent<engine::Button>()->onClick.AddAction(
            *main, "", "StateSettingsButtonColor", 0);
        // Buttons of the small-screen rule: one inactive, one on an inactive view.
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& b = u.view_settings->AddChild("small_" + std::to_string(i));
            b.AddComponent<engine::Button>();
            b.SetTag("ButtonS");
            smallButtons.push_back(&b);
        }
        smallButtons[1]->SetActive(false);
        plainButton = &u.view_settings->AddChild("plain");
        plainButton->AddComponent<engine::Button>();
        // The pictures the game half makes on creation: the level preview shows textureA.
        u.textureA = std::make_shared<engine::Texture>(1, 1);
    }

    // Wakes the main object: creation of the data store and the presentation.
    void Start() { main->SetActive(true); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }
    engine::SceneObject* Slot(int id) const { return ui->view_levels_grid->Child(id - 1); }
    std::size_t Errors() const {
        return engine->log.Count(engine::LogLevel::Error) +
               engine->log.Count(engine::LogLevel::Exception);
    }
    static std::string SpriteOf(const engine::Image* image) {
        return image && image->sprite ? image->sprite->name : std::string();
    }
    static float Alpha(const engine::SceneObject& o) {
        return o.GetComponent<engine::CanvasGroup>()->alpha;
    }
};

}  // namespace menustest
