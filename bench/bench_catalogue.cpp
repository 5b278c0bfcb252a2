// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and indexing a large level catalogue, and looking levels up in it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/CatalogueAssets.h"
#include "data/DataController.h"
#include "data/LevelPictures.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace {

// Times DataController loading a catalogue from a string and from a file, and fetching levels and
// their differences by id. MakeCatalogue writes the XML for ids from 1 up; World stores 10,000
// such levels in the resources as "data" and attaches the controller. Each benchmark builds its
// World before the timed loop, so that setup is not measured.
std::string MakeCatalogue(int levels) {
    std::string s = "<levels>";
    s.reserve(static_cast<std::size_t>(levels) * 260);
    for (int i = 1; i <= levels; ++i) {
        s += "<level id=\"" + std::to_string(i) +
             "\" author=\"Spot Five studio\" license_url=\"https://spotfive.example/license\" "
             "source_url=\"https://spotfive.example/levels\">";
        // The ".5" is joined on as text: x runs -150.5, -90.5, -30.5, 30.5, 90.5 while y falls
        // from 100 to -60 in steps of 40.
        for (int d = 0; d < 5; ++d)
            s += "<diff x=\"" + std::to_string(d * 60 - 150) + ".5\" y=\"" +
                 std::to_string(100 - d * 40) + "\" r=\"30\"/>";
        s += "</level>";
    }
    return s + "</levels>";
}

struct World {
    engine::Engine engine;
    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> prefs;
    spotfive::DataController* data = nullptr;

    World() {
        dir = std::filesystem::temp_directory_path() / "spotfive-bench-catalogue";
        // The folder name is fixed, so preferences left by an earlier run are cleared before the
        // store opens.
        std::filesystem::remove_all(dir);
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.db", engine.log);
        engine.services.Provide(prefs.get());
        // The lookup benchmarks call no load function themselves; they depend on this text being
        // in place.
        engine.resources.AddMemoryText("data", MakeCatalogue(10000));
        data = &engine.CreateObject("Main").AddComponent<spotfive::DataController>();
    }
    ~World() {
        // Closes the store before its folder is deleted; as a member it would otherwise outlive
        // this body.
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_LoadCatalogue10k(benchmark::State& state) {
    World w;
    const std::string text = MakeCatalogue(10000);
    for (auto _ : state) {
        w.data->LoadCatalogue(&text);
        benchmark::DoNotOptimize(w.data->GetDataTotalLevels());
    }
}
BENCHMARK(BM_LoadCatalogue10k)->Unit(benchmark::kMillisecond);

// The catalogue file read in pieces, as the game starts: its time, and what each level costs in
// memory once it is loaded (the records, the shared texts, the indexes).
void BM_LoadCatalogueFile(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    World w;
    // Removes World's own text, so that "data" comes from the assets folder set as root next.
    w.engine.resources.RemoveMemory("data");
    w.engine.resources.SetRoot(benchassets::CatalogueAssets(levels));
    spotfive::FindLevelPicturesByName(w.engine.resources);  // as the game does
    for (auto _ : state) {
        w.data->LoadCatalogueResource("data");
        benchmark::DoNotOptimize(w.data->GetDataTotalLevels());
    }
    // Catches a failed load, whose time and bytes per level would mean nothing.
    if (w.data->GetDataTotalLevels() != levels) state.SkipWithError("the catalogue did not load");
    state.counters["bytes_per_level"] =
        static_cast<double>(w.data->CatalogueBytes()) / static_cast<double>(levels);
}
BENCHMARK(BM_LoadCatalogueFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GetXMLLevelData(benchmark::State& state) {
    World w;
    int id = 1;
    for (auto _ : state) {
        auto record = w.data->GetXMLLevelData(id);
        benchmark::DoNotOptimize(record);
        // Cycles through the ids World holds: 9999 gives 10000, and 10000 gives 1 again.
        id = id % 10000 + 1;
    }
}
BENCHMARK(BM_GetXMLLevelData)->Unit(benchmark::kMicrosecond);

void BM_GetXMLLevelDifferences(benchmark::State& state) {
    World w;
    int id = 1;
    for (auto _ : state) {
        auto diffs = w.data->GetXMLLevelDifferences(id);
        benchmark::DoNotOptimize(diffs);
        id = id % 10000 + 1;
    }
}
BENCHMARK(BM_GetXMLLevelDifferences)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Keep these sizes the same as the Arg values of BM_LoadCatalogueFile. The folders are reused
    // between runs in this process, so they go only after the last benchmark.
    benchassets::RemoveCatalogueAssets({1000, 100000});
    return 0;
}
