// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace spotfive {

// Fades its own scene object in or out through the object's group alpha (its CanvasGroup) and,
// when the fade ends, calls an operation by name on a given component. A fade runs to its end:
// a request made while one runs is refused. The fader enables itself for a fade and disables
// itself when idle. The fade's clock starts with the frame step after the request. A fade whose
// object leaves the screen on the way (it or a parent hidden, or destroyed) is never stepped
// again: it ends there, at its end alpha, with its callback, so that nobody waits for it.
class UiFader : public engine::Component {
    SPOT_COMPONENT(UiFader)
public:
    enum class States : std::int32_t { Idle = 0, FadeIn = 1, FadeOut = 2 };

    States state = States::Idle;
    // Looked up again on the object at the start of each fade.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Whom to call, and what, when the fade ends. A destroyed target counts as none.
    engine::Ref<engine::Component> callback;
    std::string callbackName;
    float fiStartTime = 0.f;   // seconds: length of the fade-in
    float fiStartAlpha = 0.f;  // alpha at which a fade-in starts
    float fiTime = 0.f;        // seconds left in the fade-in
    float foStartTime = 0.f;   // seconds: length of the fade-out
    float foStartAlpha = 1.f;  // alpha at which a fade-out starts
    float foTime = 0.f;        // seconds left in the fade-out

    // Activates the object at alpha 0 and raises the alpha to 1 over `duration` seconds.
    // Returns false, changing nothing, when a fade is already running.
    bool FadeIn(float duration, engine::Component* callbackTarget, const std::string& name);
    bool FadeIn(float duration) { return FadeIn(duration, nullptr, {}); }
    // Lowers the alpha from 1 to 0 over `duration` seconds, then deactivates the object. The
    // object stays active and visible until the last step. Refused like FadeIn.
    bool FadeOut(float duration, engine::Component* callbackTarget, const std::string& name);
    bool FadeOut(float duration) { return FadeOut(duration, nullptr, {}); }

    bool IsIdle() const { return state == States::Idle; }

protected:
    void Update() override;
    void OnDisable() override;
    bool Moving() const override { return state != States::Idle; }

private:
    // Frame step in which the running fade was asked for: a fade counts from the next step, so
    // its length in frames does not depend on where its object sits in the tree.
    std::uint64_t startFrame = 0;
    // The end of the running fade: end alpha, idle, disabled, inactive after a fade-out, then
    // the end callback.
    void Finish();
    void SetAlpha(float alpha);
    void FindCanvasGroup();
    void EndCallback();
};

}  // namespace spotfive
