// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/SpriteField.h"

namespace engine {

class SceneObject;

// What a track of a clip drives on its target object.
//   position  the rect's anchoredPosition [x, y]     scale     localScale [x, y]
//   rotation  degrees                                alpha     CanvasGroup alpha, else Graphic
//   alpha color     the Graphic's colour                   sprite    the Image's sprite (by name,
//   stepped) active    the object's active flag (stepped; 0/1 or false/true)
enum class AnimProperty { Position, Scale, Rotation, Alpha, Color, Sprite, Active };

struct AnimKey {
    float time = 0.f;                        // seconds from the clip's start
    float value[4] = {};                     // as many as the property has
    std::string sprite;                      // sprite tracks: the sprite's name
    std::shared_ptr<const Sprite> resolved;  // looked up on first use
};

// A track: keys sorted by time; values between keys are linear (sprite and active step).
struct AnimTrack {
    std::string target;  // object path from the animator's object; "" is the object itself
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys;
    // The target found on first use (not saved).
    Handle<SceneObject> resolved;
    bool looked = false;
};

struct AnimationClip {
    float length = 0.f;  // seconds; 0: the end of the last key
    bool loop = false;
    std::vector<AnimTrack> tracks;
    float Length() const;
};

struct AnimatorTransition {
    std::string trigger;  // the trigger that takes it
    std::string to;       // the state it goes to
};

// A named state: its clip, the state it goes to by itself when a non-looping clip ends
// (`next`, empty: stay on the last frame), and the transitions it takes on triggers.
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.f;
    std::string next;
    std::vector<AnimatorTransition> transitions;
};

const char* AnimPropertyName(AnimProperty property);

// Scene form:
//   {"name": "show", "speed": 1, "next": "idle", "transitions": [{"trigger": "hide", "to":
//   "hidden"}],
//    "clip": {"length": 0.5, "loop": false, "tracks": [
//        {"target": "", "property": "scale", "keys": [[0, [0, 0]], [0.5, [1, 1]]]},
//        {"property": "alpha", "keys": [[0, 0], [0.25, 1]]},
//        {"target": "icon", "property": "sprite", "keys": [[0, "star_a"], [0.1, "star_b"]]}]}}
template <>
struct FieldCodec<AnimatorTransition> {
    static void Read(AnimatorTransition& v, const Json& j, LoadContext& ctx);
    static Json Write(const AnimatorTransition& v, SaveContext& ctx);
};
template <>
struct FieldCodec<AnimatorState> {
    static void Read(AnimatorState& v, const Json& j, LoadContext& ctx);
    static Json Write(const AnimatorState& v, SaveContext& ctx);
};

}  // namespace engine
