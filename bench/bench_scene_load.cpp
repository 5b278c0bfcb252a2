// SPDX-License-Identifier: GPL-3.0-or-later
// The main scene loaded in the background behind the start-up scene, as the game starts: the
// longest frame step while it loads (the goal is under 16 ms, one frame at 60 Hz), the frame
// that activates it, and how many frames the load takes. The real game, whatever
// assets/scenes/main.json holds, with frames in real time (the frames do not wait for the file
// read on the worker), with threads and without (the web build's way).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/QuitRequest.h"

namespace {

using Clock = std::chrono::steady_clock;

// Frames watched once main is the scene: its first frame (every Start) and a few more.
constexpr int kFramesAfter = 5;

struct Frames {
    std::vector<double> ms;  // each frame step, start-up included
    int activated = -1;      // the frame in which main became the scene
    int loadStarted = 0;     // the first frame (the start-up scene starts the load)
};

Frames RunOnce(bool threads, bool offscreen, float sliceMs, const std::filesystem::path& dataDir) {
    spotfive::Options options;
    options.headless = true;
    options.assets = std::filesystem::path(SPOT_SOURCE_DIR) / "assets";
    options.dataDir = dataDir;
    // Headless frames take no virtual time to wait for the worker: give them a long run, and
    // end it a few frames after main became the scene.
    options.seconds = 600.f;
    if (offscreen) options.screenshot = dataDir / "last-frame.png";
    spotfive::GameApp app(options);
    Frames frames;
    Clock::time_point last;
    app.onWorldReady = [&](engine::Engine& world) {
        world.sceneLoadSettings.useThreads = threads;
        world.sceneLoadSettings.waitForWorker = false;  // as in a window
        world.sceneLoadSettings.sliceMilliseconds = sliceMs;
        last = Clock::now();
        world.afterRender = [&](engine::Engine& w) {
            const auto now = Clock::now();
            frames.ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            if (frames.activated < 0 && w.SceneName() == spotfive::GameApp::kGameScene)
                frames.activated = static_cast<int>(frames.ms.size()) - 1;
            if (frames.activated >= 0 &&
                static_cast<int>(frames.ms.size()) > frames.activated + kFramesAfter)
                if (auto* quit = w.services.Get<engine::QuitRequest>()) quit->Request();
        };
    };
    benchmark::DoNotOptimize(app.Run());
    return frames;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void LoadMain(benchmark::State& state, bool threads, bool offscreen, bool firstRun = true) {
    const float sliceMs = static_cast<float>(state.range(0));
    const auto dataDir = std::filesystem::temp_directory_path() / "spotfive-bench-scene-load";
    std::vector<double> longest, longestBefore, activation, loadFrames, loadMs;
    std::filesystem::remove_all(dataDir);
    if (!firstRun) RunOnce(threads, offscreen, sliceMs, dataDir);  // the store exists
    for (auto _ : state) {
        if (firstRun) {
            state.PauseTiming();
            std::filesystem::remove_all(dataDir);  // a first run, every time
            state.ResumeTiming();
        }
        const Frames f = RunOnce(threads, offscreen, sliceMs, dataDir);
        if (f.activated < 0) {
            state.SkipWithError("main never became the scene");
            break;
        }
        if (std::getenv("SPOT_BENCH_FRAMES")) {
            for (std::size_t i = 0; i < f.ms.size(); ++i)
                if (f.ms[i] > 2.0 || static_cast<int>(i) == f.activated)
                    std::fprintf(stderr, "frame %zu: %.2f ms%s\n", i, f.ms[i],
                                 static_cast<int>(i) == f.activated ? " (activation)" : "");
        }
        double worst = 0, worstBefore = 0;
        for (int i = f.loadStarted; i <= f.activated; ++i) {
            worst = std::max(worst, f.ms[i]);
            if (i < f.activated) worstBefore = std::max(worstBefore, f.ms[i]);
        }
        longest.push_back(worst);
        longestBefore.push_back(worstBefore);
        activation.push_back(f.ms[f.activated]);
        loadFrames.push_back(f.activated - f.loadStarted + 1);
        double total = 0;
        for (int i = f.loadStarted; i <= f.activated; ++i) total += f.ms[i];
        loadMs.push_back(total);
    }
    std::filesystem::remove_all(dataDir);
    // Medians over the runs (a busy machine stretches single frames), and the worst run.
    state.counters["longest_frame_ms"] = Median(longest);
    state.counters["longest_frame_worst_run_ms"] =
        longest.empty() ? 0 : *std::max_element(longest.begin(), longest.end());
    state.counters["longest_before_activation_ms"] = Median(longestBefore);
    state.counters["activation_frame_ms"] = Median(activation);
    // Headless frames do not wait for vsync: while the worker reads the file they come by the
    // thousand, so the wall time of the load says more than their number.
    state.counters["load_frames"] = Median(loadFrames);
    state.counters["load_ms"] = Median(loadMs);
}

void BM_LoadMainThreads(benchmark::State& s) {
    LoadMain(s, true, false);
}
// A later start: the store exists (the first run writes its defaults while main wakes).
void BM_LoadMainThreadsLaterRun(benchmark::State& s) {
    LoadMain(s, true, false, false);
}
void BM_LoadMainSlices(benchmark::State& s) {
    LoadMain(s, false, false);
}
void BM_LoadMainThreadsOffscreen(benchmark::State& s) {
    LoadMain(s, true, true);
}
// The argument is the slice of main-thread time each frame gives the load, in milliseconds.
BENCHMARK(BM_LoadMainThreads)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_LoadMainThreadsLaterRun)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_LoadMainSlices)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_LoadMainThreadsOffscreen)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
