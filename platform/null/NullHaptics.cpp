/*
 * Each request leaves one trace entry on the "device" channel.
 */
#include "platform/null/NullHaptics.h"

#include "engine/core/Log.h"

namespace engine {

void NullHaptics::Vibrate() {
    log.Trace("device", "vibrate");
}

}  // namespace engine
