// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Input.h"

namespace engine {

// Mix-in interfaces of the controls that the keyboard and a game pad reach (FocusNavigator).
// An object with an enabled component of the first kind can take the focus; Return, Space or a
// pad's A pressed while it has it goes to that component.

class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    // Whether the control takes the focus now (a button that is not interactable does not).
    virtual bool CanFocus() const { return true; }
    // The submit key went down (`down` true) or came up again while the control had the focus.
    virtual void OnSubmit(bool down) = 0;
};

// A focused control that uses keys itself (the game's pictures move a cursor with the arrows).
// Asked before the focus moves, every frame while it has the focus and the focus is shown.
class IFocusKeysHandler {
public:
    virtual ~IFocusKeysHandler() = default;
    // True when the control took this frame's arrows: the focus then stays where it is.
    virtual bool OnFocusKeys(const Input& input, float deltaSeconds) = 0;
};

}  // namespace engine
