#include "game/LogicController.h"

// The modal dialogs and the credits actions. Placeholder bodies until the dialogs land.

namespace spotfive {

void LogicController::DescribeModal(engine::TypeInfo<LogicController>&) {}

void LogicController::CancelModalInvokes() {}
void LogicController::SetModal(ModalCodes) {}
void LogicController::SetModalLike() {}
void LogicController::SetModalRate() {}
void LogicController::ModalResponse(bool) {}
void LogicController::ModalActionLikeOk() {}
void LogicController::ModalActionLikeNo() {}
void LogicController::ModalActionRateOk() {}
void LogicController::ModalActionRateNo() {}
std::string LogicController::ModalMessage(ModalCodes) const {
    return {};
}
bool LogicController::ModalHasOptions(ModalCodes) {
    return false;
}
void LogicController::CreditsButtonDownloadIMG() {}
void LogicController::CreditsButtonOpenLicenseURL() {}
void LogicController::CreditsButtonOpenSourceURL() {}
void LogicController::OpenCreditsAddress(const std::string&, const char*) {}
void LogicController::Click_Yinsi() {}

}  // namespace spotfive
