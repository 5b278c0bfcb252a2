#include "game/LogicController.h"

// The modal dialogs and the credits actions. Placeholder bodies until the dialogs land.

namespace spotfive {

void LogicController::DescribeModal(engine::TypeInfo<LogicController>&) {}

void LogicController::CancelModalInvokes() {}
void LogicController::SetModal(ModalCodes) {}

}  // namespace spotfive
