// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Component.h"

namespace engine {

// A place in the keyboard's focus order given by the scene: controls with a lower `order` come
// first (Tab, and the control a view's focus lands on when it has none used yet); controls of the
// same order follow each other as they are laid out, in reading order.
class FocusOrder : public Component {
    SPOT_COMPONENT(FocusOrder)
public:
    int order = 0;
};

}  // namespace engine
