// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/UiSuscribeButtonToBack.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "input/BackButtonController.h"

namespace spotfive {

// Keeps the Button on its own object subscribed to the back controller while this component is
// enabled. Awake looks the button up, OnEnable subscribes it and OnDisable withdraws it.
void UiSuscribeButtonToBack::Describe(engine::TypeInfo<UiSuscribeButtonToBack>& type) {
    type.Field("backController", &UiSuscribeButtonToBack::backController);
}

void UiSuscribeButtonToBack::Awake() {
    button = GetComponent<engine::Button>();
}

void UiSuscribeButtonToBack::OnEnable() {
    BackButtonController* back = backController.Get();
    engine::Button* own = button.Get();
    SPOT_REQUIRE(back, "backController (the back key will not press it)");
    SPOT_REQUIRE(own, "a Button on the object (the back key will not press it)");
    back->SuscribeButton(own);
    // Remembers the button handed over, so that OnDisable withdraws that same one.
    subscribed = own;
}

void UiSuscribeButtonToBack::OnDisable() {
    BackButtonController* back = backController.Get();
    engine::Button* own = subscribed.Get();
    subscribed.Reset();
    // If either is missing there is nothing to withdraw.
    if (back && own) back->UnsuscribeButton(own);
}

}  // namespace spotfive
