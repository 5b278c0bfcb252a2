#include "game/LogicController.h"

// The rules of a game and its results. Placeholder bodies until the game rules land.

namespace spotfive {

void LogicController::DescribeGame(engine::TypeInfo<LogicController>&) {}

void LogicController::GamePlay() {}
void LogicController::GameTick() {}
bool LogicController::GameCheckFocus() {
    return false;
}
void LogicController::GameHit(int) {}
void LogicController::GameMiss(int, engine::Vec2) {}
void LogicController::GameMiss() {}
void LogicController::GameButtonHint() {}
void LogicController::GameHint() {}
void LogicController::GameHintsCooldown() {}
int LogicController::GameRandomHiddenDiff() {
    return 0;
}
void LogicController::GameOver(bool) {}
void LogicController::GameOverWin() {}
void LogicController::GameOverLose() {}
void LogicController::GameOverLoseSfx() {}
void LogicController::GameOverLosePuffSfx() {}
void LogicController::SetStateWin() {}
void LogicController::SetStateLose() {}
void LogicController::StateWinSet() {}
void LogicController::StateLosePlay() {}
void LogicController::StateWinReset() {}
void LogicController::StateLoseReset() {}
int LogicController::GetNextLevelId() {
    return 0;
}
void LogicController::GoToNextLevel(bool) {}
void LogicController::StateWinButtonPlay() {}
void LogicController::StateLoseButtonRetry() {}
void LogicController::StateLoseButtonSkip() {}
void LogicController::GameHitCheat() {}
void LogicController::GameHintTest() {}
Results LogicController::GradeLives(int) {
    return Results::Null;
}
Results LogicController::GradeTime(bool, bool) {
    return Results::Null;
}
Results LogicController::GradeHints(int) {
    return Results::Null;
}

}  // namespace spotfive
