// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/LevelData.h"
#include "data/Results.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/services/Notices.h"
#include "input/GameSurfaceTarget.h"
#include "ui/ScreenFlow.h"
#include "ui/ScreenStates.h"

namespace spotfive {

class AdsController;
class AudioController;
class DataController;
class GameInputController;
class PromoController;
class UiController;

// The codes of the modal dialog; each picks a message and whether it asks or only tells.
enum class ModalCodes : std::int32_t {
    Like = 0,
    Dislike = 1,
    Rate = 2,
    Rated = 3,
    PictureDownloaded = 4
};

// The game controller: it alone decides what happens next. It sits on the main scene object with
// its companions (presentation, data store, audio, promotion, ads) and calls the presentation for
// every visible change, the data store for every read and write of saved state and the audio for
// every sound. The presentation and the game surface input reach it back only through the
// small interfaces declared in their own folders (ScreenFlow, GameSurfaceTarget) and by name.
//
// One class over three files: LogicController.cpp holds creation, the screen flow, the settings
// and the type table; LogicControllerGame.cpp the rules of a game and its results;
// LogicControllerModal.cpp the modal dialogs and the credits actions. Each file registers its own
// scene fields and named operations (DescribeGame, DescribeModal).
class LogicController : public engine::Component,
                        public ScreenFlow,
                        public GameSurfaceTarget,
                        public engine::Notices {
    SPOT_COMPONENT(LogicController)
public:
    LogicController();
    ~LogicController() override;

    // ---- tuning, set in the scene ----------------------------------------------------------
    engine::Ref<GameInputController> gameInputcontroller;  // the game surface input; resets zoom
    float zoomMultiplier = 1.6f;                           // largest picture scale of the pinch
    bool endlessHints = false;                             // hints never run out
    int installHints = 9;                                  // hint stock of the very first run
    float durationSplash = 3.f;                            // seconds
    float durationLoading = 1.2f;                          // seconds
    float durationGameover = 1.f;                          // seconds, game end to win or lose
    float durationGamehintZoomDelay = 0.5f;                // seconds a hint waits when zoomed
    float durationGameoverZoomDelay = 0.5f;                // extra seconds at game end when zoomed
    int defaultColor = 0;     // background colour id written at the very first run
    int firstTimeColor = 22;  // colour table entry (from 0) shown at the very first run

    // ---- the input lock ----------------------------------------------------------------
    // While false, every handler bound to a control does nothing, not even its click. The
    // presentation clears it for the length of every fade.
    bool TakeInput() const { return takeInput; }
    void TakeInput(bool v) override { takeInput = v; }
    bool GetTakeInput() const { return takeInput; }
    bool IsGameRunning() const { return gameRunning; }
    // The current screen state (read by the QA probe).
    States GetViewState() const { return viewState; }
    States GetViewPrevState() const { return viewPrevState; }

    // The tuning numbers the presentation reads (ScreenFlow).
    bool EndlessHints() const override { return endlessHints; }
    float ZoomMultiplier() const override { return zoomMultiplier; }

    // ---- screen changes reached by controls --------------------------------------------
    void SetStateMain();
    void SetStateSettings();
    void SetStateHelp();
    void SetStateLevels();
    void SetStatePause();

    // ---- control handlers --------------------------------------------------------------
    void StateMainButtonQuit();
    // The day's puzzle (the local date, or the one set for the run), played like a level.
    void StateMainButtonDaily();
    void StateMainButtonQuitCancel();
    void StateMainButtonQuitConfirm();

    void StateSettingsButtonLanguage(const std::string& lang);
    void StateSettingsButtonColor(int id);
    void StateSettingsButtonVibration();
    void StateSettingsButtonSfx();
    void StateSettingsButtonMusic();
    void StateSettingsButtonReset();
    void StateSettingsButtonResetConfirmNo();
    void StateSettingsButtonResetConfirmOk();

    void StateHelpButtonPager(bool direction);
    void StateHelpButtonBack();

    void StateLevelsButtonSlot(int slot);
    void StateLevelsButtonPlay();
    void StateLevelsButtonCredits();
    void StateLevelsButtonCreditsClose();

    void StatePauseButtonResume();
    void StatePauseButtonBack();
    void StatePauseButtonCancel();
    void StatePauseButtonConfirm();

    void StateWinButtonBack();
    void StateLoseButtonBack();

    void TakeDebugScreenshot() {}

    // ---- read by the companions and by tests -------------------------------------------
    int GetDataTotalLevels() const { return dataTotalLevels; }
    int GetDataLevelsUnlocked() const { return dataLevelsUnlocked; }
    const LevelData& GetSelectedLevel() const { return dataSelectedLevel; }
    bool GetFlagHelped() const { return flagHelped; }
    bool GetFlagForcedHelp() const { return flagForcedHelp; }
    bool GetDataSettingVibration() const { return dataSettingVibration; }
    int GetStatsLevelsPlayed() const { return statsLevelsPlayed; }

    // ======== game rules and results (LogicControllerGame.cpp) ==========================
    // Constants and tuning of a game.
    static constexpr int gameMaxHits = 5;
    static constexpr int gameMaxLives = 3;
    static constexpr int gameMaxHints = 3;
    float gameMaxTime = 120.f;      // seconds on the clock
    float gameMaxTimeMarkA = 0.5f;  // fraction of the clock that sets time mark A
    float gameHintsCd = 1.f;        // seconds of hint button cool-down

    // A difference found: `id` 1 to 5. Reported by the game surface input.
    void GameHit(int id) override;
    // A touch that found nothing: `touchedImage` 1 picture A, 2 picture B, 0 neither;
    // `position` the screen point in pixels. Costs a life.
    void GameMiss(int touchedImage, engine::Vec2 position) override;
    // The debug key's miss: neither picture, at (0, 0).
    void GameMiss();
    // The game view's hint control.
    void GameButtonHint();
    // The win and lose views' controls.
    void StateWinButtonPlay();
    void StateLoseButtonRetry();
    void StateLoseButtonSkip();
    // Debug keys: find the first difference not yet found; show a hint for free.
    void GameHitCheat();
    void GameHintTest();

    // The game in progress and the last won game's results (read by tests and the probe).
    const std::array<int, gameMaxHits>& GetGameDiffStatus() const { return gameDiffStatus; }
    int GetGameHits() const { return gameHits; }
    int GetGameLives() const { return gameLives; }
    float GetGameTime() const { return gameTime; }
    int GetGameHints() const { return gameHints; }
    int GetGameUsedHints() const { return gameUsedHints; }
    bool GetGameTimeFlagA() const { return gameTimeFlagA; }
    bool GetGameTimeFlagB() const { return gameTimeFlagB; }
    Results GetGameResultLives() const { return gameResultLives; }
    Results GetGameResultTime() const { return gameResultTime; }
    Results GetGameResultHints() const { return gameResultHints; }
    bool GetGameResultPrize() const { return gameResultPrize; }

    // The medals of a won game: lives left (3 Gold, 2 Silver, 1 Bronze), the time marks passed
    // (none Gold, A Silver, B Bronze) and hints used (0 Gold, 1 Silver, 2-3 Bronze, more Null).
    static Results GradeLives(int lives);
    static Results GradeTime(bool markA, bool markB);
    static Results GradeHints(int usedHints);

    // ======== modal dialogs and credits (LogicControllerModal.cpp) =======================
    // The modal view's answers: true yes (or the acknowledgement), false no.
    void ModalResponse(bool response);
    // The credits group: save picture B of the selected level to the gallery; open the
    // level's licence and source addresses.
    void CreditsButtonDownloadIMG();
    void CreditsButtonOpenLicenseURL();
    void CreditsButtonOpenSourceURL();
    // The privacy control: the host shows its privacy page.
    void Click_Yinsi();
    // A notice of the host's (its translation term) in the one-answer dialog.
    void ShowNotice(std::string_view term) override;

    bool GetModalShowLike() const { return modalShowLike; }
    bool GetModalGameRunning() const { return modalGameRunning; }
    // The message of a dialog code, and whether it asks (two answers) or only tells.
    std::string ModalMessage(ModalCodes code) const;
    static bool ModalHasOptions(ModalCodes code);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    // A game's clock runs, or a preview waits for its pictures.
    bool Moving() const override;

private:
    friend struct LogicControllerTestAccess;

    static void DescribeGame(engine::TypeInfo<LogicController>& type);
    static void DescribeModal(engine::TypeInfo<LogicController>& type);

    // ---- screen flow ---------------------------------------------------------------------
    // Moves viewState to viewPrevState, takes the new state and traces it (channel "state").
    void EnterState(States newState);
    void SwapState(States newState);
    void InitLevelData();
    void SetLanguage(const std::string& lang, bool save);
    void SetColor(int id, bool save);
    void SetVibration(bool value, bool save);
    void SetSfx(bool value, bool save);
    void SetMusic(bool value, bool save);

    void SetStateSplash();
    void SetStateMainFromSplash();
    void SetStateLevelsDirectly();
    void SetStateLoadingDirectly();
    void SetStateGameFromLoading();
    void SetStateGameFromPause();

    void StateMainReset();
    void StateSettingsReset();
    void StateHelpReset();
    void StateLevelsReset();
    void StatePauseReset();
    void StateLoadingLoad();

    void QuitGame() {}
    // The full-screen ad request to the host, through the native bridge.
    void RequestInsertScreenAd();
    void CallAds(void (AdsController::*operation)());
    // False, with the reason logged, when the catalogue is empty or the selected level's
    // pictures are missing; the levels view shows the reason to the player.
    bool CanPlaySelectedLevel();
    // The selected level, playable: to the loading view, or first to the help once.
    void PlaySelectedLevel();
    // The selected level into the levels view. Its pictures and the next level's are asked
    // for first (engine::AssetFetch): where the platform fetches them (the browser), they are
    // on their way before the view or a game needs them.
    void ShowSelectedLevel();

    // ---- companions, found on creation ---------------------------------------------------
    engine::Ref<AdsController> adsController;
    engine::Ref<UiController> uiController;
    engine::Ref<AudioController> audioController;
    engine::Ref<DataController> dataController;
    engine::Ref<PromoController> promoController;

    // ---- state ---------------------------------------------------------------------------
    States viewState = States::Splash;
    States viewPrevState = States::Splash;
    bool takeInput = true;
    int dataTotalLevels = 0;
    int dataLevelsUnlocked = 0;
    int dataTotalHints = 0;
    bool dataSettingVibration = false;
    // The selected level; id 0 stands for none (an empty catalogue).
    LevelData dataSelectedLevel{
        0, false, {}, {}, {}, Results::Null, Results::Null, Results::Null, false};
    bool flagForcedHelp = false;
    bool flagHelped = false;
    // The grid's level selected before a daily puzzle, selected again after it.
    int gridSelectedId = 0;
    int statsLevelsPlayed = 0;
    // The level whose preview waits for its pictures (0: none); Update shows it once they are
    // here, or given up.
    int levelsPreviewAwaited = 0;
    // The loading view began with a picture of the level still on its way: the game starts
    // once both are here (the loading view stays meanwhile), or goes back to the levels view
    // when one could not be brought.
    bool loadingPicturesAwaited = false;

    // ======== game rules and results: state (LogicControllerGame.cpp) ====================
    bool gameRunning = false;
    std::array<int, gameMaxHits> gameDiffStatus{};
    int gameHits = 0;
    int gameLives = 0;
    float gameTime = 0.f;
    int gameHints = 0;
    int gameUsedHints = 0;
    float gameTimeFlagAMark = 0.f;
    float gameTimeFlagBMark = 0.f;
    bool gameTimeFlagA = false;
    bool gameTimeFlagB = false;
    Results gameResultLives = Results::Null;
    Results gameResultTime = Results::Null;
    Results gameResultHints = Results::Null;
    bool gameResultPrize = false;

    // A pause asked for by the platform (focus lost) while the input lock was off; it is
    // taken as soon as the lock opens, if the game is still on.
    bool gameFocusPausePending = false;
    std::uint64_t gameLastTickFrame = 0;  // the engine frame of the last GameTick

    void GamePlay();
    void GameTick();
    // Pauses the game when the application lost the player's attention; true if it did.
    bool GameCheckFocus();
    void GameHint();
    void GameHintsCooldown();
    // A difference not yet found, chosen at random; 0 when all are found.
    int GameRandomHiddenDiff();
    void GameOver(bool result);
    void GameOverWin();
    void GameOverLose();
    void GameOverLoseSfx();
    void GameOverLosePuffSfx();
    void SetStateWin();
    void SetStateLose();
    void StateWinSet();
    void StateLosePlay();
    void StateWinReset();
    void StateLoseReset();
    int GetNextLevelId();
    // Today's day number (the daily puzzle's), and the grid's selection back after a daily.
    int Today() const;
    void LeaveDaily();
    void UpdateDailyEntry();
    // Steps 2 to 4 of the win view's play control: select the next level, then play it, or go
    // to the grid when the like prompt is due.
    void GoToNextLevel(bool selectNext);

    // ======== modal dialogs: state (LogicControllerModal.cpp) ============================
    using ModalAction = void (LogicController::*)();
    ModalAction modalActionOk = nullptr;
    ModalAction modalActionNo = nullptr;
    bool modalGameRunning = false;
    bool modalShowLike = false;
    bool modalShowFirstLike = false;

    void CancelModalInvokes();
    void SetModal(ModalCodes code);
    void SetModalLike();
    void SetModalRate();
    void ModalActionLikeOk();
    void ModalActionLikeNo();
    void ModalActionRateOk();
    void ModalActionRateNo();
    // Opens a credits address of the selected level (`what` names it in the log).
    void OpenCreditsAddress(const std::string& url, const char* what);
};

}  // namespace spotfive
