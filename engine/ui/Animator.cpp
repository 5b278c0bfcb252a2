#include "engine/ui/Animator.h"

namespace engine {

void Animator::Describe(TypeInfo<Animator>& type) {
    type.Field("states", &Animator::states)
        .Field("anyState", &Animator::anyState)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Op("Play", &Animator::Play)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::Play(std::string) {}
void Animator::SetTrigger(std::string) {}
void Animator::ResetTrigger(std::string) {}
bool Animator::IsTriggerSet(const std::string&) const { return false; }
const std::string& Animator::CurrentState() const {
    static const std::string none;
    return none;
}
void Animator::Advance(float) {}
const AnimatorState* Animator::FindState(const std::string&) const { return nullptr; }
void Animator::OnEnable() {}
void Animator::OnDisable() {}
void Animator::Update() {}

}  // namespace engine
