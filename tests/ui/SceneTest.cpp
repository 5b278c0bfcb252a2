// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTypes.h"
#include "game/LogicController.h"
#include "ui/AnimatorOnEnableState.h"
#include "ui/GameUiTypes.h"
#include "ui/UiController.h"
#include "ui/UiFader.h"
#include "ui/UiGridController.h"

namespace {

// Builds a small scene from JSON text and drives a view swap on it, to show that the registered
// types are enough to make a working presentation. The types have to be registered before the
// build, which looks them up by name. The controller then fades one view out and the other in
// while the engine steps, and gives the input lock back at the end.
TEST(GameUiTypes, SceneFileBuildsThePresentationAndItsViews) {
    engine::Engine e;
    engine::RegisterUiTypes(e.types);
    spotfive::RegisterUiComponents(e.types);
    e.types.Register<spotfive::LogicController>();
    for (const char* name :
         {"UiController", "UiFader", "UiGridController", "AnimatorOnEnableState"})
        EXPECT_NE(e.types.Find(name), nullptr) << name;

    // Main names views under Canvas, which is listed after it, so references must be resolved once
    // all objects exist. The levels view starts inactive with alpha 0.
    e.BuildFromJson(engine::Json::parse(R"({"objects":[
      {"name":"Main","components":[{"type":"LogicController"},
        {"type":"UiController","view_main":"/Canvas/view_main","view_levels":"/Canvas/view_levels"}]},
      {"name":"Canvas","children":[
        {"name":"view_main","components":[{"type":"CanvasGroup"},{"type":"UiFader"}]},
        {"name":"view_levels","active":false,
         "components":[{"type":"CanvasGroup","alpha":0},{"type":"UiFader"},
                       {"type":"AnimatorOnEnableState","stateName":"shown"}]}]}]})"),
                    "main.json", nullptr);
    auto* ui = e.Find("/Main")->GetComponent<spotfive::UiController>();
    auto* logic = e.Find("/Main")->GetComponent<spotfive::LogicController>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->logicController.Get(), logic) << "found on creation";
    // The scene text does not set the duration, so this is the default.
    EXPECT_FLOAT_EQ(ui->fadeDuration, 0.25f);
    EXPECT_EQ(ui->view_main.Get(), e.Find("/Canvas/view_main"));

    ui->SwapViewFading(spotfive::States::Levels, spotfive::States::Main);
    // Eight frames of 1/16 s make 0.5 s, twice the fade duration.
    for (int i = 0; i < 8; ++i) e.Step(0.0625f);
    EXPECT_FALSE(e.Find("/Canvas/view_main")->ActiveSelf());
    EXPECT_TRUE(e.Find("/Canvas/view_levels")->ActiveSelf());
    EXPECT_FLOAT_EQ(e.Find("/Canvas/view_levels")->GetComponent<engine::CanvasGroup>()->alpha, 1.f);
    EXPECT_TRUE(logic->GetTakeInput());
}

}  // namespace
