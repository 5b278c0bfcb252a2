// SPDX-License-Identifier: GPL-3.0-or-later
// Cold start of the game, as a player starts it on a first run (an empty data folder): each run
// is a process of its own, forked before anything of the game is made, so that every run opens
// SDL, the fonts and the renderer afresh and its memory is its own. Per benchmark, over its runs
// (best and median):
//   first_frame_ms  from the start of the run to its first frame on the screen
//   main_ms         to the first frame of the main scene on the screen: main loaded in the
//                   background behind the start-up scene, the splash showing
//   peak_MB         the run's peak resident memory, up to that frame
// Headless with the null devices, headless with the offscreen SDL renderer (the --screenshot
// path), and in a window when there is a display: run under `xvfb-run -a` (its screen is
// 1280x1024x24). The benchmark's own time is main_ms.
//
// BM_ProgramWindow starts the spotfive program itself for one frame, as the desktop does:
// loading its shared libraries is part of its start, and its peak memory is the whole process's
// (its time includes closing the window and the store).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "bench/CatalogueAssets.h"
#include "engine/core/QuitRequest.h"
#ifdef SPOT_HAVE_SDL
#include "platform/sdl/SdlRenderer.h"
#endif

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

enum class Mode { Headless, Offscreen, Window };

struct Figures {
    double firstFrameMs = -1;
    double mainMs = -1;
};

double Since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The child's side: one start of the game, up to the main scene's first frame on the screen.
Figures StartOnce(Mode mode, const std::filesystem::path& dataDir,
                  const std::filesystem::path& assets) {
    const auto t0 = Clock::now();
    spotfive::Options options;
    options.headless = mode != Mode::Window;
    options.assets = assets;
    options.dataDir = dataDir;
    options.seconds = 600.f;  // ended by a quit request once main is on the screen
    if (mode == Mode::Offscreen) options.screenshot = dataDir / "last-frame.png";
    spotfive::GameApp app(options);
    Figures f;
    app.onWorldReady = [&](engine::Engine& world) {
        auto frameShown = [&f, &world, t0] {
            if (f.firstFrameMs < 0) f.firstFrameMs = Since(t0);
            if (f.mainMs < 0 && world.SceneName() == spotfive::GameApp::kGameScene) {
                f.mainMs = Since(t0);
                if (auto* quit = world.services.Get<engine::QuitRequest>()) quit->Request();
            }
        };
        // In a window a frame is on the screen once presented; headless once drawn.
#ifdef SPOT_HAVE_SDL
        auto* sdl = dynamic_cast<engine::SdlRenderer*>(world.services.Get<engine::Renderer>());
        if (mode == Mode::Window && sdl) {
            sdl->afterPresent = frameShown;
            return;
        }
#endif
        world.afterRender = [frameShown](engine::Engine&) { frameShown(); };
    };
    app.Run();
    return f;
}

struct Run {
    Figures figures;
    double peakMb = 0;
    bool ok = false;
};

// Forks, starts the game in the child with its log on /dev/null (SPOT_BENCH_LOG=1 keeps it),
// and reads the child's figures and peak memory.
Run StartInChild(Mode mode, const std::filesystem::path& dataDir,
                 const std::filesystem::path& assets) {
    int fds[2];
    Run run;
    if (pipe(fds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (!std::getenv("SPOT_BENCH_LOG")) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
        }
        // The window's remembered place stays the player's: this run remembers its own.
        setenv("XDG_CONFIG_HOME", (dataDir / "config").c_str(), 1);
        const Figures f = StartOnce(mode, dataDir, assets);
        const bool written = write(fds[1], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return run;
    }
    const bool read_ =
        read(fds[0], &run.figures, sizeof run.figures) == static_cast<ssize_t>(sizeof run.figures);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakMb = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    run.ok = read_ && WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.figures.mainMs >= 0;
    return run;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Best(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

void Report(benchmark::State& state, const std::string& name, const std::vector<double>& v) {
    state.counters[name + "_best"] = Best(v);
    state.counters[name + "_median"] = Median(v);
}

bool NeedsDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return false;
    state.SkipWithError("no display (run under xvfb-run -a to measure the window)");
    return true;
}

void ColdStart(benchmark::State& state, Mode mode,
               const std::filesystem::path& assets = benchassets::BundledAssets()) {
    if (mode == Mode::Window && NeedsDisplay(state)) return;
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("spotfive-bench-startup-" + std::to_string(getpid()));
    std::vector<double> first, main, peak;
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);  // a first run, every time
        const Run run = StartInChild(mode, dataDir, assets);
        if (!run.ok) {
            state.SkipWithError(
                "the game did not reach its main scene (SPOT_BENCH_LOG=1 says why)");
            break;
        }
        state.SetIterationTime(run.figures.mainMs / 1000.0);
        first.push_back(run.figures.firstFrameMs);
        main.push_back(run.figures.mainMs);
        peak.push_back(run.peakMb);
    }
    std::filesystem::remove_all(dataDir);
    Report(state, "first_frame_ms", first);
    Report(state, "main_ms", main);
    state.counters["peak_MB_median"] = Median(peak);
    state.counters["peak_MB_worst"] =
        peak.empty() ? 0 : *std::max_element(peak.begin(), peak.end());
}

void BM_ColdStartHeadless(benchmark::State& s) {
    ColdStart(s, Mode::Headless);
}
void BM_ColdStartOffscreen(benchmark::State& s) {
    ColdStart(s, Mode::Offscreen);
}
void BM_ColdStartWindow(benchmark::State& s) {
    ColdStart(s, Mode::Window);
}
BENCHMARK(BM_ColdStartHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_ColdStartOffscreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_ColdStartWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// The same starts with a catalogue of 100 or 100,000 levels (the bundled ones over and over,
// their pictures linked): the first frame and the peak memory should hardly differ.
void BM_ColdStartLevelsHeadless(benchmark::State& s) {
    ColdStart(s, Mode::Headless, benchassets::CatalogueAssets(static_cast<int>(s.range(0))));
}
void BM_ColdStartLevelsWindow(benchmark::State& s) {
    ColdStart(s, Mode::Window, benchassets::CatalogueAssets(static_cast<int>(s.range(0))));
}
BENCHMARK(BM_ColdStartLevelsHeadless)
    ->Arg(100)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK(BM_ColdStartLevelsWindow)
    ->Arg(100)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

// The program itself, for one frame: from its start to its exit.
void BM_ProgramWindow(benchmark::State& state) {
    if (NeedsDisplay(state)) return;
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("spotfive-bench-program-" + std::to_string(getpid()));
    const std::string program = SPOT_GAME_PROGRAM;
    const std::string dir = dataDir.string(),
                      config = "XDG_CONFIG_HOME=" + (dataDir / "config").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env.emplace_back(*e);
    env.push_back(config);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<double> total, peak;
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        std::vector<std::string> args{program, "--data-dir", dir, "--seconds", "0.016"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!std::getenv("SPOT_BENCH_LOG"))
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const auto t0 = Clock::now();
        pid_t pid = 0;
        const int rc =
            posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            state.SkipWithError(("cannot start " + program).c_str());
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const double ms = Since(t0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game failed (SPOT_BENCH_LOG=1 says why)");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        total.push_back(ms);
        peak.push_back(usage.ru_maxrss / 1024.0);
    }
    std::filesystem::remove_all(dataDir);
    Report(state, "start_to_exit_ms", total);
    state.counters["peak_MB_median"] = Median(peak);
    state.counters["peak_MB_worst"] =
        peak.empty() ? 0 : *std::max_element(peak.begin(), peak.end());
}
BENCHMARK(BM_ProgramWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchassets::RemoveCatalogueAssets({100, 100000});
    return 0;
}
