/*
 * Times a press by adding up frame lengths: the pointer handlers start and stop the count, and
 * Update advances it only while holdingFlag is set.
 */
#include "input/UiHoldableButton.h"

#include "engine/core/Engine.h"

namespace spotfive {

void UiHoldableButton::Describe(engine::TypeInfo<UiHoldableButton>& type) {
    type.Field("holdSeconds", &UiHoldableButton::holdSeconds)
        .Field("onTouch", &UiHoldableButton::onTouch);
}

void UiHoldableButton::OnPointerDown(engine::PointerEventData&) {
    holdingFlag = true;
    holdingTime = 0.f;
}

void UiHoldableButton::OnPointerUp(engine::PointerEventData&) {
    holdingFlag = false;
}

void UiHoldableButton::Update() {
    if (holdingFlag) UpdateTick();
}

void UiHoldableButton::UpdateTick() {
    holdingTime += GetEngine().time.deltaTime;
    if (holdingTime >= holdSeconds) {
        // Cleared before the listeners run, so the event cannot fire again on the next frame of
        // the same press.
        holdingFlag = false;
        onTouch.Invoke(GetEngine());
    }
}

void UiHoldableButton::OnDisable() {
    holdingFlag = false;
}

}  // namespace spotfive
