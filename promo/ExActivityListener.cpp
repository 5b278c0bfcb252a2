// SPDX-License-Identifier: GPL-3.0-or-later
#include "promo/ExActivityListener.h"

#include "engine/core/Log.h"
#include "engine/services/HostMessage.h"
#include "promo/AdsManagerInfo.h"

namespace spotfive {

// Passes host messages on to a bridge it does not own: the reference is looked up for each
// message, and a null result ends the delivery before anything is logged.
ExActivityListener::ExActivityListener(AdsManagerInfo* bridge) : bridge(bridge) {}

void ExActivityListener::sendToZorva(const std::string& message) {
    AdsManagerInfo* to = bridge.Get();
    if (!to) return;
    to->GetLog().Debug("==============" + engine::HostMessage::ForLog(message));
    to->ReceiveJavaMessage(message);
}

}  // namespace spotfive
