#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "ui/UiController.h"

namespace spotfive {

void UiController::DescribeResults(engine::TypeInfo<UiController>& type) {
    type.Field("view_win_group_lives", &UiController::view_win_group_lives)
        .Field("view_win_group_time", &UiController::view_win_group_time)
        .Field("view_win_group_hints", &UiController::view_win_group_hints)
        .Field("view_win_group_bottom", &UiController::view_win_group_bottom)
        .Field("view_win_text_message", &UiController::view_win_text_message)
        .Field("view_win_sprite_face", &UiController::view_win_sprite_face)
        .Field("view_win_icon_crown", &UiController::view_win_icon_crown)
        .Field("view_win_icon_medal_lives", &UiController::view_win_icon_medal_lives)
        .Field("view_win_icon_medal_time", &UiController::view_win_icon_medal_time)
        .Field("view_win_icon_medal_hints", &UiController::view_win_icon_medal_hints)
        .Field("particles_stars", &UiController::particles_stars)
        .Field("particles_shimmer", &UiController::particles_shimmer)
        .Field("view_win_button_play", &UiController::view_win_button_play)
        .Field("view_lose_group_bottom", &UiController::view_lose_group_bottom)
        .Field("particles_smoke", &UiController::particles_smoke)
        .Field("particles_trash_symbols", &UiController::particles_trash_symbols)
        .Field("particles_trash_icons", &UiController::particles_trash_icons)
        .Field("view_lose_button_skip", &UiController::view_lose_button_skip)
        .Field("view_modal_group_options", &UiController::view_modal_group_options)
        .Field("view_modal_group_nooptions", &UiController::view_modal_group_nooptions)
        .Field("view_modal_text_message", &UiController::view_modal_text_message)
        // The win and lose sequences call these by name after their delays.
        .Op("StateWinShowGroupLives", &UiController::StateWinShowGroupLives)
        .Op("StateWinShowGroupTime", &UiController::StateWinShowGroupTime)
        .Op("StateWinShowGroupHints", &UiController::StateWinShowGroupHints)
        .Op("StateWinShowIconCrown", &UiController::StateWinShowIconCrown)
        .Op("StateWinShowParticlesShimmer", &UiController::StateWinShowParticlesShimmer)
        .Op("StateWinShowGroupBottom", &UiController::StateWinShowGroupBottom)
        .Op("StateLoseShowGroupBottom", &UiController::StateLoseShowGroupBottom);
}

void UiController::StateWinResetView() {}
void UiController::StateWinUpdateResults(Results, Results, Results) {}
void UiController::StateWinPlayView(bool, bool) {}
void UiController::StateWinShowGroupLives() {}
void UiController::StateWinShowGroupTime() {}
void UiController::StateWinShowGroupHints() {}
void UiController::StateWinShowIconCrown() {}
void UiController::StateWinShowParticlesShimmer() {}
void UiController::StateWinShowGroupBottom() {}
void UiController::StateWinStopView() {}
void UiController::StateLoseResetView() {}
void UiController::StateLosePlayView(bool) {}
void UiController::StateLoseShowGroupBottom() {}
void UiController::StateLoseStopView() {}
void UiController::ModalShow(const std::string&, bool) {}
void UiController::ModalHide() {}

}  // namespace spotfive
