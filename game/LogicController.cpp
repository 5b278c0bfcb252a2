#include "game/LogicController.h"

namespace spotfive {

void LogicController::Describe(engine::TypeInfo<LogicController>& type) {
    type.Field("installHints", &LogicController::installHints)
        .Field("defaultColor", &LogicController::defaultColor)
        .Op("TakeInput", &LogicController::TakeInput);
}

}  // namespace spotfive
