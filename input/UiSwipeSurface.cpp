// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/UiSwipeSurface.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace spotfive {

// Turns one-finger touches into left and right swipe events. Update drives it: a touch that begins
// is ray-cast through RaycastForGameSurface and RaycastUi, and a front-most hit carrying the
// surface tag starts tracking. Later frames of that touch add up its time and compare the distance
// from its start point with the trigger, scaled by the canvas. Without an event system no swipe
// can start; without a canvas the trigger counts as plain pixels.
void UiSwipeSurface::Describe(engine::TypeInfo<UiSwipeSurface>& type) {
    type.Field("canvas", &UiSwipeSurface::canvas)
        .Field("swipePxTrigger", &UiSwipeSurface::swipePxTrigger)
        .Field("timeThreshold", &UiSwipeSurface::timeThreshold)
        .Field("onSwipeLeft", &UiSwipeSurface::onSwipeLeft)
        .Field("onSwipeRight", &UiSwipeSurface::onSwipeRight);
}

std::vector<engine::RaycastHit> UiSwipeSurface::RaycastUi(engine::Vec2 screenPos) const {
    engine::EventSystem* events = engine::EventSystem::Current(GetEngine());
    // Reported once: every touch asks.
    if (!events && std::exchange(warnedNoEventSystem, true)) return {};
    SPOT_REQUIRE(events, "an event system (swipes cannot start)", {});
    return events->RaycastAll(screenPos);
}

bool UiSwipeSurface::RaycastForGameSurface(engine::Vec2 screenPos) const {
    const std::vector<engine::RaycastHit> hits = RaycastUi(screenPos);
    return !hits.empty() && hits.front().tag == kSurfaceTag;
}

void UiSwipeSurface::OnDisable() {
    // A touch still down when the component is disabled raises nothing after it is enabled again,
    // until a new touch begins.
    tracking = false;
}

float UiSwipeSurface::ScaleFactor() const {
    const engine::Canvas* c = canvas.Get();
    // Reported once: every frame of a swipe asks.
    if (!c && std::exchange(warnedNoCanvas, true)) return 1.f;
    SPOT_REQUIRE(c, "canvas (swipe distance taken in pixels)", 1.f);
    return c->ScaleFactor();
}

void UiSwipeSurface::Update() {
    const engine::Input& input = GetEngine().input;
    if (input.TouchCount() != 1) return;
    const engine::Touch& t = input.Touches().front();
    if (t.phase == engine::TouchPhase::Began) {
        // A touch that begins off the surface (on a control in front of it, say) is not a
        // swipe: it must not be measured from where an earlier touch began.
        tracking = RaycastForGameSurface(t.position);
        if (tracking) {
            flagSwiped = false;
            touchPosition = t.position;
            touchTime = 0.f;
        }
        return;
    }
    if (t.phase != engine::TouchPhase::Moved && t.phase != engine::TouchPhase::Stationary) return;
    if (!tracking) return;
    touchTime += GetEngine().time.deltaTime;
    const engine::Vec2 d = t.position - touchPosition;
    // With the defaults and a canvas scale factor of 2, the finger must be more than 80 * 2 = 160
    // pixels away within 0.4 seconds. flagSwiped keeps later frames of the same touch from raising
    // the event again.
    if (touchTime <= timeThreshold && d.Length() > swipePxTrigger * ScaleFactor() && !flagSwiped) {
        flagSwiped = true;
        if (d.x < 0.f)
            onSwipeLeft.Invoke(GetEngine());
        else
            onSwipeRight.Invoke(GetEngine());
    }
}

}  // namespace spotfive
