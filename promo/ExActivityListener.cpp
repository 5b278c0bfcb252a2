#include "promo/ExActivityListener.h"

#include "engine/core/Log.h"
#include "engine/services/HostMessage.h"
#include "promo/AdsManagerInfo.h"

namespace spotfive {

void ExActivityListener::sendToZorva(const std::string& message) {
    AdsManagerInfo* bridge = AdsManagerInfo::Instance();
    if (!bridge) return;
    bridge->GetLog().Debug("==============" + engine::HostMessage::ForLog(message));
    bridge->ReceiveJavaMessage(message);
}

}  // namespace spotfive
