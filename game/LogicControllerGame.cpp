// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "data/DataController.h"
#include "data/LevelMaker.h"
#include "engine/core/Engine.h"
#include "engine/core/Haptics.h"
#include "game/LogicController.h"
#include "input/GameInputController.h"
#include "promo/AdsController.h"
#include "promo/PromoController.h"
#include "ui/UiController.h"

// The rules of one game: the clock and its two marks, hits, misses, hints, the end of the game,
// grading, saving, and the ways on from the win and lose views.

namespace spotfive {

namespace {

// Seconds left at which time mark B is passed (and added to mark A).
constexpr float kTimeMarkMargin = 0.3f;
// Seconds from the end of a lost game to its sound, and from the lose view to its puff.
constexpr float kLoseSfxDelay = 0.4f;
constexpr float kLosePuffDelay = 0.1f;

}  // namespace

void LogicController::DescribeGame(engine::TypeInfo<LogicController>& type) {
    type.Field("gameInputcontroller", &LogicController::gameInputcontroller)
        // Reached by the game surface input, controls, delayed calls and fade callbacks.
        .Op("GameHit", &LogicController::GameHit)
        .Op("GameMiss", static_cast<void (LogicController::*)()>(&LogicController::GameMiss))
        .Op("GameButtonHint", &LogicController::GameButtonHint)
        .Op("GameHint", &LogicController::GameHint)
        .Op("GameHintsCooldown", &LogicController::GameHintsCooldown)
        .Op("GameOverWin", &LogicController::GameOverWin)
        .Op("GameOverLose", &LogicController::GameOverLose)
        .Op("GameOverLoseSfx", &LogicController::GameOverLoseSfx)
        .Op("GameOverLosePuffSfx", &LogicController::GameOverLosePuffSfx)
        .Op("StateWinSet", &LogicController::StateWinSet)
        .Op("StateLosePlay", &LogicController::StateLosePlay)
        .Op("StateWinButtonPlay", &LogicController::StateWinButtonPlay)
        .Op("StateLoseButtonRetry", &LogicController::StateLoseButtonRetry)
        .Op("StateLoseButtonSkip", &LogicController::StateLoseButtonSkip)
        .Op("GameHitCheat", &LogicController::GameHitCheat)
        .Op("GameHintTest", &LogicController::GameHintTest)
        // Called back by name: the delayed calls of a game and the ends of its last fades.
        .DelayedCalls({"GameHint", "GameHintsCooldown", "GameOverWin", "GameOverLose",
                       "GameOverLoseSfx", "GameOverLosePuffSfx", "StateWinSet", "StateLosePlay"});
}

// ---- grading -----------------------------------------------------------------------------

Results LogicController::GradeLives(int lives) {
    if (lives >= 3) return Results::Gold;
    if (lives == 2) return Results::Silver;
    if (lives == 1) return Results::Bronze;
    return Results::Null;
}

Results LogicController::GradeTime(bool markA, bool markB) {
    if (markB) return Results::Bronze;
    return markA ? Results::Silver : Results::Gold;
}

Results LogicController::GradeHints(int usedHints) {
    if (usedHints <= 0) return Results::Gold;
    if (usedHints == 1) return Results::Silver;
    if (usedHints <= 3) return Results::Bronze;
    return Results::Null;
}

// ---- a game ------------------------------------------------------------------------------

void LogicController::GamePlay() {
    gameRunning = true;
    gameDiffStatus.fill(0);
    gameTime = gameMaxTime;
    gameHits = 0;
    gameLives = gameMaxLives;
    gameUsedHints = 0;
    gameHints = gameMaxHints;
    gameTimeFlagBMark = kTimeMarkMargin;
    gameTimeFlagAMark = gameMaxTime - gameMaxTime * gameMaxTimeMarkA + kTimeMarkMargin;
    gameTimeFlagA = false;
    gameTimeFlagB = false;
    gameFocusPausePending = false;
    uiController->GameResetUiDiffs();
    uiController->GameUpdateHints(gameHints);
}

void LogicController::GameTick() {
    if (GameCheckFocus()) return;
    // The clock that ran out stays where it stopped; the game goes on.
    if (gameTime <= 0.f) return;
    gameTime -= GetEngine().time.deltaTime;
    const float fill = gameMaxTime > 0.f ? std::clamp(gameTime / gameMaxTime, 0.f, 1.f) : 0.f;
    uiController->GameUpdateTimeFill(fill);
    // At most one mark a frame.
    if (!gameTimeFlagA) {
        if (gameTime <= gameTimeFlagAMark) {
            gameTimeFlagA = true;
            audioController->PlaySfxClock();
            uiController->GameTiltTime();
        }
    } else if (!gameTimeFlagB) {
        if (gameTime <= gameTimeFlagBMark) {
            gameTimeFlagB = true;
            audioController->PlaySfxClock();
            uiController->GameTiltTime();
        }
    }
}

bool LogicController::GameCheckFocus() {
    // A pause still waiting from before the game was left (paused by hand, then resumed) is
    // stale: the player is back.
    const std::uint64_t frame = GetEngine().time.frameCount;
    if (frame != gameLastTickFrame + 1) gameFocusPausePending = false;
    gameLastTickFrame = frame;
    if (GetEngine().input.FocusLost()) gameFocusPausePending = true;
    // While a fade runs the pause control would do nothing; the pause waits for the lock.
    if (!gameFocusPausePending || !takeInput) return false;
    gameFocusPausePending = false;
    SetStatePause();
    return viewState != States::Game;
}

void LogicController::GameHit(int id) {
    if (!takeInput || !gameRunning || viewState != States::Game) return;
    if (id < 1 || id > gameMaxHits) {
        GetLog().Error(Label() + ": GameHit: there is no difference " + std::to_string(id) +
                       " (1 to " + std::to_string(gameMaxHits) + ")");
        return;
    }
    // Counted once: a second report of a found difference (two fingers on it in one frame, a
    // script) must not bring the win closer.
    if (gameDiffStatus[id - 1] != 0) return;
    gameDiffStatus[id - 1] = 1;
    ++gameHits;
    uiController->GameShowHit(gameHits, id);
    if (gameHits >= gameMaxHits) GameOver(true);
}

void LogicController::GameMiss(int touchedImage, engine::Vec2 position) {
    if (!takeInput || !gameRunning || viewState != States::Game) return;
    uiController->GameHideLife(gameLives, touchedImage, position);
    if (dataSettingVibration) {
        if (auto* haptics = GetEngine().services.Get<engine::Haptics>()) haptics->Vibrate();
    }
    --gameLives;
    if (gameLives <= 0) GameOver(false);
}

void LogicController::GameMiss() {
    GameMiss(0, engine::Vec2{0.f, 0.f});
}

void LogicController::GameButtonHint() {
    uiController->GameToggleHintsButton(false);
    GetLog().Debug("点击提示了-------------------");
    if (!uiController->GameIsZoomActive()) {
        GameHint();
        return;
    }
    // The hint shows on unzoomed pictures.
    if (gameInputcontroller) {
        gameInputcontroller->ResetZoom();
    } else {
        ReportMissing("gameInputcontroller");
        uiController->GameZoomReset();
    }
    Invoke("GameHint", durationGamehintZoomDelay);
}

void LogicController::GameHint() {
    // Paused while the hint waited for the zoom reset: nothing is spent where nobody sees it,
    // and the control comes back for the resumed game.
    if (gameRunning && viewState != States::Game) {
        uiController->GameToggleHintsButton(true);
        return;
    }
    if (!takeInput || !gameRunning) return;
    if (gameHints <= 0 && !endlessHints) return;
    --gameHints;
    ++gameUsedHints;
    audioController->PlaySfxHint();
    uiController->GameUpdateHints(gameHints);
    if (const int id = GameRandomHiddenDiff(); id != 0) uiController->GameShowHints(id);
    if (gameHints > 0 || endlessHints) Invoke("GameHintsCooldown", gameHintsCd);
}

void LogicController::GameHintsCooldown() {
    uiController->GameToggleHintsButton(true);
}

int LogicController::GameRandomHiddenDiff() {
    std::vector<int> hidden;
    for (int n = 1; n <= gameMaxHits; ++n)
        if (gameDiffStatus[n - 1] == 0) hidden.push_back(n);
    if (hidden.empty()) return 0;
    return hidden[GetEngine().random.Range(0, static_cast<int>(hidden.size()))];
}

void LogicController::GameOver(bool result) {
    gameRunning = false;
    takeInput = false;
    gameFocusPausePending = false;
    ++statsLevelsPlayed;
    modalShowLike = promoController ? promoController->ShouldRate() : false;
    const float zoomDelay = uiController->GameIsZoomActive() ? durationGameoverZoomDelay : 0.f;
    uiController->GameZoomReset();
    if (result) {
        Invoke("GameOverWin", zoomDelay + durationGameover);
    } else {
        Invoke("GameOverLose", zoomDelay + durationGameover);
        Invoke("GameOverLoseSfx", zoomDelay + kLoseSfxDelay);
    }
}

// ---- the end of a game -------------------------------------------------------------------

void LogicController::GameOverWin() {
    gameResultLives = GradeLives(gameLives);
    gameResultTime = GradeTime(gameTimeFlagA, gameTimeFlagB);
    gameResultHints = GradeHints(gameUsedHints);
    gameResultPrize = gameResultLives == Results::Gold && gameResultTime == Results::Gold &&
                      gameResultHints == Results::Gold;

    // The result is stored before anything is shown, so that a fault in the presentation
    // cannot cost the player a won game.
    const int id = dataSelectedLevel.GetLevelId();
    const bool daily = DataController::IsDaily(id);
    bool newlyUnlocked = false;
    if (daily) {
        // A day's puzzle is kept by its day, outside the grid and its count.
        dataController->SaveDailyWon(id - LevelMaker::kDailyIds);
    } else if (!dataSelectedLevel.GetLevelUnlocked()) {
        ++dataLevelsUnlocked;
        dataController->UpdateLevelsGridData(id, gameResultPrize ? 2 : 1);
        newlyUnlocked = true;
    } else if (gameResultPrize && !dataSelectedLevel.GetResultPrize() && !daily) {
        // The grid data mirrors the store: a won level's first crown shows there too.
        dataController->UpdateLevelsGridData(id, 2);
    }
    // Only better medals are written; 0 leaves a stored medal as it is.
    auto better = [](Results now, Results recorded) {
        return static_cast<int>(now) > static_cast<int>(recorded) ? now : Results::Null;
    };
    dataController->SaveGameResult(id, true,
                                   better(gameResultLives, dataSelectedLevel.GetResultLives()),
                                   better(gameResultTime, dataSelectedLevel.GetResultTime()),
                                   better(gameResultHints, dataSelectedLevel.GetResultHints()),
                                   gameResultPrize, dataTotalHints);
    dataSelectedLevel.SetLevelUnlocked();
    dataSelectedLevel.SetResultLives(gameResultLives);
    dataSelectedLevel.SetResultTime(gameResultTime);
    dataSelectedLevel.SetResultHints(gameResultHints);
    dataSelectedLevel.SetResultPrize(gameResultPrize);

    SetStateWin();
    audioController->PlaySfxWin();
    uiController->StateWinUpdateResults(gameResultLives, gameResultTime, gameResultHints);
    // The levels view behind the win view; a win at the grid's end past the pack brings the
    // next made level in.
    if (const int total = dataController->GetDataTotalLevels(); total > dataTotalLevels) {
        dataTotalLevels = total;
        uiController->StateLevelsExtendGrid(dataTotalLevels);
    }
    uiController->StateLevelsUpdateHints(dataTotalHints);
    uiController->StateLevelsUpdateTotal(dataLevelsUnlocked, dataTotalLevels);
    if (!daily) uiController->StateLevelsUpdateSlot(id, newlyUnlocked, gameResultPrize);
    ShowSelectedLevel();
    uiController->StateWinShowStreak(daily ? dataController->GetDailyStreak(Today()) : 0);
}

void LogicController::GameOverLose() {
    SetStateLose();
    Invoke("GameOverLosePuffSfx", kLosePuffDelay);
}

void LogicController::GameOverLoseSfx() {
    audioController->PlaySfxLose();
}

void LogicController::GameOverLosePuffSfx() {
    audioController->PlaySfxPuff();
}

// Not through SwapState: a like prompt waiting for the grid stays scheduled.
void LogicController::SetStateWin() {
    EnterState(States::Win);
    uiController->StateGameStopView();
    uiController->ToggleViewFading(false, States::Game, this, "StateWinSet");
    StateWinReset();
    RequestInsertScreenAd();
}

void LogicController::SetStateLose() {
    EnterState(States::Lose);
    uiController->StateGameStopView();
    uiController->ToggleViewFading(false, States::Game, this, "StateLosePlay");
    StateLoseReset();
    RequestInsertScreenAd();
}

void LogicController::StateWinSet() {
    uiController->ToggleView(true, States::Win);
    uiController->StateWinPlayView(dataSelectedLevel.GetLevelId() == dataTotalLevels,
                                   gameResultPrize);
    CallAds(&AdsController::AdBannerDestroy);
}

void LogicController::StateLosePlay() {
    uiController->ToggleView(true, States::Lose);
    uiController->StateLosePlayView(dataSelectedLevel.GetLevelId() == dataTotalLevels);
    CallAds(&AdsController::AdBannerDestroy);
}

void LogicController::StateWinReset() {
    uiController->StateWinResetView();
}

void LogicController::StateLoseReset() {
    uiController->StateLoseResetView();
}

// ---- the ways on -------------------------------------------------------------------------

int LogicController::GetNextLevelId() {
    const int id = dataSelectedLevel.GetLevelId();
    const int n = dataController->GetLowestLockedId(id + 1, dataTotalLevels);
    const int next = n != 0 ? n : id + 1;
    // Never an id the catalogue does not have.
    return next >= 1 && next <= dataTotalLevels ? next : 1;
}

void LogicController::GoToNextLevel(bool selectNext) {
    // After the day's puzzle, the grid's levels go on where the player left them.
    if (selectNext && DataController::IsDaily(dataSelectedLevel.GetLevelId())) {
        LeaveDaily();
        selectNext = dataSelectedLevel.GetLevelUnlocked();
    }
    if (selectNext && dataSelectedLevel.GetLevelId() < dataTotalLevels) {
        dataSelectedLevel = dataController->GetXMLLevelData(GetNextLevelId());
        ShowSelectedLevel();
    }
    // A next level whose pictures are missing or damaged is not played: the grid says why.
    if (modalShowLike || !CanPlaySelectedLevel()) {
        SetStateLevelsDirectly();  // the like prompt follows there
        return;
    }
    CallAds(&AdsController::AdLevelShow);
    SetStateLoadingDirectly();
}

void LogicController::StateWinButtonPlay() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->StateWinStopView();
    GoToNextLevel(true);
}

void LogicController::StateLoseButtonSkip() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->StateLoseStopView();
    GoToNextLevel(true);
}

void LogicController::StateLoseButtonRetry() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->StateLoseStopView();
    GoToNextLevel(false);
}

// ---- debug keys --------------------------------------------------------------------------

void LogicController::GameHitCheat() {
    for (int n = 1; n <= gameMaxHits; ++n) {
        if (gameDiffStatus[n - 1] == 0) {
            GameHit(n);
            return;
        }
    }
}

void LogicController::GameHintTest() {
    audioController->PlaySfxHint();
    if (gameInputcontroller)
        gameInputcontroller->ResetZoom();
    else
        uiController->GameZoomReset();
    if (const int id = GameRandomHiddenDiff(); id != 0) uiController->GameShowHints(id);
}

}  // namespace spotfive
