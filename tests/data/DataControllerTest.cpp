// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <random>

#include "data/DataController.h"
#include "data/LevelElements.h"
#include "engine/core/Engine.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/Preferences.h"
#include "game/LogicController.h"
#include "tests/support/StoreLock.h"

using engine::Engine;
using spotfive::CatalogueError;
using spotfive::DataController;
using spotfive::Results;

namespace {

// Checks the data store of the game: the level catalogue read from XML, and the settings and
// progress kept in a preference file. The catalogues are built as text here, and Launch starts a
// fresh world over the same folder, so a second Launch in a test acts as a restart that sees what
// the first one saved. Some tests write or read the preference keys directly to tell what is
// stored from what the store reports. Others add a level maker, hold the file locked from
// elsewhere, or step the world to let a delayed flush happen. The element splitter under the
// catalogue is tested on its own near the end.
std::string Level(int id, int diffs = 5, const std::string& extra = "") {
    std::string s = "<level id=\"" + std::to_string(id) + "\" author=\"A" + std::to_string(id) +
                    "\" license_url=\"L\" source_url=\"S\"" + extra + ">";
    // Positions follow from the number: diff 1 is at x 10.5, y -1 and diff 5 at x 50.5, y -5.
    for (int d = 1; d <= diffs; ++d)
        s += "<diff x=\"" + std::to_string(d * 10) + ".5\" y=\"-" + std::to_string(d) + "\"/>";
    return s + "</level>";
}

std::string Catalogue(int n) {
    std::string s = "<levels>";
    for (int i = 1; i <= n; ++i) s += Level(i);
    return s + "</levels>";
}

// A world with a preference store in a fresh folder, and a data store on the main object.
class DataWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder with a random number in its name, so that runs side by side do not share a
        // preference file.
        dir = std::filesystem::temp_directory_path() /
              ("spotfive-data-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The store logs to the world's log as it closes: it goes first.
        prefs.reset();
        world.reset();
        std::filesystem::remove_all(dir);
    }
    // Starts the game's data side as a launch would. `xml` null: no catalogue resource.
    DataController& Launch(const char* xml, const std::string& version = "1.0.3",
                           std::chrono::milliseconds storeWait = engine::Preferences::kStartWait) {
        // The earlier launch ends first, its store before the world whose log it uses, so the file
        // is closed before it is opened again. References to the earlier DataController are dead
        // from here on.
        prefs.reset();
        world.reset();
        world = std::make_unique<Engine>();
        world->version = version;
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.db", world->log, storeWait);
        world->services.Provide(prefs.get());
        loc = std::make_unique<engine::Localization>(world->log);
        // A first run saves the current language, so tests expect "de" after one.
        loc->SetCurrentLanguage("de");
        world->services.Provide(loc.get());
        // The services and the catalogue must be in place before the data store is added at the
        // end, which reads them as it starts.
        if (maker) world->services.Provide<spotfive::LevelMaker>(maker);
        if (xml) world->resources.AddMemoryText("data", xml);
        auto& main = world->CreateObject("Main");
        auto& logic = main.AddComponent<spotfive::LogicController>();
        // The first run takes its hints and colour from this controller on the same object, so it
        // is added first. Tests see 4 hints and colour 6 from here.
        logic.installHints = 4;
        logic.defaultColor = 6;
        return main.AddComponent<DataController>();
    }
    std::filesystem::path dir;
    std::unique_ptr<Engine> world;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::Localization> loc;
    spotfive::LevelMaker* maker = nullptr;  // a level maker of the world, when set
};

// A level maker that makes what a test says it made.
struct FakeMaker : spotfive::LevelMaker {
    // What SetLevels was last told; -1 until it is called.
    int pack = -1, last = -1;
    std::map<int, Differences> made;
    std::map<int, std::string> failed;
    void SetLevels(int packLevels, int lastId) override {
        pack = packLevels;
        last = lastId;
    }
    // Nothing for an id that the test did not enter, which stands for a level not made yet.
    std::optional<Differences> Made(int id) const override {
        const auto it = made.find(id);
        return it == made.end() ? std::nullopt : std::optional<Differences>(it->second);
    }
    std::string Failure(int id) const override {
        const auto it = failed.find(id);
        return it == failed.end() ? std::string() : it->second;
    }
};

// ---------------------------------------------------------------- catalogue

TEST_F(DataWorld, LookupsFollowDocumentOrderAndTextIds) {
    // Four levels at different depths: 2 and then 1 inside it as a neighbour's child, one whose id
    // is written "07", and a second level 2. The order in the document, not the id, decides which
    // level 2 a lookup finds.
    const std::string xml = "<root><group>" + Level(2) + "<x>" + Level(1, 5, "") + "</x></group>" +
                            "<level id=\"07\" author=\"z\" license_url=\"\" source_url=\"\"/>" +
                            "<level id=\"2\" author=\"second\" license_url=\"\" source_url=\"\"/>" +
                            "</root>";
    DataController& d = Launch(xml.c_str());
    EXPECT_EQ(d.GetDataTotalLevels(), 4) << "nested and duplicate levels all count";
    EXPECT_EQ(d.GetXMLLevelData(2).GetCreditsAuthor(), "A2") << "first in document order";
    EXPECT_EQ(d.GetXMLLevelData(1).GetLevelId(), 1);
    // Ids are compared as text, so "07" counts as a level but cannot be reached by number.
    EXPECT_THROW(d.GetXMLLevelData(7), CatalogueError) << "\"07\" is not id 7";
    EXPECT_EQ(d.GetXMLLevelData(0).GetLevelId(), 1) << "id 0 opens level 1";
    // Id 0 stands for level 1 when the record is asked for, but not when the differences are.
    EXPECT_THROW(d.GetXMLLevelDifferences(0), CatalogueError);
    auto diffs = d.GetXMLLevelDifferences(1);
    ASSERT_EQ(diffs.size(), 5u);
    EXPECT_FLOAT_EQ(diffs[0].x, 10.5f);
    EXPECT_FLOAT_EQ(diffs[4].y, -5.f);
    EXPECT_TRUE(world->log.Contains("level 2 appears more than once"));
    EXPECT_TRUE(world->log.Contains("level 07: the id must be a plain number"));
}

// Differences count at whatever depth below their level they are. Having two instead of five is
// worth a warning, but they are still returned.
TEST_F(DataWorld, DiffsNestedDeeperBelongToTheirLevel) {
    DataController& d = Launch(
        "<levels><level id=\"1\" author=\"a\" license_url=\"l\" source_url=\"s\">"
        "<diff x=\"1\" y=\"2\"/><g><h><diff x=\"3\" y=\"4\"/></h></g></level></levels>");
    auto diffs = d.GetXMLLevelDifferences(1);
    ASSERT_EQ(diffs.size(), 2u);
    EXPECT_FLOAT_EQ(diffs[1].x, 3.f);
    EXPECT_TRUE(world->log.Contains("level 1 has 2 differences, not five"));
}

TEST_F(DataWorld, FailedLookupsNameTheLevelAndAttribute) {
    struct Case {
        const char* xml;
        bool diffs;  // GetXMLLevelDifferences rather than GetXMLLevelData
        const char* message;
    } cases[] = {
        {"<levels><level id=\"1\" license_url=\"l\" source_url=\"s\"/></levels>", false,
         "level 1 has no \"author\" attribute"},
        {"<levels><level id=\"1\" author=\"a\" license_url=\"l\" source_url=\"s\">"
         "<diff x=\"1\"/></level></levels>",
         true, "level 1: diff 1 has no \"y\""},
        {"<levels><level id=\"1\" author=\"a\" license_url=\"l\" source_url=\"s\">"
         "<diff x=\"1\" y=\"abc\"/></level></levels>",
         true, "level 1: diff 1 \"y\" is not a number: 'abc'"},
        {"<levels><level author=\"a\"/><level id=\"1\" author=\"a\" license_url=\"l\" "
         "source_url=\"s\"/></levels>",
         false, "level 1: the search met a level without an \"id\""},
        {"<levels/>", false, "level 1 is not in the catalogue"},
    };
    // Each catalogue is loaded without complaint from Launch; the exception comes at the lookup.
    // In the fourth case level 1 exists, yet the search stops at the level without an id that
    // stands before it.
    for (const auto& c : cases) {
        DataController& d = Launch(c.xml);
        try {
            if (c.diffs)
                d.GetXMLLevelDifferences(1);
            else
                d.GetXMLLevelData(1);
            // Reached only when the lookup did not throw.
            ADD_FAILURE() << c.xml;
        } catch (const CatalogueError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Text that a number parser may accept, but that is no usable position. 1e39 is an ordinary
// double, yet beyond the largest float, about 3.4e38. Each is reported twice: as a warning when
// the catalogue loads, and as an error when the differences are looked up.
TEST_F(DataWorld, PositionsThatAreNoFiniteNumberAreWarnedAboutAndRefused) {
    for (const char* bad : {"nan", "-nan", "inf", "-infinity", "1e39"}) {
        SCOPED_TRACE(bad);
        const std::string xml =
            "<levels><level id=\"1\" author=\"a\" license_url=\"l\" "
            "source_url=\"s\"><diff x=\"1\" y=\"" +
            std::string(bad) + "\"/></level></levels>";
        DataController& d = Launch(xml.c_str());
        EXPECT_TRUE(world->log.Contains("level 1: diff 1 has no numeric \"y\""));
        try {
            d.GetXMLLevelDifferences(1);
            ADD_FAILURE() << "accepted";
        } catch (const CatalogueError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "level 1: diff 1 \"y\" is not a number: '" + std::string(bad) + "'");
        }
    }
}

TEST_F(DataWorld, MissingOrMalformedCatalogueLeavesNoLevelsButStartsTheGame) {
    // The null pointer adds no catalogue resource at all; the other text ends with its tags still
    // open.
    for (const char* xml : {static_cast<const char*>(nullptr), "<levels><level id=\"1\">"}) {
        DataController& d = Launch(xml);
        EXPECT_TRUE(world->log.Contains("Couldn't load XML"));
        EXPECT_EQ(d.GetDataTotalLevels(), 0);
        EXPECT_TRUE(d.GetFlagFirstRun()) << "the data check still runs";
        EXPECT_EQ(d.GetLowestLockedId(), 0);
        EXPECT_TRUE(d.GetLevelsGridData().empty());
        EXPECT_THROW(d.GetXMLLevelData(1), CatalogueError);
        // Both rounds share one file, so the defaults written by this one are removed and saved;
        // otherwise the next round would not be a first run.
        prefs->DeleteAll();
        prefs->Save();
    }
}

TEST_F(DataWorld, RecordReadsSavedStateAtTheMomentOfTheLookup) {
    DataController& d = Launch(Catalogue(3).c_str());
    auto fresh = d.GetXMLLevelData(2);
    EXPECT_FALSE(fresh.GetLevelUnlocked());
    EXPECT_EQ(fresh.GetResultLives(), Results::Null);
    EXPECT_FALSE(fresh.GetResultPrize());
    // Written straight to the store: a prize alone does not make the level unlocked, and the two
    // are read from separate keys.
    prefs->SetInt("data_level_prize_2", 1);
    auto prizeOnly = d.GetXMLLevelData(2);
    EXPECT_TRUE(prizeOnly.GetResultPrize());
    EXPECT_FALSE(prizeOnly.GetLevelUnlocked());
    // The record fetched before this save is not used again; a new lookup is needed to see the
    // result.
    d.SaveGameResult(2, true, Results::Gold, Results::Silver, Results::Null, true, 0);
    auto won = d.GetXMLLevelData(2);
    EXPECT_TRUE(won.GetLevelUnlocked());
    EXPECT_EQ(won.GetResultLives(), Results::Gold);
    EXPECT_EQ(won.GetResultTime(), Results::Silver);
    EXPECT_EQ(won.GetResultHints(), Results::Null);
}

// The results rank from Null through Bronze and Silver to Gold. A lower value leaves the record as
// it is, and false does not take a prize away.
TEST(LevelData, SettersOnlyRaise) {
    spotfive::LevelData r(1, false, "a", "l", "s", Results::Null, Results::Silver, Results::Gold,
                          true);
    r.SetResultTime(Results::Bronze);
    EXPECT_EQ(r.GetResultTime(), Results::Silver);
    r.SetResultTime(Results::Gold);
    EXPECT_EQ(r.GetResultTime(), Results::Gold);
    r.SetResultHints(Results::Null);
    EXPECT_EQ(r.GetResultHints(), Results::Gold);
    r.SetResultPrize(false);
    EXPECT_TRUE(r.GetResultPrize());
    r.SetLevelUnlocked();
    EXPECT_TRUE(r.GetLevelUnlocked());
}

// ---------------------------------------------------------------- saved state

TEST_F(DataWorld, FirstLaunchWritesDefaultsAndLaterLaunchesKeepThem) {
    // The folder is new, so no version is stored and this counts as a first run. Hints, colour and
    // language come from what Launch set up: 4, 6 and "de".
    DataController& d = Launch(Catalogue(5).c_str());
    EXPECT_TRUE(world->log.Contains("APP RESET"));
    EXPECT_TRUE(d.GetFlagFirstRun());
    EXPECT_EQ(d.GetDataTotalHints(), 4);
    EXPECT_EQ(d.GetSettingColor(), 6);
    EXPECT_EQ(d.GetSettingLanguage(), "de");
    EXPECT_TRUE(d.GetSettingVibration());
    EXPECT_TRUE(d.GetSettingSfx());
    EXPECT_TRUE(d.GetSettingMusic());
    EXPECT_EQ(prefs->GetString("app_version"), "1.0.3");
    // Flushed a second later, not in the frame that woke the scene.
    EXPECT_GT(prefs->PendingCount(), 0u);
    // A second store opened on the same file sees only what was written to disk, while the running
    // one also knows its pending values.
    EXPECT_FALSE(engine::Preferences(dir / "prefs.db", world->log).HasKey("app_version"));
    // 50 frames of 1/60 s are about 0.83 s, short of the second; the next 20 bring it to about
    // 1.17 s, past it.
    for (int i = 0; i < 50; ++i) world->Step(1.f / 60.f);
    EXPECT_GT(prefs->PendingCount(), 0u) << "not before the second is up";
    for (int i = 0; i < 20; ++i) world->Step(1.f / 60.f);
    EXPECT_EQ(prefs->PendingCount(), 0u) << "flushed";
    EXPECT_EQ(engine::Preferences(dir / "prefs.db", world->log).GetInt("data_total_hints"), 4);

    d.SaveSettingMusic(false);
    // A restart with the same version. The music switched off above must survive, which shows that
    // the defaults are not written again.
    DataController& again = Launch(Catalogue(5).c_str());
    EXPECT_FALSE(again.GetFlagFirstRun());
    EXPECT_FALSE(again.GetSettingMusic());
    EXPECT_FALSE(world->log.Contains("APP RESET"));
}

// Called by name, the check flushes at once; a start that writes nothing asks for no flush.
TEST_F(DataWorld, VersionCheckByNameFlushesAtOnce) {
    Launch(Catalogue(1).c_str());
    // 70 frames, about 1.17 s, take the first launch past its delayed flush, so that nothing of it
    // is pending below.
    for (int i = 0; i < 70; ++i) world->Step(1.f / 60.f);
    ASSERT_EQ(prefs->PendingCount(), 0u);
    // A higher version makes the check write the new number, which would wait for the delayed
    // flush. Calling InitDataCheck by name saves it at once, as the second store on the file
    // confirms.
    DataController& later = Launch(Catalogue(1).c_str(), "1.0.4");
    EXPECT_TRUE(later.Call("InitDataCheck"));
    EXPECT_EQ(prefs->PendingCount(), 0u);
    EXPECT_EQ(engine::Preferences(dir / "prefs.db", world->log).GetString("app_version"), "1.0.4");
    // The stored version is now the same, so the check writes nothing and must not leave a flush
    // scheduled either.
    Launch(Catalogue(1).c_str(), "1.0.4");
    EXPECT_EQ(prefs->PendingCount(), 0u);
    EXPECT_FALSE(world->scheduler.IsInvoking(*world->Find("Main")->GetComponent<DataController>(),
                                             "FlushVersionCheck"));
}

TEST_F(DataWorld, VersionChecks) {
    struct Case {
        const char* stored;
        const char* app;
        const char* after;  // stored version after the check
        bool firstRun;
    } cases[] = {
        {"1.0.2", "1.0.3", "1.0.3", false},   // update: only the version changes
        {"1.2", "1.2.0", "1.2.0", false},     // 1.2 is lower than 1.2.0
        {"2.0", "1.9.9", "2.0", false},       // older app: nothing written
        {"1.0.3", "1.0.3", "1.0.3", false},   // same: nothing written
        {"banana", "1.0.3", "1.0.3", false},  // unreadable: not a first run
        {"1.0.2", "1.0.x", "1.0.2", false},   // unreadable app version: nothing written
    };
    // Each case starts from a store holding one version and music switched off. A first run would
    // switch music on again, so its staying off shows that the settings were left alone.
    for (const auto& c : cases) {
        // The last case's run ends (its store saved) before this one's store is written.
        prefs.reset();
        world.reset();
        {
            // The inner block closes this store before Launch opens the same file. The engine is
            // declared first because the store logs to it until it is closed.
            Engine e;
            engine::Preferences p(dir / "prefs.db", e.log);
            p.DeleteAll();
            p.SetString("app_version", c.stored);
            p.SetInt("setting_music", 0);
            p.Save();
        }
        DataController& d = Launch(Catalogue(1).c_str(), c.app);
        EXPECT_EQ(prefs->GetString("app_version"), c.after) << c.stored << " -> " << c.app;
        EXPECT_EQ(d.GetFlagFirstRun(), c.firstRun) << c.stored;
        EXPECT_FALSE(d.GetSettingMusic()) << "settings kept for " << c.stored;
    }
}

TEST_F(DataWorld, GridAndLowestLockedLevel) {
    DataController& d = Launch(Catalogue(5).c_str());
    EXPECT_EQ(d.GetLowestLockedId(), 1);
    EXPECT_EQ(d.GetDataLevelsUnlocked(), 0);
    // Wins for 1, 2 and 4, with a prize for 4 only. In the grid 0 is locked, 1 is won and 2 is won
    // with the prize.
    for (int id : {1, 2, 4})
        d.SaveGameResult(id, true, Results::Gold, Results::Null, Results::Null, id == 4, 0);
    prefs->SetInt("data_level_prize_3", 1);  // a crown without a win does not count
    // The grid is a copy in memory, so it must be loaded again to show results saved since the
    // launch.
    d.LoadLevelsGridData();
    EXPECT_EQ(d.GetLevelsGridData(), (std::vector<int>{1, 1, 0, 2, 0}));
    EXPECT_EQ(d.GetDataLevelsUnlocked(), 3);
    // With 4 and 5 the answer is 5, as level 4 is won. With 6 and 5 there is nothing from 6 on,
    // and the search comes back to 3, the lowest locked level of the grid.
    EXPECT_EQ(d.GetLowestLockedId(4, 5), 5);
    EXPECT_EQ(d.GetLowestLockedId(6, 5), 3);
    EXPECT_EQ(d.GetLowestLockedId(), 3);
    EXPECT_EQ(d.GetLowestLockedId(INT_MIN, INT_MIN), 0);  // no wrap-around at the int range
    EXPECT_EQ(d.GetLowestLockedId(INT_MAX, INT_MAX), 3);
    // With 3 and 5 set as well, no level is locked, and 0 stands for none.
    d.UpdateLevelsGridData(3, 1);
    d.UpdateLevelsGridData(5, 2);
    EXPECT_EQ(d.GetLowestLockedId(), 0);
    d.UpdateLevelsGridData(99, 1);  // outside the grid: refused, logged
    EXPECT_TRUE(world->log.Contains("level 99 is outside the grid"));
    EXPECT_EQ(d.GetLowestLockedId(-3, 1000), 0);
}

// Past the pack, with a level maker: one more level is reached for each won level from the
// pack's last on; it has the last level's credits and the maker's differences, and its
// progress is kept under its number like any level's.
TEST_F(DataWorld, MadeLevelsGoOnPastThePackAsTheyAreReached) {
    FakeMaker fake;
    maker = &fake;
    DataController& d = Launch(Catalogue(3).c_str());
    EXPECT_EQ(d.GetDataTotalLevels(), 3);  // the pack's last level not won: nothing past it
    EXPECT_EQ(fake.pack, 3);
    EXPECT_EQ(fake.last, 3);
    // Level 3, the pack's last, is won, so 4 is reached; 4 is won too, so 5 is reached; 5 is not
    // won and ends the grid. Level 2 stays locked without holding this up.
    for (int id : {1, 3, 4})
        d.SaveGameResult(id, true, Results::Gold, Results::Null, Results::Null, id == 4, 0);
    // The total grows when the grid is loaded, and the maker is told the new last level at the
    // same time.
    d.LoadLevelsGridData();
    EXPECT_EQ(d.GetDataTotalLevels(), 5);
    EXPECT_EQ(d.GetDataPackLevels(), 3);
    EXPECT_EQ(fake.last, 5);
    EXPECT_EQ(d.GetLevelsGridData(), (std::vector<int>{1, 0, 1, 2, 0}));
    EXPECT_EQ(d.GetDataLevelsUnlocked(), 3);
    EXPECT_EQ(d.GetLowestLockedId(3, 5), 5);
    // Daily ids count as made levels although they lie outside the grid. Level 6 does not, as it
    // has not been reached.
    for (int id : {4, 5, spotfive::LevelMaker::kDailyIds + 9864}) EXPECT_TRUE(d.IsMadeLevel(id));
    for (int id : {0, 3, 6}) EXPECT_FALSE(d.IsMadeLevel(id));

    const spotfive::LevelData four = d.GetXMLLevelData(4);
    EXPECT_EQ(four.GetLevelId(), 4);
    EXPECT_TRUE(four.GetLevelUnlocked());
    EXPECT_TRUE(four.GetResultPrize());
    // A made level has no credits of its own in the catalogue, so it shows those of level 3.
    EXPECT_EQ(four.GetCreditsAuthor(), "A3");
    EXPECT_THROW(d.GetXMLLevelData(6), CatalogueError);

    // Not made yet: nothing wrong with it, but no differences to play.
    EXPECT_EQ(d.DifferencesFault(5), "");
    EXPECT_THROW(d.GetXMLLevelDifferences(5), CatalogueError);
    // Five positions and then five radii in the same order, so the last radius is 60.
    fake.made[5] = {{{10.5f, -2.f}, {1, 2}, {3, 4}, {5, 6}, {7, 8}}, {24, 30, 40, 50, 60}};
    EXPECT_EQ(d.GetXMLLevelDifferences(5).at(0).x, 10.5f);
    EXPECT_EQ(d.GetXMLLevelDifferenceRadii(5).at(4), 60.f);
    // The maker gives only the reason; the data store puts the level's number in front of it.
    fake.failed[4] = "no seed passes";
    EXPECT_EQ(d.DifferencesFault(4), "level 4 could not be made: no seed passes");

    // A win at the grid's end reaches the next level; a win elsewhere does not.
    d.UpdateLevelsGridData(2, 1);
    EXPECT_EQ(d.GetDataTotalLevels(), 5);
    d.UpdateLevelsGridData(5, 1);
    EXPECT_EQ(d.GetDataTotalLevels(), 6);
    EXPECT_EQ(d.GetLevelsGridData().size(), 6u);
    EXPECT_EQ(fake.last, 6);

    // Deleting the progress takes the grid back to the pack.
    d.ResetGameResults();
    // The deletion acts on the stored progress; loading the grid again brings the total in memory
    // back to 3.
    d.LoadLevelsGridData();
    EXPECT_EQ(d.GetDataTotalLevels(), 3);
    EXPECT_FALSE(prefs->HasKey("data_level_unlocked_4"));

    // Without a maker the pack is all there is, won or not.
    for (int id : {1, 2, 3})
        d.SaveGameResult(id, true, Results::Gold, Results::Null, Results::Null, false, 0);
    // Cleared before the relaunch, which then provides no maker. The three wins saved just above
    // would otherwise have opened level 4.
    maker = nullptr;
    DataController& plain = Launch(Catalogue(3).c_str());
    EXPECT_EQ(plain.GetDataTotalLevels(), 3);
    EXPECT_FALSE(plain.IsMadeLevel(4));
}

// Days in a row whose puzzle was won: today's counts once won, yesterday's keeps the streak
// until today is over, a gap breaks it; deleting the progress deletes them.
TEST_F(DataWorld, TheDailyStreakCountsDaysInARow) {
    FakeMaker fake;
    maker = &fake;
    DataController& d = Launch(Catalogue(3).c_str());
    // A daily win is saved in two parts: the result under the day's own level id, and the day
    // itself, from which the streak is counted.
    const auto win = [&](int day) {
        d.SaveGameResult(DataController::DailyId(day), true, Results::Gold, Results::Null,
                         Results::Null, false, 0);
        d.SaveDailyWon(day);
    };
    // Days 100 to 102 are in a row, 103 is missed and 104 stands alone.
    for (int day : {100, 101, 102, 104}) win(day);
    struct Row {
        int today;
        int streak;
    };
    // On day 103 the run that ended yesterday still counts as 3. On 104 the missed day has broken
    // it, leaving 1, which lasts through 105 and is gone on 106. Day 101 gives 2, since later wins
    // do not count towards it.
    for (const Row& row : {Row{102, 3}, Row{103, 3}, Row{104, 1}, Row{105, 1}, Row{106, 0},
                           Row{101, 2}, Row{99, 0}, Row{0, 0}}) {
        SCOPED_TRACE(row.today);
        EXPECT_EQ(d.GetDailyStreak(row.today), row.streak);
    }
    // The first day won, which the later wins did not move.
    EXPECT_EQ(prefs->GetInt(DataController::keyDataDailyFirst, -1), 100);
    EXPECT_TRUE(d.IsMadeLevel(DataController::DailyId(104)));
    EXPECT_EQ(d.GetXMLLevelData(DataController::DailyId(104)).GetCreditsAuthor(), "A3");
    EXPECT_EQ(d.GetDataLevelsUnlocked(), 0);  // outside the grid and its count
    d.ResetGameResults();
    EXPECT_EQ(d.GetDailyStreak(102), 0);
    EXPECT_FALSE(prefs->HasKey(DataController::keyDataDailyFirst));
}

TEST_F(DataWorld, SaveGameResultWritesOnlyWhatItCarries) {
    DataController& d = Launch(Catalogue(2).c_str());
    d.SaveGameResult(1, true, Results::Gold, Results::Gold, Results::Gold, true, 12);
    // A poorer second result for the same level. False, Null and 0 write nothing, so the unlock,
    // the lives, the prize and the 12 hints stay; the bronze time does replace the gold one, going
    // from 3 to 1.
    d.SaveGameResult(1, false, Results::Null, Results::Bronze, Results::Null, false, 0);
    EXPECT_EQ(prefs->GetInt("data_level_unlocked_1"), 1);
    EXPECT_EQ(prefs->GetInt("data_level_result_lives_1"), 3);
    EXPECT_EQ(prefs->GetInt("data_level_result_time_1"), 1) << "not compared with the stored";
    EXPECT_EQ(prefs->GetInt("data_level_prize_1"), 1);
    EXPECT_EQ(d.GetDataTotalHints(), 12) << "the new stock, not an amount to add";
    EXPECT_FALSE(prefs->HasKey("data_level_unlocked_2"));
    // Saving a result flushes at once, unlike the defaults of a first launch.
    EXPECT_EQ(prefs->PendingCount(), 0u);
}

TEST_F(DataWorld, ResetDeletesProgressAtOnceAndKeepsSettings) {
    DataController& d = Launch(Catalogue(3).c_str());
    d.SaveGameResult(2, true, Results::Gold, Results::Gold, Results::Gold, true, 7);
    d.SaveSettingColor(3);
    // Removes the progress but neither the hints nor the settings: the 7 hints and colour 3 saved
    // above are still there after the relaunch.
    d.ResetGameResults();
    d.LoadLevelsGridData();
    EXPECT_EQ(d.GetLevelsGridData(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(d.GetDataLevelsUnlocked(), 0);
    EXPECT_EQ(prefs->PendingCount(), 0u) << "the deletion reached storage";
    // A relaunch (as after a crash) sees the deletion and the kept settings.
    DataController& again = Launch(Catalogue(3).c_str());
    EXPECT_FALSE(again.GetXMLLevelData(2).GetLevelUnlocked());
    EXPECT_EQ(again.GetDataTotalHints(), 7);
    EXPECT_EQ(again.GetSettingColor(), 3);
}

// What a player of an earlier game saved: level 1 won, and settings away from the first run's.
void SavePlayersGame(DataController& d, engine::Localization& loc) {
    // Every value here differs from what a first run would write: 2 hints for 4, "es" for "de",
    // colour 5 for 6, and the three switches off instead of on. A test can thus tell kept values
    // from defaults.
    d.SaveGameResult(1, true, Results::Gold, Results::Gold, Results::Gold, false, 2);
    loc.SetCurrentLanguage("es");
    // Takes no argument: it saves the language that is current in the localization, which is why
    // that is changed first.
    d.SaveSettingLanguage();
    d.SaveDataFlagHelp(true);
    d.SaveSettingColor(5);
    d.SaveSettingSfx(false);
    d.SaveSettingMusic(false);
    d.SaveSettingVibration(false);
}

TEST_F(DataWorld, AStoreLockedForAMomentAtStartIsWaitedForAndIsNoFirstRun) {
    DataController& earlier = Launch(Catalogue(3).c_str());
    SavePlayersGame(earlier, *loc);
    // The earlier store is closed so that the lock below can be taken.
    prefs.reset();
    // A second copy of the game saves on a slow disk as this one starts.
    testchild::LockHeldElsewhere lock(dir / "prefs.db", std::chrono::milliseconds(500));
    // If the lock were not held, the launch would open the file straight away and the checks below
    // would show nothing about waiting.
    ASSERT_TRUE(lock.held);
    // Uses the default waiting time, which has to outlast the half second of the lock. The saved
    // values are then read as usual: one level won, 2 hints, Spanish and no music.
    DataController& d = Launch(Catalogue(3).c_str());
    EXPECT_FALSE(d.GetFlagFirstRun());
    EXPECT_FALSE(world->log.Contains("APP RESET"));
    EXPECT_EQ(d.GetDataLevelsUnlocked(), 1);
    EXPECT_EQ(d.GetDataTotalHints(), 2);
    EXPECT_EQ(d.GetSettingLanguage(), "es");
    EXPECT_FALSE(d.GetSettingMusic());
}

TEST_F(DataWorld, AStoreThatStaysUnavailableAtStartIsPlayedFromMemoryAndKeepsTheSavedValues) {
    DataController& earlier = Launch(Catalogue(3).c_str());
    SavePlayersGame(earlier, *loc);
    prefs.reset();
    // The lock far outlasts the 200 ms that the launch below is allowed to wait, so the store has
    // to start without its file.
    testchild::LockHeldElsewhere lock(dir / "prefs.db", std::chrono::seconds(60));
    ASSERT_TRUE(lock.held);
    DataController& d = Launch(Catalogue(3).c_str(), "1.0.3", std::chrono::milliseconds(200));
    EXPECT_FALSE(d.GetFlagFirstRun()) << "nothing is known of the file: no first run";
    EXPECT_FALSE(world->log.Contains("APP RESET"));
    // The game plays with the first run's values ...
    EXPECT_EQ(d.GetDataTotalHints(), 4);
    EXPECT_TRUE(d.GetSettingSfx());
    // ... and the player turns the music off.
    d.SaveSettingMusic(false);
    // True is already the value in memory, but the file holds false. The change must still be
    // recorded as the player's, or it would be lost when the file becomes available.
    d.SaveSettingSfx(true);
    // 90 frames are 1.5 s, past the one-second flush, with the lock still held. The defaults in
    // use must not be queued for the file at this point.
    for (int i = 0; i < 90; ++i) world->Step(1.f / 60.f);  // the version check's flush time
    lock.Release();
    // With the lock released this save reaches the file, and the earlier changes to music and
    // sound go with it.
    d.SaveDataFlagRate(true);  // the first save that works
    prefs.reset();

    DataController& next = Launch(Catalogue(3).c_str());
    EXPECT_FALSE(next.GetFlagFirstRun());
    EXPECT_EQ(next.GetDataLevelsUnlocked(), 1);
    EXPECT_EQ(next.GetDataTotalHints(), 2);
    EXPECT_EQ(next.GetSettingColor(), 5);
    EXPECT_EQ(next.GetSettingLanguage(), "es");
    EXPECT_TRUE(next.GetDataFlagHelp());
    EXPECT_FALSE(next.GetSettingVibration());
    EXPECT_FALSE(next.GetSettingMusic());
    EXPECT_TRUE(next.GetSettingSfx()) << "the player's change";
    EXPECT_TRUE(next.GetDataFlagRate()) << "the player's change";
}

TEST_F(DataWorld, AbsentKeysReadAsTheirDefaults) {
    DataController& d = Launch(Catalogue(1).c_str());
    // Takes away what the first run wrote, so the getters fall back on their own defaults. These
    // differ from the first run's values: "en" instead of "de", and sound off instead of on.
    prefs->DeleteAll();
    EXPECT_EQ(d.GetSettingLanguage(), "en");
    EXPECT_EQ(d.GetDataRateResponse(), "unknown");
    EXPECT_EQ(d.GetDataRateLeftLevels(), 111111);
    EXPECT_FLOAT_EQ(d.GetDataRateLeftTime(), 111111.f);
    EXPECT_FALSE(d.GetSettingSfx());
}

}  // namespace

// The catalogue is read a level element at a time, whatever the pieces it comes in: markup
// that only looks like a level (in a comment, CDATA, a quoted value, a processing instruction)
// is none, and a document whose tags do not match is refused wherever the pieces break.
TEST(LevelElements, FindsTheOutermostLevelsAcrossAnyPieces) {
    // Ids 8 and 9 stand inside CDATA and a comment, and two more look-alikes inside a quoted value
    // and a processing instruction; none of them is a level. Level 4 is real but lies within level
    // 3, so it arrives as part of that element and not by itself.
    const std::string xml =
        "<?xml version=\"1.0\"?><!DOCTYPE levels [<!ELEMENT levels ANY>]>"
        "<levels><!-- <level id=\"9\"/> --><![CDATA[<level id=\"8\">]]>"
        "<group note='a > b <level'><level id=\"1\" a=\"x>y\"><diff x=\"1\"/></level></group>"
        "<?pi <level?><level id=\"2\"/><level id=\"3\"><level id=\"4\"/></level></levels>";
    const std::vector<std::string> expected = {"<level id=\"1\" a=\"x>y\"><diff x=\"1\"/></level>",
                                               "<level id=\"2\"/>",
                                               "<level id=\"3\"><level id=\"4\"/></level>"};
    // One byte at a time breaks the text inside every tag, quote and marker; seven bytes breaks it
    // at shifting places; the last size hands it over whole. All three must give the same
    // elements.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, xml.size()}) {
        std::vector<std::string> got;
        spotfive::LevelElements split("level", [&](std::string_view e, std::size_t offset) {
            got.emplace_back(e);
            // The offset counts from the start of the whole document, not of the piece being fed,
            // so it can be used to find the element again.
            EXPECT_EQ(xml.substr(offset, e.size()), e);
        });
        for (std::size_t at = 0; at < xml.size(); at += piece)
            ASSERT_TRUE(split.Feed(std::string_view(xml).substr(at, piece))) << split.Error();
        EXPECT_TRUE(split.Finish()) << split.Error();
        EXPECT_EQ(got, expected) << "pieces of " << piece;
    }
    struct Bad {
        const char* xml;
        // Where the trouble is noticed: 22 is the start of the closing tag that does not match (8
        // characters of the root tag and 14 of the level tag), 23 is the end of the text with the
        // root still open, and 8 is the start of a tag that never ends.
        std::size_t offset;
    } bad[] = {{"<levels><level id=\"1\"></levels>", 22},
               {"<levels><level id=\"1\"/>", 23},
               {"<levels><level id=\"1", 8},
               {"", 0}};
    for (const Bad& b : bad) {
        spotfive::LevelElements split("level", [](std::string_view, std::size_t) {});
        // Finish is asked only when Feed accepted the text, as some of these are refused only once
        // the end is known.
        const bool ok = split.Feed(b.xml) && split.Finish();
        EXPECT_FALSE(ok) << b.xml;
        EXPECT_EQ(split.ErrorOffset(), b.offset) << b.xml << ": " << split.Error();
    }
}

// A large catalogue read from its file in pieces: each level costs about a hundred bytes
// (its credits shared), and every lookup answers as from the document.
TEST_F(DataWorld, ALargeCatalogueIsKeptCompactAndAnswersAsTheDocument) {
    // Each level takes well over 200 characters as text, with the same credits in all of them.
    const int n = 10000;
    std::string xml = "<levels>";
    for (int i = 1; i <= n; ++i)
        xml += "<level id=\"" + std::to_string(i) +
               "\" author=\"Spot Five studio\" license_url=\"https://example.org/licence/\" "
               "source_url=\"https://example.org/levels\"><diff x=\"-208.5\" y=\"195\" "
               "r=\"43.7\"/><diff x=\"1\" y=\"2\"/><diff x=\"3\" y=\"4\"/><diff x=\"5\" "
               "y=\"6\"/><diff x=\"" +
               std::to_string(i % 300) + ".25\" y=\"-7\" r=\"12\"/></level>";
    xml += "</levels>";
    DataController& d = Launch(xml.c_str());
    ASSERT_EQ(d.GetDataTotalLevels(), n);
    // At 110 bytes a level this allows 1,100,000 bytes for the whole catalogue, less than half of
    // its text, which leaves no room for a copy of the credits in each level.
    EXPECT_LT(d.CatalogueBytes(), static_cast<std::size_t>(n) * 110);
    EXPECT_EQ(d.GetXMLLevelData(777).GetCreditsAuthor(), "Spot Five studio");
    EXPECT_EQ(d.GetXMLLevelData(777).GetCreditsSource(), "https://example.org/levels");
    const auto diffs = d.GetXMLLevelDifferences(9999);
    ASSERT_EQ(diffs.size(), 5u);
    EXPECT_EQ(diffs[0].x, -208.5f);
    // 9999 % 300 is 99, so this position belongs to level 9999 and would differ if a neighbouring
    // level were returned.
    EXPECT_EQ(diffs[4].x, 99.25f);
    const auto radii = d.GetXMLLevelDifferenceRadii(9999);
    ASSERT_EQ(radii.size(), 5u);
    EXPECT_EQ(radii[0], 43.7f);
    // The second difference is written without an "r", and that comes back as no radius rather
    // than as 0. It is also no reason for a warning, as the last check shows.
    EXPECT_FALSE(radii[1].has_value());
    EXPECT_TRUE(d.CatalogueWarnings().empty());
}
