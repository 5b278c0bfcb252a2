#include "game/LogicController.h"

#include "audio/AudioController.h"
#include "data/DataController.h"
#include "promo/AdsController.h"
#include "promo/PromoController.h"
#include "ui/UiController.h"

namespace spotfive {

LogicController::LogicController() = default;
LogicController::~LogicController() = default;

void LogicController::Describe(engine::TypeInfo<LogicController>& type) {
    type.Field("zoomMultiplier", &LogicController::zoomMultiplier)
        .Field("endlessHints", &LogicController::endlessHints)
        .Field("installHints", &LogicController::installHints)
        .Field("durationSplash", &LogicController::durationSplash)
        .Field("durationLoading", &LogicController::durationLoading)
        .Field("durationGameover", &LogicController::durationGameover)
        .Field("durationGamehintZoomDelay", &LogicController::durationGamehintZoomDelay)
        .Field("durationGameoverZoomDelay", &LogicController::durationGameoverZoomDelay)
        .Field("defaultColor", &LogicController::defaultColor)
        .Field("firstTimeColor", &LogicController::firstTimeColor)
        .Op("TakeInput", static_cast<void (LogicController::*)(bool)>(&LogicController::TakeInput));
    DescribeGame(type);
    DescribeModal(type);
}

void LogicController::Awake() {}
void LogicController::Start() {}
void LogicController::Update() {}

void LogicController::SetStateMain() {}
void LogicController::SetStateSettings() {}
void LogicController::SetStateHelp() {}
void LogicController::SetStateLevels() {}
void LogicController::SetStatePause() {}
void LogicController::StateMainButtonQuit() {}
void LogicController::StateMainButtonQuitCancel() {}
void LogicController::StateMainButtonQuitConfirm() {}
void LogicController::StateSettingsButtonLanguage(const std::string&) {}
void LogicController::StateSettingsButtonColor(int) {}
void LogicController::StateSettingsButtonVibration() {}
void LogicController::StateSettingsButtonSfx() {}
void LogicController::StateSettingsButtonMusic() {}
void LogicController::StateSettingsButtonReset() {}
void LogicController::StateSettingsButtonResetConfirmNo() {}
void LogicController::StateSettingsButtonResetConfirmOk() {}
void LogicController::StateHelpButtonPager(bool) {}
void LogicController::StateHelpButtonBack() {}
void LogicController::StateLevelsButtonSlot(int) {}
void LogicController::StateLevelsButtonPlay() {}
void LogicController::StateLevelsButtonCredits() {}
void LogicController::StateLevelsButtonCreditsClose() {}
void LogicController::StatePauseButtonResume() {}
void LogicController::StatePauseButtonBack() {}
void LogicController::StatePauseButtonCancel() {}
void LogicController::StatePauseButtonConfirm() {}
void LogicController::StateWinButtonBack() {}
void LogicController::StateLoseButtonBack() {}

void LogicController::SwapState(States) {}
void LogicController::InitLevelData() {}
void LogicController::SetLanguage(const std::string&, bool) {}
void LogicController::SetColor(int, bool) {}
void LogicController::SetVibration(bool, bool) {}
void LogicController::SetSfx(bool, bool) {}
void LogicController::SetMusic(bool, bool) {}
void LogicController::SetStateSplash() {}
void LogicController::SetStateMainFromSplash() {}
void LogicController::SetStateLevelsDirectly() {}
void LogicController::SetStateLoadingDirectly() {}
void LogicController::SetStateGameFromLoading() {}
void LogicController::SetStateGameFromPause() {}
void LogicController::StateMainReset() {}
void LogicController::StateSettingsReset() {}
void LogicController::StateHelpReset() {}
void LogicController::StateLevelsReset() {}
void LogicController::StatePauseReset() {}
void LogicController::StateLoadingLoad() {}
void LogicController::RequestInsertScreenAd() {}
bool LogicController::CanPlaySelectedLevel() {
    return false;
}

}  // namespace spotfive
