// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of each view of the real game: the bundled assets and main scene, headless, driven
// to the view by a QA script through the real input path. The figure is a frame step (input,
// pointer events, Update, delayed calls, routines, layout, render pass) over the last second
// on the view, with its fade over: the median and the longest, in microseconds.
//   BM_View          with the null renderer: the CPU's part of a frame (goal: under 0.5 ms)
//   BM_ViewSoftware  with SDL's software renderer drawing offscreen at 540 x 960: what a
//                    window without a graphics device draws each frame
// The levels view also with catalogues of 1,000, 10,000 and 100,000 levels (their pictures the
// bundled ones over again); BM_LevelsStart is such a catalogue's start: the longest frame once
// main is the scene (reading the catalogue, building the grid). BM_PresentsPerSecond: the
// frames a still screen presents.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/HeadlessBackend.h"
#include "bench/CatalogueAssets.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kAssets = fs::path(SPOT_SOURCE_DIR) / "assets";

// Each script ends with a second on its view (a fade takes 0.25 s: the last 60 frames are
// still).
const std::string kToMain = "wait 3.8\n";
const std::string kToLevels = kToMain + "tap button:SetStateLevels\n";
const std::string kToGame = kToLevels +
                            "wait 0.6\ntap button:StateLevelsButtonPlay\nwait 0.6\n"
                            "tap name:view_help_button_r\nwait 0.3\n"
                            "tap name:view_help_button_r\nwait 0.3\n"
                            "tap name:view_help_button_r\nwait 0.3\n"
                            "tap button:StateHelpButtonBack\nwait 2\nexpect state Game\n";
const std::string kLastSecond = "wait 1.4\n";

struct View {
    const char* name;
    std::string script;
};

const std::vector<View>& Views() {
    static const std::vector<View> views = {
        {"splash", "wait 0.2\n"},
        {"main", kToMain},
        {"settings", kToMain + "tap button:SetStateSettings\n"},
        {"help", kToMain + "tap button:SetStateSettings\nwait 0.6\ntap button:SetStateHelp\n"},
        {"levels", kToLevels},
        {"game", kToGame + "tap diff:1:a\n"},
        {"pause", kToGame + "tap button:SetStatePause\n"},
        // During the celebration: particles, medals, the shimmer.
        {"win", kToGame + "tap diff:1:a\ntap diff:2:a\ntap diff:3:a\ntap diff:4:a\n"
                          "tap diff:5:a\nwait 3.5\nexpect state Win\n"},
        {"lose", kToGame + "tap picture:b:-60,-100\nwait 0.3\ntap picture:a:-150,60\nwait 0.3\n"
                           "tap picture:a:100,-60\nwait 3\nexpect state Lose\n"},
    };
    return views;
}

using benchassets::CatalogueAssets;

struct Frames {
    std::vector<double> us;    // each frame step
    std::size_t mainFrom = 0;  // the first step with main as the scene
    bool ok = false;
};

Frames Play(const std::string& script, const fs::path& assets, bool software) {
    const fs::path dir =
        fs::temp_directory_path() / ("spotfive-bench-view-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "view.qa") << script << kLastSecond;
    spotfive::Options options;
    options.headless = true;
    options.assets = assets;
    options.dataDir = dir / "data";
    options.script = dir / "view.qa";
    if (software) {
        options.screenshot = dir / "last.png";
        options.windowWidth = 540;
        options.windowHeight = 960;
    }
    Frames frames;
    {
        spotfive::GameApp app(options);
        if (app.Begin()) {
            bool main = false;
            for (;;) {
                if (!main && app.World().SceneName() == spotfive::GameApp::kGameScene) {
                    main = true;
                    frames.mainFrom = frames.us.size();
                }
                const auto t0 = Clock::now();
                const bool more = app.Step();
                frames.us.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
                if (!more) break;
            }
        }
        frames.ok = app.Finish() == 0;
    }
    fs::remove_all(dir);
    return frames;
}

void Measure(benchmark::State& state, const View& view, const fs::path& assets, bool software) {
    constexpr std::size_t kLast = 60;  // the last second, at 60 frames a second
    std::vector<double> last;
    for (auto _ : state) {
        const Frames f = Play(view.script, assets, software);
        if (!f.ok || f.us.size() < kLast + 1) {
            state.SkipWithError("the script failed (run it with spotfive --script to see why)");
            return;
        }
        // The very last step ends the run: left out.
        last.insert(last.end(), f.us.end() - kLast - 1, f.us.end() - 1);
    }
    std::sort(last.begin(), last.end());
    state.counters["frame_us_median"] = last[last.size() / 2];
    state.counters["frame_us_longest"] = last.back();
}

void RegisterViews() {
    for (bool software : {false, true}) {
        for (const View& view : Views()) {
            const std::string name =
                std::string(software ? "BM_ViewSoftware/" : "BM_View/") + view.name;
            benchmark::RegisterBenchmark(
                name.c_str(),
                [&view, software](benchmark::State& s) { Measure(s, view, kAssets, software); })
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
        }
        for (int levels : {1000, 10000, 100000}) {
            const std::string name = std::string(software ? "BM_ViewSoftware/" : "BM_View/") +
                                     "levels_" + std::to_string(levels);
            benchmark::RegisterBenchmark(name.c_str(),
                                         [software, levels](benchmark::State& s) {
                                             Measure(s, Views()[4], CatalogueAssets(levels),
                                                     software);
                                         })
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

// The start with 10,000 levels: the longest frame step once main is the scene (its first frame
// starts every component and builds the grid of 10,000 slots), in milliseconds.
void BM_LevelsStart(benchmark::State& state) {
    const fs::path assets = CatalogueAssets(static_cast<int>(state.range(0)));
    std::vector<double> longest;
    for (auto _ : state) {
        const Frames f = Play("wait 0.5\n", assets, false);
        if (!f.ok) {
            state.SkipWithError("the script failed");
            return;
        }
        if (std::getenv("SPOT_BENCH_FRAMES"))
            for (std::size_t i = f.mainFrom; i < f.us.size(); ++i)
                if (f.us[i] > 2000)
                    std::fprintf(stderr, "frame %zu of main: %.2f ms\n", i - f.mainFrom,
                                 f.us[i] / 1000);
        longest.push_back(*std::max_element(f.us.begin() + f.mainFrom, f.us.end()) / 1000.0);
    }
    std::sort(longest.begin(), longest.end());
    state.counters["longest_frame_ms_median"] = longest[longest.size() / 2];
    state.counters["longest_frame_ms_best"] = longest.front();
}
BENCHMARK(BM_LevelsStart)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Frames presented in a second of a screen where nothing is touched: the main menu (its mascot
// sways), the settings (nothing moves) and a game without input (the clock's bar creeps). A
// frame that would look like the last one is not presented (the headless platform counts the
// others), so these are the frames a window would show.
void BM_PresentsPerSecond(benchmark::State& state, const std::string& script) {
    constexpr int kSecond = 60;  // frames of the virtual clock
    std::vector<double> counts;
    for (auto _ : state) {
        const fs::path dir =
            fs::temp_directory_path() / ("spotfive-bench-presents-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "run.qa") << script << "wait 1.1\n";
        spotfive::Options options;
        options.headless = true;
        options.assets = kAssets;
        options.dataDir = dir / "data";
        options.script = dir / "run.qa";
        spotfive::HeadlessBackend* backend = nullptr;
        std::vector<std::uint64_t> presents;
        {
            spotfive::GameApp app(
                options, [&backend](engine::Engine& world, const spotfive::Options&, bool) {
                    auto made = std::make_unique<spotfive::HeadlessBackend>(world, 720, 1280);
                    backend = made.get();
                    return std::unique_ptr<spotfive::Backend>(std::move(made));
                });
            if (app.Begin())
                while (app.Step()) presents.push_back(backend->Presents());
            if (app.Finish() != 0 || presents.size() < kSecond + 2) {
                state.SkipWithError("the script failed (run it with spotfive --script)");
                return;
            }
        }
        fs::remove_all(dir);
        // The last second before the final step.
        const std::size_t end = presents.size() - 1;
        counts.push_back(static_cast<double>(presents[end] - presents[end - kSecond]));
    }
    std::sort(counts.begin(), counts.end());
    state.counters["presents_per_s_median"] = counts[counts.size() / 2];
    state.counters["presents_per_s_most"] = counts.back();
}
BENCHMARK_CAPTURE(BM_PresentsPerSecond, main_menu, kToMain + "wait 1\n")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentsPerSecond, settings, kToMain + "tap button:SetStateSettings\nwait 1\n")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentsPerSecond, game_without_input, kToGame + "wait 1\n")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    RegisterViews();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchassets::RemoveCatalogueAssets({100, 1000, 10000, 100000});
    return 0;
}
