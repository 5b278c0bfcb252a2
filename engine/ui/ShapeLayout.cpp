// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/ShapeLayout.h"

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Keeps an object's rectangle in up to two layouts, portrait and landscape, and writes the one
// that fits the canvas's shape into its RectTransform. The codec turns a scene's layout object
// into a RectLayout and back. On Awake the rect as it stands becomes the portrait layout if the
// scene gave none; on enabling, the shape is looked up through the parents and applied. The
// portrait copy must be taken before the first Apply overwrites the rect, or that original would
// be lost.
const char* ShapeName(ScreenShape shape) {
    return shape == ScreenShape::Landscape ? "landscape" : "portrait";
}

// Filled by position, so the order must follow the members of RectLayout; setsScale is left at its
// default, true.
RectLayout RectLayout::Of(const RectTransform& r) {
    return {r.anchorMin, r.anchorMax,  r.pivot,   r.anchoredPosition,
            r.sizeDelta, r.localScale, r.rotation};
}

void RectLayout::ApplyTo(RectTransform& r, bool withScale) const {
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = anchoredPosition;
    r.sizeDelta = sizeDelta;
    if (withScale) r.localScale = localScale;
    r.rotation = rotation;
}

namespace {

// A single number stands for both axes: 0.5 reads as {0.5, 0.5}.
Vec2 ReadPair(const Json& j, const char* what) {
    if (j.is_number()) return {ReadNumber<float>(j), ReadNumber<float>(j)};
    if (!j.is_array() || j.size() != 2)
        throw std::runtime_error(std::string("\"") + what + "\" must be [x, y]");
    return {ReadNumber<float>(j[0]), ReadNumber<float>(j[1])};
}

}  // namespace

// Reads into a fresh layout and assigns `v` last, so input that throws leaves `v` as it was. Keys
// not given take RectLayout's defaults, not the old values of `v`.
void FieldCodec<RectLayout>::Read(RectLayout& v, const Json& j, LoadContext&) {
    static const char* const keys[] = {"anchorMin", "anchorMax", "pivot", "pos",      "size",
                                       "offsetMin", "offsetMax", "scale", "rotation", "stretch"};
    if (!j.is_object()) throw std::runtime_error("a layout is an object, as an object's \"rect\"");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) throw std::runtime_error("unknown layout key \"" + it.key() + "\"");
    }
    RectLayout r;
    // Handled first so that anchors or a size named beside it override it.
    if (j.value("stretch", false)) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
    }
    if (j.contains("anchorMin")) r.anchorMin = ReadPair(j["anchorMin"], "anchorMin");
    if (j.contains("anchorMax")) r.anchorMax = ReadPair(j["anchorMax"], "anchorMax");
    if (j.contains("pivot")) r.pivot = ReadPair(j["pivot"], "pivot");
    if (j.contains("pos")) r.anchoredPosition = ReadPair(j["pos"], "pos");
    if (j.contains("size")) r.sizeDelta = ReadPair(j["size"], "size");
    // Corners relative to the anchors, as RectTransform::SetOffsetMin / SetOffsetMax.
    if (j.contains("offsetMin")) {
        // Moves the lower-left corner and holds the upper-right one, so pivot, pos and size must
        // be read before. With the defaults, [-20, -20] holds the corner at 50: the size becomes
        // 70 and the position -20 + 35 = 15.
        const Vec2 offMin = ReadPair(j["offsetMin"], "offsetMin");
        const Vec2 offMax = r.anchoredPosition + r.sizeDelta.Scale(Vec2{1, 1} - r.pivot);
        r.sizeDelta = offMax - offMin;
        r.anchoredPosition = offMin + r.sizeDelta.Scale(r.pivot);
    }
    if (j.contains("offsetMax")) {
        // The lower-left corner is worked out from the current values, so one set by offsetMin
        // just above survives.
        const Vec2 offMax = ReadPair(j["offsetMax"], "offsetMax");
        const Vec2 offMin = r.anchoredPosition - r.sizeDelta.Scale(r.pivot);
        r.sizeDelta = offMax - offMin;
        r.anchoredPosition = offMin + r.sizeDelta.Scale(r.pivot);
    }
    r.setsScale = j.contains("scale");
    if (r.setsScale) r.localScale = ReadPair(j["scale"], "scale");
    if (j.contains("rotation")) r.rotation = ReadNumber<float>(j["rotation"]);
    v = r;
}

// The keys stretch, offsetMin and offsetMax are already folded into anchors, pos and size, so they
// are not written.
Json FieldCodec<RectLayout>::Write(const RectLayout& v, SaveContext&) {
    auto pair = [](Vec2 p) { return Json::array({p.x, p.y}); };
    Json j{{"anchorMin", pair(v.anchorMin)}, {"anchorMax", pair(v.anchorMax)},
           {"pivot", pair(v.pivot)},         {"pos", pair(v.anchoredPosition)},
           {"size", pair(v.sizeDelta)},      {"rotation", v.rotation}};
    if (v.setsScale) j["scale"] = pair(v.localScale);
    return j;
}

void ShapeLayout::Describe(TypeInfo<ShapeLayout>& type) {
    type.Field("portrait", &ShapeLayout::portrait).Field("landscape", &ShapeLayout::landscape);
}

// The walk goes on past the first canvas found: the topmost one decides.
ScreenShape ShapeLayout::ShapeAbove(const SceneObject& o) {
    const Canvas* root = nullptr;
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (const auto* c = p->GetComponent<Canvas>()) root = c;
    return root ? root->Shape() : ScreenShape::Portrait;
}

void ShapeLayout::KeepPortrait() {
    if (!portrait) portrait = RectLayout::Of(Rect());
}

void ShapeLayout::Apply(ScreenShape shape) {
    // Kept before the first change: the scene made the rect for a portrait canvas.
    KeepPortrait();
    const RectLayout& want = shape == ScreenShape::Landscape && landscape ? *landscape : *portrait;
    // The landscape layout decides about scale for both shapes; if it names one, going back to
    // portrait restores the portrait scale too.
    want.ApplyTo(Rect(), landscape && landscape->setsScale);
    applied = shape;
}

void ShapeLayout::Awake() {
    KeepPortrait();
}

void ShapeLayout::OnEnable() {
    Apply(ShapeAbove(Object()));
}

}  // namespace engine
