// SPDX-License-Identifier: GPL-3.0-or-later
// The level generator's speed: one level alone, by theme and by the difficulty it aims at (a
// later game may make levels on the player's device, so one level must stay well under a
// second). Run: build/bench/bench_levelkit
#include <benchmark/benchmark.h>

#include "tools/levelkit/LevelGenerator.h"
#include "tools/levelkit/PackBuilder.h"
#include "tools/levelkit/ThemeLibrary.h"

namespace lk = spotfive::levelkit;

// Arguments: the theme's number (ThemeLibrary::All) and the difficulty aimed at.
static void BM_GenerateLevel(benchmark::State& state) {
    const lk::Theme& theme = lk::ThemeLibrary::All()[static_cast<size_t>(state.range(0))];
    int id = 1;
    for (auto _ : state) {
        const lk::GeneratedLevel level = lk::LevelGenerator::Generate(
            lk::PackBuilder::LevelSeed(1, id++), theme, static_cast<double>(state.range(1)));
        benchmark::DoNotOptimize(level.jpegB.data());
    }
    state.SetLabel(theme.name);
}
BENCHMARK(BM_GenerateLevel)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 11, 1), {24, 62}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK_MAIN();
