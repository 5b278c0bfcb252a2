// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"

namespace engine {

class Log;

// The desktop's opener: runs `program` (xdg-open by default, found on PATH) with the address as
// its one argument, started directly with posix_spawnp, never through a shell, with its output
// discarded. Addresses that IsSafeWebAddress refuses are logged and not opened. The finished
// openers are reaped at the next call and when this object goes.
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(Log& log, std::string program = "xdg-open");
    ~DesktopUrlOpener() override;

    bool Open(const std::string& url) override;

    // Openers started and not yet seen to finish.
    std::size_t Running();

private:
    void Reap();

    Log& log;
    std::string program;
    std::vector<pid_t> children;
};

}  // namespace engine
