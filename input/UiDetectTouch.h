// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace spotfive {

// A press on the element raises onTouch at once.
class UiDetectTouch : public engine::Component, public engine::IPointerDownHandler {
    SPOT_COMPONENT(UiDetectTouch)
public:
    engine::Event onTouch;

    void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace spotfive
