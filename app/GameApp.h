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
class ScriptInput;
class ScriptPlayer;

// One run of the game: the world (engine, resources, saved data, translations, the game's
// component types, the UI), its devices and its frame loop. Windowed and headless runs build
// the same world; only the Backend differs.
class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Plays until the window closes, the script ends or the headless time is up. Returns the
    // process exit code (CommandLine::kExit*). Problems are written to stderr.
    int Run();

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
    void Loop();
    // Steps frames until no scene loads in the background and a first frame has laid the
    // game's scene out. False when the window closed or a scene failed to load meanwhile.
    bool StartTheGame();
    void SceneFailed(const std::string& scene, const std::string& error);
    void SaveFinalScreenshot();
    bool ScriptWantsScreenshots() const;

    Options options;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<Backend> backend;
    LogRecorder recorder;
    std::optional<Script> script;
    std::unique_ptr<ScriptPlayer> player;
    std::unique_ptr<MonkeyPlayer> monkey;
    std::unique_ptr<ScriptInput> scriptInput;
    std::ofstream logFile;
    std::filesystem::path dataDir;
    std::uint64_t seed = 0;  // of the world's random numbers, and the monkey's
    bool quitRequested = false;
    std::string sceneFailure;  // the first scene that could not be loaded, with its error
    int exitCode = CommandLine::kExitOk;
};

}  // namespace spotfive
