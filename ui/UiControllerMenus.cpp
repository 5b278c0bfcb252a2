// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteField.h"
#include "engine/ui/Text.h"
#include "i18n/LangMgr.h"
#include "ui/UiController.h"
#include "ui/UiGridController.h"

namespace spotfive {

namespace {

// A null label is skipped without a report, so callers use this for labels a scene may leave out,
// such as the streak text. Labels that must exist are checked by the caller before it gets here.
void SetText(engine::Text* label, const std::string& value) {
    if (label) label->text = value;
}

}  // namespace

// Binds string names to the members and operations of the menu views. The strings are what a scene
// or script refers to, so changing one breaks whatever uses the old name even though the code
// still compiles. Methods with two arguments, StateMainUpdateDaily and StateHelpPager, are called
// from code and stay out of the list.
void UiController::DescribeMenus(engine::TypeInfo<UiController>& type) {
    using U = UiController;
    // One chained expression: each call works on what the previous one returned, so a new entry
    // goes before the final semicolon. The selector that StateSettingsSelectColor creates at run
    // time, view_settings_color_slot_selector, has no entry, while the template it is copied from
    // does.
    type.Field("BackgroundColors", &U::BackgroundColors)
        .Field("view_main_group_main", &U::view_main_group_main)
        .Field("view_main_group_quit", &U::view_main_group_quit)
        .Field("view_main_button_start", &U::view_main_button_start)
        .Field("view_main_button_daily", &U::view_main_button_daily)
        .Field("view_main_text_streak", &U::view_main_text_streak)
        .Field("view_settings_bg_main", &U::view_settings_bg_main)
        .Field("view_settings_bg_modal", &U::view_settings_bg_modal)
        .Field("view_settings_colors_grid", &U::view_settings_colors_grid)
        .Field("view_settings_group_reset", &U::view_settings_group_reset)
        .Field("view_settings_group_reset_confirm", &U::view_settings_group_reset_confirm)
        .Field("view_settings_group_reset_confirmed", &U::view_settings_group_reset_confirmed)
        .Field("view_settings_button_vibration", &U::view_settings_button_vibration)
        .Field("view_settings_button_sfx", &U::view_settings_button_sfx)
        .Field("view_settings_button_music", &U::view_settings_button_music)
        .Field("view_settings_colors_grid_scroll", &U::view_settings_colors_grid_scroll)
        .Field("view_help_group_top", &U::view_help_group_top)
        .Field("view_help_group_1", &U::view_help_group_1)
        .Field("view_help_group_2", &U::view_help_group_2)
        .Field("view_help_group_3", &U::view_help_group_3)
        .Field("view_help_group_4", &U::view_help_group_4)
        .Field("view_help_text_pages", &U::view_help_text_pages)
        .Field("view_help_button_l", &U::view_help_button_l)
        .Field("view_help_button_r", &U::view_help_button_r)
        .Field("view_help_button_exit", &U::view_help_button_exit)
        .Field("view_levels_grid", &U::view_levels_grid)
        .Field("view_levels_group_info", &U::view_levels_group_info)
        .Field("view_levels_group_credits", &U::view_levels_group_credits)
        .Field("view_levels_text_levels", &U::view_levels_text_levels)
        .Field("view_levels_text_hints", &U::view_levels_text_hints)
        .Field("view_levels_text_level", &U::view_levels_text_level)
        .Field("view_levels_text_author", &U::view_levels_text_author)
        .Field("view_levels_sprite_level", &U::view_levels_sprite_level)
        .Field("view_levels_icon_crown", &U::view_levels_icon_crown)
        .Field("view_levels_icon_medal_lives", &U::view_levels_icon_medal_lives)
        .Field("view_levels_icon_medal_time", &U::view_levels_icon_medal_time)
        .Field("view_levels_icon_medal_hints", &U::view_levels_icon_medal_hints)
        .Field("view_levels_grid_scroll", &U::view_levels_grid_scroll)
        .Field("view_levels_text_empty", &U::view_levels_text_empty)
        .Field("view_levels_text_missing", &U::view_levels_text_missing)
        .Field("view_loading_text_level", &U::view_loading_text_level)
        .Field("view_loading_text_tip", &U::view_loading_text_tip)
        .Field("view_pause_group_resume", &U::view_pause_group_resume)
        .Field("view_pause_group_quit", &U::view_pause_group_quit)
        .Field("view_pause_text_level", &U::view_pause_text_level)
        .Field("view_pause_text_author", &U::view_pause_text_author)
        .Field("view_pause_sprite_level", &U::view_pause_sprite_level)
        .Field("view_pause_button_vibration", &U::view_pause_button_vibration)
        .Field("view_pause_button_sfx", &U::view_pause_button_sfx)
        .Field("view_pause_button_music", &U::view_pause_button_music)
        .Field("templateSlotUnlocked", &U::templateSlotUnlocked)
        .Field("templateSlotLocked", &U::templateSlotLocked)
        .Field("templateSlotSelector", &U::templateSlotSelector)
        .Field("templateColorSlot", &U::templateColorSlot)
        .Field("templateColorSelector", &U::templateColorSelector)
        .Field("spriteSmileys", &U::spriteSmileys)
        .Field("spriteMedalLivesNull", &U::spriteMedalLivesNull)
        .Field("spriteMedalLivesBronze", &U::spriteMedalLivesBronze)
        .Field("spriteMedalLivesSilver", &U::spriteMedalLivesSilver)
        .Field("spriteMedalLivesGold", &U::spriteMedalLivesGold)
        .Field("spriteMedalTimeNull", &U::spriteMedalTimeNull)
        .Field("spriteMedalTimeBronze", &U::spriteMedalTimeBronze)
        .Field("spriteMedalTimeSilver", &U::spriteMedalTimeSilver)
        .Field("spriteMedalTimeGold", &U::spriteMedalTimeGold)
        .Field("spriteMedalHintsNull", &U::spriteMedalHintsNull)
        .Field("spriteMedalHintsBronze", &U::spriteMedalHintsBronze)
        .Field("spriteMedalHintsSilver", &U::spriteMedalHintsSilver)
        .Field("spriteMedalHintsGold", &U::spriteMedalHintsGold)
        .Field("spriteButtonVibrationOn", &U::spriteButtonVibrationOn)
        .Field("spriteButtonVibrationOff", &U::spriteButtonVibrationOff)
        .Field("spriteButtonSfxOn", &U::spriteButtonSfxOn)
        .Field("spriteButtonSfxOff", &U::spriteButtonSfxOff)
        .Field("spriteButtonMusicOn", &U::spriteButtonMusicOn)
        .Field("spriteButtonMusicOff", &U::spriteButtonMusicOff)
        // Operations of these views that take at most one plain argument, for scene events
        // and scripts.
        .Op("StateLevelsPopulateGrid", &U::StateLevelsPopulateGrid)
        .Op("StateLevelsDepopulateGrid", &U::StateLevelsDepopulateGrid)
        .Op("StateLevelsUpdateHints", &U::StateLevelsUpdateHints)
        .Op("StateLevelsResetView", &U::StateLevelsResetView)
        .Op("StateLevelsToggleCredits", &U::StateLevelsToggleCredits)
        .Op("StateSettingsUpdateLang", &U::StateSettingsUpdateLang)
        .Op("StateMainResetView", &U::StateMainResetView)
        .Op("ToggleStateMainQuit", &U::ToggleStateMainQuit)
        .Op("StateSettingsSelectColor", &U::StateSettingsSelectColor)
        .Op("StateSettingsApplyColor", &U::StateSettingsApplyColor)
        .Op("StateSettingsSetButtonVibration", &U::StateSettingsSetButtonVibration)
        .Op("StateSettingsSetButtonSfx", &U::StateSettingsSetButtonSfx)
        .Op("StateSettingsSetButtonMusic", &U::StateSettingsSetButtonMusic)
        .Op("StateSettingsResetView", &U::StateSettingsResetView)
        .Op("StateSettingsShowGroupReset", &U::StateSettingsShowGroupReset)
        .Op("StateSettingsShowGroupResetConfirm", &U::StateSettingsShowGroupResetConfirm)
        .Op("StateSettingsShowGroupResetConfirmed", &U::StateSettingsShowGroupResetConfirmed)
        .Op("StateHelpResetView", &U::StateHelpResetView)
        .Op("StateLoadingTips", &U::StateLoadingTips)
        .Op("StatePauseResetView", &U::StatePauseResetView)
        .Op("ToggleStatePauseQuit", &U::ToggleStatePauseQuit);
}

// Builds a new vector from the static table on each call, so a caller may change its copy freely.
// Positions count from 0 and are the colour ids that StateSettingsApplyColor takes; the grid cell
// for a colour is one higher, so entry 22 belongs to cell 23. Inserting or reordering entries
// changes which colour an existing id means.
std::vector<engine::Color> UiController::DefaultBackgroundColors() {
    // Calm tones that the white controls and dark labels read well on, in hue order; the
    // first run shows entry 22 (a soft blue).
    static const std::uint32_t kTable[] = {
        0xE57373FF, 0xF06292FF, 0xEC407AFF, 0xBA68C8FF, 0xAB47BCFF, 0x9575CDFF, 0x7E57C2FF,
        0x7986CBFF, 0x5C6BC0FF, 0x64B5F6FF, 0x42A5F5FF, 0x4FC3F7FF, 0x29B6F6FF, 0x4DD0E1FF,
        0x26C6DAFF, 0x4DB6ACFF, 0x26A69AFF, 0x81C784FF, 0x66BB6AFF, 0xAED581FF, 0x9CCC65FF,
        0xDCE775FF, 0x6FA8DCFF, 0xFFD54FFF, 0xFFCA28FF, 0xFFB74DFF, 0xFFA726FF, 0xFF8A65FF,
        0xA1887FFF, 0x90A4AEFF, 0x78909CFF, 0x546E7AFF,
    };
    // The size is taken from the table itself, so adding a colour needs no second edit here.
    std::vector<engine::Color> colors;
    colors.reserve(std::size(kTable));
    for (std::uint32_t c : kTable) colors.push_back(engine::Color::Hex(c));
    return colors;
}

void UiController::AwakeMenus() {
    // The built-in dictionary is filled here, once per process; a second fill adds nothing.
    LangMgr::Instance().init();
}

// Fits touch handling to the physical screen in two independent steps: the drag threshold from the
// pixel density, then the size of the small buttons from the diagonal in inches. It can be run
// again after each screen change, because both steps assign values worked out from fixed bases and
// never multiply the current ones.
void UiController::AddaptButtonsUsabilityToScreen() {
    engine::Engine& world = GetEngine();
    const engine::Screen& screen = world.screen;
    engine::SceneObject* es = world.FindByName("event_system");
    engine::SceneObject* back = world.FindByName("ui_back");
    // Only the absence of both objects counts as a world without an interface. If just one of them
    // is there, the scene is incomplete and the requirements below apply.
    if (!es && !back) return;  // a world without a user interface (tests of other parts)
    auto* events = es ? es->GetComponent<engine::EventSystem>() : nullptr;
    auto* canvas = back ? back->GetComponent<engine::Canvas>() : nullptr;
    SPOT_REQUIRE(events, "an EventSystem on the object \"event_system\"");
    SPOT_REQUIRE(canvas, "a Canvas on the object \"ui_back\"");

    // The drag threshold follows the density: a finger moves as far on every screen before a
    // press becomes a drag. A screen that reports no density keeps the engine's threshold,
    // since a threshold of 0 would turn every tap on a scroll view into a drag.
    // Measured again on every change of the screen (WatchScreen), always from the scene's
    // threshold, so turning a phone does not compound it.
    if (sceneDragThreshold < 0) sceneDragThreshold = events->pixelDragThreshold;
    // Back to the scene's value first, so that an unusable density or a result outside the
    // accepted range leaves this threshold and not one computed for an earlier screen.
    events->pixelDragThreshold = sceneDragThreshold;
    const float dpi = screen.dpi;
    const float unit = canvas->referencePixelsPerUnit;
    // Both values are divided or divided by, so zero, negative, infinite and NaN are all kept out.
    // With a density of 320, a reference of 100 and a scene threshold of 10 the result is 32; with
    // 250, 100 and 5 it is 12.5, which becomes 12.
    if (std::isfinite(dpi) && dpi > 0.f && std::isfinite(unit) && unit > 0.f) {
        // Nearest integer, a half going to the even neighbour.
        const double scaled = std::nearbyint(static_cast<double>(dpi) / unit * sceneDragThreshold);
        // The bounds are tested on the double, before the cast, because converting a double that
        // does not fit into an int is undefined behaviour.
        if (scaled >= 0 && scaled <= 1e6) events->pixelDragThreshold = static_cast<int>(scaled);
    }

    // Stays at -1 when the density or the size is unusable; the test for a small screen asks for 0
    // or more, so an unknown screen is treated as a normal one.
    double diagonal = -1.0;  // inches; unknown below 0
    // Pixels divided by pixels per inch give inches. 720 x 1280 at 360 dpi is 2 x 3.56 inches, a
    // diagonal of about 4.08, which is within the 4.1 limit; 1080 x 1920 at 480 dpi is 2.25 x 4,
    // about 4.59, and is not.
    if (std::isfinite(dpi) && dpi > 0.f && screen.width > 0 && screen.height > 0) {
        const double w = screen.width / static_cast<double>(dpi);
        const double h = screen.height / static_cast<double>(dpi);
        diagonal = std::sqrt(w * w + h * h);
    }
    // Small screens: the buttons tagged for it grow so a finger still finds them. A screen
    // that grows past the limit (a window made larger) gives them their size back.
    const bool small = diagonal >= 0.0 && diagonal <= 4.1;
    // A normal screen whose buttons were never grown ends here, which leaves the scales set in the
    // scene as they are. Past this line the scale is written: 1.33 on a small screen, or 1 once
    // after a small screen has become a normal one.
    if (!small && !buttonsGrown) return;
    buttonsGrown = small;
    const float s = small ? 1.33f : 1.f;
    // Only buttons below ui_back that carry the tag ButtonS are touched. The scale is assigned, so
    // a second run on a small screen gives 1.33 again and not 1.33 times 1.33.
    for (engine::Button* b : back->GetComponentsInChildren<engine::Button>(true))
        if (b->Object().Tag() == "ButtonS") b->Object().rect.localScale = {s, s};
}

// ---------------------------------------------------------------- main

void UiController::StateMainResetView() {
    // Puts the main view in its starting state: start button and main group on, quit question off.
    // It uses ToggleElem and not the fading form that ToggleStateMainQuit uses for the group it
    // brings in.
    SPOT_REQUIRE(view_main_button_start, "view_main_button_start");
    SPOT_REQUIRE(view_main_group_main, "view_main_group_main");
    SPOT_REQUIRE(view_main_group_quit, "view_main_group_quit");
    view_main_button_start->SetActive(true);
    ToggleElem(true, view_main_group_main.Get());
    ToggleElem(false, view_main_group_quit.Get());
}

// Both elements are optional here, unlike those of the reset above: a scene without the daily
// button or the streak label simply shows neither. The streak text is written even when the daily
// entry is switched off, so it is already current when the entry comes back.
void UiController::StateMainUpdateDaily(bool available, int streak) {
    if (engine::SceneObject* entry = view_main_button_daily.Get()) entry->SetActive(available);
    SetText(view_main_text_streak.Get(), std::to_string(streak));
}

// True opens the quit question, false returns to the main group. The group that comes in fades
// while the one that leaves is switched off by the plain toggle. The start button is switched on
// its own, always opposite to the quit question.
void UiController::ToggleStateMainQuit(bool value) {
    SPOT_REQUIRE(view_main_button_start, "view_main_button_start");
    SPOT_REQUIRE(view_main_group_main, "view_main_group_main");
    SPOT_REQUIRE(view_main_group_quit, "view_main_group_quit");
    view_main_button_start->SetActive(!value);
    if (value) {
        ToggleElem(false, view_main_group_main.Get());
        ToggleElemFading(true, view_main_group_quit.Get());
    } else {
        ToggleElemFading(true, view_main_group_main.Get());
        ToggleElem(false, view_main_group_quit.Get());
    }
}

// ---------------------------------------------------------------- settings

void UiController::StateSettingsPopulateColorGrid() {
    // Adds one cell per background colour behind the random cell that the grid already holds as
    // child 0. Colour i therefore becomes child i + 1, and StateSettingsSelectColor finds cells by
    // that position. Cells are appended and earlier ones are not removed, so the method expects a
    // grid that has not been filled yet.
    if (BackgroundColors.empty()) {
        GetLog().Error(Label() +
                       ": BackgroundColors is empty; the colour grid has only its "
                       "random cell");
        return;
    }
    engine::SceneObject* grid = view_settings_colors_grid.Get();
    SPOT_REQUIRE(grid, "view_settings_colors_grid");
    SPOT_REQUIRE(templateColorSlot, "templateColorSlot");
    engine::SceneObject* logic = LogicObject();
    // Required before the loop because every colour button gets its click action on this object;
    // checking it inside would leave a partly filled grid.
    SPOT_REQUIRE(logic, "a LogicController for the colour buttons");
    for (std::size_t i = 0; i < BackgroundColors.size(); ++i) {
        // The number shared by the cell's name, its position in the grid and its click argument.
        // It starts at 1 because 0 stands for the random cell: colour 0 gets color_1, colour 31
        // gets color_32.
        const int id = static_cast<int>(i) + 1;
        engine::SceneObject& cell = GetEngine().Instantiate(*templateColorSlot, grid);
        cell.SetName("color_" + std::to_string(id));
        // Child 1 is counted in a fresh copy of the template. Once a cell is chosen, the selector
        // is put in front as child 0 and moves the others back by one, so this lookup must not be
        // reused on a cell that has been selected.
        engine::SceneObject* swatch = cell.Child(1);
        auto* image = swatch ? swatch->GetComponent<engine::Image>() : nullptr;
        if (image)
            image->color = BackgroundColors[i];
        else
            ReportMissing("the colour image (child 1) of " + templateColorSlot->Path());
        // The action is found by its name at run time, so renaming StateSettingsButtonColor on the
        // logic object must be matched here. The argument is the cell id, not the colour index, so
        // the receiver has to treat 0 as random and subtract 1 from the rest. A template without a
        // button is reported and the loop goes on.
        if (auto* button = cell.GetComponentInChildren<engine::Button>(true))
            button->onClick.AddAction(*logic, "", "StateSettingsButtonColor", id);
        else
            ReportMissing("a Button in " + templateColorSlot->Path());
        // Last, so the cell goes live with its name, colour and action already set, whatever the
        // active state of the template.
        cell.SetActive(true);
    }
}

// Takes a cell id, moves the selector mark to that cell and applies the matching colour. With 32
// colours, id 23 marks child 23 and applies colour 22; id 0, -1 or 40 marks child 0 and applies a
// drawn colour.
void UiController::StateSettingsSelectColor(int id) {
    const int count = static_cast<int>(BackgroundColors.size());
    // An empty table has to end here, since the random draw below would have no entry to pick
    // from.
    if (count == 0) {
        GetLog().Error(Label() + ".StateSettingsSelectColor: BackgroundColors is empty");
        return;
    }
    int colorId = 0;
    if (id >= 1 && id <= count) {
        colorId = id - 1;
    } else {
        // 0 (and anything outside the table) is the random colour, drawn at each choice.
        colorId = GetEngine().random.Range(0, count);
        // Folds every id outside the table into 0 so that the mark lands on the random cell and
        // not on a child that does not exist. The drawn colour itself is not marked.
        id = 0;
    }
    engine::SceneObject* grid = view_settings_colors_grid.Get();
    engine::SceneObject* cell = grid ? grid->Child(static_cast<std::size_t>(id)) : nullptr;
    if (!cell) {
        ReportMissing("cell " + std::to_string(id) + " of view_settings_colors_grid");
    } else {
        // One selector serves the whole grid. The first choice creates it from the template inside
        // the chosen cell and stores it; later choices only move it to the new cell, which also
        // takes the mark off the old one.
        engine::SceneObject* selector = view_settings_color_slot_selector.Get();
        if (!selector && templateColorSelector) {
            selector = &GetEngine().Instantiate(*templateColorSelector, cell);
            selector->SetName("color_selector");
            selector->SetActive(true);
            view_settings_color_slot_selector = selector;
        } else if (selector) {
            selector->SetParent(cell);
        } else {
            ReportMissing("templateColorSelector");
        }
        // First: drawn behind the cell's own content.
        if (selector) selector->SetSiblingIndex(0);
    }
    // Outside the branch above on purpose: the mark is decoration, and a missing cell or selector
    // template is reported without keeping the player from getting the colour.
    StateSettingsApplyColor(colorId);
}

// Takes an index into BackgroundColors counted from 0, not a cell id. It changes the colour behind
// the scene and that of the modal background together, and leaves the grid's mark alone, so a
// direct call can make the two differ.
void UiController::StateSettingsApplyColor(int colorId) {
    // The negative test comes before the cast to size_t further down, where -1 would turn into a
    // huge index.
    if (colorId < 0 || colorId >= static_cast<int>(BackgroundColors.size())) {
        GetLog().Error(Label() + ".StateSettingsApplyColor: colour " + std::to_string(colorId) +
                       " is outside the table of " + std::to_string(BackgroundColors.size()) +
                       " colours");
        return;
    }
    const engine::Color c = BackgroundColors[static_cast<std::size_t>(colorId)];
    SPOT_REQUIRE(view_settings_bg_main, "view_settings_bg_main");
    view_settings_bg_main->backgroundColor = c;
    SPOT_REQUIRE(view_settings_bg_modal, "view_settings_bg_modal");
    view_settings_bg_modal->color = c;
}

namespace {

// Gives the settings view and the pause view the same picture, so the two buttons for one switch
// cannot show different states. Either image may be null and is then skipped.
void SetSwitch(engine::Image* settings, engine::Image* pause,
               const std::shared_ptr<const engine::Sprite>& sprite) {
    if (settings) settings->sprite = sprite;
    if (pause) pause->sprite = sprite;
}

}  // namespace

// Changes only the pictures on the two buttons; turning vibration itself on or off is not done
// here, so the caller must do both. The same holds for the sound and music versions below.
void UiController::StateSettingsSetButtonVibration(bool value) {
    SPOT_REQUIRE(view_settings_button_vibration, "view_settings_button_vibration");
    SPOT_REQUIRE(view_pause_button_vibration, "view_pause_button_vibration");
    SetSwitch(view_settings_button_vibration.Get(), view_pause_button_vibration.Get(),
              value ? spriteButtonVibrationOn : spriteButtonVibrationOff);
}

void UiController::StateSettingsSetButtonSfx(bool value) {
    SPOT_REQUIRE(view_settings_button_sfx, "view_settings_button_sfx");
    SPOT_REQUIRE(view_pause_button_sfx, "view_pause_button_sfx");
    SetSwitch(view_settings_button_sfx.Get(), view_pause_button_sfx.Get(),
              value ? spriteButtonSfxOn : spriteButtonSfxOff);
}

void UiController::StateSettingsSetButtonMusic(bool value) {
    SPOT_REQUIRE(view_settings_button_music, "view_settings_button_music");
    SPOT_REQUIRE(view_pause_button_music, "view_pause_button_music");
    SetSwitch(view_settings_button_music.Get(), view_pause_button_music.Get(),
              value ? spriteButtonMusicOn : spriteButtonMusicOff);
}

// Returns the reset dialogue to its first step and asks the grid controller to scroll the colour
// list sideways to colorId. No colour is chosen or applied by this. It is also the one method here
// that switches the confirmed group off, so it has to run before the dialogue can start over.
void UiController::StateSettingsResetView(int colorId) {
    SPOT_REQUIRE(view_settings_group_reset, "view_settings_group_reset");
    SPOT_REQUIRE(view_settings_group_reset_confirm, "view_settings_group_reset_confirm");
    SPOT_REQUIRE(view_settings_group_reset_confirmed, "view_settings_group_reset_confirmed");
    ToggleElem(true, view_settings_group_reset.Get());
    ToggleElem(false, view_settings_group_reset_confirm.Get());
    ToggleElem(false, view_settings_group_reset_confirmed.Get());
    SPOT_REQUIRE(view_settings_colors_grid, "view_settings_colors_grid");
    auto* gridController = view_settings_colors_grid->GetComponent<UiGridController>();
    SPOT_REQUIRE(gridController, "a UiGridController on " + view_settings_colors_grid->Path());
    gridController->SetParentScrollPositionQueued(view_settings_colors_grid_scroll.Get(),
                                                  ScrollDir::H, colorId);
}

// Step back from the question to the reset button. In these swaps the first argument is the group
// to show and the second the one to hide, so each call assumes the dialogue is at the step named
// second.
void UiController::StateSettingsShowGroupReset() {
    SPOT_REQUIRE(view_settings_group_reset, "view_settings_group_reset");
    SPOT_REQUIRE(view_settings_group_reset_confirm, "view_settings_group_reset_confirm");
    SwapElemFading(view_settings_group_reset.Get(), view_settings_group_reset_confirm.Get());
}

// Step forward from the reset button to the question; the reverse of StateSettingsShowGroupReset.
void UiController::StateSettingsShowGroupResetConfirm() {
    SPOT_REQUIRE(view_settings_group_reset, "view_settings_group_reset");
    SPOT_REQUIRE(view_settings_group_reset_confirm, "view_settings_group_reset_confirm");
    SwapElemFading(view_settings_group_reset_confirm.Get(), view_settings_group_reset.Get());
}

// Final step, from the question to the confirmation. It only changes what is shown; resetting the
// data is up to the caller.
void UiController::StateSettingsShowGroupResetConfirmed() {
    SPOT_REQUIRE(view_settings_group_reset_confirm, "view_settings_group_reset_confirm");
    SPOT_REQUIRE(view_settings_group_reset_confirmed, "view_settings_group_reset_confirmed");
    SwapElemFading(view_settings_group_reset_confirmed.Get(),
                   view_settings_group_reset_confirm.Get());
}

// ---------------------------------------------------------------- help

void UiController::StateHelpResetView(bool forced) {
    // Sets the state that StateHelpPager builds on: page 1 visible, no left button, a right button
    // and no exit. The pager changes buttons only when it enters or leaves an end page, so
    // starting it from any other state would leave wrong buttons on screen.
    view_help_page = 1;
    SPOT_REQUIRE(view_help_group_top, "view_help_group_top");
    SPOT_REQUIRE(view_help_group_1, "view_help_group_1");
    SPOT_REQUIRE(view_help_group_2, "view_help_group_2");
    SPOT_REQUIRE(view_help_group_3, "view_help_group_3");
    SPOT_REQUIRE(view_help_group_4, "view_help_group_4");
    SPOT_REQUIRE(view_help_button_l, "view_help_button_l");
    SPOT_REQUIRE(view_help_button_r, "view_help_button_r");
    SPOT_REQUIRE(view_help_button_exit, "view_help_button_exit");
    // While the help is forced its top group (and its way out) waits for the last page.
    ToggleElem(!forced, view_help_group_top.Get());
    ToggleElem(true, view_help_group_1.Get());
    ToggleElem(false, view_help_group_2.Get());
    ToggleElem(false, view_help_group_3.Get());
    ToggleElem(false, view_help_group_4.Get());
    ToggleElem(false, view_help_button_l.Get());
    ToggleElem(true, view_help_button_r.Get());
    ToggleElem(false, view_help_button_exit.Get());
    SetText(view_help_text_pages.Get(), "1/4");
}

// Turns one page forward (direction true) or back and tells the caller what happened: 1 means a
// page was turned, 0 that nothing changed, 2 that forward was pressed on the last page. On 2 the
// view is left as it is, and the caller decides what follows the help.
int UiController::StateHelpPager(bool direction, bool forced) {
    const int page = view_help_page;
    if (direction && page == 4) return 2;
    if (direction && page > 4) return 0;
    if (!direction && page <= 1) return 0;
    if (page < 1) return 0;  // forward from a page below 1: nothing to turn to
    // Pages count from 1 and the array from 0, hence the - 1 in both lookups. Forward from page 3
    // fades out pages[2], fades in pages[3] and ends with the label 4/4.
    engine::SceneObject* pages[] = {view_help_group_1.Get(), view_help_group_2.Get(),
                                    view_help_group_3.Get(), view_help_group_4.Get()};
    SPOT_REQUIRE(pages[0] && pages[1] && pages[2] && pages[3], "view_help_group_1 .. _4", 0);
    SPOT_REQUIRE(view_help_button_l, "view_help_button_l", 0);
    SPOT_REQUIRE(view_help_button_r, "view_help_button_r", 0);
    SPOT_REQUIRE(view_help_button_exit, "view_help_button_exit", 0);
    const int next = direction ? page + 1 : page - 1;
    ToggleElemFading(false, pages[page - 1]);
    ToggleElemFading(true, pages[next - 1]);
    if (direction) {
        // Leaving page 1 means there is now a page to go back to. The step from 2 to 3 changes no
        // button, since both arrows are already showing.
        if (page == 1) ToggleElemFading(true, view_help_button_l.Get());
        // Arriving on page 4: the exit button replaces the right arrow.
        if (page == 3) {
            ToggleElemFading(false, view_help_button_r.Get());
            ToggleElemFading(true, view_help_button_exit.Get());
            // Matches the reset with forced set, which hid the top group. Both calls need the same
            // value of forced: a forced reset followed by unforced paging would never bring the
            // group back. Going back from page 4 does not hide it again.
            if (forced) {
                SPOT_REQUIRE(view_help_group_top, "view_help_group_top", 0);
                ToggleElem(true, view_help_group_top.Get());
            }
        }
    } else {
        // The mirror of the forward case: from 2 to 1 the left arrow goes, and from 4 to 3 the
        // right arrow returns in place of the exit.
        if (page == 2) ToggleElemFading(false, view_help_button_l.Get());
        if (page == 4) {
            ToggleElemFading(true, view_help_button_r.Get());
            ToggleElemFading(false, view_help_button_exit.Get());
        }
    }
    view_help_page = next;
    SetText(view_help_text_pages.Get(), std::to_string(next) + "/4");
    return 1;
}

// ---------------------------------------------------------------- loading and pause

void UiController::StateLoadingTips() {
    // Draws a tip number, keeps it in loadingTipIndex and uses it to form the dictionary key, so 7
    // looks up loading_tip_7. Adding tips takes both new dictionary entries and a wider range
    // here.
    SPOT_REQUIRE(view_loading_text_tip, "view_loading_text_tip");
    loadingTipIndex = GetEngine().random.Range(1, 11);
    view_loading_text_tip->text = Term("loading_tip_" + std::to_string(loadingTipIndex), "");
}

// Starting state of the pause view, with the resume group on and the quit question off. The toggle
// below assumes one of the two is showing, so this belongs before it each time the view opens.
void UiController::StatePauseResetView() {
    SPOT_REQUIRE(view_pause_group_resume, "view_pause_group_resume");
    SPOT_REQUIRE(view_pause_group_quit, "view_pause_group_quit");
    ToggleElem(true, view_pause_group_resume.Get());
    ToggleElem(false, view_pause_group_quit.Get());
}

// True brings in the quit question and takes out the resume group, false does the opposite. Unlike
// the main menu's version, one fading swap handles both groups and no separate button has to
// follow.
void UiController::ToggleStatePauseQuit(bool value) {
    SPOT_REQUIRE(view_pause_group_resume, "view_pause_group_resume");
    SPOT_REQUIRE(view_pause_group_quit, "view_pause_group_quit");
    if (value)
        SwapElemFading(view_pause_group_quit.Get(), view_pause_group_resume.Get());
    else
        SwapElemFading(view_pause_group_resume.Get(), view_pause_group_quit.Get());
}

}  // namespace spotfive
