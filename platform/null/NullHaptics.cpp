// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/NullHaptics.h"

#include "engine/core/Log.h"

namespace engine {

void NullHaptics::Vibrate() {
    log.Trace("device", "vibrate");
}

}  // namespace engine
