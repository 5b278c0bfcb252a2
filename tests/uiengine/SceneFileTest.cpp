// SPDX-License-Identifier: GPL-3.0-or-later
// A user interface described in a scene file: canvas, views, a button bound to an operation,
// a scroll view with a grid; driven through the real input path.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/uiengine/UiWorld.h"

using engine::Vec2;

namespace {

struct Counter : engine::Component {
    SPOT_COMPONENT(Counter)
public:
    int presses = 0;
    int last = 0;
    void Press() { ++presses; }
    void PressWith(int value) {
        ++presses;
        last = value;
    }
};
void Counter::Describe(engine::TypeInfo<Counter>& type) {
    type.Op("Press", &Counter::Press).Op("PressWith", &Counter::PressWith);
}

constexpr const char* kScene = R"({"objects":[
  {"name":"Main","components":[{"type":"Counter"}]},
  {"name":"event_system","components":[{"type":"EventSystem","pixelDragThreshold":12}]},
  {"name":"MainCamera","tag":"MainCamera","components":[{"type":"Camera","backgroundColor":"#102030"}]},
  {"name":"Canvas","components":[{"type":"Canvas","matchWidthOrHeight":0}],"children":[
    {"name":"view_main","rect":{"stretch":true},"components":[{"type":"CanvasGroup"}],"children":[
      {"name":"view_main_button_play","rect":{"pos":[0,-300],"size":[300,120]},
       "components":[{"type":"Image","color":"#33AA33"},
                     {"type":"Button","onClick":[{"target":"/Main","component":"Counter","op":"PressWith","arg":7}]}],
       "children":[{"name":"label","rect":{"stretch":true},
                    "components":[{"type":"Text","text":"Play","fontSize":40,"alignment":"MiddleCenter"}]}]},
      {"name":"view_main_scroll","rect":{"pos":[0,200],"size":[600,400]},
       "components":[{"type":"Image"},{"type":"ScrollRect","content":"grid","horizontal":false}],
       "children":[{"name":"grid","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"size":[0,0]},
                    "components":[{"type":"GridLayout","cellSize":[100,100],"constraint":"FixedColumnCount",
                                   "constraintCount":6,"fitContent":true}]}]}]},
    {"name":"view_game","rect":{"stretch":true},"active":false,"components":[{"type":"CanvasGroup","alpha":0}]}]}]})";

TEST(UiSceneFile, AButtonFromTheSceneCallsItsBoundOperationWhenTapped) {
    uitest::UiWorld w(1080, 1920);  // scale 1.5
    w.engine.types.Register<Counter>();
    w.engine.Destroy(*w.canvasObject);  // the scene brings its own canvas and event system
    w.engine.Destroy(w.events->Object());
    w.Tick();
    w.engine.BuildFromJson(engine::Json::parse(kScene), "main", nullptr);
    auto* counter = w.engine.Find("/Main")->GetComponent<Counter>();
    auto* events = engine::EventSystem::Current(w.engine);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->pixelDragThreshold, 12);
    w.Tick();

    // The button's centre: 300 reference units below the screen centre, times 1.5.
    const Vec2 play{540, 960 - 450};
    auto hits = events->RaycastAll(play);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].name, "view_main_button_play");  // the label lets touches through
    w.Tap(play);
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(counter->last, 7);

    // The grid in the scroll view grows with the slots copied into it.
    engine::SceneObject* grid = w.engine.Find("/Canvas/view_main/view_main_scroll/grid");
    engine::SceneObject& slot = grid->AddChild("slot");
    slot.AddComponent<engine::Image>();
    for (int i = 1; i < 30; ++i) w.engine.Instantiate(slot, grid);
    w.Tick();
    EXPECT_EQ(grid->rect.Size(), (Vec2{600, 500}));
    auto* scroll =
        w.engine.Find("/Canvas/view_main/view_main_scroll")->GetComponent<engine::ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(grid->rect.anchoredPosition.y, 100.f, 1e-3f);

    // The camera's colour clears the screen; the hidden view costs nothing.
    w.Tick();
    EXPECT_EQ(w.renderer.Last().background, engine::Color::Hex(0x102030FF));
    for (const auto& c : w.renderer.Last().commands) {
        if (auto* t = std::get_if<engine::DrawText>(&c)) {
            EXPECT_EQ(t->text, "Play");
        }
    }
}

}  // namespace
