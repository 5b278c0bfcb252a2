// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace spotfive {

class BackButtonController;

// Subscribes the button of its own object to the back key while it is enabled, so the back key
// presses the back button of the view enabled last among those still enabled.
class UiSuscribeButtonToBack : public engine::Component {
    SPOT_COMPONENT(UiSuscribeButtonToBack)
public:
    engine::Ref<BackButtonController> backController;
    engine::Ref<engine::Button> button;  // found on creation

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The button this component put in the list, so that it takes out exactly that one.
    engine::Ref<engine::Button> subscribed;
};

}  // namespace spotfive
