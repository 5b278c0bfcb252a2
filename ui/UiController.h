#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/LogicController.h"

namespace engine {
class SceneObject;
}

namespace spotfive {

class DataController;

// The presentation: every visible change of the game. It sits on the main scene object beside
// the game controller and calls back into it only through the input lock, the fade-end
// callbacks that the controller asks for, and the click actions of the grid slots.
//
// One class, defined across several files: UiController.cpp holds creation, the type table
// and the views-and-fading mechanism that every screen builds on (show, hide, cross-fade, the
// view of each screen state). The operations of each screen go in files of their own
// (UiControllerGame.cpp, UiControllerLevels.cpp, ...), adding their fields below in
// declaration order and their scene fields and named operations to Describe.
class UiController : public engine::Component {
    SPOT_COMPONENT(UiController)
public:
    UiController();

    // ---- views and fading --------------------------------------------------------------
    // Seconds: the length of every fade that is not given a length of its own. Not a scene field.
    float fadeDuration = 0.25f;
    // (the background colour table goes here)
    engine::Ref<LogicController> logicController;  // found on creation; its lock is ours to drive
    engine::Ref<DataController> dataController;    // found on creation
    // (audioController, textureA, textureB go here)
    // The callback of the latest ToggleElemFading, delivered when a toggle fade ends.
    engine::Ref<engine::Component> toggleFadingCallback;
    std::string toggleFadingCallbackName;
    // What the running swap fades in once its fade-out ends.
    engine::ObjectRef swapElemIn;

    // One view per screen state, plus the modal view; each carries a CanvasGroup and a UiFader.
    engine::ObjectRef view_splash;
    engine::ObjectRef view_main;
    engine::ObjectRef view_settings;
    engine::ObjectRef view_help;
    engine::ObjectRef view_levels;
    engine::ObjectRef view_loading;
    engine::ObjectRef view_game;
    engine::ObjectRef view_pause;
    engine::ObjectRef view_win;
    engine::ObjectRef view_lose;
    engine::ObjectRef view_modal;

    // Shows (alpha 1, active) or hides (alpha 0, inactive) the view of `s` at once.
    void ToggleView(bool value, States s);
    // Fades the view of `s` in or out over fadeDuration with the input lock off until it ends;
    // then `callback`'s operation `callbackName` (without arguments) runs, once.
    void ToggleViewFading(bool value, States s);
    void ToggleViewFading(bool value, States s, engine::Component* callback,
                          const std::string& callbackName);
    // Fades the view of `viewOut` out, then that of `viewIn` in (two fade lengths), with the
    // input lock off until the fade-in ends.
    void SwapViewFading(States viewIn, States viewOut);

protected:
    void Awake() override;

private:
    friend struct UiControllerTestAccess;

    // ---- views and fading --------------------------------------------------------------
    void ToggleElem(bool value, engine::SceneObject* elem);
    // A `duration` of 0 or below means fadeDuration. The forms without a callback clear the
    // stored one.
    void ToggleElemFading(bool value, engine::SceneObject* elem, engine::Component* callback,
                          const std::string& callbackName, float duration);
    void ToggleElemFading(bool value, engine::SceneObject* elem);
    void ToggleElemFading(bool value, engine::SceneObject* elem, float duration);
    void ToggleElemFading(bool value, engine::SceneObject* elem, engine::Component* callback,
                          const std::string& callbackName);
    void ToggleElemFadingCallback();
    void SwapElemFading(engine::SceneObject* elemIn, engine::SceneObject* elemOut);
    void SwapElemFadingOutCallback();
    void SwapElemFadingInCallback();
    // The view of a screen state; none for a value outside the states.
    engine::SceneObject* GetViewByState(States s) const;
    // GetViewByState, with a logged error naming the state when there is none.
    engine::SceneObject* ViewOrLog(States s, const char* operation) const;
    // Writes the game controller's input lock (logged when there is no controller).
    void SetTakeInput(bool value);
};

}  // namespace spotfive
