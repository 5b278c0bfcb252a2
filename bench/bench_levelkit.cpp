// SPDX-License-Identifier: GPL-3.0-or-later
// The level generator's speed: one level alone, by theme and by the difficulty it aims at (a
// later game may make levels on the player's device, so one level must stay well under a
// second). Run: build/bench/bench_levelkit
#include <benchmark/benchmark.h>

#include "tools/levelkit/DeviceLevels.h"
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

// A level the game makes past the bundled pack of 200, with the pack's checks and the
// comparison with the two levels before it, as the game's worker makes it: the goal is at most
// 300 ms on one core. Argument: the level's number.
static void BM_MakeEndlessLevel(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    const lk::MadeLevel before = lk::DeviceLevels::MakeEndless(number - 1, 200, {});
    const std::vector<lk::LevelTrace> recent = {lk::LevelTrace::Of(number - 1, before.level)};
    for (auto _ : state) {
        const lk::MadeLevel made = lk::DeviceLevels::MakeEndless(number, 200, recent);
        benchmark::DoNotOptimize(made.level.jpegB.data());
    }
    state.SetLabel(lk::DeviceLevels::ThemeOf(number).name);
}
BENCHMARK(BM_MakeEndlessLevel)
    ->DenseRange(202, 213, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The daily puzzle of twelve days in a row (every theme once).
static void BM_MakeDailyPuzzle(benchmark::State& state) {
    const lk::Date date = lk::Date::FromDayNumber(lk::Date::Parse("2027-01-01")->DayNumber() +
                                                  static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const lk::MadeLevel made = lk::DeviceLevels::MakeDaily(date);
        benchmark::DoNotOptimize(made.level.jpegB.data());
    }
    state.SetLabel(date.Text());
}
BENCHMARK(BM_MakeDailyPuzzle)->DenseRange(0, 11, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
