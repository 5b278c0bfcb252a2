// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of the UI passes (layout, one hit test, render pass) for a scene shaped like the
// game's: 11 full-screen views with about 400 widgets, 10 of them inactive, and a level grid of
// 10,000 slots in a scroll view on the active one.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/null/NullClock.h"
#include "platform/null/NullFontMetrics.h"
#include "platform/null/NullRenderer.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

// Builds one large UI tree per benchmark and then times passes over it. The Scene constructor
// hands the engine its null fonts and renderer before InstallUi, makes the tree, and runs two
// frames so that first-time work stays out of the timings. Frame then repeats layout, hit test and
// render on that same scene, first changing whatever its Kind asks for, while BM_EngineStep times
// whole engine steps instead. The tree is not rebuilt between iterations, so state left by one
// pass carries into the next.
struct Scene {
    engine::Engine engine;
    engine::NullFontMetrics fonts;
    engine::NullRenderer renderer;
    engine::UiSystem* ui = nullptr;
    engine::ScrollRect* scroll = nullptr;
    // Counts what Widget() makes and nothing else. A view has 4 groups of 1 + 4 x 2 objects, 36 in
    // all; 11 views give 396 and the scroll view makes 397, whatever the number of slots.
    int widgets = 0;

    SceneObject& Widget(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
        SceneObject& o = parent.AddChild(name);
        o.rect.anchoredPosition = pos;
        o.rect.sizeDelta = size;
        ++widgets;
        return o;
    }

    explicit Scene(int slots) {
        engine.services.Provide<engine::FontMetrics>(&fonts);
        engine.services.Provide<engine::Renderer>(&renderer);
        engine::InstallUi(engine);
        ui = engine::GetUiSystem(engine);
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine.CreateObject("event_system").AddComponent<engine::EventSystem>();
        for (int v = 0; v < 11; ++v) {
            SceneObject& view = canvas.AddChild("view_" + std::to_string(v));
            view.rect.Stretch();
            view.AddComponent<engine::CanvasGroup>();
            view.AddComponent<engine::Image>().color = {0.1f, 0.1f, 0.2f, 1};
            // About 36 widgets per view: panels with a label and a button each.
            for (int g = 0; g < 4; ++g) {
                // The four groups sit at y = -450, -150, 150 and 450; at 280 high they leave gaps
                // of 20.
                SceneObject& group =
                    Widget(view, "group" + std::to_string(g), {0, -450.f + g * 300}, {680, 280});
                group.AddComponent<engine::CanvasGroup>();
                group.AddComponent<engine::Image>();
                for (int b = 0; b < 4; ++b) {
                    // Buttons sit at x = -240, -80, 80 and 240, so the row spans -310 to 310 and
                    // fits the group's 680.
                    SceneObject& button = Widget(group, "button" + std::to_string(b),
                                                 {-240.f + b * 160, 0}, {140, 80});
                    button.AddComponent<engine::Image>();
                    button.AddComponent<engine::Button>();
                    Widget(button, "label", {0, 0}, {120, 40}).AddComponent<engine::Text>().text =
                        "Play";
                }
            }
            if (v == 4) {
                // The levels view: a scroll view whose content is the grid of slots.
                SceneObject& sv = Widget(view, "grid_scroll", {0, 0}, {680, 900});
                sv.AddComponent<engine::Image>();
                // Made with AddChild rather than Widget, so that the grid and its slots stay out
                // of the widget count.
                SceneObject& content = sv.AddChild("grid");
                // Both anchors lie on the parent's top edge and the pivot is at the top, so the
                // content is as wide as the scroll view and hangs down from its top.
                content.rect.anchorMin = {0, 1};
                content.rect.anchorMax = {1, 1};
                content.rect.pivot = {0.5f, 1};
                content.rect.sizeDelta = {0, 0};
                auto& grid = content.AddComponent<engine::GridLayout>();
                grid.constraint = engine::GridConstraint::FixedColumnCount;
                // Five columns take 5 x 120 + 4 x 10 + 2 x 10 = 660, inside the scroll view's 680.
                // With 10,000 slots there are 2,000 rows, 260,010 units tall, nearly all of them
                // outside the view.
                grid.constraintCount = 5;
                grid.cellSize = {120, 120};
                grid.spacing = {10, 10};
                grid.padding = {10, 10, 10, 10};
                grid.fitContent = true;
                for (int i = 0; i < slots; ++i) {
                    SceneObject& slot = content.AddChild("slot");
                    slot.AddComponent<engine::Image>();
                    slot.AddComponent<engine::Button>();
                    SceneObject& label = slot.AddChild("label");
                    label.rect.Stretch();
                    label.AddComponent<engine::Text>().text = std::to_string(i + 1);
                    SceneObject& crown = slot.AddChild("crown");
                    crown.rect.sizeDelta = {40, 40};
                    crown.AddComponent<engine::Image>();
                }
                scroll = &sv.AddComponent<engine::ScrollRect>();
                scroll->content = &content;
                scroll->horizontal = false;
            } else {
                // Switched off after its children are made, which leaves view 4 as the one active
                // view.
                view.SetActive(false);
            }
        }
        engine::NullClock().Frames(engine, 2);  // wakes, lays out once
    }
};

// What Frame changes before the passes of an iteration: nothing, the scroll position, or the
// engine's hierarchy version.
enum class Kind { Still, Scrolling, TreeChanged };

void Frame(benchmark::State& state, Kind kind) {
    Scene scene(static_cast<int>(state.range(0)));
    std::vector<engine::RaycastHit> hits;
    float y = 0.5f;
    const Vec2 point{scene.engine.screen.width * 0.5f, scene.engine.screen.height * 0.5f};
    for (auto _ : state) {
        if (kind == Kind::Scrolling) {
            // A small step each time, so that no iteration finds the content where the last one
            // left it. From 0.5 it climbs by 0.0001 and goes back to 0 once past 0.99.
            y = y > 0.99f ? 0.f : y + 0.0001f;
            scene.scroll->SetVerticalNormalizedPosition(y);
        }
        // Something in the tree was activated, moved or made: grids place their cells again.
        if (kind == Kind::TreeChanged) ++scene.engine.hierarchyVersion;
        scene.ui->Layout(scene.engine);
        scene.ui->RaycastAll(scene.engine, point, hits);
        scene.ui->RenderPhase(scene.engine);
        benchmark::DoNotOptimize(hits.data());
    }
    // Read after the loop: "drawn" and "visited" describe the last frame, not a sum over the
    // iterations.
    state.counters["widgets"] = scene.widgets;
    state.counters["drawn"] = static_cast<double>(scene.renderer.Last().commands.size());
    state.counters["visited"] = static_cast<double>(scene.ui->RenderVisited());
}

void BM_UiFrame(benchmark::State& state) {
    Frame(state, Kind::Still);
}
void BM_UiFrameScrolling(benchmark::State& state) {
    Frame(state, Kind::Scrolling);
}
void BM_UiFrameAfterTreeChange(benchmark::State& state) {
    Frame(state, Kind::TreeChanged);
}

// The whole engine frame step with the same scene (no game components).
void BM_EngineStep(benchmark::State& state) {
    // Built before the loop, so the cost of making the slots is not in the figure.
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.engine.Step(1.f / 60.f);
}

}  // namespace

// The two arguments differ 200 times in slots, so comparing their times shows how far a frame
// depends on slots that are out of view.
BENCHMARK(BM_UiFrame)->Arg(50)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameScrolling)->Arg(50)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameAfterTreeChange)->Arg(50)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
