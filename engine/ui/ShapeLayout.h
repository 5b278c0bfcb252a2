// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class RectTransform;

// The shape of a canvas: what its layout is made for. A canvas turns Landscape when its screen
// is wide enough (Canvas::landscapeAspect), and lays its children out in its reference
// resolution turned a quarter (1280 x 720 for 720 x 1280).
enum class ScreenShape { Portrait = 0, Landscape = 1 };
const char* ShapeName(ScreenShape shape);

// Everything of a layout rectangle that a layout sets: anchors, pivot, position, size, scale
// and turn. Read from a scene in the form of an object's "rect".
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f, 0.f};
    Vec2 sizeDelta{100.f, 100.f};
    Vec2 localScale{1.f, 1.f};
    float rotation = 0.f;
    // Read from a scene: the layout names a "scale". One that does not leaves the object's
    // scale as it is, in every shape (a button grown for a small screen stays grown).
    bool setsScale = true;

    static RectLayout Of(const RectTransform& r);
    // Sets the rect; its scale only `withScale`.
    void ApplyTo(RectTransform& r, bool withScale = true) const;
    bool operator==(const RectLayout&) const = default;
};

template <>
struct FieldCodec<RectLayout> {
    // The keys of an object's "rect": anchorMin, anchorMax, pivot, pos, size, offsetMin,
    // offsetMax, scale, rotation, stretch.
    static void Read(RectLayout& v, const Json& j, LoadContext& ctx);
    static Json Write(const RectLayout& v, SaveContext&);
};

// The rectangle of its object in each shape of the canvas it lies in. The object's own rect in
// the scene is its portrait layout (unless `portrait` says otherwise); `landscape` is the one
// for a landscape canvas. The canvas applies the layout of its shape to every ShapeLayout
// beneath it, inactive ones included, whenever its shape changes; a ShapeLayout applies it
// itself when its object becomes active. It owns its object's rect: code that moves the object
// (a zoom, a marker) belongs on a child. Its scale is the layouts' only when the landscape
// layout names one; otherwise code may scale the object (a button grown for a small screen).
class ShapeLayout : public Component {
    SPOT_COMPONENT(ShapeLayout)
public:
    std::optional<RectLayout> portrait;   // none: the object's rect as the scene made it
    std::optional<RectLayout> landscape;  // none: the portrait layout

    // Sets the object's rect to the layout of `shape` (the portrait one kept first, when the
    // scene gave none).
    void Apply(ScreenShape shape);
    // The shape last applied; none before the first.
    std::optional<ScreenShape> Applied() const { return applied; }
    // The shape of the root canvas above `o` (portrait when there is none).
    static ScreenShape ShapeAbove(const SceneObject& o);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void KeepPortrait();
    std::optional<ScreenShape> applied;
};

template <>
struct FieldCodec<std::optional<RectLayout>> {
    static void Read(std::optional<RectLayout>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        RectLayout r;
        FieldCodec<RectLayout>::Read(r, j, ctx);
        v = r;
    }
    static Json Write(const std::optional<RectLayout>& v, SaveContext& ctx) {
        return v ? FieldCodec<RectLayout>::Write(*v, ctx) : Json();
    }
};

}  // namespace engine
