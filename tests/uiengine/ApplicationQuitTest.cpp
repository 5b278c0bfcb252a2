// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/QuitRequest.h"
#include "engine/ui/ApplicationQuit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTypes.h"

namespace {

// A view with a group alpha, and a confirm control inside it whose click quits, as a scene
// binds it.
constexpr const char* kScene = R"([
  {"name":"view_main","components":[{"type":"CanvasGroup"}],"children":[
    {"name":"group_quit","components":[{"type":"CanvasGroup"}],"children":[
      {"name":"button_yes","components":[
        {"type":"ApplicationQuit"},
        {"type":"Button","onClick":[{"target":".","component":"ApplicationQuit","op":"Quit"}]}]}]}]}
])";

// Holds the quit scene and the handles a test needs. The request is shared with the engine's
// services, so a test can read from here what a click asked for.
struct QuitWorld {
    engine::Engine engine;
    std::shared_ptr<engine::QuitRequest> request = std::make_shared<engine::QuitRequest>();
    engine::Button* button = nullptr;
    engine::CanvasGroup* view = nullptr;
    engine::CanvasGroup* group = nullptr;

    // Without the service the request still exists here but the engine does not know it. The types
    // are registered before the build because the scene names them, and with no parent given the
    // view sits at the root, hence its path.
    explicit QuitWorld(bool withService = true) {
        engine::RegisterUiTypes(engine.types);
        engine.types.Register<engine::ApplicationQuit>();
        if (withService) engine.services.Own(request);
        engine.BuildFromJson(engine::Json::parse(kScene), "quit scene", nullptr);
        button = engine.FindByName("button_yes")->GetComponent<engine::Button>();
        view = engine.Find("/view_main")->GetComponent<engine::CanvasGroup>();
        group = engine.FindByName("group_quit")->GetComponent<engine::CanvasGroup>();
    }
};

}  // namespace

// Both the view's and the inner group's alpha must be full; a half-faded group blocks the quit
// unless that group is disabled.
TEST(ApplicationQuit, AClickQuitsOnlyWhenTheControlIsFullyShown) {
    struct Case {
        float viewAlpha, groupAlpha;
        bool groupEnabled;
        bool quits;
    };
    const std::vector<Case> cases = {
        {1.f, 1.f, true, true},    {1.f, 0.5f, true, false},  // the quit question fading in or out
        {0.25f, 1.f, true, false},                            // the whole view fading
        {1.f, 0.f, true, false},   {1.f, 0.5f, false, true},  // a disabled group counts for nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.viewAlpha << " " << c.groupAlpha << " " << c.groupEnabled);
        // A new world for each case, so a request made by an earlier click cannot carry over.
        QuitWorld w;
        w.view->alpha = c.viewAlpha;
        w.group->alpha = c.groupAlpha;
        w.group->SetEnabled(c.groupEnabled);
        w.button->Click();
        EXPECT_EQ(w.request->Requested(), c.quits);
        // A click refused because of fading is no error and logs none.
        EXPECT_EQ(w.engine.log.Count(engine::LogLevel::Error), 0u);
    }
}

// Here the control is fully shown, so the missing service alone stops the quit, and it is logged
// as exactly one error.
TEST(ApplicationQuit, AWorldWithoutAnApplicationSaysSo) {
    QuitWorld w(false);
    w.button->Click();
    EXPECT_FALSE(w.request->Requested());
    EXPECT_EQ(w.engine.log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(w.engine.log.Contains("missing a QuitRequest service"));
}
