#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteField.h"
#include "engine/ui/Text.h"
#include "ui/UiController.h"

namespace spotfive {

void UiController::DescribeGame(engine::TypeInfo<UiController>& type) {
    type.Field("view_game_banner_bg", &UiController::view_game_banner_bg)
        .Field("view_game_group_top", &UiController::view_game_group_top)
        .Field("view_game_group_icons", &UiController::view_game_group_icons)
        .Field("view_game_mask_a_scroll", &UiController::view_game_mask_a_scroll)
        .Field("view_game_mask_b_scroll", &UiController::view_game_mask_b_scroll)
        .Field("view_game_image_a", &UiController::view_game_image_a)
        .Field("view_game_image_b", &UiController::view_game_image_b)
        .Field("view_game_icon_hit_1", &UiController::view_game_icon_hit_1)
        .Field("view_game_icon_hit_2", &UiController::view_game_icon_hit_2)
        .Field("view_game_icon_hit_3", &UiController::view_game_icon_hit_3)
        .Field("view_game_icon_hit_4", &UiController::view_game_icon_hit_4)
        .Field("view_game_icon_hit_5", &UiController::view_game_icon_hit_5)
        .Field("view_game_icon_life_1", &UiController::view_game_icon_life_1)
        .Field("view_game_icon_life_2", &UiController::view_game_icon_life_2)
        .Field("view_game_icon_life_3", &UiController::view_game_icon_life_3)
        .Field("view_game_button_hints", &UiController::view_game_button_hints)
        .Field("view_game_hit_a_1", &UiController::view_game_hit_a_1)
        .Field("view_game_hit_a_2", &UiController::view_game_hit_a_2)
        .Field("view_game_hit_a_3", &UiController::view_game_hit_a_3)
        .Field("view_game_hit_a_4", &UiController::view_game_hit_a_4)
        .Field("view_game_hit_a_5", &UiController::view_game_hit_a_5)
        .Field("view_game_hit_b_1", &UiController::view_game_hit_b_1)
        .Field("view_game_hit_b_2", &UiController::view_game_hit_b_2)
        .Field("view_game_hit_b_3", &UiController::view_game_hit_b_3)
        .Field("view_game_hit_b_4", &UiController::view_game_hit_b_4)
        .Field("view_game_hit_b_5", &UiController::view_game_hit_b_5)
        .Field("view_game_miss_a", &UiController::view_game_miss_a)
        .Field("view_game_miss_b", &UiController::view_game_miss_b)
        .Field("view_game_icon_time_animator", &UiController::view_game_icon_time_animator)
        .Field("view_game_icon_time_fill", &UiController::view_game_icon_time_fill)
        .Field("particles_parent_rect", &UiController::particles_parent_rect)
        .Field("particles_life", &UiController::particles_life)
        .Field("particles_hint", &UiController::particles_hint)
        .Field("view_game_sprite_zoom", &UiController::view_game_sprite_zoom)
        .Field("view_game_text_zoom", &UiController::view_game_text_zoom)
        .Field("spriteButtonHints3", &UiController::spriteButtonHints3)
        .Field("spriteButtonHints2", &UiController::spriteButtonHints2)
        .Field("spriteButtonHints1", &UiController::spriteButtonHints1)
        .Field("spriteButtonHints0", &UiController::spriteButtonHints0)
        .Field("spriteButtonHints", &UiController::spriteButtonHints)
        .Field("markerMinTouchDp", &UiController::markerMinTouchDp);
    DescribeResults(type);
}

void UiController::GameCreate() {}
void UiController::PrepareUiForBanner() {}
engine::Vec2 UiController::GetRectPositionFromWorldPoint(engine::Vec2) const {
    return {};
}
engine::SceneObject* UiController::GameMarker(char, int) const {
    return nullptr;
}
void UiController::GameSetUi(int) {}
void UiController::GameResetUiDiffs() {}
void UiController::GameRestoreUi(std::span<const int>) {}
void UiController::StateGameStopView() {}
void UiController::GameShowHit(int, int) {}
void UiController::GameHideLife(int, int, engine::Vec2) {}
void UiController::GameUpdateHints(int) {}
void UiController::GameShowHints(int) {}
void UiController::GameToggleHintsButton(bool) {}
void UiController::GameUpdateTimeFill(float) {}
void UiController::GameTiltTime() {}
void UiController::GameZoomStart() {}
void UiController::GameZoomUpdate(float) {}
void UiController::GameZoomPanUpdate(engine::Vec2, float) {}
void UiController::GameZoomReset() {}

}  // namespace spotfive
