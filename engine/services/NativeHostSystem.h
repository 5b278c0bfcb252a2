// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Engine.h"

namespace engine {

// Delivers the host's queued messages on the main thread at the start of every frame step
// (before pointer events), from the world's NativeHost service if it has one.
class NativeHostSystem : public FrameSystem {
public:
    void PointerPhase(Engine& engine) override;
};

}  // namespace engine
