// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Works out which part of the screen a canvas covers, whether that area counts as portrait or
// landscape, and how many screen pixels one canvas unit takes. Refresh ties these together for a
// root canvas: it applies the shape to the layouts beneath, then sets the canvas rect from the
// scale factor and the area. Everything is derived from the engine's current screen at each call;
// the one thing remembered is the shape applied last.
const EnumName<CanvasScaleMode> kScaleModes[] = {
    {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
    {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
const EnumName<ScreenMatchMode> kMatchModes[] = {
    {ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
    {ScreenMatchMode::Expand, "Expand"},
    {ScreenMatchMode::Shrink, "Shrink"}};
}  // namespace

SPOT_ENUM_CODEC(CanvasScaleMode, kScaleModes)
SPOT_ENUM_CODEC(ScreenMatchMode, kMatchModes)

void Canvas::Describe(TypeInfo<Canvas>& type) {
    type.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchMode", &Canvas::matchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("constantScaleFactor", &Canvas::constantScaleFactor)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .Field("landscapeAspect", &Canvas::landscapeAspect, 0.f, 100.f)
        .Field("safeArea", &Canvas::safeArea);
}

float Canvas::ComputeScaleFactor(Vec2 screen, CanvasScaleMode mode, Vec2 reference,
                                 ScreenMatchMode match, float matchWidthOrHeight,
                                 float constantScale) {
    // A factor of zero or less falls back to 1, because CanvasSize and Refresh divide by the
    // result.
    if (mode == CanvasScaleMode::ConstantPixelSize)
        return constantScale > 0.f ? constantScale : 1.f;
    // An empty screen or reference would bring a division by zero or the logarithm of zero below.
    if (screen.x <= 0.f || screen.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f) return 1.f;
    const float sx = screen.x / reference.x;
    const float sy = screen.y / reference.y;
    // For a 1440 x 1920 screen and a 720 x 1280 reference, sx is 2 and sy is 1.5. Expand takes
    // 1.5, giving a canvas of 960 x 1280; Shrink takes 2, giving 720 x 960.
    switch (match) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // In log space, so that a screen twice as wide and half as tall as the reference
            // gives 1 at a match of 0.5.
            const float t = Clamp01(matchWidthOrHeight);
            const float logScale = std::log2(sx) * (1.f - t) + std::log2(sy) * t;
            return std::exp2(logScale);
        }
    }
}

ScreenShape Canvas::ShapeOf(Vec2 area, float landscapeAspect) {
    // Written as negated comparisons so that NaN also ends in Portrait, and the division below
    // never sees a zero height.
    if (!(landscapeAspect > 0.f) || !(area.x > 0.f) || !(area.y > 0.f))
        return ScreenShape::Portrait;
    return area.x / area.y >= landscapeAspect ? ScreenShape::Landscape : ScreenShape::Portrait;
}

engine::Rect Canvas::Area() const {
    const Screen& screen = GetEngine().screen;
    // A nested canvas gets the full screen here, whatever its safeArea flag says.
    if (safeArea && IsRootCanvas()) return screen.SafeArea();
    return {0.f, 0.f, screen.Size().x, screen.Size().y};
}

ScreenShape Canvas::Shape() const {
    return ShapeOf(Area().Size(), landscapeAspect);
}

float Canvas::ScaleFactor() const {
    const Vec2 area = Area().Size();
    // The same reference turned a quarter: a landscape layout is made for 1280 x 720.
    const Vec2 reference = ShapeOf(area, landscapeAspect) == ScreenShape::Landscape
                               ? Vec2{referenceResolution.y, referenceResolution.x}
                               : referenceResolution;
    // With a landscapeAspect of 1, a 1920 x 1080 area turns the default reference to 1280 x 720,
    // so matching the width gives 1.5. Unturned it would give 1920 / 720, about 2.67.
    return ComputeScaleFactor(area, scaleMode, reference, matchMode, matchWidthOrHeight,
                              constantScaleFactor);
}

Vec2 Canvas::CanvasSize() const {
    return Area().Size() / ScaleFactor();
}

void Canvas::ApplyShape(ScreenShape shape) {
    // `appliedShape` is empty until the first call, so that call goes through for either shape.
    if (appliedShape == shape) return;
    appliedShape = shape;
    // Inactive objects too: a view shown later, and code that measures a hidden view, find
    // the layout of the shape the canvas has now.
    Object().Walk([shape](SceneObject& o) {
        for (const auto& c : o.Components())
            if (auto* layout = dynamic_cast<ShapeLayout*>(c.get())) layout->Apply(shape);
        return true;
    });
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* p = Object().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Refresh() {
    // A nested canvas keeps its own rect and scale; scaling it here would multiply with the root's
    // scale.
    if (!IsRootCanvas()) return;
    ApplyShape(Shape());
    const float s = ScaleFactor();
    RectTransform& r = Rect();
    // With both anchors at one point, sizeDelta is the whole size and anchoredPosition is an
    // offset from the centre.
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {};
    r.rotation = 0.f;
    r.localScale = {s, s};
    // Roots are laid out in the screen's safe area; a canvas under a plain object, in that
    // object's rect.
    if (Object().Parent()) {
        // Dividing by `s` cancels localScale, so the canvas covers exactly the parent's rect while
        // its children count in canvas units.
        r.sizeDelta = r.ParentRect().Size() / s;
        return;
    }
    const engine::Rect area = Area();
    r.sizeDelta = area.Size() / s;
    // Moves the canvas from the screen's centre to the area's. On a 1080 x 1920 screen whose safe
    // area spans y 0 to 1800, the centres are 900 and 960, so the offset is -60.
    r.anchoredPosition = area.Center() - GetEngine().screen.Size() * 0.5f;
}

void Canvas::OnEnable() {
    Refresh();
    if (auto* ui = GetUiSystem(GetEngine())) ui->Add(this);
}

void Canvas::OnDisable() {
    if (auto* ui = GetUiSystem(GetEngine())) ui->Remove(this);
}

}  // namespace engine
