// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's frames pay while a level is made on the device (app/DeviceLevelMaker): the
// main thread asks for a level and looks each frame whether it is made, while the worker
// thread makes it. The counters are the longest single call of the main thread (the goal: a
// frame never waits, far below 16 ms), the frames it took and the level's making on the
// worker (the goal: at most 300 ms on one core). Run: build/bench/bench_made_levels
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/DeviceLevelMaker.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

static void BM_MadeLevelFrames(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "spotfive-bench-made" / "levels";
    double longestCall = 0, frames = 0, making = 0;
    int id = static_cast<int>(state.range(0));
    fs::remove_all(folder.parent_path());  // each level then finds the one before it made
    for (auto _ : state) {
        state.PauseTiming();
        engine::Log log;
        engine::Resources resources(log);
        spotfive::DeviceLevelMaker maker(resources, log, folder, {});
        maker.SetLevels(200, id);
        state.ResumeTiming();
        const auto start = Clock::now();
        const auto timed = [&](auto&& call) {
            const auto t0 = Clock::now();
            call();
            longestCall = std::max(
                longestCall, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        };
        const std::string name = "level_" + std::to_string(id) + "_a";
        timed([&] { maker.Request(name); });
        bool pending = true;
        while (pending) {
            timed([&] { pending = maker.Pending(name); });
            ++frames;
            if (pending) std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        making += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++id;
    }
    state.counters["longest_main_thread_call_ms"] = longestCall;
    state.counters["polls_per_level"] = frames / static_cast<double>(state.iterations());
    state.counters["level_made_ms"] = making / static_cast<double>(state.iterations());
    fs::remove_all(folder.parent_path());
}
// Levels 201 to 212: the first of a block and those that must not repeat the ones before.
BENCHMARK(BM_MadeLevelFrames)->Arg(201)->Iterations(12)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
