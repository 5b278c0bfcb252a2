// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace spotfive {

// A debugging aid: moves testRTa by the first touch's movement as the engine reports it and
// testRTb by the movement measured from frame to frame, and writes both on the console label.
class TestTouch : public engine::Component {
    SPOT_COMPONENT(TestTouch)
public:
    engine::ObjectRef testRTa;  // its layout rectangle moves
    engine::ObjectRef testRTb;
    engine::Ref<engine::Text> console;
    engine::Vec2 lastPos;  // previous position of the first touch, screen pixels

    // "(x, y)" with one decimal place.
    static std::string FormatVector(engine::Vec2 v);

protected:
    void Update() override;
};

}  // namespace spotfive
