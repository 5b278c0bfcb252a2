// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/Results.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "ui/ScreenFlow.h"
#include "ui/ScreenStates.h"

namespace engine {
class Camera;
class SceneObject;
class Texture;
class Image;
class Button;
class ScrollRect;
class Text;
class Animator;
class ParticleSystem;
}  // namespace engine

namespace spotfive {

class DataController;
class LevelData;
class AudioController;
class UiFader;

// The presentation: every visible change of the game. It sits on the main scene object beside
// the game controller and calls back into it only through ScreenFlow (the input lock and two
// tuning numbers), the fade-end callbacks that the controller asks for, and the click actions of
// the grid slots and colour cells (by name).
//
// One class, defined across several files: UiController.cpp holds creation, the type table
// and the views-and-fading mechanism that every screen builds on (show, hide, cross-fade, the
// view of each screen state). The operations of each screen go in files of their own
// (UiControllerGame.cpp, UiControllerLevels.cpp, ...), adding their fields below in
// declaration order and their scene fields and named operations to Describe.
class UiController : public engine::Component {
    SPOT_COMPONENT(UiController)
public:
    UiController();

    // ---- views and fading --------------------------------------------------------------
    // Seconds: the length of every fade that is not given a length of its own. Not a scene field.
    float fadeDuration = 0.25f;
    // The background colour table: colour id k, counted from 1, is entry k - 1 (menus section).
    std::vector<engine::Color> BackgroundColors = DefaultBackgroundColors();
    // The game controller, found on creation; its input lock is ours to drive.
    engine::Ref<ScreenFlow> logicController;
    engine::Ref<DataController> dataController;    // found on creation
    engine::Ref<AudioController> audioController;  // found on creation
    // The two picture textures, made once on creation (GameCreate) and refilled in place for
    // each level: A when a level is selected, B by GameSetUi. Shared by every image that shows
    // spriteA / spriteB.
    std::shared_ptr<engine::Texture> textureA;
    std::shared_ptr<engine::Texture> textureB;
    std::shared_ptr<const engine::Sprite> spriteA;  // the 720 x 510 picture region of textureA
    std::shared_ptr<const engine::Sprite> spriteB;  // the same of textureB
    // The callback of the latest ToggleElemFading, delivered when a toggle fade ends.
    engine::Ref<engine::Component> toggleFadingCallback;
    std::string toggleFadingCallbackName;
    // What the running swap fades in once its fade-out ends.
    engine::ObjectRef swapElemIn;
    // The fades that hold the input lock: each fade the presentation starts holds it until
    // that fade ends, whatever ends it (its last step, or its object hidden or destroyed on the
    // way); the lock opens when the last one has ended.
    std::vector<engine::Ref<UiFader>> inputLockHolds;

    // One view per screen state, plus the modal view; each carries a CanvasGroup and a UiFader.
    engine::ObjectRef view_splash;
    engine::ObjectRef view_main;
    engine::ObjectRef view_settings;
    engine::ObjectRef view_help;
    engine::ObjectRef view_levels;
    engine::ObjectRef view_loading;
    engine::ObjectRef view_game;
    engine::ObjectRef view_pause;
    engine::ObjectRef view_win;
    engine::ObjectRef view_lose;
    engine::ObjectRef view_modal;

    // ---- levels, main, settings, help, loading, pause (UiControllerLevels.cpp,
    // ---- UiControllerMenus.cpp) -----------------------------------------------------------
    // The medal kinds of the level and win views; with a grade they pick one of twelve sprites.
    enum class Medals : std::int32_t { Lives = 0, Time = 1, Hints = 2 };
    // A level slot is named this followed by its level id ("slot_7").
    static inline const std::string levelsSlotPrefix = "slot_";

    engine::ObjectRef view_main_group_main;    // the main menu's controls
    engine::ObjectRef view_main_group_quit;    // the quit question
    engine::ObjectRef view_main_button_start;  // the start control, hidden while asking to quit
    engine::ObjectRef view_main_button_daily;  // the day's puzzle
    engine::Ref<engine::Text> view_main_text_streak;    // its badge: the days won in a row
    engine::Ref<engine::Camera> view_settings_bg_main;  // its background is the game's colour
    engine::Ref<engine::Image> view_settings_bg_modal;  // modal backdrop, tinted the same
    // Grid layout + UiGridController; child 0 is the random cell, child k colour id k.
    engine::ObjectRef view_settings_colors_grid;
    engine::ObjectRef view_settings_group_reset;                // the delete-saved-data control
    engine::ObjectRef view_settings_group_reset_confirm;        // the question whether to delete
    engine::ObjectRef view_settings_group_reset_confirmed;      // the report that it was deleted
    engine::Ref<engine::Image> view_settings_button_vibration;  // switch images
    engine::Ref<engine::Image> view_settings_button_sfx;
    engine::Ref<engine::Image> view_settings_button_music;
    engine::Ref<engine::ScrollRect> view_settings_colors_grid_scroll;  // scrolls horizontally
    engine::ObjectRef view_help_group_top;  // hidden while the help is forced, until page 4
    engine::ObjectRef view_help_group_1;    // the four pages
    engine::ObjectRef view_help_group_2;
    engine::ObjectRef view_help_group_3;
    engine::ObjectRef view_help_group_4;
    engine::Ref<engine::Text> view_help_text_pages;  // "2/4"
    engine::ObjectRef view_help_button_l;            // back a page
    engine::ObjectRef view_help_button_r;            // forward a page
    engine::ObjectRef view_help_button_exit;         // shown on the last page
    // Grid layout + UiGridController; the slot of level n is child n - 1.
    engine::ObjectRef view_levels_grid;
    engine::ObjectRef view_levels_group_info;     // the selected level's label, picture, medals
    engine::ObjectRef view_levels_group_credits;  // author and credits controls
    engine::Ref<engine::Text> view_levels_text_levels;    // "unlocked/total"
    engine::Ref<engine::Text> view_levels_text_hints;     // hint stock
    engine::Ref<engine::Text> view_levels_text_level;     // the selected level's label
    engine::Ref<engine::Text> view_levels_text_author;    // its pictures' author
    engine::Ref<engine::Image> view_levels_sprite_level;  // shows picture A (textureA)
    engine::Ref<engine::Image> view_levels_icon_crown;
    engine::Ref<engine::Image> view_levels_icon_medal_lives;
    engine::Ref<engine::Image> view_levels_icon_medal_time;
    engine::Ref<engine::Image> view_levels_icon_medal_hints;
    engine::Ref<engine::ScrollRect> view_levels_grid_scroll;  // scrolls vertically
    // Shown instead of the grid when the catalogue has no level (term "levels_empty").
    engine::Ref<engine::Text> view_levels_text_empty;
    // Shown over the preview when the selected level's pictures are missing (term
    // "levels_missing_picture") or damaged ("levels_damaged_picture").
    engine::Ref<engine::Text> view_levels_text_missing;
    engine::Ref<engine::Text> view_loading_text_level;  // the level label, in capitals
    engine::Ref<engine::Text> view_loading_text_tip;    // one of "loading_tip_1".."10"
    engine::ObjectRef view_pause_group_resume;          // the resume question
    engine::ObjectRef view_pause_group_quit;            // whether to quit the level
    engine::Ref<engine::Text> view_pause_text_level;
    engine::Ref<engine::Text> view_pause_text_author;
    engine::Ref<engine::Image> view_pause_sprite_level;      // shows picture A (textureA)
    engine::Ref<engine::Image> view_pause_button_vibration;  // switch images, as on settings
    engine::Ref<engine::Image> view_pause_button_sfx;
    engine::Ref<engine::Image> view_pause_button_music;

    // Templates copied into the grids. Unlocked slot: child 0 the crown, child 1 holds the
    // smiley image as its child 0. Locked slot: child 0 holds the number label as its child 0.
    // Either may hold an inactive child named "missing" shown when the level's pictures are
    // missing or damaged. Colour cell: child 1 carries the colour image. Each holds a button
    // somewhere.
    engine::ObjectRef templateSlotUnlocked;
    engine::ObjectRef templateSlotLocked;
    engine::ObjectRef templateSlotSelector;
    engine::ObjectRef templateColorSlot;
    engine::ObjectRef templateColorSelector;

    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    std::vector<SpritePtr> spriteSmileys;  // at least one; each unlocked slot draws one
    SpritePtr spriteMedalLivesNull, spriteMedalLivesBronze, spriteMedalLivesSilver,
        spriteMedalLivesGold;
    SpritePtr spriteMedalTimeNull, spriteMedalTimeBronze, spriteMedalTimeSilver,
        spriteMedalTimeGold;
    SpritePtr spriteMedalHintsNull, spriteMedalHintsBronze, spriteMedalHintsSilver,
        spriteMedalHintsGold;
    SpritePtr spriteButtonVibrationOn, spriteButtonVibrationOff;
    SpritePtr spriteButtonSfxOn, spriteButtonSfxOff;
    SpritePtr spriteButtonMusicOn, spriteButtonMusicOff;

    // The 32 colours of the table when the scene sets none; entry 22 is the first-run colour.
    static std::vector<engine::Color> DefaultBackgroundColors();

    // Levels view.
    // The grid is virtual: only the slots near the view exist (a window of at least
    // kLevelsWindowMin slots, whole rows, the view in its middle), and scrolling binds the slots
    // that leave one end to the levels that come in at the other. The slot of level n, while it
    // is in the window, is child n - 1 - (the window's first level - 1) of the grid.
    static constexpr int kLevelsWindowMin = 240;
    void StateLevelsPopulateGrid(int total);
    // The grid goes on to `total` levels (more than it has): the levels already there keep
    // their slots, their selection and the scroll position. Levels added to the catalogue at
    // its end come in this way.
    void StateLevelsExtendGrid(int total);
    void StateLevelsDepopulateGrid();
    // The live slot of level `id`, or null when it is outside the window (or there is none).
    engine::SceneObject* LevelSlot(int id) const;
    // Levels [first, last] whose slots exist now (0, -1 when none).
    int LevelsWindowFirst() const { return levelsWindowFirst + 1; }
    int LevelsWindowLast() const {
        return levelsWindowFirst + static_cast<int>(levelsWindow.size());
    }
    void StateLevelsSelectSlot(const LevelData& levelData);
    // The selected level's picture A into the preview (and picture B decoded once), or the
    // notice that its pictures are missing or damaged. While a picture is still on its way
    // (engine::AssetFetch) neither shows: the game controller calls this again once it is here.
    void StateLevelsShowPicture(int id);
    void StateLevelsUpdateSlot(int id, bool unlock, bool prize);
    void StateLevelsUpdateTotal(int unlocked, int total);
    void StateLevelsUpdateHints(int total);
    void StateLevelsResetView(int levelId);
    void StateLevelsToggleCredits(bool value);
    // Refreshes every text set from code in the current language (the level labels of the
    // levels, loading and pause views for level `id`, the tip, the empty-grid message).
    void StateSettingsUpdateLang(int id);
    // False when picture A or B of level `id` is not among the resources, or is damaged. A
    // picture still on its way counts as available until it has come or been given up.
    bool LevelPicturesAvailable(int id) const;
    // True once picture A or B of level `id` is known to be damaged: a file that is not a PNG
    // or JPEG (its header is looked at when its slot is made, or once it has arrived), or a
    // picture that fails to decode (both are decoded when the level is first selected).
    // Remembered for the run.
    bool LevelPicturesDamaged(int id) const;
    // True when the catalogue cannot place level `id`'s differences (a position that is not a
    // number or lies outside the picture): the level is refused as one with damaged pictures.
    bool LevelDifferencesDamaged(int id) const;
    // Its pictures are there and sound, and its differences lie on them.
    bool LevelPlayable(int id) const {
        return LevelPicturesAvailable(id) && !LevelDifferencesDamaged(id);
    }
    // "LEVEL 7" in the current language.
    std::string LevelLabel(int id) const;

    // Main, settings, help, loading and pause views.
    void StateMainResetView();
    // The daily puzzle's entry: shown where the game makes levels, with the days won in a row.
    void StateMainUpdateDaily(bool available, int streak);
    // The win view's line of the days won in a row; hidden for 0 (a level of the grid).
    void StateWinShowStreak(int streak);
    void ToggleStateMainQuit(bool value);
    void StateSettingsSelectColor(int id);
    void StateSettingsApplyColor(int colorId);
    void StateSettingsSetButtonVibration(bool value);
    void StateSettingsSetButtonSfx(bool value);
    void StateSettingsSetButtonMusic(bool value);
    void StateSettingsResetView(int colorId);
    void StateSettingsShowGroupReset();
    void StateSettingsShowGroupResetConfirm();
    void StateSettingsShowGroupResetConfirmed();
    void StateHelpResetView(bool forced);
    // Turns one page: 1 turned, 2 forward from the last page (leave the help), 0 nothing.
    int StateHelpPager(bool direction, bool forced);
    void StateLoadingTips();
    void StatePauseResetView();
    void ToggleStatePauseQuit(bool value);

    // Shows (alpha 1, active) or hides (alpha 0, inactive) the view of `s` at once.
    void ToggleView(bool value, States s);
    // Fades the view of `s` in or out over fadeDuration with the input lock off until it ends;
    // then `callback`'s operation `callbackName` (without arguments) runs, once.
    void ToggleViewFading(bool value, States s);
    void ToggleViewFading(bool value, States s, engine::Component* callback,
                          const std::string& callbackName);
    // Fades the view of `viewOut` out, then that of `viewIn` in (two fade lengths), with the
    // input lock off until the fade-in ends.
    void SwapViewFading(States viewIn, States viewOut);

    // ==== game view (UiControllerGame.cpp) ================================================
    // Scene fields, in declaration order. Markers live in the local space of their picture
    // (children of view_game_image_a / _b), so catalogue positions and touch points agree.
    engine::ObjectRef view_game_banner_bg;    // backdrop of the banner area; shown on creation
    engine::ObjectRef view_game_group_top;    // top group; moved to the bottom edge on creation
    engine::ObjectRef view_game_group_icons;  // lives, hits and time; moved down on creation
    engine::Ref<engine::ScrollRect> view_game_mask_a_scroll;  // masks picture A (its content)
    engine::Ref<engine::ScrollRect> view_game_mask_b_scroll;  // masks picture B; only written
    engine::Ref<engine::Image> view_game_image_a;  // picture A; object named view_game_image_a
    engine::Ref<engine::Image> view_game_image_b;  // picture B; object named view_game_image_b
    // The objects of the two pictures (their rectangles); found on creation, not scene fields.
    engine::ObjectRef view_game_image_a_rt;
    engine::ObjectRef view_game_image_b_rt;
    engine::ObjectRef view_game_icon_hit_1;  // hit icon n shows once n differences are found
    engine::ObjectRef view_game_icon_hit_2;
    engine::ObjectRef view_game_icon_hit_3;
    engine::ObjectRef view_game_icon_hit_4;
    engine::ObjectRef view_game_icon_hit_5;
    engine::ObjectRef view_game_icon_life_1;  // life icons; the first miss hides 3
    engine::ObjectRef view_game_icon_life_2;
    engine::ObjectRef view_game_icon_life_3;
    engine::ObjectRef view_game_button_hints;  // the hint control: an Image and a Button
    // Difference markers: each an Image that takes touches, an Animator ("show",
    // "game_hit_show_idle", "game_hit_hidden") and an AnimatorOnEnableState.
    engine::ObjectRef view_game_hit_a_1;
    engine::ObjectRef view_game_hit_a_2;
    engine::ObjectRef view_game_hit_a_3;
    engine::ObjectRef view_game_hit_a_4;
    engine::ObjectRef view_game_hit_a_5;
    engine::ObjectRef view_game_hit_b_1;
    engine::ObjectRef view_game_hit_b_2;
    engine::ObjectRef view_game_hit_b_3;
    engine::ObjectRef view_game_hit_b_4;
    engine::ObjectRef view_game_hit_b_5;
    engine::ObjectRef view_game_miss_a;  // miss marks: an Animator with "show"
    engine::ObjectRef view_game_miss_b;
    engine::Ref<engine::Animator> view_game_icon_time_animator;  // trigger "tilt"
    engine::ObjectRef view_game_icon_time_fill;          // its upper anchor follows the time left
    engine::ObjectRef particles_parent_rect;             // the particle effects are its children
    engine::Ref<engine::ParticleSystem> particles_life;  // burst at a lost life icon
    engine::Ref<engine::ParticleSystem> particles_hint;  // burst at a hinted difference
    // The same burst at the hinted difference's place over the other picture.
    engine::Ref<engine::ParticleSystem> particles_hint_other;
    // The clock run out: the stopwatch (the Image beside the animator) and the bar's track
    // take their spent sprites, and the animator's trigger "spent" plays once; a new game
    // gives them back their own.
    engine::Ref<engine::Image> view_game_image_time_bar;
    std::shared_ptr<const engine::Sprite> spriteTime;
    std::shared_ptr<const engine::Sprite> spriteTimeSpent;
    std::shared_ptr<const engine::Sprite> spriteTimeBar;
    std::shared_ptr<const engine::Sprite> spriteTimeBarSpent;
    engine::ObjectRef view_game_sprite_zoom;        // zoom indicator
    engine::Ref<engine::Text> view_game_text_zoom;  // "0%" .. "100%"
    // Hint control images: 3, 2, 1 and no hints left, and hints without end.
    std::shared_ptr<const engine::Sprite> spriteButtonHints3;
    std::shared_ptr<const engine::Sprite> spriteButtonHints2;
    std::shared_ptr<const engine::Sprite> spriteButtonHints1;
    std::shared_ptr<const engine::Sprite> spriteButtonHints0;
    std::shared_ptr<const engine::Sprite> spriteButtonHints;
    // Smallest side of a difference marker on screen at zoom 1, in dp (160 dp to the inch):
    // the touch target below which a marker is grown.
    float markerMinTouchDp = 48.f;

    // Loads level `id` into the hidden game view: picture B into textureB, icons, time bar,
    // markers at the catalogue's positions (and sizes), zoom reset.
    void GameSetUi(int id);
    // Picture B of level `id` into textureB; GameSetUi leaves it to a later call when the
    // picture is still on its way.
    void GameSetPicture(int id);
    void GameResetUiDiffs();
    // Found flags per difference (index = number - 1; >= 1 found), for a game resumed.
    void GameRestoreUi(std::span<const int> gameDiffStatus);
    void StateGameStopView();
    // `total` differences found so far (1..5), `id` the difference found (1..5).
    void GameShowHit(int total, int id);
    // A miss: `id` lives before it, `touchedImage` 1 picture A, 2 picture B, 0 neither,
    // `position` the screen point of the touch in pixels.
    void GameHideLife(int id, int touchedImage, engine::Vec2 position);
    void GameUpdateHints(int total);
    void GameShowHints(int id);
    void GameToggleHintsButton(bool v);
    // `t`: fraction of the time left, 0..1.
    void GameUpdateTimeFill(float t);
    void GameTiltTime();
    bool GameIsTimeSpent() const { return gameTimeSpent; }
    void GameZoomStart();
    // `t`: zoom ratio 0..1 (scale 1 .. zoomMultiplier).
    void GameZoomUpdate(float t);
    // `positionDelta` in screen pixels, `speed` normalized scroll per pixel.
    void GameZoomPanUpdate(engine::Vec2 positionDelta, float speed);
    void GameZoomReset();
    bool GameIsZoomActive() const { return gameZoomActive; }

    // ==== win, lose and modal views (UiControllerResults.cpp) =============================
    engine::ObjectRef view_win_group_lives;  // one medal group each; CanvasGroup + UiFader
    engine::ObjectRef view_win_group_time;
    engine::ObjectRef view_win_group_hints;
    engine::ObjectRef view_win_group_bottom;          // the buttons; CanvasGroup + UiFader
    engine::Ref<engine::Text> view_win_text_streak;   // after a day's puzzle: days in a row
    engine::Ref<engine::Text> view_win_text_message;  // "恭喜成功！"
    engine::Ref<engine::Image> view_win_sprite_face;  // the smiley
    engine::ObjectRef view_win_icon_crown;            // CanvasGroup + UiFader
    engine::Ref<engine::Image> view_win_icon_medal_lives;
    engine::Ref<engine::Image> view_win_icon_medal_time;
    engine::Ref<engine::Image> view_win_icon_medal_hints;
    engine::Ref<engine::ParticleSystem> particles_stars;    // at the start of the celebration
    engine::Ref<engine::ParticleSystem> particles_shimmer;  // after the crown
    engine::Ref<engine::Button> view_win_button_play;       // next level
    engine::ObjectRef view_lose_group_bottom;               // CanvasGroup + UiFader
    engine::Ref<engine::ParticleSystem> particles_smoke;
    engine::Ref<engine::ParticleSystem> particles_trash_symbols;
    engine::Ref<engine::ParticleSystem> particles_trash_icons;
    engine::Ref<engine::Button> view_lose_button_skip;  // next level
    engine::ObjectRef view_modal_group_options;         // yes and no
    engine::ObjectRef view_modal_group_nooptions;       // the single acknowledgement
    engine::Ref<engine::Text> view_modal_text_message;

    void StateWinResetView();
    void StateWinUpdateResults(Results livesResult, Results timeResult, Results hintsResult);
    void StateWinPlayView(bool lastLevel, bool prize);
    void StateWinStopView();
    void StateLoseResetView();
    void StateLosePlayView(bool lastLevel);
    void StateLoseStopView();
    void ModalShow(const std::string& message, bool options);
    void ModalHide();

    // ---- the notice (UiControllerNotice.cpp) ----------------------------------------------
    // A short line at the top of the screen, over every view, that takes no touch: something
    // the player should know of (a storage problem). It fades in, stays `noticeSeconds` and
    // fades out; a notice while one shows takes its place and its time.
    engine::ObjectRef view_notice;  // CanvasGroup + UiFader
    engine::Ref<engine::Text> view_notice_text_message;
    float noticeSeconds = 5.f;
    // Shows the text of translation term `term` (it follows a change of language).
    void ShowNotice(const std::string& term);
    void HideNotice();

protected:
    void Awake() override;
    // When first active: AddaptButtonsUsabilityToScreen.
    void Start() override;
    // The level grid's window follows the view (a change of columns, a first layout).
    void Update() override;
    // It only follows what moves elsewhere.
    bool Moving() const override { return false; }

private:
    friend struct UiControllerTestAccess;

    static void DescribeNotice(engine::TypeInfo<UiController>& type);
    // The fade-out of a notice ended: a notice that came meanwhile fades in.
    void NoticeHidden();
    bool noticeAgain = false;

    // ---- levels, main, settings, help, loading, pause --------------------------------------
    static void DescribeMenus(engine::TypeInfo<UiController>& type);
    // Creation steps of these views: the built-in dictionary, the colour grid.
    void AwakeMenus();
    // When first active: the drag threshold and the small-screen rule for "ButtonS".
    void AddaptButtonsUsabilityToScreen();
    void StateSettingsPopulateColorGrid();
    void UpdateMedalIcons(engine::Image* icon, Medals medal, Results result);
    // A slot of the kind asked for, active in the grid: a spare one, or a copy of its template
    // with its click bound to the game controller. Null when the template is missing.
    engine::SceneObject* TakeLevelSlot(bool unlocked);
    // Shows level `id` on `slot` (of that kind): its name, crown, smiley or number, the
    // missing-pictures mark and the level its click selects.
    void BindLevelSlot(engine::SceneObject& slot, int id, bool unlocked, bool prize);
    // A slot out of the window: hidden, kept as a spare of its kind.
    void SpareLevelSlot(engine::SceneObject& slot, bool unlocked);
    // What the grid data says of level `id`: 0 not won, 1 won, 2 won with the crown.
    int LevelGridState(int id) const;
    // Puts the window at cell `first` (level first + 1), `size` cells: the slots of levels
    // that stay are kept, the others bound anew; the grid's children in window order.
    void ShowLevelsWindow(int first, int size);
    // The window the view needs, from the scroll position and the grid's columns; on a change
    // of columns (a turned screen), the level that was in view is brought back into view.
    void FollowLevelsView();
    // Cells the window holds for `columns` columns: whole rows, at least kLevelsWindowMin.
    int LevelsWindowSize(int columns) const;
    // The cells [first, last) that the viewport shows now; false before the grid is laid out.
    bool LevelsVisibleCells(int& first, int& last) const;
    // The selector on the selected level's slot, or out of sight while it is outside the window.
    void PlaceLevelSelector();
    // The text of a term in the current language; `fallback` when the world has no
    // Localization or the table lacks the term.
    std::string Term(const std::string& term, const std::string& fallback) const;
    // Puts the selector under `slot` as its last child (made from the template the first time).
    void MoveLevelSelector(engine::SceneObject* slot);
    // The empty-catalogue message, shown while the grid has no slot.
    void RefreshEmptyMessage();
    // Level `id` cannot be played: picture `name` is damaged (`why`). Logged once naming the
    // file; its slot shows its "missing" child.
    void MarkLevelDamaged(int id, const std::string& name, const std::string& why) const;
    // The notice over the preview of level `id`: missing or damaged pictures.
    std::string MissingPictureText(int id) const;

    engine::ObjectRef view_levels_slot_selector;          // made at the first selection
    engine::ObjectRef view_settings_color_slot_selector;  // made at the first colour selection
    int view_help_page = 1;                               // 1..4
    int levelsSelectedId = 0;  // the level whose labels show, for a change of language
    int loadingTipIndex = 0;   // the tip shown, 1..10; 0 none yet
    int levelsTotal = 0;       // levels the grid was last built with
    // The level grid's window: its slots in cell order from cell levelsWindowFirst (level
    // levelsWindowFirst + 1), each with the kind it shows; spare slots of each kind (inactive,
    // in the grid after the window's).
    struct WindowSlot {
        engine::ObjectRef object;
        bool unlocked = false;
    };
    std::vector<WindowSlot> levelsWindow;
    // FollowLevelsView runs when the grid's scroll view moves and after each measurement.
    engine::ListenerToken levelsScrollListener, levelsMeasureListener;
    bool levelsFollowing = false;  // FollowLevelsView is running (it scrolls, and is told so)
    void ListenToLevelsGrid();
    int levelsWindowFirst = 0;
    std::vector<engine::ObjectRef> levelsSpare[2];  // [0] locked, [1] unlocked
    int levelsColumns = 0;   // the grid's columns when the window last followed the view
    int levelsAnchorId = 0;  // the level to keep in view when the columns change
    // Each unlocked level's smiley, drawn when the grid is built (an index into spriteSmileys).
    std::vector<std::uint8_t> levelsSmiley;
    // What is known of each level's pictures and differences, a byte per level (index id - 1)
    // of the bits below; for the run: the files do not change under it.
    enum LevelMark : std::uint8_t {
        kPicturesLooked = 1,   // the headers were looked at
        kPicturesDamaged = 2,  // a picture is damaged
        kPicturesDecoded = 4,  // both were decoded once
        kDiffsLooked = 8,      // the differences were looked at
        kDiffsDamaged = 16,    // they cannot be placed
    };
    mutable std::vector<std::uint8_t> levelsMarks;
    bool LevelMarked(int id, LevelMark mark) const;
    // Sets `mark`; false when it was set already.
    bool MarkLevel(int id, LevelMark mark) const;

    // ---- views and fading --------------------------------------------------------------
    void ToggleElem(bool value, engine::SceneObject* elem);
    // A `duration` of 0 or below means fadeDuration. The forms without a callback clear the
    // stored one.
    void ToggleElemFading(bool value, engine::SceneObject* elem, engine::Component* callback,
                          const std::string& callbackName, float duration);
    void ToggleElemFading(bool value, engine::SceneObject* elem);
    void ToggleElemFading(bool value, engine::SceneObject* elem, float duration);
    void ToggleElemFading(bool value, engine::SceneObject* elem, engine::Component* callback,
                          const std::string& callbackName);
    void ToggleElemFadingCallback();
    void SwapElemFading(engine::SceneObject* elemIn, engine::SceneObject* elemOut);
    void SwapElemFadingOutCallback();
    void SwapElemFadingInCallback();
    // The view of a screen state; none for a value outside the states.
    engine::SceneObject* GetViewByState(States s) const;
    // GetViewByState, with a logged error naming the state when there is none.
    engine::SceneObject* ViewOrLog(States s, const char* operation) const;
    // Writes the game controller's input lock (logged when there is no controller).
    void SetTakeInput(bool value);
    // Closes the input lock for as long as `fader` runs the fade just asked of it (nothing
    // when it refused or the fade ended at once).
    void HoldInputLock(UiFader* fader);
    // Lets go of the holds whose fades have ended; opens the lock when that was the last.
    void ReleaseEndedHolds();
    // Opens the lock that the end of a game closed, unless a running fade holds it (the lock
    // then opens when that fade ends).
    void OpenInputLock();
    // The game controller's object, whose operations the slot and colour buttons call by name;
    // null when there is no controller.
    engine::SceneObject* LogicObject() const;

    // ==== game view (UiControllerGame.cpp) ================================================
    static void DescribeGame(engine::TypeInfo<UiController>& type);
    // Creation steps of the game view: the picture textures and sprites handed to their
    // images, the picture rectangles, the hint control's first image.
    void GameCreate();
    void PrepareUiForBanner();
    // The point of a world position in particles_parent_rect's local space.
    engine::Vec2 GetRectPositionFromWorldPoint(engine::Vec2 worldPos) const;
    // Marker n (1..5) over picture 'a' or 'b'; null outside.
    engine::SceneObject* GameMarker(char picture, int n) const;
    // `size` grown where needed so that the marker is at least markerMinTouchDp across on
    // screen at zoom 1.
    engine::Vec2 GameMarkerTouchSize(const engine::SceneObject& marker, engine::Vec2 size) const;
    // Both pictures at scale `s`; both scroll views at normalized position `p`.
    void GameSetPictureScale(float s);
    void GameSetScrollPosition(engine::Vec2 p);
    bool gameZoomActive = false;
    bool gameTimeSpent = false;  // the time bar shows a clock that ran out
    void GameShowTimeSpent(bool spent);
    // Each marker's size as the scene set it, kept on creation: a difference without a radius
    // goes back to it.
    engine::Vec2 markerSceneSize[2][5];
    bool markerSceneSizeKept = false;
    // Each marker's size for the level shown (the catalogue's, or the scene's), before it is
    // grown to a touch target; and the screen pixels per picture unit it was grown for.
    engine::Vec2 markerLevelSize[2][5];
    bool markerLevelSizeSet = false;
    float markerPixelsPerUnit = 0.f;
    // Grows the markers of the level shown to touch targets for the screen as laid out now.
    void GameFitMarkers();
    // Screen pixels per unit of picture A at zoom 1 (its scroll view's scale on the screen).
    float GamePicturePixelsPerUnit() const;

    // ==== every screen shape (UiControllerLayout.cpp) ========================================
    // Each frame: a screen of another size or density measures the touch targets again (the
    // drag threshold, the small-screen rule, the markers), as when the game began.
    void WatchScreen();
    int seenScreenWidth = -1;
    int seenScreenHeight = -1;
    float seenScreenDpi = -1.f;
    int sceneDragThreshold = -1;  // the event system's threshold as the scene set it
    bool buttonsGrown = false;    // the small-screen rule grew the "ButtonS" buttons

    // ==== win, lose and modal views (UiControllerResults.cpp) =============================
    static void DescribeResults(engine::TypeInfo<UiController>& type);
    void StateWinShowGroupLives();
    void StateWinShowGroupTime();
    void StateWinShowGroupHints();
    void StateWinShowIconCrown();
    void StateWinShowParticlesShimmer();
    void StateWinShowGroupBottom();
    void StateLoseShowGroupBottom();
    // The medal sound and a 0.1 s fade-in of `group` (`what` names it when it is missing).
    void StateWinShowMedal(engine::SceneObject* group, const char* what);
    // particles_shimmer, reported when missing.
    engine::ParticleSystem* WinShimmer() const;
};

}  // namespace spotfive
