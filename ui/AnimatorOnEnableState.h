// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace spotfive {

// An animator starts again from its default state whenever its object becomes active; this
// sends it to a saved state instead, every time, until Reset.
class AnimatorOnEnableState : public engine::Component {
    SPOT_COMPONENT(AnimatorOnEnableState)
public:
    engine::Ref<engine::Animator> animator;  // of its own object, found on creation
    std::string stateName;                   // empty: none, the default state stands

    void Save(std::string state) { stateName = std::move(state); }
    void Reset() { stateName.clear(); }

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace spotfive
