// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/UiController.h"

#include "audio/AudioController.h"
#include "data/DataController.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UiFader.h"

namespace spotfive {

namespace {

const char* const kToggleCallback = "ToggleElemFadingCallback";
const char* const kSwapOutCallback = "SwapElemFadingOutCallback";
const char* const kSwapInCallback = "SwapElemFadingInCallback";

}  // namespace

UiController::UiController() = default;

void UiController::Describe(engine::TypeInfo<UiController>& type) {
    // Scene fields in declaration order, then the operations reachable by name.
    type.Field("view_splash", &UiController::view_splash)
        .Field("view_main", &UiController::view_main)
        .Field("view_settings", &UiController::view_settings)
        .Field("view_help", &UiController::view_help)
        .Field("view_levels", &UiController::view_levels)
        .Field("view_loading", &UiController::view_loading)
        .Field("view_game", &UiController::view_game)
        .Field("view_pause", &UiController::view_pause)
        .Field("view_win", &UiController::view_win)
        .Field("view_lose", &UiController::view_lose)
        .Field("view_modal", &UiController::view_modal);
    DescribeGame(type);   // the game, win, lose and modal views (UiControllerGame.cpp)
    DescribeMenus(type);  // levels, main, settings, help, loading, pause
    DescribeNotice(type);
    type
        // The fades call these back by name.
        .Op(kToggleCallback, &UiController::ToggleElemFadingCallback)
        .Op(kSwapOutCallback, &UiController::SwapElemFadingOutCallback)
        .Op(kSwapInCallback, &UiController::SwapElemFadingInCallback)
        .DelayedCalls({kToggleCallback, kSwapOutCallback, kSwapInCallback});
}

void UiController::Awake() {
    // Creation, in this order: the window mode, the built-in dictionary, the companions, the
    // picture textures, every view hidden, the colour grid, the room for the banner.
    GetEngine().screen.fullScreen = false;
    AwakeMenus();
    logicController = GetComponent<ScreenFlow>();
    dataController = GetComponent<DataController>();
    audioController = GetComponent<AudioController>();
    // Worlds without a game view (tests of other views) have no pictures to hand out.
    if (view_game) GameCreate();
    // Deactivated only: the group alphas stay as the scene set them.
    for (engine::SceneObject* view :
         {view_splash.Get(), view_main.Get(), view_settings.Get(), view_help.Get(),
          view_levels.Get(), view_loading.Get(), view_game.Get(), view_pause.Get(), view_win.Get(),
          view_lose.Get(), view_modal.Get(), view_notice.Get()})
        if (view) view->SetActive(false);
    // A world without a settings view (tests of other views) has no colour grid to fill.
    if (view_settings_colors_grid) StateSettingsPopulateColorGrid();
    if (view_game) PrepareUiForBanner();
}

void UiController::Start() {
    // When first active: the touch targets for this screen; WatchScreen does it again for
    // every later size.
    WatchScreen();
}

// ---------------------------------------------------------------- views and fading

void UiController::SetTakeInput(bool value) {
    ScreenFlow* flow = logicController.Get();
    SPOT_REQUIRE(flow, "LogicController (for the input lock)");
    flow->TakeInput(value);
}

// The input lock has one rule: it is closed while a fade that took it runs. A fade ends at its
// last step or, when its object leaves the screen on the way (hidden with a view, destroyed),
// at that moment (UiFader), so every hold ends; a request that a busy fader refuses takes none.
// A flag that any fade's end set again opened the lock while other fades still ran, and a
// refused request closed it with no fade left to open it.
void UiController::HoldInputLock(UiFader* fader) {
    if (!fader || fader->IsIdle()) return;
    inputLockHolds.emplace_back(fader);
    SetTakeInput(false);
}

void UiController::ReleaseEndedHolds() {
    if (inputLockHolds.empty()) return;
    std::erase_if(inputLockHolds, [](const engine::Ref<UiFader>& hold) {
        const UiFader* fader = hold.Get();
        return !fader || fader->IsIdle();
    });
    if (inputLockHolds.empty()) SetTakeInput(true);
}

void UiController::OpenInputLock() {
    ReleaseEndedHolds();
    if (inputLockHolds.empty()) SetTakeInput(true);
}

engine::SceneObject* UiController::LogicObject() const {
    // The interface has no object of its own: the component that implements it has.
    const auto* component = dynamic_cast<const engine::Component*>(logicController.Get());
    return component ? &component->Object() : nullptr;
}

void UiController::ToggleElem(bool value, engine::SceneObject* elem) {
    SPOT_REQUIRE(elem, "an object to toggle");
    if (auto* group = elem->GetComponent<engine::CanvasGroup>()) group->alpha = value ? 1.f : 0.f;
    elem->SetActive(value);
}

void UiController::ToggleElemFading(bool value, engine::SceneObject* elem,
                                    engine::Component* callback, const std::string& callbackName,
                                    float duration) {
    toggleFadingCallback = callback;
    toggleFadingCallbackName = callback ? callbackName : std::string();
    if (!(duration > 0.f)) duration = fadeDuration;
    UiFader* fader = elem ? elem->GetComponent<UiFader>() : nullptr;
    if (!fader) {
        // Nothing can fade: show or hide at once and end as a fade would, so the lock and the
        // stored callback are not lost.
        GetLog().Error(Label() + ": " +
                       (elem ? "no UiFader on " + elem->Path() : std::string("no object")) +
                       " to fade; toggled at once");
        if (elem) ToggleElem(value, elem);
        ToggleElemFadingCallback();
        return;
    }
    // A busy fader refuses; its running fade ends with our callback anyway, or with the one it
    // was started with.
    if (value ? fader->FadeIn(duration, this, kToggleCallback)
              : fader->FadeOut(duration, this, kToggleCallback))
        HoldInputLock(fader);
}

void UiController::ToggleElemFading(bool value, engine::SceneObject* elem) {
    ToggleElemFading(value, elem, nullptr, {}, 0.f);
}

void UiController::ToggleElemFading(bool value, engine::SceneObject* elem, float duration) {
    ToggleElemFading(value, elem, nullptr, {}, duration);
}

void UiController::ToggleElemFading(bool value, engine::SceneObject* elem,
                                    engine::Component* callback, const std::string& callbackName) {
    ToggleElemFading(value, elem, callback, callbackName, 0.f);
}

void UiController::ToggleElemFadingCallback() {
    ReleaseEndedHolds();
    engine::Component* target = toggleFadingCallback.Get();
    const std::string name = std::move(toggleFadingCallbackName);
    toggleFadingCallback.Reset();
    toggleFadingCallbackName.clear();
    if (!target || name.empty()) return;
    if (target->Object().SendMessage(name) == 0)
        GetLog().Error(Label() + ": toggle callback '" + name + "' found on no component of " +
                       target->Object().Path());
}

void UiController::SwapElemFading(engine::SceneObject* elemIn, engine::SceneObject* elemOut) {
    swapElemIn = elemIn;
    UiFader* fader = elemOut ? elemOut->GetComponent<UiFader>() : nullptr;
    if (!fader) {
        GetLog().Error(Label() + ": " +
                       (elemOut ? "no UiFader on " + elemOut->Path() : std::string("no object")) +
                       " to fade out; hidden at once");
        if (elemOut) ToggleElem(false, elemOut);
        SwapElemFadingOutCallback();
        return;
    }
    // The swap holds the lock through both fades: the fade-in starts as the fade-out ends.
    if (fader->FadeOut(fadeDuration, this, kSwapOutCallback)) HoldInputLock(fader);
}

void UiController::SwapElemFadingOutCallback() {
    engine::SceneObject* elemIn = swapElemIn.Get();
    UiFader* fader = elemIn ? elemIn->GetComponent<UiFader>() : nullptr;
    if (!fader) {
        GetLog().Error(Label() + ": " +
                       (elemIn ? "no UiFader on " + elemIn->Path() : std::string("no object")) +
                       " to fade in; shown at once");
        if (elemIn) ToggleElem(true, elemIn);
        SwapElemFadingInCallback();
        return;
    }
    if (fader->FadeIn(fadeDuration, this, kSwapInCallback)) HoldInputLock(fader);
    ReleaseEndedHolds();
}

void UiController::SwapElemFadingInCallback() {
    ReleaseEndedHolds();
}

engine::SceneObject* UiController::GetViewByState(States s) const {
    switch (s) {
        case States::Splash:
            return view_splash.Get();
        case States::Main:
            return view_main.Get();
        case States::Settings:
            return view_settings.Get();
        case States::Help:
            return view_help.Get();
        case States::Levels:
            return view_levels.Get();
        case States::Loading:
            return view_loading.Get();
        case States::Game:
            return view_game.Get();
        case States::Pause:
            return view_pause.Get();
        case States::Win:
            return view_win.Get();
        case States::Lose:
            return view_lose.Get();
    }
    return nullptr;
}

engine::SceneObject* UiController::ViewOrLog(States s, const char* operation) const {
    engine::SceneObject* view = GetViewByState(s);
    if (!view)
        GetLog().Error(Label() + "." + operation + ": no view for screen state " +
                       std::to_string(static_cast<int>(s)));
    return view;
}

void UiController::ToggleView(bool value, States s) {
    if (engine::SceneObject* view = ViewOrLog(s, "ToggleView")) ToggleElem(value, view);
}

void UiController::ToggleViewFading(bool value, States s) {
    ToggleElemFading(value, ViewOrLog(s, "ToggleViewFading"));
}

void UiController::ToggleViewFading(bool value, States s, engine::Component* callback,
                                    const std::string& callbackName) {
    ToggleElemFading(value, ViewOrLog(s, "ToggleViewFading"), callback, callbackName);
}

void UiController::SwapViewFading(States viewIn, States viewOut) {
    SwapElemFading(ViewOrLog(viewIn, "SwapViewFading"), ViewOrLog(viewOut, "SwapViewFading"));
}

}  // namespace spotfive
