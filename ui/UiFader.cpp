// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/UiFader.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace spotfive {

namespace {

// Time left over length, the fraction of the fade still to run. A fade of no length has none
// left, so it ends at its first step at the end alpha (never 0 / 0).
float Remaining(float timeLeft, float length) {
    return length > 0.f ? timeLeft / length : 0.f;
}

// A length that is not a number would never run out; it counts as no length.
float Sane(float seconds) {
    return std::isfinite(seconds) ? seconds : 0.f;
}

}  // namespace

void UiFader::Describe(engine::TypeInfo<UiFader>& type) {
    type.Field("state", &UiFader::state)
        .Field("fiStartTime", &UiFader::fiStartTime)
        .Field("fiStartAlpha", &UiFader::fiStartAlpha)
        .Field("fiTime", &UiFader::fiTime)
        .Field("foStartTime", &UiFader::foStartTime)
        .Field("foStartAlpha", &UiFader::foStartAlpha)
        .Field("foTime", &UiFader::foTime)
        .Field("callback", &UiFader::callback)
        .Field("callbackName", &UiFader::callbackName)
        .Callback("callback", &UiFader::callback, &UiFader::callbackName)
        .Op("FadeIn", static_cast<bool (UiFader::*)(float)>(&UiFader::FadeIn))
        .Op("FadeOut", static_cast<bool (UiFader::*)(float)>(&UiFader::FadeOut));
}

bool UiFader::FadeIn(float duration, engine::Component* callbackTarget, const std::string& name) {
    if (state != States::Idle) return false;
    duration = Sane(duration);
    state = States::FadeIn;
    startFrame = GetEngine().time.frameCount;
    SetEnabled(true);
    FindCanvasGroup();
    SetAlpha(0.f);
    callback = callbackTarget;
    callbackName = name;
    fiStartTime = duration;
    fiStartAlpha = 0.f;
    fiTime = duration;
    Object().SetActive(true);
    // Under an inactive parent the fader is never stepped: end the fade now rather than leave
    // it (and whoever waits for it) busy for good.
    if (!Object().ActiveInHierarchy()) Finish();
    return true;
}

bool UiFader::FadeOut(float duration, engine::Component* callbackTarget, const std::string& name) {
    if (state != States::Idle) return false;
    duration = Sane(duration);
    state = States::FadeOut;
    startFrame = GetEngine().time.frameCount;
    SetEnabled(true);
    FindCanvasGroup();
    SetAlpha(1.f);
    callback = callbackTarget;
    callbackName = name;
    foStartTime = duration;
    foTime = duration;
    foStartAlpha = 1.f;
    // An object that is not shown has nothing to fade and would never be stepped: end now.
    if (!Object().ActiveInHierarchy()) Finish();
    return true;
}

void UiFader::Update() {
    const engine::Time& time = GetEngine().time;
    if (state != States::Idle && time.frameCount == startFrame) return;
    const float dt = time.deltaTime;
    switch (state) {
        case States::Idle:
            SetEnabled(false);
            break;
        case States::FadeIn:
            fiTime -= dt;
            SetAlpha(engine::Lerp(1.f, fiStartAlpha, Remaining(fiTime, fiStartTime)));
            if (fiTime <= 0.f) Finish();
            break;
        case States::FadeOut:
            foTime -= dt;
            SetAlpha(engine::Lerp(0.f, foStartAlpha, Remaining(foTime, foStartTime)));
            if (foTime <= 0.f) Finish();
            break;
    }
}

void UiFader::OnDisable() {
    // Also the fader's own SetEnabled(false) in Finish, which finds it idle already.
    Finish();
}

void UiFader::Finish() {
    const States ended = state;
    if (ended == States::Idle) return;
    state = States::Idle;
    SetAlpha(ended == States::FadeIn ? 1.f : 0.f);
    SetEnabled(false);
    if (ended == States::FadeOut) Object().SetActive(false);
    EndCallback();
}

void UiFader::FindCanvasGroup() {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
    // The fade still runs its course (activation, deactivation, callback) so that whoever
    // waits for its end is not left waiting; only the alpha is missing.
    SPOT_REQUIRE(canvasGroup, "a CanvasGroup on the object (fading without alpha)");
}

void UiFader::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

void UiFader::EndCallback() {
    // Cleared before the call: the callback may start the next fade of this same fader with a
    // callback of its own, which must survive.
    engine::Component* target = callback.Get();
    const std::string name = std::move(callbackName);
    callback.Reset();
    callbackName.clear();
    if (!target || name.empty()) return;
    if (target->Object().SendMessage(name) == 0)
        GetLog().Error(Label() + ": fade callback '" + name + "' found on no component of " +
                       target->Object().Path());
}

}  // namespace spotfive
