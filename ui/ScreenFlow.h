// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace spotfive {

// What the presentation needs of the game controller that drives it: the input lock it holds off
// for the length of every fade, and the tuning numbers its views read. The controller implements
// it beside engine::Component; the presentation finds it on its own object on creation.
class ScreenFlow {
public:
    static constexpr const char* kTypeName = "ScreenFlow";
    virtual ~ScreenFlow() = default;

    // The input lock: while false, every handler bound to a control does nothing.
    virtual void TakeInput(bool value) = 0;
    // Hints never run out: the hint control shows its endless image and never counts down.
    virtual bool EndlessHints() const = 0;
    // The largest picture scale of the pinch (zoom ratio 1).
    virtual float ZoomMultiplier() const = 0;
};

}  // namespace spotfive
