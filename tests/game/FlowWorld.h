// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The screen flow's world: the main object with the game controller and its real companions, a
// canvas with the views and the groups of the menus, settings, help, levels, loading and pause
// views (each faded one with a group alpha and a fader, so fades run), the native bridge over a
// recording host, and a store in a fresh folder. The game view is a bare view: the flow passes
// through it, the game rules' own tests look inside it.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "data/DataController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/localization/Localization.h"
#include "engine/media/ImageCodec.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/AssetFetch.h"
#include "engine/services/HostMessage.h"
#include "engine/services/NativeHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/LogicController.h"
#include "platform/null/NullHaptics.h"
#include "promo/AdsController.h"
#include "promo/AdsManagerInfo.h"
#include "promo/Const.h"
#include "promo/PromoController.h"
#include "tests/support/MenuViews.h"
#include "ui/GameUiTypes.h"
#include "ui/UiController.h"
#include "ui/UiFader.h"
#include "ui/UiGridController.h"

namespace flowtest {

using spotfive::DataController;
using spotfive::LogicController;
using spotfive::States;

// 1/16 s, exact in binary: a 0.25 s fade is four frames.
constexpr float kFrame = 0.0625f;

// The host's end of the bridge: keeps the command of every message.
class CommandHost : public engine::NativeHost {
public:
    std::vector<std::string> commands;  // the "cmd" of each message, in order
    void Call(std::string_view, std::string_view argument) override {
        auto message = engine::HostMessage::Parse(argument);
        const std::string* cmd = message ? message->Find(spotfive::Const::CMD) : nullptr;
        commands.push_back(cmd ? *cmd : std::string("?"));
    }
    void SetListener(std::string_view, Listener) override {}
    void Deliver(std::uint64_t) override {}
    // Full-screen ad requests so far.
    int Interstitials() const {
        return static_cast<int>(std::count(commands.begin(), commands.end(),
                                           std::to_string(spotfive::Const::CMD_SHOW_INTERSTITIAL)));
    }
};

inline std::string Catalogue(int levels) {
    std::string s = "<levels>";
    for (int i = 1; i <= levels; ++i) {
        s += "<level id=\"" + std::to_string(i) + "\" author=\"Author " + std::to_string(i) +
             "\" license_url=\"https://spotfive.example/l\" "
             "source_url=\"https://spotfive.example/s\">";
        for (int d = 1; d <= 5; ++d)
            s += "<diff x=\"" + std::to_string(d * 40 - 120) + "\" y=\"" + std::to_string(d * 20) +
                 "\"/>";
        s += "</level>";
    }
    return s + "</levels>";
}

// Keys pressed in the next frame.
class KeySource : public engine::InputSource {
public:
    std::vector<std::string> next;
    void Poll(engine::Input& input) override {
        for (auto& k : next) input.PressKey(k);
        next.clear();
    }
};

// The platform's fetcher of assets kept elsewhere, driven by the test: a request waits until
// the test delivers the file (written where Resources expects it) or fails it (forgotten).
class TestFetch : public engine::AssetFetch {
public:
    engine::Resources* resources = nullptr;
    std::map<std::string, std::filesystem::path> kept;  // name -> the file it arrives as
    std::vector<std::uint8_t> bytes;                    // what every delivered file holds
    std::vector<std::string> requests;                  // in order, each once
    std::set<std::string> requested, ended;

    void Request(const std::string& name) override {
        if (!kept.count(name) || ended.count(name) || !requested.insert(name).second) return;
        requests.push_back(name);
    }
    bool Pending(const std::string& name) const override {
        return kept.count(name) && !ended.count(name);
    }
    void Deliver(const std::string& name) {
        std::filesystem::create_directories(kept.at(name).parent_path());
        std::ofstream(kept.at(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        ended.insert(name);
    }
    void Fail(const std::string& name) {
        resources->Forget(name);
        ended.insert(name);
    }
};

struct FlowOptions {
    int levels = 3;                    // in the catalogue; -1: no catalogue resource at all
    std::vector<int> missingPictures;  // levels whose two pictures are left out
    // Levels whose pictures are kept elsewhere: known but absent until the world's fetcher
    // (FlowWorld::fetch) is told to deliver them.
    std::vector<int> fetchedPictures;
    bool firstRun = true;  // an empty store; otherwise a store of an earlier run
    // Writes values into the store before the game starts (after an earlier run's defaults).
    std::function<void(engine::Preferences&)> seed;
};

struct FlowWorld {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::Localization> loc;
    std::unique_ptr<engine::NullHaptics> haptics;
    engine::NullAudioDevice audioDevice;
    CommandHost host;
    KeySource keys;
    TestFetch fetch;

    engine::SceneObject* main = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::Camera* camera = nullptr;
    LogicController* logic = nullptr;
    spotfive::UiController* ui = nullptr;
    DataController* data = nullptr;
    spotfive::AudioController* audio = nullptr;
    std::size_t errorsAtStart = 0;

    explicit FlowWorld(FlowOptions options = {}) {
        dir = std::filesystem::temp_directory_path() /
              ("spotfive-flow-" + std::to_string(::getpid()) + "-" +
               std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        Launch(options);
    }
    ~FlowWorld() { Close(); }

    // Ends this run (the store flushed and closed) and starts the game again on the same
    // folder, as a player's next start.
    void Restart(FlowOptions options = {}) {
        options.firstRun = false;
        Close(false);
        Launch(options);
    }

    void Close(bool removeFolder = true) {
        // The scene goes first, then the store (it logs to the world's log as it closes).
        if (engine)
            for (std::size_t n = engine->Roots().size(); n > 0 && !engine->Roots().empty(); --n)
                engine->Destroy(*engine->Roots().back());
        prefs.reset();
        engine.reset();
        loc.reset();
        haptics.reset();
        main = nullptr;
        if (removeFolder) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }

    void Launch(const FlowOptions& options) {
        host.commands.clear();
        engine = std::make_unique<engine::Engine>();
        engine::Engine& e = *engine;
        e.version = "1.0.0";
        e.random.Seed(7);
        e.inputSource = &keys;
        engine::RegisterUiTypes(e.types);  // the slot and colour templates are copied
        spotfive::RegisterUiComponents(e.types);
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.db", e.log);
        if (!options.firstRun && prefs->GetString(DataController::keyAppVersion, "").empty()) {
            // An earlier run of this version, with its defaults and the help seen.
            prefs->SetString(DataController::keyAppVersion, e.version);
            prefs->SetInt(DataController::keyDataFlagHelp, 1);
            prefs->SetInt(DataController::keySettingSfx, 1);
            prefs->SetInt(DataController::keySettingMusic, 1);
            prefs->SetString(DataController::keySettingLanguage, "en-US");
        }
        if (options.seed) options.seed(*prefs);
        prefs->Save();
        e.services.Provide<engine::Preferences>(prefs.get());
        loc = std::make_unique<engine::Localization>(e.log);
        loc->LoadTable(R"({"terms": {
            "levels_selected": {"en-US": "LEVEL", "ru": "УРОВЕНЬ", "de": "STUFE"},
            "levels_empty": {"en-US": "No levels"},
            "levels_missing_picture": {"en-US": "Picture missing"},
            "loading_tip_1": {"en-US": "tip"}, "loading_tip_2": {"en-US": "tip"},
            "loading_tip_3": {"en-US": "tip"}, "loading_tip_4": {"en-US": "tip"},
            "loading_tip_5": {"en-US": "tip"}, "loading_tip_6": {"en-US": "tip"},
            "loading_tip_7": {"en-US": "tip"}, "loading_tip_8": {"en-US": "tip"},
            "loading_tip_9": {"en-US": "tip"}, "loading_tip_10": {"en-US": "tip"}}})",
                       "flow terms");
        e.services.Provide<engine::Localization>(loc.get());
        e.services.Provide<engine::AudioDevice>(&audioDevice);
        haptics = std::make_unique<engine::NullHaptics>(e.log);
        e.services.Provide<engine::Haptics>(haptics.get());
        e.services.Provide<engine::NativeHost>(&host);
        if (options.levels >= 0) {
            e.resources.AddMemoryText("data", Catalogue(options.levels));
            const std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
            const auto png = engine::ImageCodec::EncodePng(4, 4, pixels);
            fetch = TestFetch();
            fetch.resources = &e.resources;
            fetch.bytes = png;
            for (int i = 1; i <= options.levels; ++i) {
                const auto& m = options.missingPictures;
                if (std::find(m.begin(), m.end(), i) != m.end()) continue;
                const auto& f = options.fetchedPictures;
                for (const char* picture : {"_a", "_b"}) {
                    const std::string name = "level_" + std::to_string(i) + picture;
                    if (std::find(f.begin(), f.end(), i) == f.end()) {
                        e.resources.AddMemory(name, png);
                        continue;
                    }
                    fetch.kept[name] = dir / "elsewhere" / (name + ".png");
                    e.resources.Expect(name, fetch.kept[name]);
                }
            }
            if (!options.fetchedPictures.empty()) e.services.Provide<engine::AssetFetch>(&fetch);
        }
        e.CreateObject("bridge").AddComponent<spotfive::AdsManagerInfo>();
        Build();
        main->SetActive(true);
        Tick();  // the first frame: the start-up sequence
        errorsAtStart = Errors();
    }

    // ---- building ----------------------------------------------------------------------
    void Build() {
        engine::Engine& e = *engine;
        main = &e.CreateObject("Main");
        main->SetActive(false);  // wakes once every reference is set, as a scene load does
        for (int i = 0; i < 3; ++i) main->AddComponent<engine::AudioSource>();
        logic = &main->AddComponent<LogicController>();
        ui = &main->AddComponent<spotfive::UiController>();
        data = &main->AddComponent<DataController>();
        audio = &main->AddComponent<spotfive::AudioController>();
        main->AddComponent<spotfive::PromoController>();
        main->AddComponent<spotfive::AdsController>();

        e.CreateObject("event_system").AddComponent<engine::EventSystem>();
        camera = &e.CreateObject("camera").AddComponent<engine::Camera>();
        canvas = &e.CreateObject("ui_back");
        canvas->AddComponent<engine::Canvas>();
        testviews::LayOut(e, *ui, *canvas, *camera);
    }

    // ---- driving and reading ---------------------------------------------------------------
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }
    void Seconds(float s) { Tick(static_cast<int>(s / kFrame + 0.5f)); }
    // One frame in which `key` goes down.
    void Key(const std::string& key) {
        keys.next.push_back(key);
        Tick();
    }
    // Frames until the lock opens (a fade ended), at most `limit`.
    void Settle(int limit = 64) {
        for (int i = 0; i < limit && !logic->TakeInput(); ++i) Tick();
        Tick();
    }
    // Frames until `done` holds, at most `limit`; whether it did.
    template <class F>
    bool Until(F done, int limit = 200) {
        for (int i = 0; i < limit && !done(); ++i) Tick();
        return done();
    }
    // The play control of the levels view, then on until the game runs with the lock open.
    bool Play() {
        logic->StateLevelsButtonPlay();
        return Until([this] {
            return logic->GetViewState() == States::Game && logic->IsGameRunning() &&
                   logic->TakeInput();
        });
    }
    // From the splash on to the main menu, settled.
    void ToMain() {
        Seconds(logic->durationSplash);
        Settle();
    }
    void ToLevels() {
        ToMain();
        logic->SetStateLevels();
        Settle();
    }

    States State() const { return logic->GetViewState(); }
    engine::SceneObject& View(const std::string& name) const { return *engine->FindByName(name); }
    bool Shown(const std::string& name) const {
        const engine::SceneObject& v = View(name);
        return v.ActiveSelf() && v.GetComponent<engine::CanvasGroup>()->alpha == 1.f;
    }
    int Sounds(const std::string& clip = "sfx_button") const {
        const auto played = engine->log.TraceOf("sound");
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    std::size_t Errors() const {
        return engine->log.Count(engine::LogLevel::Error) +
               engine->log.Count(engine::LogLevel::Exception);
    }
    // Error and exception entries that name the game controller.
    std::vector<std::string> ControllerErrors() const {
        std::vector<std::string> out;
        for (const auto& entry : engine->log.Entries())
            if ((entry.level == engine::LogLevel::Error ||
                 entry.level == engine::LogLevel::Exception) &&
                entry.text.find("LogicController") != std::string::npos)
                out.push_back(entry.text);
        return out;
    }
    int StoredInt(const std::string& key, int absent = -1) const {
        return prefs->GetInt(key, absent);
    }
    std::string StoredString(const std::string& key) const { return prefs->GetString(key, ""); }
    std::size_t Slots() const { return ui->view_levels_grid->Children().size(); }
};

}  // namespace flowtest
