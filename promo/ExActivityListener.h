#pragma once

#include <string>

namespace spotfive {

// The game's listener registered with the host ("setListener"): the host passes each of its
// messages to sendToZorva, which hands it to the bridge, AdsManagerInfo::Instance(). The host
// bridge delivers messages on the main thread only.
class ExActivityListener {
public:
    // Logs "==============" and the text, then passes it on; dropped when no bridge exists.
    void sendToZorva(const std::string& message);
};

}  // namespace spotfive
