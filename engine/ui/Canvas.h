// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/ShapeLayout.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
// How the reference resolution meets a screen of another shape:
//   MatchWidthOrHeight  log-interpolated between matching the width (0) and the height (1)
//   Expand              the whole reference area fits (the canvas grows in one direction)
//   Shrink              the reference area covers the screen (the canvas shrinks in one)
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
SPOT_ENUM_FIELD(CanvasScaleMode)
SPOT_ENUM_FIELD(ScreenMatchMode)

// The root of a user-interface tree drawn over the screen. The layout pass sizes the canvas
// object to its area / ScaleFactor() and scales it by ScaleFactor(), so that its children are
// laid out in reference pixels (720 x 1280 portrait by default). A root canvas's area is the
// screen's safe area (Screen::SafeArea); the camera's background fills the rest.
// With a landscapeAspect, an area at least that much wider than tall makes the canvas
// Landscape: the reference turns a quarter (1280 x 720) and every ShapeLayout beneath takes
// its landscape rect. Put it on a root object; a canvas nested in another canvas is drawn as
// part of its parent and does not scale again.
// Canvases draw in increasing sortingOrder, then in the order of their roots.
class Canvas : public Component {
    SPOT_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{720.f, 1280.f};
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;   // 0 width .. 1 height
    float constantScaleFactor = 1.f;  // ConstantPixelSize
    float referencePixelsPerUnit = 100.f;
    // Width / height of the area from which on the canvas is Landscape; 0: always Portrait.
    float landscapeAspect = 0.f;
    // A root canvas keeps inside the screen's safe area.
    bool safeArea = true;

    // Screen pixels per canvas unit for the world's current screen.
    float ScaleFactor() const;
    static float ComputeScaleFactor(Vec2 screen, CanvasScaleMode mode, Vec2 reference,
                                    ScreenMatchMode match, float matchWidthOrHeight,
                                    float constantScale);
    // Canvas size in reference units for the current screen.
    Vec2 CanvasSize() const;
    // The shape of the canvas for the current screen.
    ScreenShape Shape() const;
    static ScreenShape ShapeOf(Vec2 area, float landscapeAspect);
    // The screen rectangle (pixels, y up) that a root canvas covers: the screen, or its safe
    // area.
    engine::Rect Area() const;
    // Sizes and scales the own rect for the current screen (the layout pass does it each frame).
    void Refresh();
    // True for a canvas that is not inside another canvas.
    bool IsRootCanvas() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Applies the layout of `shape` to every ShapeLayout beneath, when it is not the one
    // applied last.
    void ApplyShape(ScreenShape shape);
    std::optional<ScreenShape> appliedShape;
};

}  // namespace engine
