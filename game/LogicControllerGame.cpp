#include "game/LogicController.h"

// The rules of a game and its results. Placeholder bodies until the game rules land.

namespace spotfive {

void LogicController::DescribeGame(engine::TypeInfo<LogicController>&) {}

void LogicController::GamePlay() {}
void LogicController::GameTick() {}
void LogicController::GameHit(int) {}
void LogicController::GameMiss(int, engine::Vec2) {}
void LogicController::GameMiss() {}
void LogicController::GameHitCheat() {}
void LogicController::GameHintTest() {}

}  // namespace spotfive
