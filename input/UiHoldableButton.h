#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace spotfive {

// A press held for holdSeconds raises onTouch once; releasing earlier raises nothing. After
// firing it waits for the next press.
class UiHoldableButton : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
    SPOT_COMPONENT(UiHoldableButton)
public:
    float holdSeconds = 5.f;
    engine::Event onTouch;
    bool holdingFlag = false;  // a press is under way and has not fired
    float holdingTime = 0.f;   // seconds of the current press

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Adds this frame's length to the press; fires once it reaches holdSeconds.
    void UpdateTick();

protected:
    void Update() override;
    // A press cut short by hiding the element ends there: it never fires later.
    void OnDisable() override;
};

}  // namespace spotfive
