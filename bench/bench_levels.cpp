// SPDX-License-Identifier: GPL-3.0-or-later
// The levels view as the presentation builds it: one frame of it (layout, one hit test, render
// pass, and the whole engine step) with catalogues of 100 to 100,000 levels (the bundled
// pictures linked over and over), the cost of building its grid, and its whole length scrolled.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/CatalogueAssets.h"
#include "data/DataController.h"
#include "data/LevelPictures.h"
#include "engine/core/Engine.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/LogicController.h"
#include "platform/null/NullFontMetrics.h"
#include "platform/null/NullRenderer.h"
#include "ui/GameUiTypes.h"
#include "ui/UiController.h"
#include "ui/UiFader.h"
#include "ui/UiGridController.h"

namespace {

using engine::SceneObject;

// The game controller's place on the main object, without its screen flow.
class QuietController : public spotfive::LogicController {
    SPOT_COMPONENT(QuietController)
protected:
    // Both overrides are empty and do not call the base, so activating the main object starts none
    // of LogicController's own flow.
    void Awake() override {}
    void Start() override {}
};
void QuietController::Describe(engine::TypeInfo<QuietController>& t) {
    t.Inherit<spotfive::LogicController>();
}

struct LevelsScene {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::Localization> loc;
    engine::NullFontMetrics fonts;
    engine::NullRenderer renderer;
    engine::UiSystem* uiSystem = nullptr;
    spotfive::UiController* ui = nullptr;
    engine::ScrollRect* scroll = nullptr;

    // The parent owns the new object; the reference stays good only as long as the parent keeps
    // it.
    SceneObject& Group(SceneObject& parent, const std::string& name) {
        SceneObject& g = parent.AddChild(name);
        g.AddComponent<engine::CanvasGroup>();
        g.AddComponent<spotfive::UiFader>();
        return g;
    }
    engine::Text& Label(SceneObject& parent, const std::string& name, engine::Vec2 pos) {
        SceneObject& o = parent.AddChild(name);
        o.rect.anchoredPosition = pos;
        o.rect.sizeDelta = {400, 60};
        return o.AddComponent<engine::Text>();
    }

    explicit LevelsScene(int levels) {
        dir = std::filesystem::temp_directory_path() /
              ("spotfive-bench-levels-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        engine = std::make_unique<engine::Engine>();
        engine::Engine& e = *engine;
        e.version = "1.0.0";
        e.services.Provide<engine::FontMetrics>(&fonts);
        e.services.Provide<engine::Renderer>(&renderer);
        engine::InstallUi(e);
        spotfive::RegisterUiComponents(e.types);
        uiSystem = engine::GetUiSystem(e);
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.db", e.log);
        prefs->SetString(spotfive::DataController::keyAppVersion, "1.0.0");
        // Every third level won, every ninth with the crown.
        for (int id = 1; id <= levels; id += 3) {
            prefs->SetInt(spotfive::DataController::prefixLevelUnlocked + std::to_string(id), 1);
            if (id % 9 == 1)
                prefs->SetInt(spotfive::DataController::prefixLevelPrize + std::to_string(id), 1);
        }
        e.services.Provide(prefs.get());
        loc = std::make_unique<engine::Localization>(e.log);
        e.services.Provide(loc.get());
        std::string xml = "<levels>";
        for (int id = 1; id <= levels; ++id)
            xml += "<level id=\"" + std::to_string(id) +
                   "\" author=\"A\" license_url=\"L\" source_url=\"S\"/>";
        // The bundled pictures over and over, found by name as the game finds them; the
        // catalogue in memory comes first.
        e.resources.SetRoot(benchassets::CatalogueAssets(levels));
        spotfive::FindLevelPicturesByName(e.resources);
        e.resources.AddMemoryText("data", xml + "</levels>");

        SceneObject& main = e.CreateObject("Main");
        main.SetActive(false);
        main.AddComponent<QuietController>();
        main.AddComponent<spotfive::DataController>();
        ui = &main.AddComponent<spotfive::UiController>();
        e.CreateObject("event_system").AddComponent<engine::EventSystem>();
        SceneObject& canvas = e.CreateObject("ui_back");
        canvas.AddComponent<engine::Canvas>();

        // The levels view: the grid in a scroll view, the information group beside it.
        SceneObject& view = Group(canvas, "view_levels");
        view.rect.Stretch();
        view.AddComponent<engine::Image>();
        ui->view_levels = &view;
        SceneObject& sv = view.AddChild("grid_scroll");
        sv.rect.anchoredPosition = {0, -250};
        sv.rect.sizeDelta = {680, 700};
        sv.AddComponent<engine::Image>();
        SceneObject& grid = sv.AddChild("grid");
        grid.rect.anchorMin = {0, 1};
        grid.rect.anchorMax = {1, 1};
        grid.rect.pivot = {0.5f, 1};
        grid.rect.sizeDelta = {0, 0};
        auto& layout = grid.AddComponent<engine::GridLayout>();
        layout.constraint = engine::GridConstraint::FixedColumnCount;
        layout.constraintCount = 5;
        layout.cellSize = {120, 120};
        layout.spacing = {10, 10};
        layout.padding = {10, 10, 10, 10};
        layout.fitContent = true;
        grid.AddComponent<spotfive::UiGridController>();
        scroll = &sv.AddComponent<engine::ScrollRect>();
        scroll->content = &grid;
        scroll->horizontal = false;
        ui->view_levels_grid = &grid;
        ui->view_levels_grid_scroll = scroll;
        SceneObject& info = Group(view, "group_info");
        info.rect.anchoredPosition = {0, 400};
        info.rect.sizeDelta = {680, 400};
        ui->view_levels_group_info = &info;
        ui->view_levels_group_credits = &Group(view, "group_credits");
        ui->view_levels_text_levels = &Label(info, "text_levels", {-200, 150});
        ui->view_levels_text_hints = &Label(info, "text_hints", {200, 150});
        ui->view_levels_text_level = &Label(info, "text_level", {0, 100});
        ui->view_levels_text_author = &Label(*ui->view_levels_group_credits, "author", {0, 0});
        auto image = [&](SceneObject& parent, const std::string& name, engine::Vec2 pos) {
            SceneObject& o = parent.AddChild(name);
            o.rect.anchoredPosition = pos;
            o.rect.sizeDelta = {80, 80};
            return &o.AddComponent<engine::Image>();
        };
        ui->view_levels_sprite_level = image(info, "sprite_level", {0, -40});
        ui->view_levels_icon_crown = image(info, "crown", {250, -40});
        ui->view_levels_icon_medal_lives = image(info, "lives", {-250, -150});
        ui->view_levels_icon_medal_time = image(info, "time", {0, -150});
        ui->view_levels_icon_medal_hints = image(info, "hints", {250, -150});
        ui->view_levels_text_empty = &Label(view, "text_empty", {0, 0});
        ui->view_levels_text_missing = &Label(info, "text_missing", {0, -40});

        // Slot templates as the scene has them: a frame, a face or a number, a crown.
        SceneObject& templates = e.CreateObject("templates");
        templates.SetActive(false);
        SceneObject& unlocked = templates.AddChild("slot_unlocked");
        unlocked.AddComponent<engine::Image>();
        unlocked.AddComponent<engine::Button>();
        SceneObject& crown = unlocked.AddChild("crown");
        crown.rect.sizeDelta = {40, 40};
        crown.AddComponent<engine::Image>();
        crown.SetActive(false);
        SceneObject& face = unlocked.AddChild("face");
        face.rect.Stretch();
        face.AddChild("smiley").AddComponent<engine::Image>();
        SceneObject& locked = templates.AddChild("slot_locked");
        locked.AddComponent<engine::Image>();
        locked.AddComponent<engine::Button>();
        SceneObject& holder = locked.AddChild("number_holder");
        holder.rect.Stretch();
        holder.AddChild("number").AddComponent<engine::Text>();
        SceneObject& selector = templates.AddChild("selector");
        selector.rect.Stretch();
        selector.AddComponent<engine::Image>();
        ui->templateSlotUnlocked = &unlocked;
        ui->templateSlotLocked = &locked;
        ui->templateSlotSelector = &selector;
        ui->textureA = std::make_shared<engine::Texture>(1, 1);

        main.SetActive(true);
        ui->StateLevelsPopulateGrid(levels);
        ui->StateLevelsUpdateTotal(levels / 3, levels);
        ui->StateLevelsSelectSlot(
            static_cast<spotfive::DataController*>(ui->dataController.Get())->GetXMLLevelData(1));
        ui->ToggleView(true, spotfive::States::Levels);
        ui->StateLevelsResetView(1);
        for (int i = 0; i < 3; ++i) e.Step(1.f / 60.f);  // laid out, scrolled
    }
    ~LevelsScene() {
        // The store logs to the world's log as it closes: it goes first.
        prefs.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Layout, a hit test and the render pass of one frame with the view standing still.
void BM_LevelsViewFrame(benchmark::State& state) {
    LevelsScene scene(static_cast<int>(state.range(0)));
    engine::Engine& e = *scene.engine;
    // Kept outside the loop, so its storage can be reused from frame to frame.
    std::vector<engine::RaycastHit> hits;
    const engine::Vec2 point{e.screen.width * 0.5f, e.screen.height * 0.3f};
    for (auto _ : state) {
        scene.uiSystem->Layout(e);
        scene.uiSystem->RaycastAll(e, point, hits);
        scene.uiSystem->RenderPhase(e);
        benchmark::DoNotOptimize(hits.data());
    }
    // The counters are read once after the loop: "drawn" is the command count of the last frame,
    // and "errors" covers the whole life of the scene, its construction included.
    state.counters["slots"] = static_cast<double>(scene.ui->view_levels_grid->ChildCount());
    state.counters["drawn"] = static_cast<double>(scene.renderer.Last().commands.size());
    state.counters["errors"] = static_cast<double>(e.log.Count(engine::LogLevel::Error));
}

// The whole engine frame step, the grid scrolling a little each frame.
void BM_LevelsViewStepScrolling(benchmark::State& state) {
    LevelsScene scene(static_cast<int>(state.range(0)));
    float y = 1.f;
    for (auto _ : state) {
        // Runs from 1 down to nearly 0 in about 1,980 frames, then jumps back. The step is a share
        // of the scrollable height: with 100 levels 0.0005 * (2610 - 700) is about 1 unit a frame,
        // with 10,000 it is about 130, one whole row.
        y = y < 0.01f ? 1.f : y - 0.0005f;
        scene.scroll->SetVerticalNormalizedPosition(y);
        scene.engine->Step(1.f / 60.f);
    }
}

// Building the grid once (at start, and after saved data is deleted): the first slots at once,
// the rest over the frames that follow, those frames' steps included.
void BM_LevelsPopulateGrid(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    LevelsScene scene(levels);
    for (auto _ : state) {
        scene.ui->StateLevelsDepopulateGrid();
        scene.engine->Step(1.f / 60.f);  // the old slots go
        scene.ui->StateLevelsPopulateGrid(levels);
        scene.engine->Step(1.f / 60.f);
    }
}

// The whole grid scrolled from its first row to its last at a fling's speed, about 20 rows a
// frame, each frame a whole engine step: the slots that come into the window are bound as they
// come. The figure is the longest step and the median one.
void BM_LevelsScrollEndToEnd(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    LevelsScene scene(levels);
    engine::SceneObject& grid = *scene.ui->view_levels_grid;
    std::vector<double> us;
    for (auto _ : state) {
        scene.scroll->SetVerticalNormalizedPosition(1.f);
        scene.engine->Step(1.f / 60.f);
        const float travel = grid.rect.Size().y;
        const float step = std::min(1.f, 2600.f / std::max(travel, 1.f));
        for (float y = 1.f; y > 0.f;) {
            y = std::max(0.f, y - step);
            const auto t0 = std::chrono::steady_clock::now();
            scene.scroll->SetVerticalNormalizedPosition(y);
            scene.engine->Step(1.f / 60.f);
            us.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
    }
    std::sort(us.begin(), us.end());
    state.counters["frames"] = static_cast<double>(us.size()) / state.iterations();
    state.counters["step_us_median"] = us[us.size() / 2];
    state.counters["step_us_longest"] = us.back();
    state.counters["slots"] = static_cast<double>(grid.ChildCount());
    state.counters["errors"] =
        static_cast<double>(scene.engine->log.Count(engine::LogLevel::Error));
}

}  // namespace

BENCHMARK(BM_LevelsViewFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelsViewStepScrolling)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelsPopulateGrid)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelsScrollEndToEnd)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchassets::RemoveCatalogueAssets({100, 1000, 10000, 100000});
    return 0;
}
