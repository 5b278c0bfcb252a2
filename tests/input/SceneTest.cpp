// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTypes.h"
#include "input/BackButtonController.h"
#include "input/InputTypes.h"
#include "input/UiHoldableButton.h"
#include "input/UiSwipeSurface.h"
#include "tests/input/InputWorld.h"

namespace {

// Builds a small scene from JSON and follows each kind of entry into live objects: type names
// become components, plain fields become member values, paths become references, and an event
// entry becomes a call that Invoke runs.
TEST(InputTypes, SceneFileSetsTheFieldsAndBindsTheEvents) {
    inputtest::InputWorld w;
    // The engine's UI types are registered as well because the scene mixes CanvasGroup and Button
    // with the input components. Both registrations come before the build, since the scene names
    // its types only as strings.
    engine::RegisterUiTypes(w.engine.types);
    spotfive::RegisterInputComponents(w.engine.types);
    for (const char* name : {"UiSwipeSurface", "UiHoldableButton", "UiDetectTouch",
                             "BackButtonController", "UiSuscribeButtonToBack", "TestTouch"})
        EXPECT_NE(w.engine.types.Find(name), nullptr) << name;

    // "/ui_back" is not in this JSON: it names the canvas object that the InputWorld constructor
    // made, so a scene can refer to objects that existed before it was built.
    w.engine.BuildFromJson(engine::Json::parse(R"({"objects":[
      {"name":"Main","components":[{"type":"BackButtonController"}]},
      {"name":"view_help","components":[{"type":"CanvasGroup"}],"children":[
        {"name":"surface","tag":"SwipeSurface",
         "components":[{"type":"UiSwipeSurface","canvas":"/ui_back","swipePxTrigger":50,"timeThreshold":1,
           "onSwipeLeft":[{"target":"/view_help","component":"CanvasGroup","op":"SetAlpha","arg":0.5}]}]},
        {"name":"button_back","components":[{"type":"Button"},
           {"type":"UiSuscribeButtonToBack","backController":"/Main"},
           {"type":"UiHoldableButton","holdSeconds":3}]}]}]})"),
                           "help.json", nullptr);
    auto* swipe = w.engine.Find("/view_help/surface")->GetComponent<spotfive::UiSwipeSurface>();
    ASSERT_NE(swipe, nullptr);
    EXPECT_FLOAT_EQ(swipe->swipePxTrigger, 50.f);
    EXPECT_FLOAT_EQ(swipe->timeThreshold, 1.f);
    EXPECT_EQ(swipe->canvas.Get(), w.canvas->GetComponent<engine::Canvas>());
    EXPECT_TRUE(swipe->onSwipeLeft.Calls("SetAlpha"));
    auto* hold =
        w.engine.Find("/view_help/button_back")->GetComponent<spotfive::UiHoldableButton>();
    EXPECT_FLOAT_EQ(hold->holdSeconds, 3.f);
    auto* back = w.engine.Find("/Main")->GetComponent<spotfive::BackButtonController>();
    // An assertion rather than an expectation, because the next check reads element 0.
    ASSERT_EQ(back->suscribedButtons.size(), 1u) << "subscribed when the scene woke";
    EXPECT_EQ(back->suscribedButtons[0].Get(),
              w.engine.Find("/view_help/button_back")->GetComponent<engine::Button>());

    // Invoked directly, with no touch involved, so only the binding is tested: SetAlpha with 0.5
    // must reach the CanvasGroup on /view_help.
    swipe->onSwipeLeft.Invoke(w.engine);
    EXPECT_FLOAT_EQ(w.engine.Find("/view_help")->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
}

}  // namespace
