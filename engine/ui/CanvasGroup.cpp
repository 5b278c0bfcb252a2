// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

// Exposes the group settings to scene files and named operations, and multiplies alphas from the
// group's object up to the root.
void CanvasGroup::Describe(TypeInfo<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Op("SetAlpha", &CanvasGroup::SetAlpha)
        .Op("SetInteractable", &CanvasGroup::SetInteractable)
        .Op("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

float CanvasGroup::EffectiveAlpha() const {
    float a = 1.f;
    for (const SceneObject* o = &Object(); o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        a *= g->alpha;
        // This group's alpha is already in the product: 0.5 under a parent of 0.5 gives 0.5 when
        // parents are ignored, 0.25 otherwise.
        if (g->ignoreParentGroups) break;
    }
    return a;
}

}  // namespace engine
