// SPDX-License-Identifier: GPL-3.0-or-later
// The levels screen: slots built from a prepared store, selection, the labels in the current
// language, slots replaced after a win, the grid rebuilt, an empty catalogue, missing pictures.
#include <gtest/gtest.h>

#include <functional>

#include "MenusWorld.h"
#include "data/LevelData.h"
#include "i18n/LangMgr.h"

using menustest::MenusWorld;
using spotfive::LevelData;
using spotfive::Results;

namespace {

// Runs a piece of code from inside a frame step, where destruction waits for the frame's end.
class DuringFrame : public engine::Component {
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

LevelData Level(int id, Results lives = Results::Null, Results time = Results::Null,
                Results hints = Results::Null, bool crown = false) {
    return LevelData(id, false, "Author " + std::to_string(id), "L", "S", lives, time, hints,
                     crown);
}

bool IsUnlockedSlot(const engine::SceneObject& slot) {
    return slot.Find("face") != nullptr;
}

engine::Button* ButtonOf(const engine::SceneObject& slot) {
    return slot.GetComponentInChildren<engine::Button>(true);
}

}  // namespace

TEST(LevelsView, SlotsFromAPreparedStore) {
    MenusWorld w(3, kStore);
    w.ui->StateLevelsPopulateGrid(3);
    ASSERT_EQ(w.ui->view_levels_grid->ChildCount(), 3u);
    for (int id = 1; id <= 3; ++id) EXPECT_EQ(w.Slot(id)->Name(), "slot_" + std::to_string(id));

    engine::SceneObject& s1 = *w.Slot(1);
    EXPECT_FALSE(IsUnlockedSlot(s1));
    EXPECT_EQ(s1.Find("number_holder/number")->GetComponent<engine::Text>()->text, "1");

    engine::SceneObject& s2 = *w.Slot(2);
    ASSERT_TRUE(IsUnlockedSlot(s2));
    EXPECT_TRUE(s2.Child(0)->ActiveSelf()) << "won with the crown";
    const std::string face =
        MenusWorld::SpriteOf(s2.Find("face/smiley")->GetComponent<engine::Image>());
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
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].operation, "StateLevelsButtonSlot");
    EXPECT_EQ(std::get<int>(actions[0].arg), 12);
    EXPECT_EQ(actions[0].target.Get(), w.main);

    ButtonOf(*w.Slot(2))->InvokeOnClick();  // an unlocked slot
    ButtonOf(*w.Slot(7))->InvokeOnClick();  // a locked one
    EXPECT_EQ(w.logic->slots, (std::vector<int>{2, 7}));
}

TEST(LevelsView, GridDataShorterThanTheTotalShowsTheRestLocked) {
    MenusWorld w(3, kStore);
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
    w.Tick(8);
    ASSERT_TRUE(ui.view_levels_group_credits->ActiveSelf());

    ui.StateLevelsSelectSlot(Level(2, Results::Gold, Results::Silver, Results::Null, false));
    engine::SceneObject* selector = w.Slot(2)->Find("level_selector");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->SiblingIndex(), w.Slot(2)->ChildCount() - 1) << "drawn over the slot";
    EXPECT_EQ(ui.view_levels_text_level->text, "LEVEL 2");
    EXPECT_EQ(ui.view_pause_text_level->text, "LEVEL 2");
    EXPECT_EQ(ui.view_loading_text_level->text, "LEVEL 2");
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
    EXPECT_EQ(w.Slot(3)->Find("level_selector"), selector);
    EXPECT_TRUE(ui.view_levels_icon_crown->Object().ActiveSelf());
    EXPECT_EQ(MenusWorld::SpriteOf(ui.view_levels_icon_medal_lives.Get()), "lives_bronze");
    EXPECT_EQ(w.Errors(), 0u);
}

TEST(LevelsView, UnexpectedGradeShowsTheNullMedal) {
    MenusWorld w(1);
    w.ui->StateLevelsPopulateGrid(1);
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
    for (const Case& c : {Case{"ru", "Уровень 3", "УРОВЕНЬ 3"}, Case{"es", "nivel 3", "NIVEL 3"},
                          Case{"de", "LEVEL 3", "LEVEL 3"}}) {
        w.loc->SetCurrentLanguage(c.lang);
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
    ASSERT_EQ(ui.view_levels_grid->ChildCount(), 5u);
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
    EXPECT_EQ(w.Slot(1)->Find("level_selector"), selector) << "the same selector, moved";
    EXPECT_EQ(ui.view_levels_text_levels->text, "0/3");
    EXPECT_EQ(w.Errors(), 0u);
}

// A large catalogue: the first slots at once, the rest a hundred a frame, and any slot that is
// asked for at once; a grid taken down half made gets no more slots.
TEST(LevelsView, ALargeGridComesInOverFramesAndASlotAskedForComesAtOnce) {
    MenusWorld w(650, kStore);
    auto& ui = *w.ui;
    auto slots = [&] { return ui.view_levels_grid->ChildCount(); };
    ui.StateLevelsPopulateGrid(650);
    EXPECT_EQ(slots(), 100u);
    w.Tick();
    EXPECT_EQ(slots(), 200u);
    ui.StateLevelsSelectSlot(Level(420));
    ASSERT_EQ(slots(), 420u);
    EXPECT_NE(w.Slot(420)->Find("level_selector"), nullptr);
    ui.StateLevelsUpdateSlot(500, true, true);  // won before its slot was made
    ASSERT_GE(slots(), 500u);
    EXPECT_TRUE(IsUnlockedSlot(*w.Slot(500)));
    EXPECT_TRUE(w.Slot(500)->Child(0)->ActiveSelf()) << "its crown";
    w.Tick();
    EXPECT_LT(slots(), 650u);
    w.Tick();
    ASSERT_EQ(slots(), 650u);
    for (int id = 1; id <= 650; ++id) ASSERT_EQ(w.Slot(id)->Name(), "slot_" + std::to_string(id));
    EXPECT_TRUE(IsUnlockedSlot(*w.Slot(2)));
    EXPECT_FALSE(IsUnlockedSlot(*w.Slot(640)));
    EXPECT_EQ(w.Errors(), 0u);

    ui.StateLevelsDepopulateGrid();
    w.Tick();
    ui.StateLevelsPopulateGrid(650);
    ui.StateLevelsDepopulateGrid();
    for (int i = 0; i < 10; ++i) w.Tick();
    EXPECT_EQ(slots(), 0u);
    EXPECT_EQ(w.Errors(), 0u);
}

TEST(LevelsView, EmptyCatalogueShowsAMessage) {
    MenusWorld w(0);
    auto& ui = *w.ui;
    ui.StateLevelsPopulateGrid(0);
    ui.StateLevelsUpdateTotal(0, 0);
    ui.StateLevelsResetView(1);
    EXPECT_EQ(ui.view_levels_grid->ChildCount(), 0u);
    EXPECT_TRUE(ui.view_levels_text_empty->Object().ActiveSelf());
    EXPECT_EQ(ui.view_levels_text_empty->text, "No levels");
    EXPECT_FALSE(ui.view_levels_group_info->ActiveSelf()) << "nothing selected to tell about";
    EXPECT_EQ(ui.view_levels_text_levels->text, "0/0");
    w.loc->SetCurrentLanguage("ru");
    ui.StateSettingsUpdateLang(0);
    EXPECT_EQ(ui.view_levels_text_empty->text, "Нет уровней");

    // Selecting a level that has no slot is refused with a message, not a crash.
    ui.StateLevelsSelectSlot(Level(1));
    EXPECT_GT(w.Errors(), 0u);
}

TEST(LevelsView, MissingPicturesAreShownOnTheirSlot) {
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
    EXPECT_FALSE(w.logic->GetTakeInput());
    w.Tick(8);
    EXPECT_TRUE(w.logic->GetTakeInput());
    EXPECT_FALSE(ui.view_levels_group_info->ActiveSelf());
    EXPECT_TRUE(ui.view_levels_group_credits->ActiveSelf());
    ui.StateLevelsToggleCredits(false);
    w.Tick(8);
    EXPECT_TRUE(ui.view_levels_group_info->ActiveSelf());
    EXPECT_FALSE(ui.view_levels_group_credits->ActiveSelf());

    ui.StateLevelsUpdateHints(7);
    EXPECT_EQ(ui.view_levels_text_hints->text, "7");
}
