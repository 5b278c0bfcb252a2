// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/TestTouch.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace spotfive {

// Moves two rectangles by two measures of the same touch, so that they can be compared: one adds
// the delta the engine reports, the other the change from lastPos. That field links the frames:
// Began sets it, then each Moved or Stationary frame reads and renews it.
void TestTouch::Describe(engine::TypeInfo<TestTouch>& type) {
    type.Field("testRTa", &TestTouch::testRTa)
        .Field("testRTb", &TestTouch::testRTb)
        .Field("console", &TestTouch::console);
}

std::string TestTouch::FormatVector(engine::Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(v.x),
                  static_cast<double>(v.y));
    return buf;
}

void TestTouch::Update() {
    const engine::Input& input = GetEngine().input;
    // front() below needs at least one touch.
    if (input.TouchCount() == 0) return;
    const engine::Touch& t = input.Touches().front();
    if (engine::SceneObject* a = testRTa.Get()) a->rect.anchoredPosition += t.deltaPosition;
    switch (t.phase) {
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary: {
            // With lastPos (100, 50) and the touch now at (103, 54), cd is (3, 4).
            const engine::Vec2 cd = t.position - lastPos;
            if (engine::SceneObject* b = testRTb.Get()) b->rect.anchoredPosition += cd;
            if (engine::Text* text = console.Get())
                text->SetText("UD:" + FormatVector(t.deltaPosition) + " CD:" + FormatVector(cd));
            // Has to follow the subtraction above, or cd would be zero.
            lastPos = t.position;
            break;
        }
        case engine::TouchPhase::Began:
            // Without this the first move would be measured from where an earlier touch was last
            // seen.
            lastPos = t.position;
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            break;
    }
}

}  // namespace spotfive
