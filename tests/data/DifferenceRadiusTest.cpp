// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/DataController.h"
#include "engine/core/Engine.h"

using spotfive::CatalogueError;
using spotfive::DataController;

namespace {

// A data store that is never woken: only its catalogue half is used, loaded from `xml`.
struct Catalogue {
    // Must outlive any use of `data`, which points at a component on an object created in this
    // engine.
    engine::Engine engine;
    DataController* data = nullptr;
    explicit Catalogue(const std::string& xml) {
        engine::SceneObject& o = engine.CreateObject("Main");
        // Has to come before AddComponent: on an object that is already inactive the new component
        // is not woken.
        o.SetActive(false);
        data = &o.AddComponent<DataController>();
        // EXPECT rather than ASSERT, because ASSERT returns from the function and gtest does not
        // allow that in a constructor. A failed load is recorded and the test body still runs.
        EXPECT_TRUE(data->LoadCatalogue(&xml));
    }
};

// The single level has id 1, so a test that wants an unknown level can ask for 0 or 2.
std::string Level(const std::string& diffs) {
    return "<levels><level id=\"1\" author=\"a\" license_url=\"l\" source_url=\"s\">" + diffs +
           "</level></levels>";
}

// The third diff sits inside a <g>, so nested ones must be found too and keep their place in
// document order. Its "+12.5" shows that a leading plus sign is accepted.
TEST(DifferenceRadius, OnePerDiffInOrderAndNoneWhereThereIsNoRadius) {
    Catalogue c(
        Level("<diff x=\"1\" y=\"2\" r=\"30\"/><diff x=\"3\" y=\"4\"/>"
              "<g><diff x=\"5\" y=\"6\" r=\"+12.5\"/></g><diff x=\"7\" y=\"8\"/>"
              "<diff x=\"9\" y=\"10\" r=\"100\"/>"));
    const std::vector<std::optional<float>> expect = {30.f, std::nullopt, 12.5f, std::nullopt,
                                                      100.f};
    // Exact comparison holds because 30, 12.5 and 100 have exact float values.
    EXPECT_EQ(c.data->GetXMLLevelDifferenceRadii(1), expect);
    // The positions are read as before; the radius does not disturb them.
    const auto positions = c.data->GetXMLLevelDifferences(1);
    ASSERT_EQ(positions.size(), 5u);
    EXPECT_EQ(positions[2], engine::Vec2(5.f, 6.f));
    EXPECT_TRUE(c.data->CatalogueWarnings().empty());
}

TEST(DifferenceRadius, AnUnusableRadiusNamesTheLevelAndTheDifference) {
    // An attribute that is present but not wholly a finite number above zero must throw, not pass
    // as a missing radius.
    for (const char* bad : {"", "wide", "-4", "0", "nan", "inf", "12px"}) {
        const std::string diffs = std::string("<diff x=\"0\" y=\"0\"/><diff x=\"1\" y=\"1\" r=\"") +
                                  bad + "\"/><diff x=\"2\" y=\"2\"/><diff x=\"3\" y=\"3\"/>" +
                                  "<diff x=\"4\" y=\"4\"/>";
        // A fresh catalogue for each value, so the warning count below starts from nothing and
        // must come to exactly 1.
        Catalogue c(Level(diffs));
        try {
            c.data->GetXMLLevelDifferenceRadii(1);
            ADD_FAILURE() << "'" << bad << "' accepted";
        } catch (const CatalogueError& e) {
            // The message counts from 1: the bad radius is on the second diff, index 1 in the
            // lists.
            EXPECT_NE(std::string(e.what()).find("level 1: diff 2 \"r\""), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(c.data->GetXMLLevelDifferences(1).size(), 5u) << "other readers ignore it";
        // ASSERT, since the next line reads element 0.
        ASSERT_EQ(c.data->CatalogueWarnings().size(), 1u) << bad;
        EXPECT_NE(c.data->CatalogueWarnings()[0].find("diff 2"), std::string::npos);
    }
}

TEST(DifferenceRadius, AnUnknownLevelFailsLikeTheOtherLookups) {
    Catalogue c(Level("<diff x=\"0\" y=\"0\" r=\"30\"/>"));
    EXPECT_THROW(c.data->GetXMLLevelDifferenceRadii(2), CatalogueError);
    EXPECT_THROW(c.data->GetXMLLevelDifferenceRadii(0), CatalogueError);
}

TEST(DifferenceRadius, EveryBundledDifferenceHasOne) {
    engine::Engine e;
    e.resources.SetRoot(std::filesystem::path(SPOT_SOURCE_DIR) / "assets");
    const auto xml = e.resources.LoadText("data");
    ASSERT_TRUE(xml);
    Catalogue c(*xml);
    // Without this an empty catalogue would skip the loop and pass.
    ASSERT_GT(c.data->GetDataTotalLevels(), 0);
    for (int id = 1; id <= c.data->GetDataTotalLevels(); ++id) {
        const auto radii = c.data->GetXMLLevelDifferenceRadii(id);
        ASSERT_EQ(radii.size(), 5u) << "level " << id;
        // `r &&` guards the dereference, so a missing radius fails the check instead of being
        // read. Exactly 24 passes.
        for (const auto& r : radii) EXPECT_TRUE(r && *r >= 24.f) << "level " << id;
    }
}

}  // namespace
