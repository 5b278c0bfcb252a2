// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Backend.h"
#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "qa/LogRecorder.h"
#include "qa/Script.h"

namespace spotfive {

class MonkeyPlayer;
class ScriptPlayer;

// One run of the game: the world (engine, resources, saved data, translations, the game's
// component types, the UI), its devices and its frame loop. Windowed, headless and browser
// runs build the same world; only the Backend differs.
class GameApp {
public:
    // Opens the devices of a run (`screenshots`: the run saves pictures of the screen); null,
    // with the problem written to stderr, when it cannot.
    using BackendOpener = std::function<std::unique_ptr<Backend>(
        engine::Engine& world, const Options& options, bool screenshots)>;

    // The desktop's backends (OpenDesktopBackend; defined with them in DesktopBackend.cpp).
    explicit GameApp(Options options);
    GameApp(Options options, BackendOpener opener);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Plays until the window closes, the script ends or the headless time is up. Returns the
    // process exit code (CommandLine::kExit*). Problems are written to stderr.
    int Run();

    // Run in three parts, for a host that owns the frame loop (a browser calls back once a
    // frame): Begin sets the world up (false: it could not; Finish gives the exit code), Step
    // plays one frame (false: the run is over), Finish says how it went and returns the exit
    // code. Run is exactly Begin, Step until false, Finish.
    bool Begin();
    bool Step();
    int Finish();
    // After Finish of a scripted run (or the monkey's): the world plays on with the device's
    // own input, and Step goes on until the device ends.
    void PlayOn();

    // The language to start in: `--lang`, else the desktop's locale.
    static std::string FirstLanguage(const Options& options);

    // The scene opened first: the start-up scene, which loads the game's scene in the
    // background while it shows the splash art, or the game's scene itself when the assets
    // have no start-up scene.
    static constexpr const char* kStartupScene = "startup";
    static constexpr const char* kGameScene = "main";

    engine::Engine& World() { return *engine; }
    // Called once the world is set up and its first scene opened, before the first frame
    // (benchmarks watch the frames from here).
    std::function<void(engine::Engine&)> onWorldReady;

private:
    bool LoadScript();
    bool OpenBackend();
    bool SetUpWorld();
    // Where Step is: a script or the monkey waits (Starting...) until no scene loads in the
    // background and a first frame has laid the game's scene out; then frames are played.
    enum class Phase { StartingFirstFrame, StartingLoads, Playing, Over };
    void BeginPlaying();
    // Ends the run's frames; false, for Step to return.
    bool Over();
    void SceneFailed(const std::string& scene, const std::string& error);
    void SaveFinalScreenshot();
    bool ScriptWantsScreenshots() const;

    Options options;
    BackendOpener opener;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<Backend> backend;
    LogRecorder recorder;
    std::optional<Script> script;
    std::unique_ptr<ScriptPlayer> player;
    std::unique_ptr<MonkeyPlayer> monkey;
    std::unique_ptr<engine::InputSource> scriptInput;
    std::ofstream logFile;
    std::filesystem::path dataDir;
    std::uint64_t seed = 0;  // of the world's random numbers, and the monkey's
    bool quitRequested = false;
    Phase phase = Phase::Over;
    bool startLoaded = false;       // the start-up scene gave way to another while starting
    std::optional<double> seconds;  // of world time to play, without a script
    bool begun = false;
    std::string sceneFailure;  // the first scene that could not be loaded, with its error
    int exitCode = CommandLine::kExitOk;
};

}  // namespace spotfive
