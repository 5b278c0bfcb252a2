// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/FocusHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/SpriteField.h"

namespace engine {

enum class ButtonTransition { None = 0, ColorTint = 1, SpriteSwap = 2 };
SPOT_ENUM_FIELD(ButtonTransition)

// A control that raises `onClick` when clicked while interactable. Its target graphic (the
// Graphic on its own object when none is set) shows the normal, pressed and disabled looks,
// by colour tint or by swapping the sprite of an Image.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public ISubmitHandler {
    SPOT_COMPONENT(Button)
public:
    Event onClick;
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::shared_ptr<const Sprite> pressedSprite;
    std::shared_ptr<const Sprite> disabledSprite;

    // Own flag and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    // Runs the click actions as a click would, without looking at `interactable` (the device
    // back key uses this).
    void InvokeOnClick();
    // Applies the look of the current state to the target graphic. The render pass does it for
    // every button it draws, with `groupsAllow` the interactable flag of the groups above.
    void RefreshLook();
    void RefreshLook(bool groupsAllow);
    Graphic* TargetGraphic() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    // The keyboard: focusable while interactable; the key's press clicks, as a tap would.
    bool CanFocus() const override { return IsInteractable(); }
    void OnSubmit(bool down) override;

    // Operations by name.
    void SetInteractable(bool value);
    void Click() { InvokeOnClick(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool pressed = false;
};

}  // namespace engine
