#include "engine/core/TypeInfo.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteField.h"
#include "engine/ui/Text.h"
#include "ui/UiController.h"

namespace spotfive {

void UiController::DescribeMenus(engine::TypeInfo<UiController>& type) {
    using U = UiController;
    type.Field("BackgroundColors", &U::BackgroundColors)
        .Field("view_main_group_main", &U::view_main_group_main)
        .Field("view_main_group_quit", &U::view_main_group_quit)
        .Field("view_main_button_start", &U::view_main_button_start)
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

void UiController::AwakeMenus() {}
void UiController::AddaptButtonsUsabilityToScreen() {}
void UiController::StateSettingsPopulateColorGrid() {}
void UiController::StateMainResetView() {}
void UiController::ToggleStateMainQuit(bool) {}
void UiController::StateSettingsSelectColor(int) {}
void UiController::StateSettingsApplyColor(int) {}
void UiController::StateSettingsSetButtonVibration(bool) {}
void UiController::StateSettingsSetButtonSfx(bool) {}
void UiController::StateSettingsSetButtonMusic(bool) {}
void UiController::StateSettingsResetView(int) {}
void UiController::StateSettingsShowGroupReset() {}
void UiController::StateSettingsShowGroupResetConfirm() {}
void UiController::StateSettingsShowGroupResetConfirmed() {}
void UiController::StateHelpResetView(bool) {}
int UiController::StateHelpPager(bool, bool) {
    return 0;
}
void UiController::StateLoadingTips() {}
void UiController::StatePauseResetView() {}
void UiController::ToggleStatePauseQuit(bool) {}

}  // namespace spotfive
