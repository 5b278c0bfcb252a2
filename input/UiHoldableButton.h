// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/FocusHandlers.h"
#include "engine/ui/PointerHandlers.h"

namespace spotfive {

// A press held for holdSeconds raises onTouch once; releasing earlier raises nothing. After
// firing it waits for the next press.
//
// What the player sees of it (both optional): `progressFill`, whose rectangle's right anchor
// follows the part of holdSeconds held so far (0 to 1) and drains back within drainSeconds
// when the press ends early; once fired it stays full and `doneMark` shows, until the button
// is hidden or pressed again.
class UiHoldableButton : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::ISubmitHandler {
    SPOT_COMPONENT(UiHoldableButton)
public:
    float holdSeconds = 5.f;
    engine::Event onTouch;
    engine::ObjectRef progressFill;
    engine::ObjectRef doneMark;
    float drainSeconds = 0.25f;
    bool holdingFlag = false;  // a press is under way and has not fired
    float holdingTime = 0.f;   // seconds of the current press

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // The keyboard: Return held as long as a finger would be.
    void OnSubmit(bool down) override;
    // Adds this frame's length to the press; fires once it reaches holdSeconds.
    void UpdateTick();
    // The part of the hold shown, 0 to 1.
    float ShownProgress() const { return shown; }

protected:
    void OnEnable() override;
    void Update() override;
    // Held, or the fill drains back after a press that ended early.
    bool Moving() const override { return holdingFlag || (!fired && shown > 0.f); }
    // A press cut short by hiding the element ends there: it never fires later.
    void OnDisable() override;

private:
    void Show(float progress, bool done);

    float shown = 0.f;
    bool fired = false;
};

}  // namespace spotfive
