// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's shape (portrait or landscape), its safe area, the layouts per shape and the
// children fitted into an area.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/FitChildren.h"
#include "engine/ui/ShapeLayout.h"
#include "tests/uiengine/UiWorld.h"

using uitest::UiWorld;
using uitest::Vec2;

namespace {

// The tolerance is 0.05 on each edge and size, which absorbs float rounding after scaling. x and y
// are the lower-left corner, with y growing upwards.
void ExpectRect(const engine::Rect& r, engine::Rect want, const std::string& label) {
    EXPECT_NEAR(r.x, want.x, 0.05f) << label;
    EXPECT_NEAR(r.y, want.y, 0.05f) << label;
    EXPECT_NEAR(r.width, want.width, 0.05f) << label;
    EXPECT_NEAR(r.height, want.height, 0.05f) << label;
}

// In Expand mode the expected scale is the smaller of width and height over the reference. For
// 390x844 that is min(390/720, 844/1280) = 0.542, and for 1024x768, with the reference turned to
// 1280 x 720, min(0.8, 1.067) = 0.8.
TEST(ScreenShape, TheCanvasTurnsLandscapeOnAWideScreenWithItsReferenceTurned) {
    struct Case {
        int w, h;
        engine::ScreenShape shape;
        float scale;  // screen pixels per canvas unit
    } cases[] = {
        {390, 844, engine::ScreenShape::Portrait, 390.f / 720.f},
        {768, 1024, engine::ScreenShape::Portrait, 1024.f / 1280.f},
        {1000, 1000, engine::ScreenShape::Portrait, 1000.f / 1280.f},
        {1200, 1000, engine::ScreenShape::Portrait, 1000.f / 1280.f},  // 1.2: not yet
        {1024, 768, engine::ScreenShape::Landscape, 1024.f / 1280.f},  // 4:3
        {844, 390, engine::ScreenShape::Landscape, 390.f / 720.f},
        {1920, 1080, engine::ScreenShape::Landscape, 1.5f},
        {640, 360, engine::ScreenShape::Landscape, 0.5f},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.w) + "x" + std::to_string(c.h);
        UiWorld w(c.w, c.h);
        w.canvas->matchMode = engine::ScreenMatchMode::Expand;
        // Width over height is compared with this: 1200x1000 gives 1.2 and stays portrait,
        // 1024x768 gives 1.33 and turns.
        w.canvas->landscapeAspect = 1.3f;
        w.Tick();
        EXPECT_EQ(w.canvas->Shape(), c.shape) << label;
        EXPECT_NEAR(w.canvas->ScaleFactor(), c.scale, 1e-4f) << label;
        // The whole reference of the shape fits: 720 x 1280 units, or 1280 x 720.
        const Vec2 size = w.canvas->CanvasSize();
        // Taking the smaller scale leaves the other axis with units to spare: 390x844 gives a
        // canvas of 720 x 1558, never less than the reference on either axis.
        const Vec2 least =
            c.shape == engine::ScreenShape::Landscape ? Vec2{1280, 720} : Vec2{720, 1280};
        EXPECT_GE(size.x, least.x - 0.01f) << label;
        EXPECT_GE(size.y, least.y - 0.01f) << label;
    }
    // Without a landscape aspect the canvas is always portrait, as it always was.
    UiWorld wide(1920, 1080);
    wide.canvas->matchMode = engine::ScreenMatchMode::Expand;
    wide.Tick();
    EXPECT_EQ(wide.canvas->Shape(), engine::ScreenShape::Portrait);
    // The portrait reference stays in force on the wide screen, so the height decides:
    // min(1920/720, 1080/1280) = 0.844.
    EXPECT_NEAR(wide.canvas->ScaleFactor(), 1080.f / 1280.f, 1e-4f);
}

TEST(ScreenShape, ARootCanvasKeepsInsideTheSafeArea) {
    UiWorld w(400, 800);
    w.engine.screen.safeTop = 40;
    w.engine.screen.safeBottom = 20;
    w.engine.screen.safeLeft = 10;
    engine::SceneObject& full = w.canvasObject->AddChild("full");
    full.rect.Stretch();
    w.Tick();
    // The left and bottom insets move the corner to (10, 20); the top one only takes height: 400 -
    // 10 = 390 wide, 800 - 40 - 20 = 740 tall.
    ExpectRect(full.rect.WorldRect(), {10, 20, 390, 740}, "inside the insets");
    EXPECT_NEAR(w.canvas->ScaleFactor(), 390.f / 720.f, 1e-4f) << "scaled for the safe area";

    // Insets that leave no room, or are not numbers, count as none.
    w.engine.screen.safeTop = 900;
    w.Tick();
    // The left inset of 10 and the bottom one of 20 are still set and would fit by themselves, yet
    // the full screen is expected: one impossible inset discards them all.
    ExpectRect(full.rect.WorldRect(), {0, 0, 400, 800}, "insets larger than the screen");
    // Comparisons with NaN are false, so a plain "larger than the screen" test would let it
    // through into the rect.
    w.engine.screen.safeTop = std::numeric_limits<float>::quiet_NaN();
    w.engine.screen.safeBottom = w.engine.screen.safeLeft = 0;
    w.Tick();
    ExpectRect(full.rect.WorldRect(), {0, 0, 400, 800}, "insets that are not numbers");
    // A canvas told to use the whole screen does.
    w.engine.screen.safeTop = 40;
    // The top inset is a usable 40 again, so the full-screen rect can only come from this flag.
    w.canvas->safeArea = false;
    w.Tick();
    ExpectRect(full.rect.WorldRect(), {0, 0, 400, 800}, "safeArea off");
}

TEST(ScreenShape, EveryShapeLayoutTakesTheRectOfTheShapeHiddenOnesToo) {
    UiWorld w(720, 1280);
    w.canvas->matchMode = engine::ScreenMatchMode::Expand;
    w.canvas->landscapeAspect = 1.3f;
    // A fixed size, not stretched: when the screen turns, the view keeps its 720 x 1280 and
    // overhangs the canvas above and below.
    engine::SceneObject& view = w.Box("view", {0, 0}, {720, 1280});
    engine::SceneObject& bar = w.Box(view, "bar", {0, 500}, {700, 100});
    auto& layout = bar.AddComponent<engine::ShapeLayout>();
    engine::RectLayout side;
    // Anchors and pivot all at the parent's top-left corner, so anchoredPosition is the offset
    // between the two corners: 20 to the right, 30 down.
    side.anchorMin = side.anchorMax = side.pivot = {0, 1};
    side.anchoredPosition = {20, -30};
    side.sizeDelta = {300, 90};
    // Only the landscape rect is given; the portrait one is left to the rect the object already
    // has.
    layout.landscape = side;
    engine::SceneObject& hidden = w.Box(view, "hidden", {0, 0}, {100, 100});
    // Switched off before the layout is added, so the layout is never active in this test and
    // still has to follow the turn.
    hidden.SetActive(false);
    auto& hiddenLayout = hidden.AddComponent<engine::ShapeLayout>();
    hiddenLayout.landscape = side;
    w.Tick();
    EXPECT_EQ(layout.Applied(), engine::ScreenShape::Portrait);
    EXPECT_EQ(bar.rect.anchoredPosition, Vec2(0, 500)) << "the scene's rect is the portrait one";

    // Turned: the canvas is 1280 x 720 units at scale 1.
    w.engine.screen.width = 1280;
    w.engine.screen.height = 720;
    w.Tick();
    EXPECT_EQ(layout.Applied(), engine::ScreenShape::Landscape);
    EXPECT_EQ(hiddenLayout.Applied(), engine::ScreenShape::Landscape) << "inactive ones too";
    EXPECT_EQ(hidden.rect.sizeDelta, Vec2(300, 90));
    // The view's own rect (720 x 1280) is centred; the bar sits at its top-left corner.
    const engine::Rect r = bar.rect.WorldRect();
    // At scale 1 pixels equal units. The view's left edge is at (1280 - 720) / 2 = 280, so the bar
    // starts at 300; the view's top is at 360 + 640 = 1000, so the bar's top is at 970.
    EXPECT_NEAR(r.x, (1280 - 720) / 2 + 20, 0.05f);
    EXPECT_NEAR(r.YMax(), (720 + 1280) / 2 - 30, 0.05f);

    // Back: the scene's rect again, exactly; a layout without a landscape rect never moves.
    w.engine.screen.width = 720;
    w.engine.screen.height = 1280;
    w.Tick();
    // Compared exactly: the scene's values have to be kept and put back, not recomputed from the
    // landscape ones.
    EXPECT_EQ(bar.rect.anchoredPosition, Vec2(0, 500));
    EXPECT_EQ(bar.rect.sizeDelta, Vec2(700, 100));
}

TEST(ScreenShape, AShapeLayoutShownAgainTakesTheShapeOfItsCanvas) {
    UiWorld w(1280, 720);
    w.canvas->landscapeAspect = 1.3f;
    engine::SceneObject& bar = w.Box("bar", {0, 0}, {100, 100});
    bar.SetActive(false);
    auto& layout = bar.AddComponent<engine::ShapeLayout>();
    engine::RectLayout wide;
    wide.sizeDelta = {400, 50};
    layout.landscape = wide;
    // The canvas takes its shape in this frame, 1280/720 = 1.78 being above 1.3, while the bar is
    // still hidden.
    w.Tick();
    // Code moved it while it was hidden (say, a banner's room made on creation).
    bar.rect.sizeDelta = {1, 1};
    // No Tick follows before the check, so activation itself has to apply the rect; waiting for
    // the next frame would show the bar at the wrong size first.
    bar.SetActive(true);
    EXPECT_EQ(bar.rect.sizeDelta, Vec2(400, 50)) << "set when it shows, before any frame";
}

// The scale is the smaller of area width / 720 and area height / 510, and the area's pivot says
// where the spare room goes. For 360 x 600 with the pivot at the top: min(0.5, 1.18) = 0.5, a
// picture of 360 x 255 whose centre lies 127.5 below the top edge.
TEST(ScreenShape, FitChildrenShowsAFixedSizeChildAsLargeAsTheAreaAllowsTowardItsPivot) {
    struct Case {
        Vec2 area;
        Vec2 pivot;
        float scale;
        Vec2 centre;  // of the child, from the area's lower-left corner, in canvas units
    } cases[] = {
        {{720, 1020}, {0.5f, 0.5f}, 1.f, {360, 510}},            // its width decides
        {{1440, 510}, {0.5f, 0.5f}, 1.f, {720, 255}},            // its height decides
        {{1440, 2040}, {0.5f, 0.f}, 2.f, {720, 510}},            // grown, at the bottom
        {{360, 600}, {0.5f, 1.f}, 0.5f, {180, 600 - 127.5f}},    // shrunk, at the top
        {{1000, 255}, {1.f, 0.5f}, 0.5f, {1000 - 180, 127.5f}},  // at the right
    };
    for (const Case& c : cases) {
        UiWorld w(4000, 4000);
        // Keeps the canvas from scaling to the 4000 x 4000 screen, so the table's units can be
        // compared with world rects directly.
        w.canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        engine::SceneObject& area = w.Box("area", {0, 0}, c.area);
        area.rect.pivot = c.pivot;
        area.AddComponent<engine::FitChildren>();
        engine::SceneObject& picture = w.Box(area, "picture", {0, 0}, {720, 510});
        // Its size already follows the area through its anchors, so scaling it as well would make
        // it miss the area's edges.
        engine::SceneObject& stretched = area.AddChild("stretched");
        stretched.rect.Stretch();
        w.Tick();
        const std::string label = std::to_string(c.area.x) + "x" + std::to_string(c.area.y);
        EXPECT_NEAR(picture.rect.localScale.x, c.scale, 1e-4f) << label;
        const engine::Rect a = area.rect.WorldRect();
        // Measured from the area's own corner, because changing the area's pivot also shifts where
        // the area lies on the canvas.
        const Vec2 centre = picture.rect.WorldRect().Center() - a.Min();
        EXPECT_NEAR(centre.x, c.centre.x, 0.05f) << label;
        EXPECT_NEAR(centre.y, c.centre.y, 0.05f) << label;
        EXPECT_EQ(stretched.rect.localScale, Vec2(1, 1)) << "a stretched child is left alone";
    }
}

TEST(ScreenShape, FitChildrenFollowsItsAreaWhenTheScreenTurns) {
    UiWorld w(720, 1280);
    w.canvas->landscapeAspect = 1.3f;
    w.canvas->matchMode = engine::ScreenMatchMode::Expand;
    engine::SceneObject& area = w.canvasObject->AddChild("area");
    area.rect.Stretch();
    auto& fit = area.AddComponent<engine::FitChildren>();
    engine::SceneObject& picture = w.Box(area, "picture", {0, 0}, {720, 510});
    w.Tick();
    EXPECT_NEAR(picture.rect.localScale.x, 1.f, 1e-4f);
    w.engine.screen.width = 1280;
    w.engine.screen.height = 720;
    w.Tick();
    // The area is now 1280 x 720: min(1280/720, 720/510) = 1.41, where upright it was min(1, 2.51)
    // = 1.
    EXPECT_NEAR(picture.rect.localScale.x, 720.f / 510.f, 1e-4f) << "the height of 720 decides";
    fit.maxScale = 1.3f;
    // The height still decides on the wider screen, so without the cap the scale would stay at
    // 1.41.
    w.engine.screen.width = 2560;
    w.Tick();
    EXPECT_NEAR(picture.rect.localScale.x, 1.3f, 1e-4f) << "never above maxScale";
}

TEST(ScreenShape, ALayoutInASceneFileReadsAsAnObjectsRect) {
    UiWorld w;
    w.engine.BuildFromJson(engine::Json::parse(R"({"objects":[{"name":"bar","components":[
        {"type":"ShapeLayout","landscape":{"anchorMin":[0,0],"anchorMax":[1,0],"pivot":[0.5,0],
         "offsetMin":[10,20],"offsetMax":[-10,120],"rotation":90}}]}]})"),
                           "layout.json", nullptr);
    auto* layout = w.engine.Find("/bar")->GetComponent<engine::ShapeLayout>();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(layout->landscape.has_value());
    // The offsets are turned into size and position: offsetMax - offsetMin = (-10 - 10, 120 - 20)
    // = (-20, 100). The position is offsetMin plus the pivot's share of that size: (10 - 20 * 0.5,
    // 20 + 0) = (0, 20).
    EXPECT_EQ(layout->landscape->sizeDelta, Vec2(-20, 100));
    EXPECT_EQ(layout->landscape->anchoredPosition, Vec2(0, 20));
    EXPECT_EQ(layout->landscape->rotation, 90.f);
    // Reading the landscape rect must not fill the portrait one with the same values.
    EXPECT_FALSE(layout->portrait.has_value() &&
                 layout->portrait->sizeDelta == layout->landscape->sizeDelta);

    // A misspelt key has to stop the load; skipped silently, it would leave a layout that does
    // nothing visible.
    EXPECT_THROW(w.engine.BuildFromJson(engine::Json::parse(R"({"objects":[{"name":"b",
        "components":[{"type":"ShapeLayout","landscape":{"wide":true}}]}]})"),
                                        "bad.json", nullptr),
                 std::exception)
        << "an unknown key is an error naming the file";
}

TEST(ScreenShape, ALayoutThatNamesNoScaleLeavesTheScaleToCode) {
    UiWorld w(720, 1280);
    w.canvas->landscapeAspect = 1.3f;
    // Two objects that differ only in whether the landscape rect names a scale, both built under
    // the canvas whose shape they follow.
    w.engine.BuildFromJson(engine::Json::parse(R"({"objects":[
        {"name":"grown","components":[{"type":"ShapeLayout","landscape":{"pos":[10,0]}}]},
        {"name":"scaled","components":[{"type":"ShapeLayout",
                                        "landscape":{"pos":[10,0],"scale":[0.5,0.5]}}]}]})"),
                           "scale.json", w.canvasObject);
    engine::SceneObject* grown = w.engine.Find("/Canvas/grown");
    engine::SceneObject* scaled = w.engine.Find("/Canvas/scaled");
    // Fatal, since both pointers are dereferenced from here on.
    ASSERT_TRUE(grown && scaled);
    // A first frame in portrait, so the turn below is a real change of shape and not the first
    // layout.
    w.Tick();
    grown->rect.localScale = {1.33f, 1.33f};  // the small-screen rule
    w.engine.screen.width = 1280;
    w.engine.screen.height = 720;
    w.Tick();
    EXPECT_EQ(grown->rect.anchoredPosition, Vec2(10, 0));
    EXPECT_EQ(grown->rect.localScale, Vec2(1.33f, 1.33f)) << "no scale named: left as it is";
    EXPECT_EQ(scaled->rect.localScale, Vec2(0.5f, 0.5f));
    w.engine.screen.width = 720;
    w.engine.screen.height = 1280;
    w.Tick();
    // The scale set by code survives both turns, there and back.
    EXPECT_EQ(grown->rect.localScale, Vec2(1.33f, 1.33f));
    // The scene named no portrait scale, so the one restored is the default of 1.
    EXPECT_EQ(scaled->rect.localScale, Vec2(1, 1)) << "the portrait scale comes back";
}

}  // namespace
