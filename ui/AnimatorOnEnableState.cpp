// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AnimatorOnEnableState.h"

#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"

namespace spotfive {

void AnimatorOnEnableState::Describe(engine::TypeInfo<AnimatorOnEnableState>& type) {
    type.Field("stateName", &AnimatorOnEnableState::stateName)
        .Op("Save", &AnimatorOnEnableState::Save)
        .Op("Reset", &AnimatorOnEnableState::Reset);
}

void AnimatorOnEnableState::Awake() {
    animator = GetComponent<engine::Animator>();
}

void AnimatorOnEnableState::OnEnable() {
    if (stateName.empty()) return;
    // Looked up again when missing: in an object built from code the animator may come after.
    if (!animator) animator = GetComponent<engine::Animator>();
    engine::Animator* a = animator.Get();
    SPOT_REQUIRE(a, "an Animator on the object to play '" + stateName + "'");
    // The animator restarts from its default state on activation unless told a state first,
    // whichever of the two is woken first.
    a->Play(stateName);
}

}  // namespace spotfive
