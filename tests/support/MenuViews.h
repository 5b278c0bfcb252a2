// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The canvas that the presentation expects, for the worlds of the menu and flow tests: the
// splash, main, settings, help, levels, loading, game, pause, win, lose and modal views (each
// faded one with a group alpha and a fader, so fades run), the hidden slot and colour templates,
// and named sprites, all wired into a UiController's fields.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/UiController.h"
#include "ui/UiFader.h"
#include "ui/UiGridController.h"

namespace testviews {

// A faded group or view: a group alpha and a fader.
inline engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name) {
    // The child is returned rather than its components, so a caller can hang more objects below
    // it. The fields of the controller take the address of this same object.
    engine::SceneObject& g = parent.AddChild(name);
    g.AddComponent<engine::CanvasGroup>();
    g.AddComponent<spotfive::UiFader>();
    return g;
}
// The caller gets the component and not its object, since the text fields of the controller point
// at components. The new child is reached later through its parent or by its name.
inline engine::Text* TextAt(engine::SceneObject& parent, const std::string& name) {
    return &parent.AddChild(name).AddComponent<engine::Text>();
}
inline engine::Image* ImageAt(engine::SceneObject& parent, const std::string& name) {
    return &parent.AddChild(name).AddComponent<engine::Image>();
}
// A name is the only thing set, so a test tells such sprites apart by name or by pointer. Two
// calls with the same name make two separate objects.
inline std::shared_ptr<const engine::Sprite> Sprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}
// A grid inside a scroll view's viewport.
inline engine::SceneObject& Grid(engine::SceneObject& parent, const std::string& name,
                                 engine::ScrollRect*& scroll) {
    // For "colors_grid" this makes "colors_grid_scroll" under the parent and "colors_grid" under
    // that, so the grid is a grandchild of the view. A search among the view's direct children
    // meets only the scroll object.
    engine::SceneObject& sv = parent.AddChild(name + "_scroll");
    // `scroll` is a reference to the caller's pointer: its old value is never read, and it is set
    // here before the grid exists.
    scroll = &sv.AddComponent<engine::ScrollRect>();
    engine::SceneObject& grid = sv.AddChild(name);
    grid.AddComponent<engine::GridLayout>();
    grid.AddComponent<spotfive::UiGridController>();
    scroll->content = &grid;
    return grid;
}

// Lays the views out under `canvas` and the templates under a hidden root object, and fills
// every view, template and sprite field of `u`. The game view is a bare view.
inline void LayOut(engine::Engine& e, spotfive::UiController& u, engine::SceneObject& canvas,
                   engine::Camera& camera) {
    // The controller keeps the address of the caller's camera, as it does of objects under the
    // canvas, so those must live as long as `u` is used with them.
    u.view_settings_bg_main = &camera;

    u.view_splash = &Group(canvas, "view_splash");
    engine::SceneObject& vm = Group(canvas, "view_main");
    u.view_main = &vm;
    u.view_main_group_main = &Group(vm, "group_main");
    u.view_main_group_quit = &Group(vm, "group_quit");
    // The start button is a plain child: it gets no fader, no group alpha and no Button component
    // of its own.
    u.view_main_button_start = &vm.AddChild("button_start");

    engine::SceneObject& vs = Group(canvas, "view_settings");
    u.view_settings = &vs;
    // Grid fills this pointer through its reference parameter, so the scroll field may be set only
    // after that call.
    engine::ScrollRect* colorScroll = nullptr;
    engine::SceneObject& colors = Grid(vs, "colors_grid", colorScroll);
    u.view_settings_colors_grid = &colors;
    u.view_settings_colors_grid_scroll = colorScroll;
    // This cell stands in the grid from the start and has only a Button. It lacks the frame and
    // the swatch that the colour template further down has.
    colors.AddChild("color_0").AddComponent<engine::Button>();  // the random colour's cell
    u.view_settings_group_reset = &Group(vs, "group_reset");
    u.view_settings_group_reset_confirm = &Group(vs, "group_reset_confirm");
    u.view_settings_group_reset_confirmed = &Group(vs, "group_reset_confirmed");
    // The three switches are fields of type image, so what they show is a sprite. The pairs to
    // choose from, on and off, are set at the end of this function.
    u.view_settings_button_vibration = ImageAt(vs, "button_vibration");
    u.view_settings_button_sfx = ImageAt(vs, "button_sfx");
    u.view_settings_button_music = ImageAt(vs, "button_music");

    engine::SceneObject& vh = Group(canvas, "view_help");
    u.view_help = &vh;
    u.view_help_group_top = &Group(vh, "group_top");
    u.view_help_group_1 = &Group(vh, "group_1");
    u.view_help_group_2 = &Group(vh, "group_2");
    u.view_help_group_3 = &Group(vh, "group_3");
    u.view_help_group_4 = &Group(vh, "group_4");
    u.view_help_text_pages = TextAt(vh, "text_pages");
    // These three are faded groups like the pages, so each can be shown or hidden by its own
    // fader. No Button component is added to them.
    u.view_help_button_l = &Group(vh, "button_l");
    u.view_help_button_r = &Group(vh, "button_r");
    u.view_help_button_exit = &Group(vh, "button_exit");

    engine::SceneObject& vl = Group(canvas, "view_levels");
    u.view_levels = &vl;
    engine::ScrollRect* levelScroll = nullptr;
    u.view_levels_grid = &Grid(vl, "grid", levelScroll);
    u.view_levels_grid_scroll = levelScroll;
    engine::SceneObject& info = Group(vl, "group_info");
    u.view_levels_group_info = &info;
    u.view_levels_group_credits = &Group(vl, "group_credits");
    u.view_levels_text_levels = TextAt(info, "text_levels");
    u.view_levels_text_hints = TextAt(info, "text_hints");
    u.view_levels_text_level = TextAt(info, "text_level");
    // The author's text hangs under the credits and not under the info group. It reads the field
    // set a few lines up, so the credits group has to be made first.
    u.view_levels_text_author = TextAt(*u.view_levels_group_credits, "text_author");
    u.view_levels_sprite_level = ImageAt(info, "sprite_level");
    u.view_levels_icon_crown = ImageAt(info, "icon_crown");
    // The children are called "medal_lives", "medal_time" and "medal_hints", without the "icon_"
    // of their fields; a lookup by name needs the short form.
    u.view_levels_icon_medal_lives = ImageAt(info, "medal_lives");
    u.view_levels_icon_medal_time = ImageAt(info, "medal_time");
    u.view_levels_icon_medal_hints = ImageAt(info, "medal_hints");
    // The text for an empty list belongs to the view itself, while the one for a missing level is
    // inside the info group and so shares that group's place in the tree.
    u.view_levels_text_empty = TextAt(vl, "text_empty");
    u.view_levels_text_missing = TextAt(info, "text_missing");

    engine::SceneObject& vlo = Group(canvas, "view_loading");
    u.view_loading = &vlo;
    // The name "text_level" is used again under the level info and the pause view. A search by
    // name must therefore start from the right view.
    u.view_loading_text_level = TextAt(vlo, "text_level");
    u.view_loading_text_tip = TextAt(vlo, "text_tip");

    // It has no children here, but it does carry a group alpha and a fader like its neighbours.
    u.view_game = &Group(canvas, "view_game");

    engine::SceneObject& vp = Group(canvas, "view_pause");
    u.view_pause = &vp;
    u.view_pause_group_resume = &Group(vp, "group_resume");
    u.view_pause_group_quit = &Group(vp, "group_quit");
    u.view_pause_text_level = TextAt(vp, "text_level");
    u.view_pause_text_author = TextAt(vp, "text_author");
    u.view_pause_sprite_level = ImageAt(vp, "sprite_level");
    u.view_pause_button_vibration = ImageAt(vp, "button_vibration");
    u.view_pause_button_sfx = ImageAt(vp, "button_sfx");
    u.view_pause_button_music = ImageAt(vp, "button_music");
    u.view_win = &Group(canvas, "view_win");
    u.view_lose = &Group(canvas, "view_lose");
    u.view_modal = &Group(canvas, "view_modal");
    // Despite its name this image is a child of the modal view, so `view_modal` must be set before
    // this line.
    u.view_settings_bg_modal = ImageAt(*u.view_modal, "bg");

    // Templates, kept hidden as a scene keeps them.
    engine::SceneObject& templates = e.CreateObject("templates");
    // Only the root is switched off. The templates below keep their own active flags untouched,
    // apart from the crown and the "missing" marks, which are switched off one by one.
    templates.SetActive(false);
    engine::SceneObject& unlocked = templates.AddChild("slot_unlocked");
    unlocked.AddComponent<engine::Image>();
    unlocked.AddChild("crown").SetActive(false);
    // The image sits two levels down, at face/smiley; "face" itself is an empty holder.
    ImageAt(unlocked.AddChild("face"), "smiley");
    unlocked.AddChild("missing").SetActive(false);
    // Here the Button is on a child called "button", whereas the locked slot has it on the slot
    // object itself. Code that wires clicks has to look in a different place for each.
    unlocked.AddChild("button").AddComponent<engine::Button>();
    u.templateSlotUnlocked = &unlocked;
    engine::SceneObject& locked = templates.AddChild("slot_locked");
    locked.AddComponent<engine::Image>();
    locked.AddComponent<engine::Button>();
    // The number follows the same pattern as the smiley: an empty holder with the component on its
    // child.
    TextAt(locked.AddChild("number_holder"), "number");
    locked.AddChild("missing").SetActive(false);
    u.templateSlotLocked = &locked;
    u.templateSlotSelector = &templates.AddChild("selector");
    engine::SceneObject& cell = templates.AddChild("color_cell");
    // The frame is a bare object without an Image, and the swatch is the part that has one. The
    // Button is on the cell itself, as in the locked slot.
    cell.AddChild("frame");
    ImageAt(cell, "swatch");
    cell.AddComponent<engine::Button>();
    u.templateColorSlot = &cell;
    u.templateColorSelector = &templates.AddChild("color_selector");

    // Valid indexes are 0 and 1, with "smiley_1" at index 0. The sprite art test asks for five
    // smileys, so a world built here has a shorter list than the drawn set.
    u.spriteSmileys = {Sprite("smiley_1"), Sprite("smiley_2")};
    // Every medal field gets a name of its own, so a test can read from the name which kind and
    // grade was picked. The drawn art has the same names with "medal_" in front.
    u.spriteMedalLivesNull = Sprite("lives_null");
    u.spriteMedalLivesBronze = Sprite("lives_bronze");
    u.spriteMedalLivesSilver = Sprite("lives_silver");
    u.spriteMedalLivesGold = Sprite("lives_gold");
    u.spriteMedalTimeNull = Sprite("time_null");
    u.spriteMedalTimeBronze = Sprite("time_bronze");
    u.spriteMedalTimeSilver = Sprite("time_silver");
    u.spriteMedalTimeGold = Sprite("time_gold");
    u.spriteMedalHintsNull = Sprite("hints_null");
    u.spriteMedalHintsBronze = Sprite("hints_bronze");
    u.spriteMedalHintsSilver = Sprite("hints_silver");
    u.spriteMedalHintsGold = Sprite("hints_gold");
    // The drawn art calls these "switch_vibration_on" and so on; the names here leave out
    // "switch_".
    u.spriteButtonVibrationOn = Sprite("vibration_on");
    u.spriteButtonVibrationOff = Sprite("vibration_off");
    u.spriteButtonSfxOn = Sprite("sfx_on");
    u.spriteButtonSfxOff = Sprite("sfx_off");
    u.spriteButtonMusicOn = Sprite("music_on");
    u.spriteButtonMusicOff = Sprite("music_off");
}

}  // namespace testviews
