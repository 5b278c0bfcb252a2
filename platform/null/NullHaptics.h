// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Haptics.h"

namespace engine {

class Log;

// Headless vibration: a trace entry, nothing else.
class NullHaptics : public Haptics {
public:
    explicit NullHaptics(Log& log) : log(log) {}
    void Vibrate() override;

private:
    Log& log;
};

}  // namespace engine
