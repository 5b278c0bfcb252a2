// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace spotfive {

class AdsManagerInfo;

// The game's listener registered with the host ("setListener"): the host passes each of its
// messages to sendToZorva, which hands it to the bridge that registered it (each world's host
// answers its own bridge). The host bridge delivers messages on the main thread only.
class ExActivityListener {
public:
    explicit ExActivityListener(AdsManagerInfo* bridge = nullptr);
    // Logs "==============" and the text, then passes it on; dropped when its bridge is gone.
    void sendToZorva(const std::string& message);

private:
    engine::Ref<AdsManagerInfo> bridge;
};

}  // namespace spotfive
