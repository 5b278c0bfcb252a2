// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/UiDetectTouch.h"

#include "engine/core/Engine.h"

namespace spotfive {

// Turns a pointer press into the onTouch event during the press itself, without waiting for the
// release.
void UiDetectTouch::Describe(engine::TypeInfo<UiDetectTouch>& type) {
    type.Field("onTouch", &UiDetectTouch::onTouch);
}

void UiDetectTouch::OnPointerDown(engine::PointerEventData&) {
    onTouch.Invoke(GetEngine());
}

}  // namespace spotfive
