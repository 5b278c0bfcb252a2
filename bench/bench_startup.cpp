// Cold start of the game to its first presented frame, and the process's peak memory.
// Each iteration builds a whole world from the bundled assets (store, translations, sprites,
// scene), steps one frame and presents it: headless with the null devices, headless with the
// offscreen SDL renderer (the --screenshot path), and in a window when a display is there.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameApp.h"

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void RunOnce(bool headless, bool offscreen, const std::filesystem::path& dataDir) {
    spotfive::Options options;
    options.headless = headless;
    options.assets = std::filesystem::path(SPOT_SOURCE_DIR) / "assets";
    options.dataDir = dataDir;
    options.seconds = 1.f / 60.f;  // one frame
    if (offscreen) options.screenshot = dataDir / "first-frame.png";
    spotfive::GameApp app(options);
    benchmark::DoNotOptimize(app.Run());
}

void StartToFirstFrame(benchmark::State& state, bool headless, bool offscreen) {
    if (!headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under Xvfb to measure the window)");
        return;
    }
    const auto dataDir = std::filesystem::temp_directory_path() / "spotfive-bench-startup";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);  // a first run, every time
        state.ResumeTiming();
        RunOnce(headless, offscreen, dataDir);
    }
    std::filesystem::remove_all(dataDir);
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_StartHeadless(benchmark::State& s) {
    StartToFirstFrame(s, true, false);
}
void BM_StartOffscreen(benchmark::State& s) {
    StartToFirstFrame(s, true, true);
}
void BM_StartWindow(benchmark::State& s) {
    StartToFirstFrame(s, false, false);
}
BENCHMARK(BM_StartHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartOffscreen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
