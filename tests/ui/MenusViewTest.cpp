// SPDX-License-Identifier: GPL-3.0-or-later
// Creation of the presentation and the main, settings, help, loading and pause views.
#include <gtest/gtest.h>

#include <set>

#include "MenusWorld.h"

using menustest::MenusWorld;
using spotfive::UiController;

namespace {

// Compares the four channels exactly, with no tolerance, so a shown colour matches a table entry
// only if it was set from that entry unchanged; a blended or converted colour would count as a
// different one.
bool Same(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The colour shown as the background, as an index into the table; -1 for none of them.
int ShownColor(const MenusWorld& w) {
    // The search stops at the first match, so if two entries held the same colour the lower index
    // would be reported.
    const auto& table = w.ui->BackgroundColors;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (Same(w.camera->backgroundColor, table[i])) return static_cast<int>(i);
    return -1;
}

// Finds the cell that holds the selector and also checks its place among the cell's children: it
// must be the first child. Null therefore means either that no cell has a selector or that it
// stands at another position, and a comparison with the expected cell fails in both cases.
engine::SceneObject* SelectorCell(const MenusWorld& w) {
    for (const auto& cell : w.ui->view_settings_colors_grid->Children())
        if (engine::SceneObject* s = cell->Find("color_selector"))
            return s->SiblingIndex() == 0 ? cell.get() : nullptr;
    return nullptr;
}

}  // namespace

// The checks run straight after construction, without a tick, so the hidden views and the filled
// grid have to be in place by the time the world is built.
TEST(MenusCreation, HidesEveryViewAndBuildsTheColourGrid) {
    MenusWorld w;
    const UiController& ui = *w.ui;
    for (engine::SceneObject* v :
         {ui.view_splash.Get(), ui.view_main.Get(), ui.view_settings.Get(), ui.view_help.Get(),
          ui.view_levels.Get(), ui.view_loading.Get(), ui.view_pause.Get(), ui.view_win.Get(),
          ui.view_lose.Get(), ui.view_modal.Get()})
        EXPECT_FALSE(v->ActiveSelf()) << v->Name();

    const auto& table = ui.BackgroundColors;
    ASSERT_GE(table.size(), 30u);
    ASSERT_GT(table.size(), 22u) << "the first-run colour is entry 22";
    engine::SceneObject& grid = *ui.view_settings_colors_grid;
    // One cell per colour plus the random cell in front, so cell k shows table entry k - 1: cell 5
    // carries entry 4. This is an ASSERT because the loop below indexes children up to the table's
    // size.
    ASSERT_EQ(grid.ChildCount(), table.size() + 1);
    EXPECT_EQ(grid.Child(0)->Name(), "color_0") << "the random cell stays first";
    for (std::size_t k = 1; k <= table.size(); ++k) {
        engine::SceneObject& cell = *grid.Child(k);
        EXPECT_EQ(cell.Name(), "color_" + std::to_string(k));
        EXPECT_TRUE(cell.ActiveSelf());
        EXPECT_TRUE(Same(cell.Find("swatch")->GetComponent<engine::Image>()->color, table[k - 1]));
        const auto& actions = cell.GetComponent<engine::Button>()->onClick.actions;
        // Stops the test unless there is exactly one action, since the next lines read actions[0].
        // Two actions would also make one click choose a colour twice.
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].operation, "StateSettingsButtonColor");
        EXPECT_EQ(std::get<int>(actions[0].arg), static_cast<int>(k));
    }
    // Clicks go through the buttons themselves and the controller records the ids it receives, in
    // order. Cell 0 is clicked last to show that it passes 0 along like any other id.
    grid.Child(5)->GetComponent<engine::Button>()->InvokeOnClick();
    grid.Child(0)->GetComponent<engine::Button>()->InvokeOnClick();
    EXPECT_EQ(w.logic->colors, (std::vector<int>{5, 0}));
    EXPECT_FALSE(w.engine->screen.fullScreen);
    EXPECT_EQ(w.Errors(), 0u);
}

// Ids match the grid's cells while the table counts from zero, so a valid id selects entry id - 1.
// The valid range is 1 to count; anything outside it takes the random path and is not reported as
// an error.
TEST(MenusSettings, ColourIdsCountFromOneAndZeroIsRandom) {
    MenusWorld w;
    auto& ui = *w.ui;
    const int count = static_cast<int>(ui.BackgroundColors.size());
    ui.StateSettingsSelectColor(5);
    EXPECT_EQ(ShownColor(w), 4);
    EXPECT_TRUE(Same(ui.view_settings_bg_modal->color, ui.BackgroundColors[4]));
    EXPECT_EQ(SelectorCell(w), ui.view_settings_colors_grid->Child(5));
    EXPECT_EQ(SelectorCell(w)->Name(), "color_5");

    // 0, below 0 and beyond the table: a random colour each time, the selector on cell 0.
    std::set<int> drawn;
    // Covers the random id itself, a negative id and count + 1, the first id past the end, then
    // repeats 0 to collect ten draws in all.
    for (int id : {0, -3, count + 1, 0, 0, 0, 0, 0, 0, 0}) {
        ui.StateSettingsSelectColor(id);
        EXPECT_EQ(SelectorCell(w), ui.view_settings_colors_grid->Child(0)) << id;
        const int shown = ShownColor(w);
        // ShownColor gives -1 for a colour that is not in the table, so this checks that a random
        // choice still comes from the table.
        EXPECT_GE(shown, 0) << id;
        drawn.insert(shown);
    }
    // Ten draws need to give just two different colours, so repeats among them are allowed. A
    // colour picked once and kept would leave a single entry in the set.
    EXPECT_GT(drawn.size(), 1u) << "drawn afresh at each choice";
    // The highest valid id: it must show the last entry, count - 1, and not fall into the random
    // case as count + 1 did.
    ui.StateSettingsSelectColor(count);
    EXPECT_EQ(ShownColor(w), count - 1);
    EXPECT_EQ(ui.view_settings_colors_grid->Child(0)->Find("color_selector"), nullptr)
        << "one selector, moved";
    EXPECT_EQ(w.Errors(), 0u);
}

// Applying takes a table index, unlike selecting, which takes an id counted from one. Selecting 3
// shows entry 2 and marks cell 3; applying 22 then shows entry 22 itself and leaves the selector
// on cell 3.
TEST(MenusSettings, ApplyingAColourLeavesTheSelectorAndRefusesIndexesOutsideTheTable) {
    MenusWorld w;
    auto& ui = *w.ui;
    ui.StateSettingsSelectColor(3);
    ui.StateSettingsApplyColor(22);  // the first-run colour
    EXPECT_EQ(ShownColor(w), 22);
    EXPECT_EQ(SelectorCell(w), ui.view_settings_colors_grid->Child(3));
    // The size is the first index past the end and -1 the first below the start. Each is refused
    // with one logged error and leaves the colour alone, which accounts for the two errors
    // expected at the end.
    ui.StateSettingsApplyColor(static_cast<int>(ui.BackgroundColors.size()));
    ui.StateSettingsApplyColor(-1);
    EXPECT_EQ(ShownColor(w), 22) << "unchanged";
    EXPECT_EQ(w.Errors(), 2u);
}

TEST(MenusSettings, SwitchesShowOnBothViews) {
    MenusWorld w;
    auto& ui = *w.ui;
    struct Case {
        // A pointer to the setter lets one loop drive the three switches, each paired with its
        // image on the settings view and its image on the pause view.
        void (UiController::*set)(bool);
        engine::Image* settings;
        engine::Image* pause;
        const char* on;
        const char* off;
    };
    // Each switch is turned on and then off, so at least one of the two calls has to change the
    // picture, whatever it showed at the start.
    for (const Case& c :
         {Case{&UiController::StateSettingsSetButtonVibration,
               ui.view_settings_button_vibration.Get(), ui.view_pause_button_vibration.Get(),
               "vibration_on", "vibration_off"},
          Case{&UiController::StateSettingsSetButtonSfx, ui.view_settings_button_sfx.Get(),
               ui.view_pause_button_sfx.Get(), "sfx_on", "sfx_off"},
          Case{&UiController::StateSettingsSetButtonMusic, ui.view_settings_button_music.Get(),
               ui.view_pause_button_music.Get(), "music_on", "music_off"}}) {
        (ui.*c.set)(true);
        EXPECT_EQ(MenusWorld::SpriteOf(c.settings), c.on);
        EXPECT_EQ(MenusWorld::SpriteOf(c.pause), c.on);
        (ui.*c.set)(false);
        EXPECT_EQ(MenusWorld::SpriteOf(c.settings), c.off);
        EXPECT_EQ(MenusWorld::SpriteOf(c.pause), c.off);
    }
}

TEST(MenusSettings, DeletingSavedDataGoesThroughThreeGroups) {
    MenusWorld w;
    auto& ui = *w.ui;
    engine::SceneObject& reset = *ui.view_settings_group_reset;
    engine::SceneObject& confirm = *ui.view_settings_group_reset_confirm;
    engine::SceneObject& confirmed = *ui.view_settings_group_reset_confirmed;
    // Checks activity and opacity together for all three groups: the shown one is active at alpha
    // 1, the others inactive at alpha 0. A group left half faded fails even if it is already
    // inactive.
    auto only = [&](engine::SceneObject* shown) {
        for (engine::SceneObject* g : {&reset, &confirm, &confirmed}) {
            EXPECT_EQ(g->ActiveSelf(), g == shown) << g->Name();
            EXPECT_FLOAT_EQ(MenusWorld::Alpha(*g), g == shown ? 1.f : 0.f) << g->Name();
        }
    };
    ui.ToggleView(true, spotfive::States::Settings);
    ui.StateSettingsResetView(3);
    only(&reset);
    // Each step is a 0.5 s cross-fade with the input lock off until it ends.
    ui.StateSettingsShowGroupResetConfirm();
    // Seven ticks are still inside the fade and the eighth ends it. Checking the input lock on
    // both sides pins the fade's end to a single frame.
    w.Tick(7);
    EXPECT_FALSE(w.logic->GetTakeInput());
    w.Tick();
    EXPECT_TRUE(w.logic->GetTakeInput());
    only(&confirm);
    // Backs out of the question first, then asks again, so the way back is covered as well as the
    // way through to the confirmed group.
    ui.StateSettingsShowGroupReset();
    w.Tick(8);
    only(&reset);
    ui.StateSettingsShowGroupResetConfirm();
    w.Tick(8);
    ui.StateSettingsShowGroupResetConfirmed();
    w.Tick(8);
    only(&confirmed);
    // The next visit starts from the control again, at once.
    ui.StateSettingsResetView(3);
    // No tick separates the reset from this check, so a reset that faded the groups would fail
    // here.
    only(&reset);
    EXPECT_EQ(w.Errors(), 0u);
}

// The question swaps groups in one direction at a time: the outgoing group disappears in the call
// itself and the incoming one is active from alpha 0. With a single fade to wait for, four ticks
// are enough, where the settings groups need eight. The start button goes and returns at once with
// the question.
TEST(MenusMain, QuitQuestion) {
    MenusWorld w;
    auto& ui = *w.ui;
    ui.ToggleView(true, spotfive::States::Main);
    ui.StateMainResetView();
    EXPECT_TRUE(ui.view_main_button_start->ActiveSelf());
    EXPECT_TRUE(ui.view_main_group_main->ActiveSelf());
    EXPECT_FALSE(ui.view_main_group_quit->ActiveSelf());

    ui.ToggleStateMainQuit(true);
    EXPECT_FALSE(ui.view_main_button_start->ActiveSelf());
    EXPECT_FALSE(ui.view_main_group_main->ActiveSelf()) << "hidden at once";
    EXPECT_TRUE(ui.view_main_group_quit->ActiveSelf());
    EXPECT_FLOAT_EQ(MenusWorld::Alpha(*ui.view_main_group_quit), 0.f) << "fading in";
    w.Tick(4);
    EXPECT_FLOAT_EQ(MenusWorld::Alpha(*ui.view_main_group_quit), 1.f);

    ui.ToggleStateMainQuit(false);
    EXPECT_TRUE(ui.view_main_button_start->ActiveSelf());
    EXPECT_FALSE(ui.view_main_group_quit->ActiveSelf()) << "hidden at once";
    EXPECT_FLOAT_EQ(MenusWorld::Alpha(*ui.view_main_group_main), 0.f) << "fading back";
    w.Tick(4);
    EXPECT_FLOAT_EQ(MenusWorld::Alpha(*ui.view_main_group_main), 1.f);
}

// Both directions are checked only after eight ticks, when the change has ended; what is visible
// during it is left open here.
TEST(MenusPause, ResumeAndQuitQuestions) {
    MenusWorld w;
    auto& ui = *w.ui;
    ui.ToggleView(true, spotfive::States::Pause);
    ui.StatePauseResetView();
    EXPECT_TRUE(ui.view_pause_group_resume->ActiveSelf());
    EXPECT_FALSE(ui.view_pause_group_quit->ActiveSelf());
    ui.ToggleStatePauseQuit(true);
    w.Tick(8);
    EXPECT_FALSE(ui.view_pause_group_resume->ActiveSelf());
    EXPECT_TRUE(ui.view_pause_group_quit->ActiveSelf());
    ui.ToggleStatePauseQuit(false);
    w.Tick(8);
    EXPECT_TRUE(ui.view_pause_group_resume->ActiveSelf());
    EXPECT_FALSE(ui.view_pause_group_quit->ActiveSelf());
}

// ---------------------------------------------------------------- help

namespace {

// What the help view should look like at one moment: the page, the controls around it and the page
// counter's text.
struct HelpLook {
    int page;  // the one page shown
    bool top, left, right, exit;
    std::string counter;
};

// Compares the whole view with the expected look; where names the step in failure messages, since
// the same checks run after every turn of the pager.
void ExpectHelp(const MenusWorld& w, const HelpLook& look, const std::string& where) {
    const UiController& ui = *w.ui;
    engine::SceneObject* pages[] = {ui.view_help_group_1.Get(), ui.view_help_group_2.Get(),
                                    ui.view_help_group_3.Get(), ui.view_help_group_4.Get()};
    // Pages count from one and the array from zero. Going through all four also catches an old
    // page left visible beside the new one.
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(pages[p - 1]->ActiveSelf(), p == look.page) << where << ": page " << p;
    EXPECT_EQ(ui.view_help_group_top->ActiveSelf(), look.top) << where << ": top group";
    EXPECT_EQ(ui.view_help_button_l->ActiveSelf(), look.left) << where << ": back control";
    EXPECT_EQ(ui.view_help_button_r->ActiveSelf(), look.right) << where << ": forward control";
    EXPECT_EQ(ui.view_help_button_exit->ActiveSelf(), look.exit) << where << ": exit control";
    EXPECT_EQ(ui.view_help_text_pages->text, look.counter) << where;
}

}  // namespace

TEST(MenusHelp, PagerTurnsPagesAndAnswers) {
    // Each mode gets a world of its own, because reaching page 4 changes what a forced help shows
    // afterwards.
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "not forced");
        MenusWorld w;
        auto& ui = *w.ui;
        ui.ToggleView(true, spotfive::States::Help);
        ui.StateHelpResetView(forced);
        ExpectHelp(w, {1, !forced, false, true, false, "1/4"}, "reset");
        // The pager's result tells what happened: 0 for going back from page 1, 1 for a turned
        // page, 2 for going forward from the last page. In the 0 and 2 cases the view stays as it
        // was.
        EXPECT_EQ(ui.StateHelpPager(false, forced), 0) << "back from page 1";
        ExpectHelp(w, {1, !forced, false, true, false, "1/4"}, "back from page 1");

        // The top group is visible from the start when the help is not forced; when forced, it
        // stays hidden on pages 1 to 3 and appears with page 4. The exit control shows on page 4
        // in both modes.
        const HelpLook forward[] = {{2, !forced, true, true, false, "2/4"},
                                    {3, !forced, true, true, false, "3/4"},
                                    {4, true, true, false, true, "4/4"}};
        for (const HelpLook& look : forward) {
            EXPECT_EQ(ui.StateHelpPager(true, forced), 1);
            w.Tick(4);  // the page fades end
            ExpectHelp(w, look, "forward to page " + std::to_string(look.page));
        }
        EXPECT_EQ(ui.StateHelpPager(true, forced), 2) << "forward from the last page";
        ExpectHelp(w, forward[2], "forward from page 4");

        // Back again: a forced help keeps its top group once page 4 was reached.
        const HelpLook back[] = {{3, true, true, true, false, "3/4"},
                                 {2, true, true, true, false, "2/4"},
                                 {1, true, false, true, false, "1/4"}};
        for (const HelpLook& look : back) {
            EXPECT_EQ(ui.StateHelpPager(false, forced), 1);
            w.Tick(4);
            ExpectHelp(w, look, "back to page " + std::to_string(look.page));
        }
        EXPECT_EQ(w.Errors(), 0u);
    }
}

// ---------------------------------------------------------------- loading

TEST(MenusLoading, TipFollowsTheLanguage) {
    MenusWorld w;
    auto& ui = *w.ui;
    std::set<std::string> seen;
    // Tips are drawn repeatedly, so the test asks for more than three different texts in forty
    // draws and does not count on any order.
    for (int i = 0; i < 40; ++i) {
        ui.StateLoadingTips();
        seen.insert(ui.view_loading_text_tip->text);
    }
    EXPECT_GT(seen.size(), 3u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with "tip ".
    for (const std::string& tip : seen) EXPECT_EQ(tip.rfind("tip ", 0), 0u) << tip;
    const std::string shown = ui.view_loading_text_tip->text;
    w.loc->SetCurrentLanguage("ru");
    ui.StateSettingsUpdateLang(1);
    // substr(4) drops the four characters of "tip " and keeps the rest, so "tip 7" must become
    // "совет 7". A new random tip in the other language would not do: the tip on show has to be
    // the one translated.
    EXPECT_EQ(ui.view_loading_text_tip->text, "совет " + shown.substr(4));
}

// ---------------------------------------------------------------- screens

namespace {

struct ScreenCase {
    int width, height;
    float dpi;
    int threshold;  // expected drag threshold, from the engine's 10 pixels
    bool grown;
};

}  // namespace

TEST(MenusScreen, DragThresholdAndSmallScreenButtons) {
    // The expected threshold is 10 * dpi / 100, rounded: 320 dpi gives 32. The screen size is the
    // diagonal over the density: 720 x 1280 has about 1469 pixels, so 320 dpi is 4.59 inches and
    // 360 dpi is 4.08. The cases place the limit for larger buttons between those two sizes
    // without fixing it. With a density of 0 no size can be worked out, so both values stay.
    const ScreenCase cases[] = {
        {720, 1280, 320.f, 32, false},  // 4.59 inches
        {720, 1280, 360.f, 36, true},   // 4.08 inches
        {720, 1280, 420.f, 42, true},
        {720, 1280, 125.f, 12, false},  // 12.5: the half goes to the even neighbour
        {720, 1280, 135.f, 14, false},  // 13.5
        {720, 1280, 0.f, 10, false},    // no density: nothing changes
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi");
        // Screen values go in before Start and the first tick, because the threshold and the
        // button scale are already expected after that tick.
        MenusWorld w(3, {}, {}, false);
        w.engine->screen.width = c.width;
        w.engine->screen.height = c.height;
        w.engine->screen.dpi = c.dpi;
        w.Start();
        w.Tick();  // first active
        EXPECT_EQ(w.events->pixelDragThreshold, c.threshold);
        const float s = c.grown ? 1.33f : 1.f;
        for (engine::SceneObject* b : w.smallButtons) {
            EXPECT_FLOAT_EQ(b->rect.localScale.x, s) << b->Name();
            EXPECT_FLOAT_EQ(b->rect.localScale.y, s) << b->Name();
        }
        // The untagged button keeps its scale in every case, including those where the tagged ones
        // grow.
        EXPECT_FLOAT_EQ(w.plainButton->rect.localScale.x, 1.f) << "not tagged";
        w.Tick();
        // A second tick must not scale again: at 320 dpi, starting from the 32 already set would
        // give about 102.
        EXPECT_EQ(w.events->pixelDragThreshold, c.threshold) << "once, when first active";
    }
}
