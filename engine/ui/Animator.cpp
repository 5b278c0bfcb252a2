// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

// Plays keyframe clips on scene objects by moving through named states. Each Update hands the
// frame time to Advance, which takes at most one triggered transition, moves the state's clock,
// follows `next` when a clip has run out, and has Sample write the values to the targets. Play and
// OnEnable enter a state and sample it directly. `current` is an index into `states`, with -1 for
// no state.
void Animator::Describe(TypeInfo<Animator>& type) {
    type.Field("states", &Animator::states)
        .Field("anyState", &Animator::anyState)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Op("Play", &Animator::Play)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger);
}

namespace {

// Index of the last key at or before `t` (0 before the first).
std::size_t KeyAt(const std::vector<AnimKey>& keys, float t) {
    // Among keys of equal time the last one is chosen. An empty list also gives 0, so callers must
    // skip tracks without keys.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return i;
}

// Linear value of a track at `t`, `n` components.
void Evaluate(const AnimTrack& track, float t, int n, float out[4]) {
    const auto& keys = track.keys;
    const std::size_t i = KeyAt(keys, t);
    const AnimKey& a = keys[i];
    if (t <= a.time || i + 1 >= keys.size()) {
        for (int k = 0; k < n; ++k) out[k] = a.value[k];
        return;
    }
    const AnimKey& b = keys[i + 1];
    const float span = b.time - a.time;
    // With keys of value 10 at 0 and 20 at 0.5, t = 0.2 gives f = 0.4 and a result of 14.
    const float f = span > 0.f ? (t - a.time) / span : 1.f;
    for (int k = 0; k < n; ++k) out[k] = a.value[k] + (b.value[k] - a.value[k]) * f;
}

}  // namespace

// The first state of that name wins. The result points into `states`, so it holds only until that
// vector changes; callers subtract states.data() to get an index.
const AnimatorState* Animator::FindState(const std::string& stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return current >= 0 && current < static_cast<int>(states.size()) ? states[current].name : none;
}

// Only sets the position. Until a Sample follows, the targets still show the old state.
void Animator::Enter(int index) {
    current = index;
    stateTime = 0.f;
}

void Animator::Play(std::string stateName) {
    const AnimatorState* s = FindState(stateName);
    SPOT_REQUIRE(s, "state '" + stateName + "' to play");
    Enter(static_cast<int>(s - states.data()));
    // Keeps a following OnEnable from replacing this state with the default, so Play also works
    // just before the object is activated.
    needsDefault = false;
    Sample();
}

void Animator::SetTrigger(std::string trigger) {
    // A trigger set twice before it is taken counts once and causes one transition.
    if (!IsTriggerSet(trigger)) triggers.push_back(std::move(trigger));
}

void Animator::ResetTrigger(std::string trigger) {
    std::erase(triggers, trigger);
}

bool Animator::IsTriggerSet(const std::string& trigger) const {
    return std::find(triggers.begin(), triggers.end(), trigger) != triggers.end();
}

// Takes at most one transition per call. The order of the list decides, not the order in which
// triggers were set, and the current state's own list goes before anyState. Other set triggers
// stay for a later call.
bool Animator::TakeTriggers() {
    if (triggers.empty() || current < 0) return false;
    auto take = [this](const std::vector<AnimatorTransition>& list) {
        for (const auto& t : list) {
            if (!IsTriggerSet(t.trigger)) continue;
            // Consumed before the target is looked up, so a transition to an unknown state is not
            // tried again on each frame.
            ResetTrigger(t.trigger);
            const AnimatorState* to = FindState(t.to);
            SPOT_REQUIRE(to, "state '" + t.to + "' that trigger '" + t.trigger + "' leads to",
                         false);
            Enter(static_cast<int>(to - states.data()));
            return true;
        }
        return false;
    };
    // Copies: a state change may not reallocate `states`, but keep the lists stable anyway.
    const auto own = states[current].transitions;
    if (take(own)) return true;
    return take(anyState);
}

void Animator::OnEnable() {
    if (needsDefault) {
        needsDefault = false;
        // An empty defaultState means the first state, but a name that matches nothing gives no
        // state at all.
        const int index = [this] {
            if (defaultState.empty()) return states.empty() ? -1 : 0;
            const AnimatorState* s = FindState(defaultState);
            return s ? static_cast<int>(s - states.data()) : -1;
        }();
        if (index < 0 && !defaultState.empty())
            GetLog().Error(Label() + ": no default state '" + defaultState + "'");
        if (index >= 0) {
            Enter(index);
            Sample();
        } else {
            current = -1;
        }
    }
}

// Arms the default state for the next activation. `current` is left alone, so CurrentState still
// names the last state while disabled.
void Animator::OnDisable() {
    needsDefault = true;
    triggers.clear();
}

void Animator::Update() {
    Advance(GetEngine().time.deltaTime);
}

bool Animator::Moving() const {
    if (current < 0 || current >= static_cast<int>(states.size())) return false;
    const AnimatorState& s = states[current];
    // Looks for a matching trigger as TakeTriggers does, but consumes nothing. It comes before the
    // speed test because an animator at speed 0 still takes transitions.
    auto takes = [this](const std::vector<AnimatorTransition>& list) {
        for (const auto& t : list)
            if (IsTriggerSet(t.trigger)) return true;
        return false;
    };
    if (takes(s.transitions) || takes(anyState)) return true;
    if (speed * s.speed == 0.f) return false;
    const float length = s.clip.Length();
    // A clip that has ended rests on its last frame (a state it goes on to is entered at once).
    return s.clip.loop ? length > 0.f : stateTime < length;
}

void Animator::Advance(float seconds) {
    if (current < 0 || current >= static_cast<int>(states.size())) return;
    // Triggers go first, so a state entered here receives this whole step. `s` is bound afterwards
    // because the call can change `current`.
    TakeTriggers();
    const AnimatorState& s = states[current];
    stateTime += std::max(0.f, seconds) * speed * s.speed;
    const float length = s.clip.Length();
    if (!s.clip.loop && !s.next.empty() && stateTime >= length) {
        // The surplus carries over so that chained clips lose no time: a clip of length 0.5 with
        // its clock at 0.6 starts the next state at 0.1.
        const float over = stateTime - length;
        Sample();  // the last frame of the clip, then the next state from its start
        const AnimatorState* next = FindState(s.next);
        if (!next) {
            GetLog().Error(Label() + ": state '" + s.name + "' goes on to no state '" + s.next +
                           "'");
        } else {
            Enter(static_cast<int>(next - states.data()));
            stateTime = over;
        }
    }
    Sample();
}

// The handle caches the target, and the path is searched again whenever the handle yields nothing,
// so an object that appears later is picked up. `looked` keeps a missing target from being logged
// on every sample.
SceneObject* Animator::TrackTarget(AnimTrack& track) {
    if (track.target.empty()) return &Object();
    if (SceneObject* o = track.resolved.Get()) return o;
    SceneObject* found = Object().Find(track.target);
    if (!found && !track.looked)
        GetLog().Error(Label() + ": no object '" + track.target + "' for a " +
                       AnimPropertyName(track.property) + " track");
    track.looked = true;
    track.resolved = found;
    return found;
}

void Animator::Sample() {
    if (current < 0 || current >= static_cast<int>(states.size())) return;
    AnimatorState& s = states[current];
    const float length = s.clip.Length();
    // Maps the clock into the clip: at 1.2 with length 0.5, a loop samples at 0.2 and a one-shot
    // at 0.5. Length 0 has its own branch because fmod by zero gives NaN.
    float t = stateTime;
    if (length > 0.f)
        t = s.clip.loop ? std::fmod(t, length) : std::min(t, length);
    else
        t = 0.f;
    for (AnimTrack& track : s.clip.tracks) {
        if (track.keys.empty()) continue;
        SceneObject* target = TrackTarget(track);
        if (!target) continue;
        float v[4] = {};
        switch (track.property) {
            case AnimProperty::Position:
                Evaluate(track, t, 2, v);
                target->rect.anchoredPosition = {v[0], v[1]};
                break;
            case AnimProperty::Scale:
                Evaluate(track, t, 2, v);
                target->rect.localScale = {v[0], v[1]};
                break;
            case AnimProperty::Rotation:
                Evaluate(track, t, 1, v);
                target->rect.rotation = v[0];
                break;
            case AnimProperty::Alpha:
                Evaluate(track, t, 1, v);
                // A CanvasGroup takes precedence and the Graphic's own alpha is then untouched;
                // with neither, the track has no effect.
                if (auto* g = target->GetComponent<CanvasGroup>())
                    g->alpha = v[0];
                else if (auto* gr = target->GetComponent<Graphic>())
                    gr->color.a = v[0];
                break;
            case AnimProperty::Color:
                Evaluate(track, t, 4, v);
                if (auto* gr = target->GetComponent<Graphic>())
                    gr->color = {v[0], v[1], v[2], v[3]};
                break;
            case AnimProperty::Sprite: {
                AnimKey& key = track.keys[KeyAt(track.keys, t)];
                auto* image = target->GetComponent<Image>();
                if (!image) break;
                // A sprite that was found stays in the key for later samples. An empty name skips
                // the lookup and leaves the pointer null, which clears the image.
                if (!key.resolved && !key.sprite.empty())
                    key.resolved = FindSprite(GetEngine(), key.sprite, Label());
                image->sprite = key.resolved;
                break;
            }
            case AnimProperty::Active: {
                const bool on = track.keys[KeyAt(track.keys, t)].value[0] >= 0.5f;
                // The animator's own object is exempt, since deactivating it would run OnDisable
                // and drop the triggers. SetActive is called only on a change, not on each sample.
                if (target != &Object() && target->ActiveSelf() != on) target->SetActive(on);
                break;
            }
        }
    }
}

}  // namespace engine
