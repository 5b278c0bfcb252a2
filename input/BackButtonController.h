// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace spotfive {

// The device back key (the escape key) clicks the most recently subscribed button that still
// exists, whether or not it is interactable.
class BackButtonController : public engine::Component {
    SPOT_COMPONENT(BackButtonController)
public:
    // In subscription order; a button may stand in it more than once.
    std::vector<engine::Ref<engine::Button>> suscribedButtons;

    // Runs the click actions of the last subscribed button, exactly as a click would.
    void InvokeLastSuscribedButton();
    void SuscribeButton(engine::Button* button);
    // Removes the first occurrence of `button`, if any.
    void UnsuscribeButton(engine::Button* button);

protected:
    void Update() override;
    bool Moving() const override { return false; }  // answers input only
};

}  // namespace spotfive
