// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/UiHoldableButton.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace spotfive {

// Times a press frame by frame. Pointer and keyboard both go through OnPointerDown and
// OnPointerUp, which set and clear holdingFlag; while it is set, Update adds up time until onTouch
// fires, and afterwards it drains an unfinished fill. Show alone writes the shown progress and
// both visuals.
void UiHoldableButton::Describe(engine::TypeInfo<UiHoldableButton>& type) {
    type.Field("holdSeconds", &UiHoldableButton::holdSeconds)
        .Field("onTouch", &UiHoldableButton::onTouch)
        .Field("progressFill", &UiHoldableButton::progressFill)
        .Field("doneMark", &UiHoldableButton::doneMark)
        .Field("drainSeconds", &UiHoldableButton::drainSeconds);
}

void UiHoldableButton::OnSubmit(bool down) {
    engine::PointerEventData none;
    if (down)
        OnPointerDown(none);
    else
        OnPointerUp(none);
}

void UiHoldableButton::OnPointerDown(engine::PointerEventData&) {
    holdingFlag = true;
    holdingTime = 0.f;
    fired = false;
    Show(0.f, false);
}

void UiHoldableButton::OnPointerUp(engine::PointerEventData&) {
    holdingFlag = false;
}

void UiHoldableButton::OnEnable() {
    Show(0.f, false);
}

void UiHoldableButton::Update() {
    if (holdingFlag) {
        UpdateTick();
    } else if (!fired && shown > 0.f) {
        const float dt = GetEngine().time.deltaTime;
        // drainSeconds is the time for a full bar: at 0.25 a frame of 0.05 s takes off 0.2, so 0.6
        // is empty after about three frames. Zero empties it at once and avoids the division.
        Show(drainSeconds > 0.f ? std::max(0.f, shown - dt / drainSeconds) : 0.f, false);
    }
}

void UiHoldableButton::UpdateTick() {
    holdingTime += GetEngine().time.deltaTime;
    if (holdingTime >= holdSeconds) {
        // The state is settled before onTouch runs, so a handler that disables this button keeps
        // the reset made by OnDisable.
        holdingFlag = false;
        fired = true;
        Show(1.f, true);
        onTouch.Invoke(GetEngine());
        return;
    }
    Show(holdSeconds > 0.f ? holdingTime / holdSeconds : 1.f, false);
}

void UiHoldableButton::OnDisable() {
    holdingFlag = false;
    fired = false;
    Show(0.f, false);
}

void UiHoldableButton::Show(float progress, bool done) {
    shown = std::clamp(progress, 0.f, 1.f);
    if (engine::SceneObject* fill = progressFill.Get()) fill->rect.anchorMax.x = shown;
    if (engine::SceneObject* mark = doneMark.Get()) mark->SetActive(done);
}

}  // namespace spotfive
