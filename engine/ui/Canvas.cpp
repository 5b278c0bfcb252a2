/*
 * Works out how many screen pixels one canvas unit covers and applies that to the rect of a root
 * canvas. ScaleFactor passes the current screen and the fields to ComputeScaleFactor. Refresh
 * divides the available area by the factor for the size and puts the same factor into the scale,
 * so the two cancel and the canvas fills its area. On enabling, the rect is refreshed before the
 * canvas joins the UI system's list.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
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
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

float Canvas::ComputeScaleFactor(Vec2 screen, CanvasScaleMode mode, Vec2 reference,
                                 ScreenMatchMode match, float matchWidthOrHeight,
                                 float constantScale) {
    // A constant of zero or less gives 1, so CanvasSize and Refresh can divide by the result.
    if (mode == CanvasScaleMode::ConstantPixelSize)
        return constantScale > 0.f ? constantScale : 1.f;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (screen.x <= 0.f || screen.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f) return 1.f;
    const float sx = screen.x / reference.x;
    const float sy = screen.y / reference.y;
    // For a 1440 x 1920 screen and a 720 x 1280 reference, sx is 2 and sy is 1.5. Expand takes
    // 1.5, a canvas of 960 x 1280; Shrink takes 2, a canvas of 720 x 960.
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
            // With sx 4, sy 1 and t 0.5 the logarithms 2 and 0 average to 1, which gives a scale
            // of 2.
            const float logScale = std::log2(sx) * (1.f - t) + std::log2(sy) * t;
            return std::exp2(logScale);
        }
    }
}

float Canvas::ScaleFactor() const {
    return ComputeScaleFactor(GetEngine().screen.Size(), scaleMode, referenceResolution, matchMode,
                              matchWidthOrHeight, constantScaleFactor);
}

Vec2 Canvas::CanvasSize() const {
    return GetEngine().screen.Size() / ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* p = Object().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Refresh() {
    // A nested canvas is left untouched, since scaling it too would apply a factor twice to its
    // children.
    if (!IsRootCanvas()) return;
    const float s = ScaleFactor();
    RectTransform& r = Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {};
    r.rotation = 0.f;
    r.localScale = {s, s};
    // Roots are laid out in the screen; a canvas under a plain object, in that object's rect.
    const Vec2 area = Object().Parent() ? r.ParentRect().Size() : GetEngine().screen.Size();
    // On a 1440 x 2560 screen with the default fields s is 2, so a root object gets a size of 720
    // x 1280.
    r.sizeDelta = area / s;
}

void Canvas::OnEnable() {
    Refresh();
    if (auto* ui = GetUiSystem(GetEngine())) ui->Add(this);
}

void Canvas::OnDisable() {
    if (auto* ui = GetUiSystem(GetEngine())) ui->Remove(this);
}

}  // namespace engine
