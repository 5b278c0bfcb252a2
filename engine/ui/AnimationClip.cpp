#include "engine/ui/AnimationClip.h"

namespace engine {

float AnimationClip::Length() const { return length; }

void FieldCodec<AnimatorTransition>::Read(AnimatorTransition&, const Json&, LoadContext&) {}
Json FieldCodec<AnimatorTransition>::Write(const AnimatorTransition&, SaveContext&) { return {}; }
void FieldCodec<AnimatorState>::Read(AnimatorState&, const Json&, LoadContext&) {}
Json FieldCodec<AnimatorState>::Write(const AnimatorState&, SaveContext&) { return {}; }

}  // namespace engine
