// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Math.h"

namespace spotfive {

// Where the game surface input reports the taps it resolves: the game controller implements it
// beside engine::Component, and the scene points GameInputController.logicController at it. The
// receiver decides whether a tap counts (a running game, the input lock).
class GameSurfaceTarget {
public:
    static constexpr const char* kTypeName = "GameSurfaceTarget";
    virtual ~GameSurfaceTarget() = default;

    // A difference found: `id` 1 to 5.
    virtual void GameHit(int id) = 0;
    // A tap that found nothing: `touchedImage` 1 picture A, 2 picture B, 0 neither; `position`
    // the screen point in pixels.
    virtual void GameMiss(int touchedImage, engine::Vec2 position) = 0;
};

}  // namespace spotfive
