// SPDX-License-Identifier: GPL-3.0-or-later
// The levels screen: slots built from a prepared store, selection, the labels in the current
// language, slots replaced after a win, the grid rebuilt, an empty catalogue, missing pictures.
#include <gtest/gtest.h>

#include <functional>

#include "MenusWorld.h"
#include "data/LevelData.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollRect.h"
#include "i18n/LangMgr.h"

using menustest::MenusWorld;
using spotfive::LevelData;
using spotfive::Results;

namespace {

// Runs a piece of code from inside a frame step, where destruction waits for the frame's end.
class DuringFrame : public engine::Component {
    // Runs `fn` once from Update: the function is swapped out before it is called, so later frames
    // do nothing unless a test sets a new one.
    SPOT_COMPONENT(DuringFrame)
public:
    std::function<void()> fn;

protected:
    void Update() override {
        if (auto f = std::exchange(fn, nullptr)) f();
    }
};
void DuringFrame::Describe(engine::TypeInfo<DuringFrame>&) {}

// Level 2 won with the crown, level 3 won without it, level 1 not won.
const MenusWorld::Prefs kStore = {{"data_level_unlocked_2", 1},
                                  {"data_level_prize_2", 1},
                                  {"data_level_unlocked_3", 1},
                                  {"data_total_hints", 6}};

// Builds the data of a level with only the fields a test cares about; the author is derived from
// the id, so level 2 gives "Author 2".
LevelData Level(int id, Results lives = Results::Null, Results time = Results::Null,
                Results hints = Results::Null, bool crown = false) {
    return LevelData(id, false, "Author " + std::to_string(id), "L", "S", lives, time, hints,
                     crown);
}

// The two kinds of slot are told apart by their children: an unlocked one has a "face", a locked
// one does not.
bool IsUnlockedSlot(const engine::SceneObject& slot) {
    return slot.Find("face") != nullptr;
}

engine::Button* ButtonOf(const engine::SceneObject& slot) {
    return slot.GetComponentInChildren<engine::Button>(true);
}

// The slots the grid shows (spare ones wait inactive after them).
std::size_t ActiveSlots(const MenusWorld& w) {
    std::size_t n = 0;
    for (const auto& c : w.ui->view_levels_grid->Children()) n += c->ActiveSelf() ? 1 : 0;
    return n;
}

// The levels grid shaped as the game's: cells of 100 with 10 between them in a scroll view of
// `width` x 550 (4 columns at 440, 6 at 660; five rows in view), the grid growing downwards.
void ShapeGrid(MenusWorld& w, float width) {
    engine::SceneObject& view = w.ui->view_levels_grid_scroll->Object();
    view.rect.sizeDelta = {width, 550};
    view.GetComponent<engine::ScrollRect>()->horizontal = false;
    engine::SceneObject& grid = *w.ui->view_levels_grid;
    grid.rect.anchorMin = {0, 1};
    grid.rect.anchorMax = {1, 1};
    grid.rect.pivot = {0.5f, 1};
    grid.rect.sizeDelta = {0, 0};
    auto* layout = grid.GetComponent<engine::GridLayout>();
    layout->cellSize = {100, 100};
    layout->spacing = {10, 10};
    layout->padding = {};
    layout->fitContent = true;
}

// Whether the slot's whole rect lies inside the scroll view's on the screen.
bool InView(const MenusWorld& w, const engine::SceneObject& slot) {
    const engine::Rect view = w.ui->view_levels_grid_scroll->Object().rect.WorldRect();
    const engine::Rect r = slot.rect.WorldRect();
    return r.XMin() >= view.XMin() - 0.5f && r.XMax() <= view.XMax() + 0.5f &&
           r.YMin() >= view.YMin() - 0.5f && r.YMax() <= view.YMax() + 0.5f;
}

// Each shown slot is the slot of the level of its cell: named after it, of its kind, its click
// selecting it; they stand in the grid in cell order.
void ExpectWindowBound(const MenusWorld& w) {
    const auto& ui = *w.ui;
    ASSERT_GE(ui.LevelsWindowLast(), ui.LevelsWindowFirst());
    ASSERT_EQ(ActiveSlots(w),
              static_cast<std::size_t>(ui.LevelsWindowLast() - ui.LevelsWindowFirst() + 1));
    const auto& grid = w.data->GetLevelsGridData();
    for (int id = ui.LevelsWindowFirst(); id <= ui.LevelsWindowLast(); ++id) {
        const engine::SceneObject* slot =
            w.ui->view_levels_grid->Child(static_cast<std::size_t>(id - ui.LevelsWindowFirst()));
        ASSERT_EQ(slot->Name(), "slot_" + std::to_string(id));
        ASSERT_EQ(slot, ui.LevelSlot(id));
        const int state = grid[static_cast<std::size_t>(id - 1)];
        ASSERT_EQ(IsUnlockedSlot(*slot), state != 0) << id;
        if (state != 0)
            ASSERT_EQ(slot->Child(0)->ActiveSelf(), state == 2) << id << ": its crown";
        else
            ASSERT_EQ(slot->Find("number_holder/number")->GetComponent<engine::Text>()->text,
                      std::to_string(id));
        const auto& actions = ButtonOf(*slot)->onClick.actions;
        ASSERT_EQ(actions.size(), 1u);
        ASSERT_EQ(std::get<int>(actions[0].arg), id);
    }
}

}  // namespace

TEST(LevelsView, SlotsFromAPreparedStore) {
    MenusWorld w(3, kStore);
    w.ui->StateLevelsPopulateGrid(3);
    // An ASSERT, because the lines below dereference the slots and would crash if some had not
    // been made.
    ASSERT_EQ(w.ui->view_levels_grid->ChildCount(), 3u);
    for (int id = 1; id <= 3; ++id) EXPECT_EQ(w.Slot(id)->Name(), "slot_" + std::to_string(id));

    engine::SceneObject& s1 = *w.Slot(1);
    EXPECT_FALSE(IsUnlockedSlot(s1));
    EXPECT_EQ(s1.Find("number_holder/number")->GetComponent<engine::Text>()->text, "1");

    engine::SceneObject& s2 = *w.Slot(2);
    ASSERT_TRUE(IsUnlockedSlot(s2));
    // The first child of an unlocked slot is its crown. It exists either way and is only switched
    // on or off, so its order among the children matters to these tests.
    EXPECT_TRUE(s2.Child(0)->ActiveSelf()) << "won with the crown";
    const std::string face =
        MenusWorld::SpriteOf(s2.Find("face/smiley")->GetComponent<engine::Image>());
    // Either of two faces is accepted, so the test does not depend on which one the slot picked.
    EXPECT_TRUE(face == "smiley_1" || face == "smiley_2") << face;

    engine::SceneObject& s3 = *w.Slot(3);
    ASSERT_TRUE(IsUnlockedSlot(s3));
    EXPECT_FALSE(s3.Child(0)->ActiveSelf()) << "won without the crown";
    for (int id = 1; id <= 3; ++id) EXPECT_TRUE(w.Slot(id)->ActiveSelf());
    EXPECT_FALSE(w.ui->view_levels_text_empty->Object().ActiveSelf());
    EXPECT_EQ(w.ui->view_levels_text_hints->text, "6") << "the stored stock, before any win";
    EXPECT_EQ(w.Errors(), 0u);
}

TEST(LevelsView, EachSlotCallsTheControllerWithItsLevelId) {
    MenusWorld w(12, kStore);
    w.ui->StateLevelsPopulateGrid(12);
    // What a script's button:StateLevelsButtonSlot:12 looks for: one action with that argument.
    const auto& actions = ButtonOf(*w.Slot(12))->onClick.actions;
    // Checked before indexing. The argument must also be held as an int, or std::get would throw.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].operation, "StateLevelsButtonSlot");
    EXPECT_EQ(std::get<int>(actions[0].arg), 12);
    EXPECT_EQ(actions[0].target.Get(), w.main);

    ButtonOf(*w.Slot(2))->InvokeOnClick();  // an unlocked slot
    ButtonOf(*w.Slot(7))->InvokeOnClick();  // a locked one
    // Locked slots report their id just as unlocked ones do, so it is up to the receiver of the
    // call to tell them apart.
    EXPECT_EQ(w.logic->slots, (std::vector<int>{2, 7}));
}

TEST(LevelsView, GridDataShorterThanTheTotalShowsTheRestLocked) {
    MenusWorld w(3, kStore);
    // Slots 4 and 5 have no entry in the grid data. They are still made, as locked, and the
    // mismatch is logged as a warning and not as a failure.
    w.ui->StateLevelsPopulateGrid(5);  // two more than the store knows of
    ASSERT_EQ(w.ui->view_levels_grid->ChildCount(), 5u);
    EXPECT_FALSE(IsUnlockedSlot(*w.Slot(5)));
    EXPECT_EQ(w.engine->log.Count(engine::LogLevel::Warning) > 0, true);
}

TEST(LevelsView, SelectingASlotShowsItsLevel) {
    MenusWorld w(3, kStore);
    auto& ui = *w.ui;
    ui.StateLevelsPopulateGrid(3);
    ui.ToggleView(true, spotfive::States::Levels);
    ui.StateLevelsToggleCredits(true);
    // Eight frames let the fade to the credits finish, so the selection below starts with the
    // credits fully shown.
    w.Tick(8);
    ASSERT_TRUE(ui.view_levels_group_credits->ActiveSelf());

    // The store has level 2 won with the crown, but this data says no crown. The information panel
    // must follow the data it is given, so the crown icon is expected to be hidden.
    ui.StateLevelsSelectSlot(Level(2, Results::Gold, Results::Silver, Results::Null, false));
    engine::SceneObject* selector = w.Slot(2)->Find("level_selector");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->SiblingIndex(), w.Slot(2)->ChildCount() - 1) << "drawn over the slot";
    EXPECT_EQ(ui.view_levels_text_level->text, "LEVEL 2");
    EXPECT_EQ(ui.view_pause_text_level->text, "LEVEL 2");
    EXPECT_EQ(ui.view_loading_text_level->text, "LEVEL 2");
    // The sprite name is the medal's kind followed by its grade; a Null grade has a picture of its
    // own and does not hide the icon.
    EXPECT_EQ(MenusWorld::SpriteOf(ui.view_levels_icon_medal_lives.Get()), "lives_gold");
    EXPECT_EQ(MenusWorld::SpriteOf(ui.view_levels_icon_medal_time.Get()), "time_silver");
    EXPECT_EQ(MenusWorld::SpriteOf(ui.view_levels_icon_medal_hints.Get()), "hints_null");
    EXPECT_FALSE(ui.view_levels_icon_crown->Object().ActiveSelf());
    EXPECT_EQ(ui.view_levels_text_author->text, "Author 2");
    EXPECT_EQ(ui.view_pause_text_author->text, "Author 2");
    EXPECT_EQ(ui.textureA->Width(), 4) << "picture A decoded into the shared texture";
    EXPECT_TRUE(ui.view_levels_sprite_level->Object().ActiveSelf());
    EXPECT_FALSE(ui.view_levels_text_missing->Object().ActiveSelf());
    EXPECT_EQ(ui.view_loading_text_tip->text.rfind("tip ", 0), 0u) << "a tip for the loading";
    // The credits give way to the information at once, without a fade.
    EXPECT_TRUE(ui.view_levels_group_info->ActiveSelf());
    EXPECT_FLOAT_EQ(MenusWorld::Alpha(*ui.view_levels_group_info), 1.f);
    EXPECT_FALSE(ui.view_levels_group_credits->ActiveSelf());

    // Another slot: the one selector moves.
    ui.StateLevelsSelectSlot(Level(3, Results::Bronze, Results::Gold, Results::Gold, true));
    EXPECT_EQ(w.Slot(2)->Find("level_selector"), nullptr);
    // Compared by pointer: the selector is given a new parent, not destroyed and made again.
    EXPECT_EQ(w.Slot(3)->Find("level_selector"), selector);
    EXPECT_TRUE(ui.view_levels_icon_crown->Object().ActiveSelf());
    EXPECT_EQ(MenusWorld::SpriteOf(ui.view_levels_icon_medal_lives.Get()), "lives_bronze");
    EXPECT_EQ(w.Errors(), 0u);
}

TEST(LevelsView, UnexpectedGradeShowsTheNullMedal) {
    MenusWorld w(1);
    w.ui->StateLevelsPopulateGrid(1);
    // One value above and one below the real grades, to cover both ends of the lookup.
    w.ui->StateLevelsSelectSlot(Level(1, static_cast<Results>(7), static_cast<Results>(-1)));
    EXPECT_EQ(MenusWorld::SpriteOf(w.ui->view_levels_icon_medal_lives.Get()), "lives_null");
    EXPECT_EQ(MenusWorld::SpriteOf(w.ui->view_levels_icon_medal_time.Get()), "time_null");
}

TEST(LevelsView, LabelsFollowTheLanguage) {
    MenusWorld w(3);
    auto& ui = *w.ui;
    ui.StateLevelsPopulateGrid(3);
    ui.StateLevelsSelectSlot(Level(3));
    // The built-in dictionary has "LEVEL": the label must not turn Chinese for English players.
    ASSERT_NE(spotfive::LangMgr::Instance().getWord("LEVEL"), "LEVEL");
    EXPECT_EQ(ui.view_levels_text_level->text, "LEVEL 3");

    struct Case {
        const char* lang;
        const char* label;
        const char* loading;
    };
    // The loading label is the same text in capitals, which for Russian means converting Cyrillic
    // letters, not just ASCII. For "de" the label reads as it does in English.
    for (const Case& c : {Case{"ru", "Уровень 3", "УРОВЕНЬ 3"}, Case{"es", "nivel 3", "NIVEL 3"},
                          Case{"de", "LEVEL 3", "LEVEL 3"}}) {
        w.loc->SetCurrentLanguage(c.lang);
        // Changing the language is followed by this call, which rewrites the labels for the level
        // id passed in.
        ui.StateSettingsUpdateLang(3);
        EXPECT_EQ(ui.view_levels_text_level->text, c.label) << c.lang;
        EXPECT_EQ(ui.view_pause_text_level->text, c.label) << c.lang;
        EXPECT_EQ(ui.view_loading_text_level->text, c.loading) << c.lang << ": capitals";
    }
}

TEST(LevelsView, WinningALockedLevelReplacesItsSlotInPlace) {
    MenusWorld w(5, kStore);
    auto& ui = *w.ui;
    ui.StateLevelsPopulateGrid(5);
    ui.StateLevelsSelectSlot(Level(4));
    ui.StateLevelsUpdateTotal(2, 5);
    auto& runner = w.main->AddComponent<DuringFrame>();
    runner.fn = [&] {
        ui.StateLevelsUpdateSlot(4, true, true);
        ui.StateLevelsUpdateTotal(3, 5);
        // The old slot lingers until the frame ends; the new one already stands in its place.
        ui.StateLevelsSelectSlot(Level(4, Results::Gold, Results::Gold, Results::Gold, true));
    };
    w.Tick();
    ASSERT_EQ(ActiveSlots(w), 5u);
    engine::SceneObject& s4 = *w.Slot(4);
    EXPECT_EQ(s4.Name(), "slot_4");
    ASSERT_TRUE(IsUnlockedSlot(s4));
    EXPECT_TRUE(s4.Child(0)->ActiveSelf()) << "crown";
    EXPECT_NE(s4.Find("level_selector"), nullptr);
    EXPECT_EQ(w.Slot(5)->Name(), "slot_5");
    EXPECT_EQ(ui.view_levels_text_levels->text, "3/5");
    ButtonOf(s4)->InvokeOnClick();
    EXPECT_EQ(w.logic->slots, (std::vector<int>{4}));

    // An unlocked level won for the first time with the crown: the same slot shows the crown.
    engine::SceneObject* s3 = w.Slot(3);
    ui.StateLevelsUpdateSlot(3, false, true);
    EXPECT_EQ(w.Slot(3), s3);
    EXPECT_TRUE(s3->Child(0)->ActiveSelf());
    EXPECT_EQ(w.Errors(), 0u);
}

TEST(LevelsView, RebuiltGridKeepsTheSelector) {
    MenusWorld w(3, kStore);
    auto& ui = *w.ui;
    ui.StateLevelsPopulateGrid(3);
    ui.StateLevelsSelectSlot(Level(2));
    engine::SceneObject* selector = w.Slot(2)->Find("level_selector");
    ASSERT_NE(selector, nullptr);

    // Saved data deleted: the grid goes at once and comes back a frame later, all locked.
    w.data->ResetGameResults();
    w.data->LoadLevelsGridData();
    ui.StateLevelsDepopulateGrid();
    w.Tick();
    EXPECT_EQ(ui.view_levels_grid->ChildCount(), 0u);
    ui.StateLevelsPopulateGrid(3);
    ui.StateLevelsUpdateTotal(0, 3);
    ui.StateLevelsSelectSlot(Level(1));
    ASSERT_EQ(ui.view_levels_grid->ChildCount(), 3u);
    for (int id = 1; id <= 3; ++id) EXPECT_FALSE(IsUnlockedSlot(*w.Slot(id)));
    // The selector was a child of slot 2 when the grid was taken down, so it has to be moved out
    // of the slot before that is destroyed. Otherwise the pointer would dangle.
    EXPECT_EQ(w.Slot(1)->Find("level_selector"), selector) << "the same selector, moved";
    EXPECT_EQ(ui.view_levels_text_levels->text, "0/3");
    EXPECT_EQ(w.Errors(), 0u);
}

// A large catalogue: only a window of slots exists, the view in its middle; scrolling binds the
// slots that leave to the levels that come, so the objects stay as few wherever the view is.
TEST(LevelsView, ALargeGridKeepsOnlyTheSlotsNearTheViewAndReusesThemAsItScrolls) {
    MenusWorld::Prefs store = kStore;
    store.push_back({"data_level_unlocked_4001", 1});
    store.push_back({"data_level_prize_4001", 1});
    store.push_back({"data_level_unlocked_4003", 1});
    MenusWorld w(5000, store, {}, true, true);
    auto& ui = *w.ui;
    ShapeGrid(w, 440);
    ui.StateLevelsPopulateGrid(5000);
    ui.StateLevelsSelectSlot(Level(1));
    ui.ToggleView(true, spotfive::States::Levels);
    ui.StateLevelsResetView(1);
    w.Tick(2);
    EXPECT_EQ(ui.LevelsWindowFirst(), 1);
    EXPECT_EQ(ui.LevelsWindowLast(), spotfive::UiController::kLevelsWindowMin);
    ExpectWindowBound(w);
    EXPECT_NE(w.Slot(1)->Find("level_selector"), nullptr);
    const std::size_t objects = ui.view_levels_grid->ChildCount();

    // A level far off: no slot, no error; the selector waits out of sight.
    ui.StateLevelsSelectSlot(Level(4001, Results::Gold, Results::Gold, Results::Gold, true));
    EXPECT_EQ(ui.LevelSlot(4001), nullptr);
    EXPECT_EQ(ui.view_levels_grid->Find("level_selector"), nullptr);
    EXPECT_EQ(ui.view_levels_text_level->text, "LEVEL 4001");
    // Scrolled to it on entry: its slot comes, in view, with its crown and the selector.
    ui.StateLevelsResetView(4001);
    w.Tick();
    ASSERT_NE(ui.LevelSlot(4001), nullptr);
    EXPECT_TRUE(InView(w, *ui.LevelSlot(4001)));
    EXPECT_NE(ui.LevelSlot(4001)->Find("level_selector"), nullptr);
    EXPECT_LT(ui.LevelsWindowFirst(), 4001 - 20) << "rows above the view too";
    EXPECT_GT(ui.LevelsWindowLast(), 4001 + 40) << "and below";
    ExpectWindowBound(w);

    // Winning a level in the window and one outside it.
    w.data->UpdateLevelsGridData(4004, 2);
    ui.StateLevelsUpdateSlot(4004, true, true);
    w.data->UpdateLevelsGridData(7, 1);
    ui.StateLevelsUpdateSlot(7, true, false);
    ExpectWindowBound(w);

    // A drag a row at a time to the end, then a jump back to the top: every frame the window
    // holds the view, and no slot is made once the spares of both kinds are there.
    for (float y = ui.view_levels_grid_scroll->VerticalNormalizedPosition(); y > 0.f;
         y -= 0.0004f) {
        ui.view_levels_grid_scroll->SetVerticalNormalizedPosition(std::max(y, 0.f));
        w.Tick();
        int shownFirst = 0;
        for (const auto& c : ui.view_levels_grid->Children())
            if (c->ActiveSelf() && InView(w, *c)) {
                shownFirst = std::stoi(c->Name().substr(5));
                break;
            }
        ASSERT_GT(shownFirst, 0) << "slots in view at " << y;
    }
    ui.view_levels_grid_scroll->SetVerticalNormalizedPosition(0.f);
    w.Tick();
    EXPECT_EQ(ui.LevelsWindowLast(), 5000);
    ASSERT_NE(ui.LevelSlot(5000), nullptr);
    EXPECT_TRUE(InView(w, *ui.LevelSlot(5000)));
    ExpectWindowBound(w);
    ButtonOf(*ui.LevelSlot(4999))->InvokeOnClick();
    EXPECT_EQ(w.logic->slots, (std::vector<int>{4999}));
    ui.view_levels_grid_scroll->SetVerticalNormalizedPosition(1.f);
    w.Tick();
    ExpectWindowBound(w);
    EXPECT_TRUE(IsUnlockedSlot(*w.Slot(7))) << "won while out of the window";
    EXPECT_LE(ui.view_levels_grid->ChildCount(), 2 * objects) << "spares of both kinds at most";
    EXPECT_EQ(w.Errors(), 0u);

    // Taken down and built again: a grid with no slot, then a window as before.
    ui.StateLevelsDepopulateGrid();
    w.Tick();
    EXPECT_EQ(ui.view_levels_grid->ChildCount(), 0u);
    ui.StateLevelsPopulateGrid(5000);
    w.Tick();
    ExpectWindowBound(w);
    EXPECT_EQ(w.Errors(), 0u);
}

// Levels added at the end of the catalogue: the grid goes on, the slots and the view stay.
TEST(LevelsView, AGridExtendedKeepsItsSlotsAndGoesOnToTheNewLevels) {
    MenusWorld w(300, kStore, {}, true, true);
    auto& ui = *w.ui;
    ShapeGrid(w, 440);
    ui.StateLevelsPopulateGrid(3);
    ui.StateLevelsSelectSlot(Level(2));
    ui.ToggleView(true, spotfive::States::Levels);
    w.Tick();
    engine::SceneObject* s2 = w.Slot(2);
    ui.StateLevelsExtendGrid(300);
    w.Tick();
    EXPECT_EQ(w.Slot(2), s2);
    EXPECT_NE(s2->Find("level_selector"), nullptr);
    ExpectWindowBound(w);
    ui.view_levels_grid_scroll->SetVerticalNormalizedPosition(0.f);
    w.Tick();
    ASSERT_NE(ui.LevelSlot(300), nullptr);
    EXPECT_TRUE(InView(w, *ui.LevelSlot(300)));
    ExpectWindowBound(w);
    EXPECT_EQ(w.Errors(), 0u);
}

// A turned screen gives the grid another column count: the selected level, which was in view,
// is in view again in the very frame of the turn; one out of view leaves the top row's level
// at the top.
TEST(LevelsView, AfterATurnTheSelectedLevelIsStillInView) {
    MenusWorld w(1000, kStore, {}, true, true);
    auto& ui = *w.ui;
    ShapeGrid(w, 440);
    ui.StateLevelsPopulateGrid(1000);
    ui.StateLevelsSelectSlot(Level(523));
    ui.ToggleView(true, spotfive::States::Levels);
    ui.StateLevelsResetView(523);
    w.Tick(2);
    ASSERT_TRUE(InView(w, *ui.LevelSlot(523)));
    for (float width : {660.f, 440.f, 330.f, 660.f}) {
        ShapeGrid(w, width);
        w.Tick();
        ASSERT_NE(ui.LevelSlot(523), nullptr) << width;
        EXPECT_TRUE(InView(w, *ui.LevelSlot(523))) << width;
        EXPECT_NE(ui.LevelSlot(523)->Find("level_selector"), nullptr) << width;
        ExpectWindowBound(w);
    }
    // Scrolled away from the selection: the level at the top stays in view through a turn.
    ui.view_levels_grid_scroll->SetVerticalNormalizedPosition(0.25f);
    w.Tick();
    int top = 0;
    for (const auto& c : ui.view_levels_grid->Children())
        if (c->ActiveSelf() && InView(w, *c)) {
            top = std::stoi(c->Name().substr(5));
            break;
        }
    ASSERT_GT(top, 0);
    ShapeGrid(w, 440);
    w.Tick();
    ASSERT_NE(ui.LevelSlot(top), nullptr);
    EXPECT_TRUE(InView(w, *ui.LevelSlot(top)));
    EXPECT_EQ(w.Errors(), 0u);
}

TEST(LevelsView, EmptyCatalogueShowsAMessage) {
    MenusWorld w(0);
    auto& ui = *w.ui;
    ui.StateLevelsPopulateGrid(0);
    ui.StateLevelsUpdateTotal(0, 0);
    // Asks for level 1 although the catalogue has no levels; the information group must then stay
    // hidden.
    ui.StateLevelsResetView(1);
    EXPECT_EQ(ui.view_levels_grid->ChildCount(), 0u);
    EXPECT_TRUE(ui.view_levels_text_empty->Object().ActiveSelf());
    EXPECT_EQ(ui.view_levels_text_empty->text, "No levels");
    EXPECT_FALSE(ui.view_levels_group_info->ActiveSelf()) << "nothing selected to tell about";
    EXPECT_EQ(ui.view_levels_text_levels->text, "0/0");
    w.loc->SetCurrentLanguage("ru");
    // Id 0 goes with having no level selected; the message for the empty grid is translated all
    // the same.
    ui.StateSettingsUpdateLang(0);
    EXPECT_EQ(ui.view_levels_text_empty->text, "Нет уровней");

    // Selecting a level that has no slot is refused with a message, not a crash.
    ui.StateLevelsSelectSlot(Level(1));
    EXPECT_GT(w.Errors(), 0u);
}

TEST(LevelsView, MissingPicturesAreShownOnTheirSlot) {
    // The last argument lists the levels that have no pictures, here level 2. With an empty store
    // the slots are locked, so the mark is tested on locked slots.
    MenusWorld w(3, {}, {2});
    auto& ui = *w.ui;
    ui.StateLevelsPopulateGrid(3);
    EXPECT_FALSE(ui.LevelPicturesAvailable(2));
    EXPECT_TRUE(ui.LevelPicturesAvailable(3));
    EXPECT_FALSE(w.Slot(1)->Find("missing")->ActiveSelf());
    EXPECT_TRUE(w.Slot(2)->Find("missing")->ActiveSelf());
    EXPECT_FALSE(w.Slot(3)->Find("missing")->ActiveSelf());

    ui.StateLevelsSelectSlot(Level(2));
    EXPECT_FALSE(ui.view_levels_sprite_level->Object().ActiveSelf());
    EXPECT_TRUE(ui.view_levels_text_missing->Object().ActiveSelf());
    EXPECT_EQ(ui.view_levels_text_missing->text, "Picture missing");
    // Selecting a level with pictures afterwards must undo both changes, the hidden picture and
    // the message.
    ui.StateLevelsSelectSlot(Level(3));
    EXPECT_TRUE(ui.view_levels_sprite_level->Object().ActiveSelf());
    EXPECT_FALSE(ui.view_levels_text_missing->Object().ActiveSelf());
}

TEST(LevelsView, CreditsCrossFadeWithTheInformation) {
    MenusWorld w(3);
    auto& ui = *w.ui;
    ui.StateLevelsPopulateGrid(3);
    ui.ToggleView(true, spotfive::States::Levels);
    ui.StateLevelsResetView(2);
    EXPECT_TRUE(ui.view_levels_group_info->ActiveSelf());
    EXPECT_FALSE(ui.view_levels_group_credits->ActiveSelf());
    ui.StateLevelsToggleCredits(true);
    // Input is refused while the two groups fade and accepted again once the fade is over, so
    // clicks cannot arrive halfway through.
    EXPECT_FALSE(w.logic->GetTakeInput());
    w.Tick(8);
    EXPECT_TRUE(w.logic->GetTakeInput());
    EXPECT_FALSE(ui.view_levels_group_info->ActiveSelf());
    EXPECT_TRUE(ui.view_levels_group_credits->ActiveSelf());
    ui.StateLevelsToggleCredits(false);
    w.Tick(8);
    EXPECT_TRUE(ui.view_levels_group_info->ActiveSelf());
    EXPECT_FALSE(ui.view_levels_group_credits->ActiveSelf());

    // The label takes the number passed in, with nothing written to the store first.
    ui.StateLevelsUpdateHints(7);
    EXPECT_EQ(ui.view_levels_text_hints->text, "7");
}
