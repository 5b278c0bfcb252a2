// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/Texture.h"
#include "tests/game/FlowWorld.h"
#include "ui/UiController.h"

using flowtest::FlowOptions;
using flowtest::FlowWorld;
using spotfive::States;

// Level pictures that the platform keeps elsewhere (the browser's page fetches them from beside
// itself): the game asks for them when a level is selected, with the next level's, and meets
// late and lost pictures without showing a wrong picture or playing without one.

namespace {

// A returning player (the help seen), every level's pictures kept elsewhere.
FlowOptions Fetched(int levels = 3) {
    FlowOptions o;
    o.levels = levels;
    o.firstRun = false;
    for (int i = 1; i <= levels; ++i) o.fetchedPictures.push_back(i);
    return o;
}

std::vector<std::string> Pictures(std::initializer_list<int> levels) {
    std::vector<std::string> names;
    for (int id : levels) {
        names.push_back("level_" + std::to_string(id) + "_a");
        names.push_back("level_" + std::to_string(id) + "_b");
    }
    return names;
}

void DeliverLevel(FlowWorld& w, int id) {
    w.fetch.Deliver("level_" + std::to_string(id) + "_a");
    w.fetch.Deliver("level_" + std::to_string(id) + "_b");
}

// Errors that speak of a picture or a level: none while pictures are only late. (The flow's
// bare game view has errors of its own.)
std::vector<std::string> PictureErrors(const FlowWorld& w) {
    std::vector<std::string> found;
    for (const auto& e : w.engine->log.Entries())
        if ((e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) &&
            (e.text.find("picture") != std::string::npos ||
             e.text.find("level") != std::string::npos ||
             e.text.find("asset") != std::string::npos))
            found.push_back(e.text);
    return found;
}

bool PreviewShown(const FlowWorld& w) {
    return w.ui->view_levels_sprite_level->Object().ActiveSelf();
}
bool NoticeShown(const FlowWorld& w) {
    return w.ui->view_levels_text_missing->Object().ActiveSelf();
}
bool SlotMarked(const FlowWorld& w, int id) {
    return w.ui->view_levels_grid->Find("slot_" + std::to_string(id) + "/missing")->ActiveSelf();
}

}  // namespace

TEST(FetchedPictures, ASelectionAsksForItsLevelAndTheNextAndThePreviewWaitsForThem) {
    FlowWorld w(Fetched());
    // The start selects the first level to play.
    EXPECT_EQ(w.fetch.requests, Pictures({1, 2}));
    w.ToLevels();
    // Late pictures are neither missing nor shown, and no slot is marked for them.
    EXPECT_FALSE(PreviewShown(w));
    EXPECT_FALSE(NoticeShown(w));
    for (int id = 1; id <= 3; ++id) EXPECT_FALSE(SlotMarked(w, id)) << "slot " << id;

    const auto before = w.ui->textureA->Version();
    DeliverLevel(w, 1);
    w.Tick();
    EXPECT_TRUE(PreviewShown(w));
    EXPECT_FALSE(NoticeShown(w));
    EXPECT_NE(w.ui->textureA->Version(), before) << "picture A was decoded once it came";

    // Level 2 is on its way already; its next one is asked for now. The preview does not keep
    // level 1's picture while level 2's comes.
    w.logic->StateLevelsButtonSlot(2);
    EXPECT_EQ(w.fetch.requests, Pictures({1, 2, 3}));
    EXPECT_FALSE(PreviewShown(w));
    EXPECT_FALSE(NoticeShown(w));
    DeliverLevel(w, 2);
    w.Tick();
    EXPECT_TRUE(PreviewShown(w));
    EXPECT_EQ(PictureErrors(w), std::vector<std::string>{}) << "waiting for a picture is no error";
}

TEST(FetchedPictures, TheLoadingViewStaysUntilPictureBHasComeThenTheGameShowsIt) {
    FlowWorld w(Fetched());
    w.ToLevels();
    w.fetch.Deliver("level_1_a");
    w.Tick();
    const auto before = w.ui->textureB->Version();
    w.logic->StateLevelsButtonPlay();
    w.Seconds(w.logic->durationLoading + 1.f);
    EXPECT_EQ(w.State(), States::Loading);
    EXPECT_EQ(w.ui->textureB->Version(), before) << "nothing was decoded before picture B came";

    w.fetch.Deliver("level_1_b");
    EXPECT_TRUE(w.Until([&] { return w.State() == States::Game; }, 8));
    EXPECT_NE(w.ui->textureB->Version(), before);
    EXPECT_TRUE(w.Until([&] { return w.logic->IsGameRunning(); }));
    EXPECT_EQ(PictureErrors(w), std::vector<std::string>{});
}

TEST(FetchedPictures, APictureThatCannotBeBroughtIsMissingAndItsLevelIsNotPlayed) {
    struct Case {
        const char* name;
        bool duringLoading;  // lost after play was pressed, or while the grid shows
    };
    for (const Case c : {Case{"in the levels view", false}, Case{"while loading", true}}) {
        SCOPED_TRACE(c.name);
        FlowWorld w(Fetched());
        w.ToLevels();
        w.fetch.Deliver("level_1_a");
        w.Tick();
        if (c.duringLoading) {
            w.logic->StateLevelsButtonPlay();
            w.Seconds(0.5f);
            ASSERT_EQ(w.State(), States::Loading);
        }
        w.fetch.Fail("level_1_b");
        w.Seconds(w.logic->durationLoading + 1.f);
        w.Settle();
        EXPECT_EQ(w.State(), States::Levels);
        EXPECT_FALSE(PreviewShown(w));
        EXPECT_TRUE(NoticeShown(w));
        EXPECT_EQ(w.ui->view_levels_text_missing->text, "Picture missing");
        EXPECT_TRUE(SlotMarked(w, 1));
        // Play stays refused, with the reason logged.
        w.logic->StateLevelsButtonPlay();
        w.Tick();
        EXPECT_EQ(w.State(), States::Levels);
        EXPECT_TRUE(w.engine->log.Contains("the pictures of level 1"));
        // The other levels play.
        w.logic->StateLevelsButtonSlot(2);
        DeliverLevel(w, 2);
        EXPECT_TRUE(w.Play());
    }
}
