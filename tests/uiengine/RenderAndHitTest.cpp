// SPDX-License-Identifier: GPL-3.0-or-later
// The render pass (order, group alpha, clips, culling) and the hit test (order, names, tags,
// exclusions).
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/uiengine/UiWorld.h"

using engine::DrawClipPop;
using engine::DrawClipPush;
using engine::DrawQuad;
using engine::DrawText;
using engine::Vec2;
using uitest::Quads;
using uitest::UiWorld;

namespace {

TEST(RenderPass, DrawsInTreeOrderWithGroupAlphaMultipliedDown) {
    UiWorld w;
    engine::SceneObject& outer = w.Box("outer", {0, 0}, {300, 300});
    outer.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    engine::SceneObject& inner = w.Box(outer, "inner", {0, 0}, {200, 200});
    inner.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    engine::Image& leaf = w.Panel(inner, "leaf", {0, 0}, {100, 100});
    leaf.color = {1, 0, 0, 0.8f};
    engine::SceneObject& fresh = w.Box(outer, "fresh", {0, 0}, {50, 50});
    // Starts afresh at alpha 1, so the 0.5 of "outer" does not reach the panel below.
    fresh.AddComponent<engine::CanvasGroup>().ignoreParentGroups = true;
    w.Panel(fresh, "unfaded", {0, 0}, {10, 10});
    w.Panel("front", {0, 0}, {20, 20}).color = {0, 0, 1, 1};
    w.Tick();

    auto quads = Quads(w.renderer.Last());
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NEAR(quads[0]->color.a, 0.2f, 1e-5f);  // 0.5 * 0.5 * 0.8
    EXPECT_FLOAT_EQ(quads[0]->color.r, 1.f);
    EXPECT_FLOAT_EQ(quads[1]->color.a, 1.f);  // a group that ignores its parents
    EXPECT_FLOAT_EQ(quads[2]->color.b, 1.f);  // later siblings are drawn later (in front)
    EXPECT_EQ(w.renderer.FrameCount(), 1u);
    EXPECT_NEAR(leaf.GetComponent<engine::Image>()->color.a, 0.8f,
                1e-6f);  // the field is untouched
    // The product of the two groups alone. The image's own 0.8 is applied only when it is drawn.
    EXPECT_NEAR(inner.GetComponent<engine::CanvasGroup>()->EffectiveAlpha(), 0.25f, 1e-6f);
}

// Two ways of hiding are compared, an inactive object and a group of alpha 0. Both must cut off
// the walk at the top of the subtree, not at each of its 50 panels.
TEST(RenderPass, InactiveAndTransparentSubtreesCostNothing) {
    UiWorld w;
    engine::SceneObject& hidden = w.Box("hidden", {0, 0}, {300, 300});
    engine::SceneObject& faded = w.Box("faded", {0, 0}, {300, 300});
    faded.AddComponent<engine::CanvasGroup>().alpha = 0.f;
    for (int i = 0; i < 50; ++i) {
        w.Panel(hidden, "h" + std::to_string(i), {0, 0}, {10, 10});
        w.Panel(faded, "f" + std::to_string(i), {0, 0}, {10, 10});
    }
    hidden.SetActive(false);
    w.Tick();
    EXPECT_TRUE(Quads(w.renderer.Last()).empty());
    // Not even the two hidden parents are counted.
    EXPECT_EQ(w.Ui().RenderVisited(), 1u);  // the canvas only
    EXPECT_TRUE(w.HitNames(w.Center()).empty());

    faded.GetComponent<engine::CanvasGroup>()->alpha = 0.5f;
    w.Tick();
    // Only the panels of the faded group come back, as the other subtree is still inactive.
    EXPECT_EQ(Quads(w.renderer.Last()).size(), 50u);
}

TEST(RenderPass, TextIsARunInScreenPixels) {
    UiWorld w(1080, 1920);  // canvas scale 1.5
    auto& text = w.Box("label", {0, 0}, {200, 40}).AddComponent<engine::Text>();
    // Text outside ASCII, to show that it reaches the draw list unchanged.
    text.text = "Привет, 世界";
    text.fontSize = 30;
    text.alignment = engine::TextAlign::MiddleCenter;
    w.Tick();
    const DrawText* t = nullptr;
    for (const auto& c : w.renderer.Last().commands)
        if (auto* x = std::get_if<DrawText>(&c)) t = x;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "Привет, 世界");
    // Font size and box are both multiplied by the canvas scale: 30 * 1.5 = 45 and 200 * 1.5 =
    // 300.
    EXPECT_FLOAT_EQ(t->fontSize, 45.f);
    EXPECT_NEAR(t->corners[2].x - t->corners[0].x, 300.f, 1e-3f);
    EXPECT_EQ(t->align, engine::TextAlign::MiddleCenter);
    // An empty text must give no command at all, rather than a run with nothing in it.
    text.text.clear();
    w.Tick();
    for (const auto& c : w.renderer.Last().commands)
        EXPECT_FALSE(std::holds_alternative<DrawText>(c));
}

// A 400 x 400 scroll view at the screen centre whose content is a grid of `cells` 100 x 100
// slots in 4 columns, each slot an image with a child label.
struct GridView {
    engine::SceneObject* viewport;
    engine::SceneObject* content;
    engine::ScrollRect* scroll;
    engine::GridLayout* grid;
};

GridView MakeGrid(UiWorld& w, int cells) {
    GridView g;
    engine::SceneObject& view = w.Box("scroll", {0, 0}, {400, 400});
    view.AddComponent<engine::Image>().color = {0.2f, 0.2f, 0.2f, 1};
    engine::SceneObject& content = view.AddChild("content");
    // Anchored along the viewport's top edge with the pivot at its own top, the content grows
    // downwards. Its width follows the viewport's 400, which fits the four columns of 100.
    content.rect.anchorMin = {0, 1};
    content.rect.anchorMax = {1, 1};
    content.rect.pivot = {0.5f, 1};
    content.rect.sizeDelta = {0, 0};
    g.grid = &content.AddComponent<engine::GridLayout>();
    g.grid->constraint = engine::GridConstraint::FixedColumnCount;
    g.grid->constraintCount = 4;
    g.grid->cellSize = {100, 100};
    // The height comes from the rows, in place of the 0 set above: 40 cells in 4 columns make 10
    // rows, or 1000.
    g.grid->fitContent = true;
    for (int i = 0; i < cells; ++i) {
        engine::SceneObject& slot = content.AddChild("slot" + std::to_string(i));
        slot.AddComponent<engine::Image>();
        // Labels count from 1 and slot names from 0, so "slot0" shows "1".
        slot.AddChild("label").AddComponent<engine::Text>().text = std::to_string(i + 1);
    }
    g.scroll = &view.AddComponent<engine::ScrollRect>();
    g.scroll->content = &content;
    g.scroll->horizontal = false;
    g.viewport = &view;
    g.content = &content;
    return g;
}

TEST(RenderPass, ScrollViewClipsAndSkipsCellsOutOfView) {
    UiWorld w;
    GridView g = MakeGrid(w, 40);  // 10 rows, 4 visible
    w.Tick();
    const auto& cmds = w.renderer.Last().commands;
    ASSERT_FALSE(cmds.empty());
    // The viewport's own image, then its clip around the content.
    ASSERT_TRUE(std::holds_alternative<DrawQuad>(cmds[0]));
    ASSERT_TRUE(std::holds_alternative<DrawClipPush>(cmds[1]));
    // A 400 x 400 view centred on 720 x 1280 starts at (360 - 200, 640 - 200).
    EXPECT_EQ(std::get<DrawClipPush>(cmds[1]).rect, (engine::Rect{160, 440, 400, 400}));
    EXPECT_TRUE(std::holds_alternative<DrawClipPop>(cmds.back()));
    // Every drawn slot overlaps the viewport, give or take one row of margin.
    for (const DrawQuad* q : Quads(w.renderer.Last())) {
        // The view covers y 440 to 840, so with a row of 100 to spare a quad must reach above 340
        // and start below 940. The viewport's own image is in this list too and passes.
        EXPECT_GE(q->corners[2].y, 440.f - 100.f);
        EXPECT_LE(q->corners[0].y, 840.f + 100.f);
    }
    const std::size_t top = w.Ui().RenderVisited();
    // The 83 are the canvas, the view, the content, 40 slots and 40 labels. Five rows of four
    // slots with their labels make 40, and with the three above them 43.
    EXPECT_LT(top, 50u);  // of the 83 objects: four rows in view, one row of margin

    // Scrolled to the bottom, the last slots are drawn and the first are not.
    g.scroll->SetVerticalNormalizedPosition(0);
    w.Tick();
    bool sawLast = false, sawFirst = false;
    for (const auto& c : w.renderer.Last().commands)
        if (auto* t = std::get_if<DrawText>(&c)) {
            // The whole label is compared, so "10" or "31" is not taken for "1".
            sawLast = sawLast || t->text == "40";
            sawFirst = sawFirst || t->text == "1";
        }
    EXPECT_TRUE(sawLast);
    EXPECT_FALSE(sawFirst);
}

TEST(RenderPass, TenThousandSlotsCostAboutAsMuchAsFifty) {
    UiWorld small;
    MakeGrid(small, 50);
    // The counters are read after the second frame in both worlds, so equal states are compared.
    // Fifty cells make 13 rows, already more than the view can show.
    small.Tick(2);
    UiWorld big;
    GridView g = MakeGrid(big, 10000);
    big.Tick(2);
    EXPECT_EQ(big.Ui().RenderVisited(), small.Ui().RenderVisited());
    EXPECT_EQ(big.Ui().LayoutVisited(), small.Ui().LayoutVisited());
    // Also in the middle of the big grid.
    g.scroll->SetVerticalNormalizedPosition(0.5f);
    big.Tick();
    // In the middle there is a row of margin on both sides instead of only below. One more row is
    // four slots and four labels, which is the 8 allowed here.
    EXPECT_LE(big.Ui().RenderVisited(), small.Ui().RenderVisited() + 8);
    // 10000 cells in 4 columns are 2500 rows, so the content has its full height even though few
    // cells are visited.
    EXPECT_NEAR(g.content->rect.Size().y, 2500 * 100.f, 1e-1f);
}

TEST(RenderPass, NestedClipsIntersectAndTheListIsRebuiltEachFrame) {
    UiWorld w;
    engine::SceneObject& outer = w.Box("outer", {0, 0}, {200, 200});  // x 260..460
    outer.AddComponent<engine::RectMask>();
    engine::SceneObject& inner = w.Box(outer, "inner", {100, 0}, {200, 100});  // x 360..560
    inner.AddComponent<engine::RectMask>();
    engine::Image& leaf = w.Panel(inner, "leaf", {0, 0}, {50, 50});
    w.Tick();
    std::vector<engine::Rect> pushes;
    int depth = 0, maxDepth = 0;
    for (const auto& c : w.renderer.Last().commands) {
        if (auto* p = std::get_if<DrawClipPush>(&c)) {
            pushes.push_back(p->rect);
            // The depth is raised before it is compared, so the outer clip counts as 1 and the
            // inner as 2.
            maxDepth = std::max(maxDepth, ++depth);
        }
        if (std::holds_alternative<DrawClipPop>(c)) --depth;
    }
    ASSERT_EQ(pushes.size(), 2u);
    // The inner clip is pushed already cut by the outer one: x 360..560 meets 260..460 in
    // 360..460, while its own y range, 590..690, lies wholly inside.
    EXPECT_EQ(pushes[1], (engine::Rect{360, 590, 100, 100}));
    // Each push needs its pop, or a clip would stay in force for whatever is drawn next.
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(maxDepth, 2);
    const std::size_t before = w.renderer.Last().commands.size();

    // The same slots change kind from frame to frame; nothing stale is left behind.
    leaf.SetEnabled(false);
    w.Box(inner, "label", {0, 0}, {50, 50}).AddComponent<engine::Text>().text = "x";
    w.Tick();
    // The count stays at two pushes, one item and two pops. The item at index 2 was a quad and is
    // now a text.
    EXPECT_EQ(w.renderer.Last().commands.size(), before);
    EXPECT_TRUE(std::holds_alternative<DrawText>(w.renderer.Last().commands[2]));
    inner.SetActive(false);
    w.Tick();
    EXPECT_EQ(w.renderer.Last().commands.size(), 2u);  // outer's push and pop
}

// The order is the reverse of drawing: "back", then its child, then "front". Depth follows it,
// with the larger value in front.
TEST(HitTest, ListsEveryTargetFrontMostFirstWithNamesAndTags) {
    UiWorld w;
    engine::Image& back = w.Panel("back", {0, 0}, {300, 300});
    back.Object().SetTag("Background");
    w.Panel(back.Object(), "child", {0, 0}, {100, 100});
    engine::Image& front = w.Panel("front", {0, 0}, {200, 200});
    front.Object().SetTag("SwipeSurface");
    w.Panel("elsewhere", {300, 0}, {50, 50});
    w.Tick();

    auto hits = w.events->RaycastAll(w.Center());
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].name, "front");
    EXPECT_EQ(hits[0].tag, "SwipeSurface");
    EXPECT_EQ(hits[0].object, &front.Object());
    EXPECT_EQ(hits[1].name, "child");
    EXPECT_EQ(hits[2].name, "back");
    EXPECT_EQ(hits[2].tag, "Background");
    EXPECT_GT(hits[0].depth, hits[1].depth);
    // 120 from the centre is outside "child" (50) and "front" (100) but still inside "back" (150).
    EXPECT_EQ(w.HitNames(w.Center({120, 0})), std::vector<std::string>({"back"}));
    EXPECT_TRUE(w.HitNames({5, 5}).empty());
}

// The panels after "base" cover the centre and lie in front of it, each with one property that
// matters to touches. That "base" is still listed shows that the excluded ones do not block what
// is behind them either.
TEST(HitTest, ExcludesWhatCannotTakeTouches) {
    UiWorld w;
    w.Panel("base", {0, 0}, {400, 400});
    w.Panel("noTarget", {0, 0}, {300, 300}).raycastTarget = false;
    w.Panel("inactive", {0, 0}, {300, 300}).Object().SetActive(false);
    engine::Image& transparent = w.Panel("transparentGroup", {0, 0}, {300, 300});
    // Alpha 0 on a group takes the panel out of the hit test, unlike alpha 0 in the image's own
    // colour further down.
    transparent.Object().AddComponent<engine::CanvasGroup>().alpha = 0;
    engine::Image& passThrough = w.Panel("passThrough", {0, 0}, {300, 300});
    passThrough.Object().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    engine::Image& disabled = w.Panel("disabledImage", {0, 0}, {300, 300});
    disabled.SetEnabled(false);
    // An image of colour alpha 0 is an invisible touch area: it still takes touches.
    w.Panel("invisibleArea", {0, 0}, {300, 300}).color.a = 0;
    w.Tick();
    EXPECT_EQ(w.HitNames(w.Center()), (std::vector<std::string>{"invisibleArea", "base"}));
}

TEST(HitTest, ClippedContentIsNotHitOutsideItsViewport) {
    UiWorld w;
    GridView g = MakeGrid(w, 40);
    w.Tick();
    // Slot 0 is at the viewport's upper-left; slot 20 (row 6) lies below the viewport's bottom.
    auto names = w.HitNames({160 + 50, 840 - 50});
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "slot0");
    // The viewport's image is behind its slots, so it comes last.
    EXPECT_EQ(names.back(), "scroll");
    // This is 550 below the content's top at y 840 and in the first column, so slot 20 would be
    // here if it were not clipped.
    const Vec2 belowView{160 + 50, 440 - 150};
    EXPECT_TRUE(w.HitNames(belowView).empty());
    // Scrolled so that row 6 is in view, it is hit.
    g.scroll->SetVerticalNormalizedPosition(0.5f);
    // The content is 600 taller than the view, so half way moves it up by 300, and row 6 now lies
    // at y 540 to 640.
    w.Tick();
    EXPECT_FALSE(w.HitNames({160 + 50, 640}).empty());
}

}  // namespace
