// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Component.h"

namespace engine {

// Group settings of an object and everything below it:
//   alpha          multiplies the opacity of the subtree (products down nested groups);
//                  a subtree at alpha 0 is neither drawn nor hit
//   interactable   buttons below react (false in any group above turns them off)
//   blocksRaycasts elements below can be hit at all
class CanvasGroup : public Component {
    SPOT_COMPONENT(CanvasGroup)
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // start a fresh product here

    // The product of this group's alpha and those of the enabled groups above it.
    float EffectiveAlpha() const;

    // Operations by name.
    void SetAlpha(float value) { alpha = Clamp01f(value); }
    void SetInteractable(bool value) { interactable = value; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

private:
    static float Clamp01f(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
};

}  // namespace engine
