// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
// Turns pointer, submit and enable events into a pressed flag, a look on the target graphic and
// calls to onClick. The handlers that change `pressed` do so before RefreshLook, which derives the
// look from that flag, the button's own settings and the groups above. InvokeOnClick checks
// nothing itself, so the click and submit handlers test IsInteractable before they call it.
const EnumName<ButtonTransition> kTransitions[] = {{ButtonTransition::None, "None"},
                                                   {ButtonTransition::ColorTint, "ColorTint"},
                                                   {ButtonTransition::SpriteSwap, "SpriteSwap"}};
}  // namespace

SPOT_ENUM_CODEC(ButtonTransition, kTransitions)

void Button::Describe(TypeInfo<Button>& type) {
    type.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .Field("transition", &Button::transition)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("pressedSprite", &Button::pressedSprite)
        .Field("disabledSprite", &Button::disabledSprite)
        .Op("SetInteractable", &Button::SetInteractable)
        .Op("Click", &Button::Click);
}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the button's own object, so a CanvasGroup beside the button counts too.
    for (const SceneObject* o = &Object(); o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        // A disabled group is passed over whole, its ignoreParentGroups included.
        if (!g || !g->Enabled()) continue;
        if (!g->interactable) return false;
        // Tested after `interactable`, so a group that ignores its parents can still block its own
        // buttons.
        if (g->ignoreParentGroups) break;
    }
    return true;
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::InvokeOnClick() {
    onClick.Invoke(GetEngine());
}

void Button::RefreshLook() {
    RefreshLook(IsInteractable());
}

void Button::RefreshLook(bool groupsAllow) {
    Graphic* g = TargetGraphic();
    if (!g) return;
    const bool disabled = !groupsAllow || !interactable || !Enabled();
    // Disabled wins over pressed: a button held down while a group above turns off shows its
    // disabled look.
    const bool down = pressed && !disabled;
    switch (transition) {
        case ButtonTransition::ColorTint:
            g->stateTint = disabled ? disabledColor : (down ? pressedColor : normalColor);
            break;
        case ButtonTransition::SpriteSwap:
            if (auto* image = dynamic_cast<Image*>(g)) {
                // With no disabledSprite a disabled button ends in the reset below, since `down`
                // is false whenever `disabled` is true.
                if (disabled && disabledSprite)
                    image->overrideSprite = disabledSprite;
                else if (down && pressedSprite)
                    image->overrideSprite = pressedSprite;
                else
                    image->overrideSprite.reset();
            }
            break;
        case ButtonTransition::None:
            break;
    }
}

void Button::SetInteractable(bool value) {
    interactable = value;
    // Otherwise a button turned off while held would come back in its pressed look when turned on
    // again.
    if (!value) pressed = false;
    RefreshLook();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    RefreshLook();
}

void Button::OnPointerUp(PointerEventData&) {
    // No interactable test here: a press that began before the button was turned off must still
    // end.
    pressed = false;
    RefreshLook();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    InvokeOnClick();
}

void Button::OnSubmit(bool down) {
    pressed = down && IsInteractable();
    RefreshLook();
    // A key release has left `pressed` false by now, so it refreshes the look without clicking.
    if (pressed) InvokeOnClick();
}

void Button::OnEnable() {
    RefreshLook();
}

void Button::OnDisable() {
    pressed = false;
    RefreshLook();
}

}  // namespace engine
