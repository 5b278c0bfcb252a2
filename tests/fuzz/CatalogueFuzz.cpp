// SPDX-License-Identifier: GPL-3.0-or-later
// The level catalogue (the XML resource "data") and every lookup the game makes of it.
#include <climits>
#include <cmath>
#include <memory>

#include "data/DataController.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "tests/fuzz/FuzzSupport.h"

using spotfive::CatalogueError;
using spotfive::DataController;

namespace {

// Loads the input as catalogue XML and, if that succeeds, asks for levels inside and outside its
// range, then builds and updates the level grid. One World serves the whole process, so an input
// meets the same DataController and the same saved results as the one before it. What is demanded
// of a lookup depends on whether the catalogue loaded without warnings.
struct World {
    engine::Engine engine;
    std::unique_ptr<engine::Preferences> prefs;
    DataController* data = nullptr;
    World() {
        prefs = std::make_unique<engine::Preferences>(fuzz::ScratchDir() / "catalogue-prefs.db",
                                                      engine.log);
        // Preferences and the "data" text are in place before the component is created, so that
        // they are there for anything it reads on creation.
        engine.services.Provide<engine::Preferences>(prefs.get());
        engine.resources.AddMemoryText("data", "<levels/>");
        data = &engine.CreateObject("data").AddComponent<DataController>();
        // A few levels won, so that the grid reads saved results.
        for (int id : {1, 2, 5}) prefs->SetInt("data_level_unlocked_" + std::to_string(id), 1);
        prefs->SetInt("data_level_prize_2", 1);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = TheWorld();
    // The engine outlives the input, so without this the log would grow from run to run.
    world.engine.log.Clear();
    DataController& dc = *world.data;
    const std::string text(fuzz::AsText(data, size));
    if (!dc.LoadCatalogue(&text)) return 0;
    const int total = dc.GetDataTotalLevels();
    FUZZ_CHECK(total >= 0, "a negative level count");
    // A catalogue that loads without a warning answers every lookup the game makes.
    const bool clean = dc.CatalogueWarnings().empty();
    // A CatalogueError is a valid answer unless mustAnswer is set. Any other exception is not
    // caught here and ends the run as a crash.
    auto lookUp = [&](int id, bool mustAnswer) {
        try {
            (void)dc.GetXMLLevelData(id);
            const auto diffs = dc.GetXMLLevelDifferences(id);
            for (const auto& d : diffs)
                FUZZ_CHECK(std::isfinite(d.x) && std::isfinite(d.y),
                           "a difference position is not a finite number");
            if (mustAnswer) FUZZ_CHECK(diffs.size() == 5, "a clean level has not five differences");
            const auto radii = dc.GetXMLLevelDifferenceRadii(id);
            FUZZ_CHECK(radii.size() == diffs.size(), "radii and positions differ in number");
            for (const auto& r : radii)
                FUZZ_CHECK(!r || (std::isfinite(*r) && *r > 0.f), "a radius is not positive");
        } catch (const CatalogueError&) {
            FUZZ_CHECK(!mustAnswer, "a level of a clean catalogue cannot be looked up");
        }
    };
    // The cap keeps a huge catalogue from slowing the run. With 3 levels the loop asks for 0 to 4
    // and only 1 to 3 must answer; with 500 it stops at 201, which must answer too.
    const int shown = std::min(total, 200);
    for (int id = 0; id <= shown + 1; ++id) lookUp(id, clean && id >= 1 && id <= total);
    for (int id : {-1, INT_MIN, INT_MAX, total + 1000}) lookUp(id, false);
    dc.LoadLevelsGridData();
    FUZZ_CHECK(static_cast<int>(dc.GetLevelsGridData().size()) == total,
               "the grid does not have one entry per level");
    // 0 is allowed besides the ids 1 to total, and it is the only result that passes for an empty
    // catalogue.
    const int lowest = dc.GetLowestLockedId();
    FUZZ_CHECK(lowest >= 0 && lowest <= total, "the lowest locked level is outside the grid");
    (void)dc.GetLowestLockedId(total / 2, INT_MAX);
    (void)dc.GetLowestLockedId(INT_MIN, INT_MIN);
    dc.UpdateLevelsGridData(total, 1);
    // One past the last level: the update has to cope with an id that has no grid entry.
    dc.UpdateLevelsGridData(total + 1, 1);
    return 0;
}
