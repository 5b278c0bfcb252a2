// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

class SceneObject;

// Named states with keyframe clips, moved between by triggers. Each time its object becomes
// active it starts again from `defaultState` (the first state when empty), unless Play named a
// state in the meantime (AnimatorOnEnableState relies on this). Triggers set with SetTrigger
// are looked at in the animator's next Update: a transition of the current state (or of
// anyState) on a set trigger is taken and consumes the trigger; a trigger no transition takes
// stays set until ResetTrigger or until the object is deactivated.
class Animator : public Component {
    SPOT_COMPONENT(Animator)
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;  // taken from every state
    std::string defaultState;
    float speed = 1.f;

    // Enters the state at once, at its start, and shows its first frame in this call.
    // Unknown names are logged errors and change nothing.
    void Play(std::string stateName);
    void SetTrigger(std::string trigger);
    void ResetTrigger(std::string trigger);
    bool IsTriggerSet(const std::string& trigger) const;
    const std::string& CurrentState() const;
    bool IsInState(const std::string& stateName) const { return CurrentState() == stateName; }
    float StateTime() const { return stateTime; }  // seconds in the current state
    // Steps the animator by `seconds` (Update does it with the frame's duration).
    void Advance(float seconds);
    const AnimatorState* FindState(const std::string& stateName) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // A state that plays on (a loop, a clip not at its end) or a trigger about to be taken.
    bool Moving() const override;

private:
    void Enter(int index);
    void Sample();
    bool TakeTriggers();
    SceneObject* TrackTarget(AnimTrack& track);

    int current = -1;
    float stateTime = 0.f;
    bool needsDefault = true;
    std::vector<std::string> triggers;
};

}  // namespace engine
