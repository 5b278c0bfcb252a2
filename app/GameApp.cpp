// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameApp.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>

#include "app/AssetSearch.h"
#include "app/GameProbe.h"
#include "app/GameTypes.h"
#include "app/MonkeyPlayer.h"
#include "app/SceneErrorView.h"
#include "audio/GameAudioTypes.h"
#include "data/DataTypes.h"
#include "data/LevelPictures.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Calendar.h"
#include "engine/core/DebugOptions.h"
#include "engine/core/QuitRequest.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizationTypes.h"
#include "engine/media/PictureFile.h"
#include "engine/media/SpriteLibrary.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/NativeHostSystem.h"
#ifdef SPOT_HAVE_LEVELGEN
#include "app/DeviceLevelMaker.h"
#include "engine/services/AssetFetch.h"
#endif
#include "engine/ui/ApplicationQuit.h"
#include "engine/ui/UiSystem.h"
#include "game/LogicController.h"
#include "i18n/I18nTypes.h"
#include "input/InputTypes.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/ExecutablePath.h"
#include "promo/PromoComponents.h"
#include "qa/SceneProbe.h"
#include "qa/ScriptParser.h"
#include "qa/ScriptPlayer.h"
#include "ui/GameUiTypes.h"

namespace spotfive {

namespace {

constexpr float kDefaultHeadlessSeconds = 3.f;
constexpr std::uint64_t kHeadlessSeed = 1;
// A scene load's slice under a virtual clock: long enough for any scene to build in one step.
constexpr float kWholeSceneMilliseconds = 1e6f;

void Problem(const std::string& text) {
    std::cerr << "spotfive: " << text << '\n';
}

std::string FormatEntry(const engine::LogEntry& e) {
    std::string line = "[";
    line += engine::LogLevelName(e.level);
    if (!e.channel.empty()) line += " " + e.channel;
    line += "] " + e.text;
    return line;
}

}  // namespace

GameApp::GameApp(Options options, BackendOpener opener)
    : options(std::move(options)), opener(std::move(opener)) {}

GameApp::~GameApp() {
    // The script's input points into the player and the backend. The world's components go
    // (with their OnDestroy) while the devices they use still exist; then the backend takes
    // its services back, and the rest of the world goes.
    if (engine) engine->inputSource = nullptr;
    scriptInput.reset();
    player.reset();
    monkey.reset();
    if (engine) engine->Shutdown();
    backend.reset();
    engine.reset();
}

std::string GameApp::FirstLanguage(const Options& options) {
    if (!options.lang.empty()) return options.lang;
    const char* language = std::getenv("LANGUAGE");  // a colon list, looked at first by gettext
    if (language && *language) return engine::Localization::LanguageFromLocale(language);
    return engine::Localization::LanguageFromLocale(engine::DesktopPaths().Locale());
}

bool GameApp::LoadScript() {
    if (!options.script) return true;
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(*options.script, ec))
        in.open(*options.script, std::ios::binary);
    if (!in.is_open()) {
        Problem("cannot read the script " + options.script->string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = ScriptParser::Parse(text.str(), options.script->string());
    if (!parsed.Ok()) {
        // A file that is not a script at all would bury the terminal; the first lines say it.
        constexpr std::size_t kShown = 40;
        for (std::size_t i = 0; i < parsed.errors.size() && i < kShown; ++i)
            engine->log.Error(parsed.errors[i]);
        if (parsed.errors.size() > kShown)
            engine->log.Error("... and " + std::to_string(parsed.errors.size() - kShown) +
                              " more bad lines");
        Problem("the script has " + std::to_string(parsed.errors.size()) +
                " bad line(s); nothing was run");
        return false;
    }
    script = std::move(parsed.script);
    return true;
}

bool GameApp::ScriptWantsScreenshots() const {
    if (!script) return false;
    for (const auto& c : script->commands)
        if (c.kind == ScriptCommand::Kind::Screenshot) return true;
    return false;
}

bool GameApp::OpenBackend() {
    // A script that turns the screen needs a surface that holds every size it turns to.
    if (script)
        for (const ScriptCommand& c : script->commands)
            if (c.kind == ScriptCommand::Kind::Screen) {
                options.screenRoomWidth = std::max(options.screenRoomWidth, c.width);
                options.screenRoomHeight = std::max(options.screenRoomHeight, c.height);
            }
    backend =
        opener ? opener(*engine, options, options.screenshot || ScriptWantsScreenshots()) : nullptr;
    if (backend && options.headless && options.dpi) engine->screen.dpi = *options.dpi;
    return backend != nullptr;
}

bool GameApp::SetUpWorld() {
    engine::Engine& world = *engine;
    engine::DesktopPaths desktop;

    // Resources: --assets, else those beside the program (installed or built).
    std::error_code ec;
    std::filesystem::path assets;
    if (options.assets) {
        assets = *options.assets;
        if (!std::filesystem::is_directory(assets, ec)) {
            Problem("the assets folder " + assets.string() + " does not exist (use --assets DIR)");
            return false;
        }
    } else {
        const AssetSearch search =
            AssetSearch::Run(engine::ExecutablePath(), std::filesystem::current_path(ec));
        if (!search.Found()) {
            Problem(search.Explain());
            return false;
        }
        assets = search.folder;
    }
    world.resources.SetRoot(assets);
    FindLevelPicturesByName(world.resources);

    // Saved data.
    dataDir = options.dataDir ? *options.dataDir : desktop.GameDataDir();
    std::filesystem::create_directories(dataDir, ec);
    if (!std::filesystem::is_directory(dataDir, ec)) {
        Problem("cannot make the data folder " + dataDir.string() + " (use --data-dir DIR)");
        return false;
    }
    world.services.Own(std::make_shared<engine::Preferences>(dataDir / "prefs.db", world.log,
                                                             engine::Preferences::kStartWait,
                                                             backend->SavedDataReadable()));

    // Translations: the table may be missing; the game then shows its terms.
    auto& loc = world.services.Own(std::make_shared<engine::Localization>(world.log));
    if (auto terms = world.resources.LoadText("terms")) {
        const auto file = world.resources.PathOf("terms");
        try {
            loc.LoadTable(*terms, file ? file->string() : "terms");
        } catch (const std::exception& e) {
            world.log.Error(std::string(e.what()) + "; texts show their terms");
        }
    } else {
        world.log.Warning("no translation table (" + (assets / "i18n/terms.json").string() +
                          "): texts show their terms");
    }
    loc.SetCurrentLanguage(FirstLanguage(options));

    // Today's date (the daily puzzle's): the local date unless --date or a script sets one.
    auto& calendar = world.services.Own(std::make_shared<engine::Calendar>());
    if (options.date) calendar.SetToday(*options.date);

    // Random numbers repeat in headless runs unless a seed says otherwise.
    if (options.seed)
        seed = *options.seed;
    else if (options.headless)
        seed = kHeadlessSeed;
    else
        seed = std::random_device{}();
    world.random.Seed(seed);
    world.effectsRandom.Seed(seed);

    // Sprites by name (the Renderer, FontMetrics and AudioDevice are the backend's).
    world.services.Own(std::make_shared<engine::SpriteLibrary>(
        [&world](std::string_view name) { return world.resources.LoadBytes(name); }, world.log,
        [&world](std::string_view name) -> std::optional<std::string> {
            if (auto file = world.resources.PathOf(name)) return file->string();
            return std::nullopt;
        }));

    // The platform's services (the desktop's, or the browser's).
    backend->AddServices(world, options, dataDir);
#ifdef SPOT_HAVE_LEVELGEN
    // Levels made on the device past the bundled pack, and the day's puzzle, kept in the data
    // folder. (A platform whose own AssetFetch brings pictures over makes its maker around it.)
    if (!world.services.Get<engine::AssetFetch>()) {
        DeviceLevelMaker::Settings settings;
        settings.waitForWorker = !backend->RealTime();
        auto maker = std::make_shared<DeviceLevelMaker>(world.resources, world.log,
                                                        dataDir / "levels", settings);
        world.services.Provide<engine::AssetFetch>(maker.get());
        world.services.Own<LevelMaker>(maker);
    }
#endif
    world.AddSystem(std::make_unique<engine::NativeHostSystem>());

    // Component types and the UI.
    RegisterGameTypes(world);
    world.services.Own(std::make_shared<engine::QuitRequest>());
    world.services.Own(
        std::make_shared<engine::DebugOptions>(engine::DebugOptions{options.debugKeys}));

    // What scripts ask of the game: its screen state, and pictures and differences by the
    // scene's names. The game may provide a probe of its own while its scene loads; that one
    // replaces this.
    world.services.Own<ScriptProbe>(MakeGameProbe(world));

    // A virtual clock: frames cost no time, so they wait for a scene file read in the
    // background, and a scene is built in one frame step rather than in slices of real time
    // (a busy machine or a sanitizer build would need more frames): every run takes the same
    // frames.
    if (!backend->RealTime()) {
        world.sceneLoadSettings.waitForWorker = true;
        world.sceneLoadSettings.sliceMilliseconds = kWholeSceneMilliseconds;
    }
    world.sceneLoadFailed = [this](const std::string& scene, const std::string& error) {
        SceneFailed(scene, error);
    };
    const char* first = world.resources.Exists(kStartupScene) ? kStartupScene : kGameScene;
    try {
        world.LoadScene(first);
    } catch (const std::exception& e) {
        // Said on the screen like a failed load of the game's scene: a window shows it until
        // it is closed rather than closing at once, and the run ends with exit code 1.
        world.log.Error("scene '" + std::string(first) + "' could not be loaded: " + e.what());
        SceneFailed(first, e.what());
    }
    return true;
}

void GameApp::SceneFailed(const std::string& scene, const std::string& error) {
    // The log has it already; the screen shows it, and the run ends with it.
    if (sceneFailure.empty())
        sceneFailure = "the scene '" + scene + "' could not be loaded: " + error;
    SceneErrorView::Show(*engine, scene, error);
}

void GameApp::BeginPlaying() {
    engine::Engine& world = *engine;
    if (script) {
        // The script starts once the game's scene is active and a first frame has laid it
        // out, so that its timings are the game's and its first targets are where they will
        // be seen.
        player = std::make_unique<ScriptPlayer>(world, std::move(*script), recorder);
        scriptInput = backend->ScriptedInput(*player);
        world.inputSource = scriptInput.get();
    } else if (options.monkey) {
        // Like a script: after the first frame, with the device's fingers and keys dropped.
        monkey = std::make_unique<MonkeyPlayer>(world, *options.monkey, seed);
        scriptInput = backend->ScriptedInput(*monkey);
        world.inputSource = scriptInput.get();
    }
    phase = Phase::Playing;
}

bool GameApp::Over() {
    phase = Phase::Over;
    return false;
}

bool GameApp::Step() {
    engine::Engine& world = *engine;
    switch (phase) {
        case Phase::Over:
            return false;
        case Phase::StartingFirstFrame: {
            // The first frame starts the start-up scene, which starts loading the game's
            // (under a virtual clock the load may end in that same frame).
            const std::string first = world.SceneName();
            if (!backend->Frame(world)) return Over();
            startLoaded = world.SceneName() != first;
            phase = Phase::StartingLoads;
            return true;
        }
        case Phase::StartingLoads:
            if (world.SceneLoadsInFlight() > 0 && sceneFailure.empty()) {
                startLoaded = true;
                return backend->Frame(world) || Over();
            }
            if (!sceneFailure.empty()) return Over();
            // A first frame lays the game's scene out.
            if (startLoaded && !backend->Frame(world)) return Over();
            BeginPlaying();
            return true;
        case Phase::Playing:
            break;
    }
    if (!backend->Frame(world)) return Over();
    const auto* quit = world.services.Get<engine::QuitRequest>();
    if (quit && quit->Requested()) {
        world.log.Info("the application ends on the game's request");
        quitRequested = true;
        if (auto* prefs = world.services.Get<engine::Preferences>()) prefs->Save();
        // A script that quits as its last step has finished: its checks after the quit (the
        // store, the log) still run, against the world as the game left it. The tap that quit
        // ends its gesture in the first poll.
        for (int i = 0; player && !player->Finished() && i < 4; ++i) {
            engine::Input after;
            player->Poll(after);
        }
        return Over();
    }
    // Headless, a scene that failed to load ends the run; a window keeps showing the error
    // until the player closes it.
    if (!sceneFailure.empty() && !backend->RealTime()) return Over();
    if (player) {
        if (player->Finished()) return Over();
    } else if (monkey) {
        if (monkey->Finished()) return Over();
    } else if (seconds && world.time.time + 1e-6 >= *seconds) {
        return Over();
    }
    return true;
}

void GameApp::PlayOn() {
    if (!engine || !backend) return;
    engine->inputSource = backend->DeviceInput();
    scriptInput.reset();
    player.reset();
    monkey.reset();
    seconds.reset();
    phase = Phase::Playing;
}

void GameApp::SaveFinalScreenshot() {
    if (!options.screenshot) return;
    std::error_code ec;
    if (options.screenshot->has_parent_path())
        std::filesystem::create_directories(options.screenshot->parent_path(), ec);
    if (!backend->Renderer().SaveScreenshot(options.screenshot->string())) {
        Problem("the screenshot could not be written to " + options.screenshot->string());
        exitCode = CommandLine::kExitFailure;
    }
}

int GameApp::Run() {
    if (Begin())
        while (Step()) {
        }
    return Finish();
}

bool GameApp::Begin() {
    begun = true;
    exitCode = CommandLine::kExitFailure;
    engine = std::make_unique<engine::Engine>();
    engine::Log& log = engine->log;
    // The app owns every sink: traces and debug entries are echoed only with --trace, but
    // recorded for a script's checks.
    if (options.logFile) {
        logFile.open(*options.logFile, std::ios::out | std::ios::trunc);
        if (!logFile) {
            Problem("cannot write the log file " + options.logFile->string());
            return false;
        }
    }
    const bool trace = options.trace;
    log.AddSink([this, trace](const engine::LogEntry& e) {
        if ((e.level == engine::LogLevel::Trace || e.level == engine::LogLevel::Debug) && !trace)
            return;
        const std::string line = FormatEntry(e);
        std::cerr << line << '\n';
        if (logFile.is_open()) {
            // A line that could not be written (a full disk) leaves the stream failed: the
            // next line tries again, so the log goes on once there is room.
            logFile.clear();
            logFile << line << '\n' << std::flush;
        }
    });
    // A script looks back over the whole run; a plain run keeps only the log's own recent
    // entries, so hours of play do not pile up in memory.
    if (options.script) recorder.Attach(log);
    log.SetTraceEnabled(options.trace || options.script.has_value());

    // Refused before the run rather than after it: a FIFO or a device there would be replaced
    // by the picture (or, as root, a device such as /dev/full written over).
    if (options.screenshot)
        if (const std::string why = engine::RefusedPictureTarget(*options.screenshot);
            !why.empty()) {
            Problem("--screenshot: " + why);
            return false;
        }
    if (!LoadScript()) return false;
    if (!OpenBackend()) return false;
    if (!SetUpWorld()) return false;
    if (onWorldReady) onWorldReady(*engine);
    exitCode = CommandLine::kExitOk;
    engine::Engine& world = *engine;
    if (script || options.monkey) {
        // The device's fingers and keys are dropped until the player takes over.
        world.inputSource = nullptr;
        phase = Phase::StartingFirstFrame;
    } else {
        world.inputSource = backend->DeviceInput();
        phase = Phase::Playing;
    }
    // Without a script: a window plays until it is closed (or for --seconds), a headless run
    // for --seconds or a few seconds.
    if (options.seconds)
        seconds = *options.seconds;
    else if (!backend->RealTime())
        seconds = kDefaultHeadlessSeconds;
    return true;
}

int GameApp::Finish() {
    if (!begun || !engine || !backend || exitCode != CommandLine::kExitOk) return exitCode;
    engine::Log& log = engine->log;
    SaveFinalScreenshot();
    if (!sceneFailure.empty()) {
        Problem(sceneFailure);
        return CommandLine::kExitFailure;
    }
    if (monkey) {
        monkey->Finish(quitRequested);
        std::cout << monkey->ReportText() << std::flush;
        if (monkey->Found()) {
            Problem("the monkey found a problem (see its report)");
            return CommandLine::kExitFailure;
        }
    }
    if (player) {
        if (player->Failed()) {
            log.Error(player->Failure());
            Problem("the script failed");
            return CommandLine::kExitFailure;
        }
        if (!player->Finished()) {
            log.Error("the window closed at line " + std::to_string(player->CurrentLine()) +
                      " of " + options.script->string());
            Problem("the window closed before the script ended");
            return CommandLine::kExitFailure;
        }
        log.Info("script passed: " + std::to_string(player->CommandsRun()) + " commands, " +
                 std::to_string(player->ChecksPassed()) + " checks");
    }
    return exitCode;
}

}  // namespace spotfive
