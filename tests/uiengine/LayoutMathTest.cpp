// SPDX-License-Identifier: GPL-3.0-or-later
// Rect maths (anchors, pivots, offsets, scale, rotation) and the canvas scaler on several screens.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/ui/Camera.h"
#include "tests/uiengine/UiWorld.h"

using engine::RectTransform;
using engine::Vec2;
using uitest::UiWorld;

namespace {

// Compares each axis with a tolerance of 0.01. The checks are EXPECT and not ASSERT, so one wrong
// corner does not hide the others of the same case, and `what` tells which row of a table failed.
void ExpectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

// The first quad drawn for the object's image.
const engine::DrawQuad* QuadOf(const engine::DrawList& list, std::size_t index = 0) {
    // `seen` counts quads alone. Text and clip commands are passed over, so index 1 is the second
    // quad even with a clip between them. With too few quads the result is null, so callers assert
    // on it first. The pointer leads into the list itself and is good only while that list is
    // unchanged.
    std::size_t seen = 0;
    for (const auto& c : list.commands)
        if (auto* q = std::get_if<engine::DrawQuad>(&c))
            if (seen++ == index) return q;
    return nullptr;
}

// One row of the table. `setup` gets a new child's rect at its defaults, so a row sets only what
// it is about, and `parentScale` goes to the parent beforehand.
struct RectCase {
    const char* name;
    std::function<void(RectTransform&)> setup;
    Vec2 parentScale;
    Vec2 corners[4];  // world: lower-left, upper-left, upper-right, lower-right
};

// Parent: 400 x 200 centred on a 720 x 1280 screen at scale 1, so its world rect is
// x 160..560, y 540..740 and its local rect (-200, -100)..(200, 100).
const RectCase kRectCases[] = {
    {"centred",
     [](RectTransform& r) {
         // The default anchors and pivot sit at the centre, (360, 640), so half the size goes to
         // each side: 360 - 50 = 310 and 640 - 25 = 615.
         r.sizeDelta = {100, 50};
     },
     {1, 1},
     {{310, 615}, {310, 665}, {410, 665}, {410, 615}}},
    {"lower-left anchor and pivot with a position",
     [](RectTransform& r) {
         // The parent's lower-left corner is (160, 540). Adding the position gives (170, 560) for
         // the child's own lower-left, and the size carries it to (200, 600).
         r.anchorMin = r.anchorMax = r.pivot = {0, 0};
         r.anchoredPosition = {10, 20};
         r.sizeDelta = {30, 40};
     },
     {1, 1},
     {{170, 560}, {170, 600}, {200, 600}, {200, 560}}},
    {"stretched with a negative size delta",
     [](RectTransform& r) {
         r.anchorMin = {0, 0};
         r.anchorMax = {1, 1};
         // With the anchors apart, sizeDelta is added to the span between them: 400 - 20 = 380
         // wide and 200 - 10 = 190 high. The centre pivot shares the loss out, 10 at the left and
         // right and 5 above and below.
         r.sizeDelta = {-20, -10};
     },
     {1, 1},
     {{170, 545}, {170, 735}, {550, 735}, {550, 545}}},
    {"stretched by offsets",
     [](RectTransform& r) {
         // The offsets are added to the parent's lower-left and upper-right corners, so an inset
         // at the upper right is negative: 560 - 30 = 530 and 740 - 15 = 725.
         r.Stretch({10, 5}, {-30, -15});
     },
     {1, 1},
     {{170, 545}, {170, 725}, {530, 725}, {530, 545}}},
    {"top band stretched across",
     [](RectTransform& r) {
         r.anchorMin = {0, 1};
         r.anchorMax = {1, 1};
         // The anchors lie on the parent's top edge, y 740, and the pivot is the band's own top.
         // The position of -10 puts that top at 730, and the height of 40 reaches down to 690.
         r.pivot = {0.5f, 1};
         r.anchoredPosition = {0, -10};
         r.sizeDelta = {0, 40};
     },
     {1, 1},
     {{160, 690}, {160, 730}, {560, 730}, {560, 690}}},
    {"pivot at the lower-right corner",
     [](RectTransform& r) {
         // The pivot is the point that lands on the anchor, so the lower-right corner sits at
         // (360, 640) and the rect grows left and up from there.
         r.pivot = {1, 0};
         r.sizeDelta = {100, 50};
     },
     {1, 1},
     {{260, 640}, {260, 690}, {360, 690}, {360, 640}}},
    {"scaled about a corner pivot",
     [](RectTransform& r) {
         r.pivot = {0, 0};
         // The pivot corner stays at (360, 640) while 100 x 100 becomes 200 x 50, which puts the
         // far corner at (560, 690).
         r.localScale = {2, 0.5f};
         r.sizeDelta = {100, 100};
     },
     {1, 1},
     {{360, 640}, {360, 690}, {560, 690}, {560, 640}}},
    {"rotated a quarter turn about the centre",
     [](RectTransform& r) {
         r.sizeDelta = {100, 50};
         // Positive angles turn counter-clockwise. The lower-left corner, (-50, -25) from the
         // pivot, goes to (25, -50), which is (385, 590). Corners keep their index when turned, so
         // corner 0 is no longer the lower-left one on the screen.
         r.rotation = 90;
     },
     {1, 1},
     {{385, 590}, {335, 590}, {335, 690}, {385, 690}}},
    {"rotated about a corner pivot",
     [](RectTransform& r) {
         r.pivot = {0, 0};
         r.sizeDelta = {100, 50};
         r.rotation = 90;
     },
     {1, 1},
     {{360, 640}, {310, 640}, {310, 740}, {360, 740}}},
    {"upper-right corner of a parent scaled twice",
     [](RectTransform& r) {
         // The parent's scale of 2 makes it 800 x 400 about (360, 640), so its upper-right corner
         // is (760, 840). The child inherits the scale and covers 100 x 100 pixels inwards from
         // there.
         r.anchorMin = r.anchorMax = r.pivot = {1, 1};
         r.sizeDelta = {50, 50};
     },
     {2, 2},
     {{660, 740}, {660, 840}, {760, 840}, {760, 740}}},
};

TEST(RectMaths, CornersFromAnchorsPivotsOffsetsScaleAndRotation) {
    for (const RectCase& c : kRectCases) {
        // A new world for each row keeps the draw list down to this child's quad, as the parent
        // has no image of its own.
        UiWorld w;
        engine::SceneObject& parent = w.Box("parent", {0, 0}, {400, 200});
        parent.rect.localScale = c.parentScale;
        engine::SceneObject& child = parent.AddChild("child");
        child.AddComponent<engine::Image>();
        c.setup(child.rect);
        // The drawn quad read below exists only after a frame, and the frame must come after
        // `setup` to show the changed rect.
        w.Tick();

        // The core's own maths...
        Vec2 corners[4];
        child.rect.WorldCorners(corners);
        for (int i = 0; i < 4; ++i)
            ExpectNear(corners[i], c.corners[i], std::string(c.name) + " core corner");
        // ...and the render pass's top-down walk agree.
        const engine::DrawQuad* q = QuadOf(w.renderer.Last());
        // A missing quad ends the whole test here, since the loop below reads through the pointer.
        ASSERT_NE(q, nullptr) << c.name;
        for (int i = 0; i < 4; ++i)
            ExpectNear(q->corners[i], c.corners[i], std::string(c.name) + " drawn corner");

        // The local point of the screen centre of the rect is the rect's own centre.
        const Vec2 centre = (c.corners[0] + c.corners[2]) * 0.5f;
        engine::Camera camera;
        Vec2 local;
        ASSERT_TRUE(camera.ScreenPointToLocalPointInRectangle(child.rect, centre, local));
        ExpectNear(local, child.rect.LocalRect().Center(), std::string(c.name) + " local point");
        // And the hit test finds it there.
        EXPECT_EQ(w.HitNames(centre), std::vector<std::string>({"child"})) << c.name;
    }
}

// The half diagonal of a turned square of side 100 is about 70.7. The point (60, 0) is inside it,
// though the unturned square ends at 50. For (45, 45) the sum 90 exceeds 70.7, so it is outside,
// though both the unturned square and the bounding box would hold it.
TEST(RectMaths, RotatedRectIsHitInsideItsShapeOnly) {
    UiWorld w;
    engine::SceneObject& o = w.Box("diamond", {0, 0}, {100, 100});
    o.rect.rotation = 45;
    o.AddComponent<engine::Image>();
    w.Tick();
    EXPECT_EQ(w.HitNames(w.Center({60, 0})),
              std::vector<std::string>({"diamond"}));     // along a diagonal
    EXPECT_TRUE(w.HitNames(w.Center({45, 45})).empty());  // inside the bounds, outside the shape
}

struct ScaleCase {
    int width, height;
    engine::ScreenMatchMode mode;
    // 0 follows the width and 1 the height. The Expand and Shrink rows leave it at 0, and their
    // factors come from the smaller and the larger ratio instead.
    float match;
    float scale;
};

// The reference size is 720 x 1280. A screen of 1080 x 2400 has the ratios 1.5 and 1.875, so
// Expand takes 1.5 and Shrink 1.875. For 1280 x 720 they are 16/9 and 9/16, whose geometric mean
// is exactly 1, where a plain average would give about 1.17.
const ScaleCase kScaleCases[] = {
    {720, 1280, engine::ScreenMatchMode::MatchWidthOrHeight, 0, 1},
    {1080, 1920, engine::ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
    {1440, 2560, engine::ScreenMatchMode::MatchWidthOrHeight, 0, 2},
    {1080, 2400, engine::ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
    {1280, 720, engine::ScreenMatchMode::MatchWidthOrHeight, 0, 1280.f / 720.f},
    {600, 800, engine::ScreenMatchMode::MatchWidthOrHeight, 0, 600.f / 720.f},
    {1080, 2400, engine::ScreenMatchMode::MatchWidthOrHeight, 1, 1.875f},
    {1280, 720, engine::ScreenMatchMode::MatchWidthOrHeight, 1, 0.5625f},
    {600, 800, engine::ScreenMatchMode::MatchWidthOrHeight, 1, 0.625f},
    // Half way, in log space: the geometric mean of the two.
    {1080, 2400, engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.5f * 1.875f)},
    {1280, 720, engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.f},
    {1080, 2400, engine::ScreenMatchMode::Expand, 0, 1.5f},
    {1280, 720, engine::ScreenMatchMode::Expand, 0, 0.5625f},
    {600, 800, engine::ScreenMatchMode::Expand, 0, 0.625f},
    {1080, 2400, engine::ScreenMatchMode::Shrink, 0, 1.875f},
    {1280, 720, engine::ScreenMatchMode::Shrink, 0, 1280.f / 720.f},
};

TEST(CanvasScaler, ScaleFactorAndCanvasSizeOnScreenShapes) {
    for (const ScaleCase& c : kScaleCases) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  " mode " + std::to_string(static_cast<int>(c.mode)) + " match " +
                                  std::to_string(c.match);
        UiWorld w(c.width, c.height);
        w.canvas->matchMode = c.mode;
        w.canvas->matchWidthOrHeight = c.match;
        // This child is added before the reference box so that it is drawn first. The quad indices
        // 0 and 1 used below depend on that order.
        engine::SceneObject& full = w.canvasObject->AddChild("full");
        full.rect.Stretch();
        full.AddComponent<engine::Image>();
        engine::SceneObject& ref = w.Box("reference", {0, 0}, {720, 1280});
        ref.AddComponent<engine::Image>();
        w.Tick();

        EXPECT_NEAR(w.canvas->ScaleFactor(), c.scale, 1e-4f) << label;
        const Vec2 size = w.canvas->CanvasSize();
        // Canvas units times the factor must give the screen's pixels back: 1080 x 2400 at 1.5 is
        // a canvas of 720 x 1600.
        EXPECT_NEAR(size.x * c.scale, c.width, 0.05f) << label;
        EXPECT_NEAR(size.y * c.scale, c.height, 0.05f) << label;
        if (c.mode == engine::ScreenMatchMode::Expand) {
            // The whole reference area fits on the screen.
            EXPECT_GE(size.x, 720 - 0.01f) << label;
            EXPECT_GE(size.y, 1280 - 0.01f) << label;
        }
        // Neither side of the canvas may exceed the reference: 1080 x 2400 at 1.875 gives 576 x
        // 1280.
        if (c.mode == engine::ScreenMatchMode::Shrink) {
            EXPECT_LE(size.x, 720 + 0.01f) << label;
            EXPECT_LE(size.y, 1280 + 0.01f) << label;
        }
        // A stretched child covers the screen exactly, whatever the shape.
        const engine::DrawQuad* q = QuadOf(w.renderer.Last(), 0);
        ASSERT_NE(q, nullptr) << label;
        ExpectNear(q->corners[0], {0, 0}, label);
        ExpectNear(q->corners[2], {float(c.width), float(c.height)}, label);
        // A reference-sized box is centred and scaled by the factor.
        const engine::DrawQuad* r = QuadOf(w.renderer.Last(), 1);
        ASSERT_NE(r, nullptr) << label;
        ExpectNear(r->corners[2] - r->corners[0], Vec2{720 * c.scale, 1280 * c.scale}, label);
        ExpectNear((r->corners[0] + r->corners[2]) * 0.5f, {c.width * 0.5f, c.height * 0.5f},
                   label);
    }
}

// Doubling both sides of the screen doubles the scale, while the canvas stays 720 units wide, so
// layouts keep their numbers after a resize.
TEST(CanvasScaler, FollowsAScreenResizeAndSurvivesAnEmptyScreen) {
    UiWorld w;
    w.Tick();
    w.engine.screen.width = 1440;
    w.engine.screen.height = 2560;
    w.Tick();
    EXPECT_FLOAT_EQ(w.canvasObject->rect.localScale.x, 2.f);
    EXPECT_NEAR(w.canvasObject->rect.Size().x, 720.f, 1e-3f);
    // An empty screen would make the plain ratio 0 and the canvas size a division by it. The
    // factor expected here is 1, and the scale must still be a number.
    w.engine.screen.width = 0;
    w.engine.screen.height = 0;
    w.Tick();
    EXPECT_FLOAT_EQ(w.canvas->ScaleFactor(), 1.f);
    EXPECT_FALSE(std::isnan(w.canvasObject->rect.localScale.x));
}

// Both sides of this screen are 1.5 times the reference, so a factor of 3 can only come from the
// constant. The canvas is then 1080 / 3 = 360 units wide.
TEST(CanvasScaler, ConstantPixelSizeUsesItsOwnFactor) {
    UiWorld w(1080, 1920);
    w.canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    w.canvas->constantScaleFactor = 3;
    w.Tick();
    EXPECT_FLOAT_EQ(w.canvas->ScaleFactor(), 3.f);
    EXPECT_NEAR(w.canvas->CanvasSize().x, 360.f, 1e-3f);
}

}  // namespace
