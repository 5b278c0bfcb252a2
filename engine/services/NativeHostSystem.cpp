// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/NativeHostSystem.h"

#include "engine/services/NativeHost.h"

namespace engine {

// Passing the current frame count makes messages from earlier steps due and leaves this step's
// waiting.
void NativeHostSystem::PointerPhase(Engine& engine) {
    if (NativeHost* host = engine.services.Get<NativeHost>()) host->Deliver(engine.time.frameCount);
}

}  // namespace engine
