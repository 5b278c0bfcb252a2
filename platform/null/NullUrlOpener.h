// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"

namespace engine {

class Log;

// Headless and tests: opens nothing. Each accepted address is kept and traced ("url" channel,
// "open <address>"); refused ones are logged as the desktop's opener logs them.
class NullUrlOpener : public UrlOpener {
public:
    explicit NullUrlOpener(Log& log) : log(log) {}
    bool Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened; }

private:
    Log& log;
    std::vector<std::string> opened;
};

}  // namespace engine
