// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/BackButtonController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace spotfive {

void BackButtonController::Describe(engine::TypeInfo<BackButtonController>& type) {
    // The list is built at run time by the subscribers, never by the scene.
    type.Op("InvokeLastSuscribedButton", &BackButtonController::InvokeLastSuscribedButton);
}

void BackButtonController::Update() {
    if (GetEngine().input.GetKeyDown("escape")) InvokeLastSuscribedButton();
}

void BackButtonController::InvokeLastSuscribedButton() {
    // A destroyed button cannot be pressed: it leaves the list, and the one before it answers.
    while (!suscribedButtons.empty() &&
           (!suscribedButtons.back() || suscribedButtons.back()->IsDestroyed()))
        suscribedButtons.pop_back();
    if (suscribedButtons.empty()) return;
    engine::Button& last = *suscribedButtons.back();
    last.InvokeOnClick();
}

void BackButtonController::SuscribeButton(engine::Button* button) {
    SPOT_REQUIRE(button, "a button to subscribe");
    suscribedButtons.emplace_back(button);
}

void BackButtonController::UnsuscribeButton(engine::Button* button) {
    if (!button) return;
    auto it = std::find_if(suscribedButtons.begin(), suscribedButtons.end(),
                           [button](const engine::Ref<engine::Button>& b) { return b == button; });
    if (it != suscribedButtons.end()) suscribedButtons.erase(it);
}

}  // namespace spotfive
