// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
struct RaycastHit;
}  // namespace engine

namespace spotfive {

// A horizontal one-finger swipe on a surface tagged "SwipeSurface" raises onSwipeLeft or
// onSwipeRight: the finger must get farther than swipePxTrigger (canvas units) from where it
// went down within timeThreshold seconds. A touch raises at most one swipe; a touch that began
// off the surface raises none.
class UiSwipeSurface : public engine::Component {
    SPOT_COMPONENT(UiSwipeSurface)
public:
    static inline const char* const kSurfaceTag = "SwipeSurface";

    engine::Ref<engine::Canvas> canvas;  // its scale factor turns canvas units into pixels
    float swipePxTrigger = 80.f;         // canvas units
    float timeThreshold = 0.4f;          // seconds
    engine::Event onSwipeLeft;
    engine::Event onSwipeRight;
    bool flagSwiped = false;     // the current touch has raised its swipe
    float touchTime = 0.f;       // seconds of the current touch
    engine::Vec2 touchPosition;  // screen pixels where the current touch began

    // True when the front-most element under `screenPos` that accepts hits is tagged
    // "SwipeSurface".
    bool RaycastForGameSurface(engine::Vec2 screenPos) const;
    // Every element under `screenPos` that accepts hits, front-most first.
    std::vector<engine::RaycastHit> RaycastUi(engine::Vec2 screenPos) const;

protected:
    void Update() override;
    bool Moving() const override { return false; }  // answers input only
    void OnDisable() override;

private:
    // The current touch began on the surface while it was enabled.
    bool tracking = false;
    float ScaleFactor() const;
    mutable bool warnedNoCanvas = false;
    mutable bool warnedNoEventSystem = false;
};

}  // namespace spotfive
