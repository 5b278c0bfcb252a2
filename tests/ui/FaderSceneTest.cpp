// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UiFader.h"

namespace {

// Notes the fade-end call it receives.
class FadeListener : public engine::Component {
    // Lets scene data name this type; the macro goes with the Describe function defined below the
    // class.
    SPOT_COMPONENT(FadeListener)
public:
    std::vector<std::string> calls;
    void Shown() { calls.push_back("Shown"); }
};
// Makes Shown callable by name, which is how the callbackName in the scene reaches it.
void FadeListener::Describe(engine::TypeInfo<FadeListener>& t) {
    t.Op("Shown", &FadeListener::Shown);
}

struct World {
    engine::Engine engine;
    // The types have to be registered before Build, since the scene refers to them by name.
    World() {
        engine.types.Register<engine::CanvasGroup>();
        engine.types.Register<spotfive::UiFader>();
        engine.types.Register<FadeListener>();
    }
    // The name is spliced into the JSON text as it is, so it must not hold quotes or backslashes.
    void Build(const std::string& callbackName) {
        engine.BuildFromJson(engine::Json::parse(R"({"objects":[
          {"name":"Main","components":[{"type":"FadeListener"}]},
          {"name":"view","components":[{"type":"CanvasGroup"},
            {"type":"UiFader","callback":"/Main","callbackName":")" +
                                                 callbackName + R"("}]}]})"),
                             "main.json", nullptr);
    }
};

TEST(UiFaderScene, ACallbackNameThatReachesNothingFailsTheLoad) {
    World w;
    try {
        w.Build("Shwon");
        // Reached only if the load did not throw; without it the test would pass on a bad scene.
        ADD_FAILURE() << "loaded";
    } catch (const engine::SceneError& e) {
        EXPECT_STREQ(e.what(),
                     "main.json: object /view, UiFader: callback 'Shwon': no component on /Main "
                     "has an operation 'Shwon'");
    }
    // Main comes first in the scene and has nothing wrong with it, yet a failed load must leave
    // none of its objects behind.
    EXPECT_TRUE(w.engine.Roots().empty());
}

TEST(UiFaderScene, ACallbackSetInTheSceneRunsWhenTheFadeEnds) {
    World w;
    w.Build("Shown");
    auto& fader = *w.engine.Find("/view")->GetComponent<spotfive::UiFader>();
    // Sets the fade up by hand instead of calling FadeIn, which takes callback arguments of its
    // own, so the callback under test is the one from the scene.
    fader.state = spotfive::UiFader::States::FadeIn;
    // 0.125 is two steps of 0.0625. The loop runs four, so a callback that repeated after the end
    // would add a second entry.
    fader.fiStartTime = fader.fiTime = 0.125f;
    for (int i = 0; i < 4; ++i) w.engine.Step(0.0625f);
    EXPECT_EQ(w.engine.Find("/Main")->GetComponent<FadeListener>()->calls,
              (std::vector<std::string>{"Shown"}));
}

}  // namespace
