// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "data/DataController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/Gallery.h"
#include "engine/services/NativeHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LogicController.h"
#include "platform/null/NullHaptics.h"
#include "platform/null/NullUrlOpener.h"
#include "promo/AdsController.h"
#include "promo/AdsManagerInfo.h"
#include "promo/PromoController.h"
#include "tests/game/LogicControllerTestAccess.h"
#include "ui/UiController.h"
#include "ui/UiFader.h"

namespace gametest {

using spotfive::LogicController;
using spotfive::LogicControllerTestAccess;
using spotfive::States;
using Access = spotfive::LogicControllerTestAccess;

// Frames of 1/16 s, exact in binary.
constexpr float kFrame = 0.0625f;

// Five levels over the bundled pictures of levels 1 to 5. Level 3's credits addresses are not
// web addresses.
inline const char* const kCatalogue = R"xml(<levels>
  <level id="1" author="A" license_url="https://spotfive.example/license" source_url="https://spotfive.example/levels/1">
    <diff x="-200" y="150"/><diff x="-100" y="0"/><diff x="0" y="-150"/><diff x="100" y="100"/><diff x="200" y="-50"/>
  </level>
  <level id="2" author="B" license_url="https://spotfive.example/license" source_url="https://spotfive.example/levels/2">
    <diff x="-200" y="150"/><diff x="-100" y="0"/><diff x="0" y="-150"/><diff x="100" y="100"/><diff x="200" y="-50"/>
  </level>
  <level id="3" author="C" license_url="javascript:alert(1)" source_url="file:///etc/passwd">
    <diff x="-200" y="150"/><diff x="-100" y="0"/><diff x="0" y="-150"/><diff x="100" y="100"/><diff x="200" y="-50"/>
  </level>
  <level id="4" author="D" license_url="https://spotfive.example/license" source_url="https://spotfive.example/levels/4">
    <diff x="-200" y="150"/><diff x="-100" y="0"/><diff x="0" y="-150"/><diff x="100" y="100"/><diff x="200" y="-50"/>
  </level>
  <level id="5" author="E" license_url="https://spotfive.example/license" source_url="https://spotfive.example/levels/5">
    <diff x="-200" y="150"/><diff x="-100" y="0"/><diff x="0" y="-150"/><diff x="100" y="100"/><diff x="200" y="-50"/>
  </level>
</levels>)xml";
// Must equal the number of level elements in kCatalogue above. Nothing derives it from the XML, so
// a level added there needs this raised by hand, and a picture for its id.
constexpr int kLevels = 5;

// The host's end of the native bridge: keeps every command.
class RecordingHost : public engine::NativeHost {
public:
    std::vector<std::string> calls;  // "method argument"
    // Both views are copied into one string, because a string_view may not outlive the call.
    // Method "a" with argument "b" is kept as "a b", so a test can compare a whole entry or search
    // inside it.
    void Call(std::string_view method, std::string_view argument) override {
        calls.push_back(std::string(method) + " " + std::string(argument));
    }
    // Nothing comes back from the host: a listener is dropped here and deliveries are ignored. A
    // test sees only what the game sends out.
    void SetListener(std::string_view, Listener) override {}
    void Deliver(std::uint64_t) override {}
};

// A gallery that keeps what it was given, or fails when told to.
class TestGallery : public engine::Gallery {
public:
    // Only the size and the names are kept, not the pixels. A test that cares about the picture's
    // content has to use a gallery that writes a file.
    struct Saved {
        int width = 0, height = 0;
        std::string fileName, album, fileType;
    };
    std::vector<Saved> saved;
    bool fail = false;
    bool SaveImage(const engine::Texture& picture, const std::string& fileName,
                   const std::string& album, const std::string& fileType) override {
        // Fails before anything is recorded, so the length of `saved` is the number of successful
        // saves and not of attempts.
        if (fail) return false;
        saved.push_back({picture.Width(), picture.Height(), fileName, album, fileType});
        return true;
    }
};

// A fresh folder for the store (and whatever a test writes), removed afterwards.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        // The process id keeps test programs that run at the same time apart, and the random
        // number keeps several worlds inside one process apart.
        path = std::filesystem::temp_directory_path() /
               ("spotfive-game-" + std::to_string(::getpid()) + "-" +
                std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // The overload with an error code is needed because this runs in a destructor: an
        // exception leaving it would end the whole test program. A folder that cannot be removed
        // is simply left behind.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The main object with the game controller and its real companions, the views as faded
// groups, the modal view's groups and label and the hint control; devices that record.
// Started and past its first frame; the splash's way on to the menu is cancelled, so that a
// test decides the state.
struct GameWorld {
    // Declared first so that it is destroyed last. The store keeps its file in this folder, so the
    // folder has to outlast `prefs`.
    TempFolder folder;
    // Declared before the services below, which take its log by reference or are handed to it as
    // plain pointers. This struct stays the owner of them, so each must live as long as scene
    // objects may still ask for it.
    engine::Engine engine;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::Localization> loc;
    engine::NullAudioDevice audioDevice;
    std::unique_ptr<engine::NullHaptics> haptics;
    std::unique_ptr<engine::NullUrlOpener> opener;
    TestGallery gallery;
    RecordingHost host;

    // This and the plain pointers below refer to objects and components that the engine's scene
    // owns. They are set in the constructor and end when the destructor destroys the roots, so do
    // not delete them or keep them longer than the world.
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* main = nullptr;
    LogicController* logic = nullptr;
    spotfive::UiController* ui = nullptr;
    spotfive::DataController* data = nullptr;
    spotfive::PromoController* promo = nullptr;
    engine::Button* hintButton = nullptr;
    engine::Text* modalText = nullptr;
    engine::SceneObject* modalOptions = nullptr;
    engine::SceneObject* modalNoOptions = nullptr;

    // `seed` writes stored values before the game starts (as an earlier run would have).
    template <class Seed>
    explicit GameWorld(Seed&& seed) {
        engine.log.SetEchoToStderr(false);
        engine.resources.SetRoot(std::filesystem::path(SPOT_SOURCE_DIR) / "assets");
        // The level list comes from memory under the name "data", while pictures and terms come
        // from the asset root set above. It must be in place before the components wake.
        engine.resources.AddMemoryText("data", kCatalogue);
        {
            // This earlier store has a log of its own, so its messages do not mix with the engine
            // log that tests search and count. The block also closes this store before the same
            // file is opened again below.
            engine::Log log;
            engine::Preferences before(folder.path / "prefs.db", log);
            // The stored version equals the engine's and the help flag is 1, so the store looks
            // like that of a player who has been here before. Effects are on so that Sounds() has
            // something to count.
            before.SetString(spotfive::DataController::keyAppVersion, engine.version);
            before.SetInt(spotfive::DataController::keyDataFlagHelp, 1);
            before.SetInt(spotfive::DataController::keySettingSfx, 1);
            // Called after the defaults, so a test can overwrite any of them as well as add its
            // own values.
            seed(before);
            before.Save();
        }
        // Reads back the file just saved, this time with the engine's log. Values therefore reach
        // the game through the file, as they would between two runs.
        prefs = std::make_unique<engine::Preferences>(folder.path / "prefs.db", engine.log);
        engine.services.Provide<engine::Preferences>(prefs.get());
        loc = std::make_unique<engine::Localization>(engine.log);
        // If the terms cannot be read the table is not loaded, and construction goes on without an
        // error here.
        if (auto terms = engine.resources.LoadText("terms")) loc->LoadTable(*terms, "terms");
        engine.services.Provide<engine::Localization>(loc.get());
        engine.services.Provide<engine::AudioDevice>(&audioDevice);
        haptics = std::make_unique<engine::NullHaptics>(engine.log);
        engine.services.Provide<engine::Haptics>(haptics.get());
        opener = std::make_unique<engine::NullUrlOpener>(engine.log);
        engine.services.Provide<engine::UrlOpener>(opener.get());
        engine.services.Provide<engine::Gallery>(&gallery);
        engine.services.Provide<engine::NativeHost>(&host);

        // Sits on a root object of its own, not on Main, so it is active from the moment it is
        // made. The destructor finds it through the engine's roots.
        engine.CreateObject("bridge").AddComponent<spotfive::AdsManagerInfo>();

        canvas = &engine.CreateObject("Canvas");
        main = &engine.CreateObject("Main");
        main->SetActive(false);  // every reference is set before anything wakes
        // The three sources are on Main before the audio controller is added, and so before
        // anything on this object wakes.
        for (int i = 0; i < 3; ++i) main->AddComponent<engine::AudioSource>();
        logic = &main->AddComponent<LogicController>();
        ui = &main->AddComponent<spotfive::UiController>();
        data = &main->AddComponent<spotfive::DataController>();
        main->AddComponent<spotfive::AudioController>();
        promo = &main->AddComponent<spotfive::PromoController>();
        main->AddComponent<spotfive::AdsController>();

        ui->view_splash = View("view_splash");
        ui->view_main = View("view_main");
        ui->view_settings = View("view_settings");
        ui->view_help = View("view_help");
        ui->view_levels = View("view_levels");
        ui->view_loading = View("view_loading");
        ui->view_game = View("view_game");
        ui->view_pause = View("view_pause");
        ui->view_win = View("view_win");
        ui->view_lose = View("view_lose");
        engine::SceneObject* modal = View("view_modal");
        ui->view_modal = modal;
        // The two answer groups and the label are plain children without a fader. Their visibility
        // is read through ActiveSelf, while only the modal view as a whole has an alpha.
        modalOptions = &modal->AddChild("group_options");
        modalNoOptions = &modal->AddChild("group_nooptions");
        modalText = &modal->AddChild("text_message").AddComponent<engine::Text>();
        ui->view_modal_group_options = modalOptions;
        ui->view_modal_group_nooptions = modalNoOptions;
        ui->view_modal_text_message = modalText;
        engine::SceneObject& hints = ui->view_game->AddChild("button_hints");
        hints.AddComponent<engine::Image>();
        hintButton = &hints.AddComponent<engine::Button>();
        ui->view_game_button_hints = &hints;

        // Everything on Main wakes from here, with all views assigned and all services provided.
        // New references or services belong above this line.
        main->SetActive(true);
        Tick();  // first frame: the controller starts, the splash fades in
        // Has to follow the first frame, since the controller starts in it and there is no call to
        // cancel before that. The call is found by its text name, so a renamed method must be
        // renamed here too.
        logic->CancelInvoke("SetStateMainFromSplash");
        // Eight frames of 0.0625 s make 0.5 s.
        Tick(8);  // the splash's fade ends
    }
    GameWorld() : GameWorld([](engine::Preferences&) {}) {}
    ~GameWorld() {
        // The bridge is one per process: it must go with this world.
        std::vector<engine::SceneObject*> roots;
        for (auto& root : engine.Roots()) roots.push_back(root.get());
        for (engine::SceneObject* root : roots) engine.Destroy(*root);
    }

    // Gives each view the pair of components a fade needs: the group holds the alpha that
    // ModalAlpha() reads, and the fader sits beside it. The canvas owns the result, so the pointer
    // must not be deleted.
    engine::SceneObject* View(const std::string& name) {
        engine::SceneObject& v = canvas->AddChild(name);
        v.AddComponent<engine::CanvasGroup>();
        v.AddComponent<spotfive::UiFader>();
        return &v;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // Rounds to the nearest whole frame, for times that are not negative. 0.5 s gives 8 frames;
    // 0.6 s gives 9.6, plus 0.5 is 10.1, so 10 frames or 0.625 s.
    void Seconds(float s) { Tick(static_cast<int>(s / kFrame + 0.5f)); }

    // Level `id` selected, loaded and playing, with the game view faded in and the lock open.
    void Play(int id) {
        // Puts the level straight into the controller instead of going through the grid, so
        // neither a slot tap nor its click sound takes place.
        Access::Select(*logic, id);
        Access::SetStateLoadingDirectly(*logic);
        // All three conditions are needed: the state may already be Game while the view still
        // fades and the lock is shut. The loop gives up after 200 frames, 12.5 s of game time,
        // without reporting it, so a game that did not start shows up in the caller's checks.
        for (int i = 0; i < 200 && !(logic->GetViewState() == States::Game &&
                                     logic->IsGameRunning() && logic->TakeInput());
             ++i)
            Tick();
    }
    // Every difference found, in order.
    void FindAll() {
        // Difference ids start at 1, not 0, and run up to and including gameMaxHits.
        for (int n = 1; n <= LogicController::gameMaxHits; ++n) logic->GameHit(n);
    }
    void Miss(int times = 1) {
        for (int i = 0; i < times; ++i) logic->GameMiss(1, {100.f, 100.f});
    }

    // Stored values, as the next run would read them.
    int Stored(const std::string& key, int absent = -1) const { return prefs->GetInt(key, absent); }
    // The key is the prefix followed directly by the id, as in prefix + "2". Here an absent key
    // reads as 0, so this cannot tell it from a stored 0; use Stored() for that.
    int StoredLevel(const std::string& prefix, int id) const {
        return Stored(prefix + std::to_string(id), 0);
    }
    // Counts exact matches only; each comparison adds 1 when true and 0 when false.
    int Count(const std::vector<std::string>& list, const std::string& what) const {
        int n = 0;
        for (const auto& s : list) n += s == what;
        return n;
    }
    // Counts over the whole log since this world was made. To check one action, take the number
    // before it and compare afterwards.
    int Sounds(const std::string& clip) const { return Count(engine.log.TraceOf("sound"), clip); }
    float ModalAlpha() const { return ui->view_modal->GetComponent<engine::CanvasGroup>()->alpha; }
};

}  // namespace gametest
