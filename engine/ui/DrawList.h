// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EnumField.h"

namespace engine {

class Texture;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
SPOT_ENUM_FIELD(TextAlign)

// A textured (or plain, texture null) quad. Corners in screen pixels (origin lower-left, y up):
// lower-left, upper-left, upper-right, lower-right; uv per corner in 0..1 with v = 0 at the
// top row of the texture.
struct DrawQuad {
    std::shared_ptr<const Texture> texture;
    Vec2 corners[4];
    Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Color color;  // tint, alpha already multiplied by group alphas
};

// A run of text laid out by the renderer in a box. `corners` as for quads (the box may be
// rotated or scaled); `fontSize` in screen pixels.
struct DrawText {
    std::string text;  // UTF-8
    std::string font;  // family hint; empty: the default chain
    float fontSize = 32.f;
    Color color;
    Vec2 corners[4];
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;
};

// The smallest upright rectangle around four corners (a quad's or a text box's).
Rect CornerBounds(const Vec2 (&corners)[4]);

// Clip rectangles nest: a push intersects with the current clip, a pop restores it.
struct DrawClipPush {
    Rect rect;  // screen pixels
};
struct DrawClipPop {};

using DrawCommand = std::variant<DrawQuad, DrawText, DrawClipPush, DrawClipPop>;

// What one frame shows, in drawing order (back to front).
struct DrawList {
    Color background{0, 0, 0, 1};
    std::vector<DrawCommand> commands;
    void Clear() {
        commands.clear();
        cursor = 0;
    }

    // Building a list frame after frame without reallocating: Begin(), then the Add and clip
    // calls in drawing order, then End(), which drops what this frame did not rewrite. Slots of
    // the last frame are reused (strings keep their capacity).
    void Begin() { cursor = 0; }
    // A quad with default corners, uv and colour; the caller sets what it needs.
    DrawQuad& AddQuad() {
        DrawQuad& q = Slot<DrawQuad>();
        q.texture.reset();
        q.uv[0] = {0, 1};
        q.uv[1] = {0, 0};
        q.uv[2] = {1, 0};
        q.uv[3] = {1, 1};
        q.color = Color::White();
        return q;
    }
    // A text run; the caller assigns every field (strings are reused, not cleared).
    DrawText& AddText() { return Slot<DrawText>(); }
    void PushClip(const Rect& rect) { Slot<DrawClipPush>().rect = rect; }
    void PopClip() { Slot<DrawClipPop>(); }
    void End() {
        if (commands.size() > cursor) commands.resize(cursor);
    }
    std::size_t Size() const { return cursor; }

private:
    template <class T>
    T& Slot() {
        if (cursor < commands.size()) {
            DrawCommand& c = commands[cursor++];
            if (T* t = std::get_if<T>(&c)) return *t;
            return c.emplace<T>();
        }
        ++cursor;
        return std::get<T>(commands.emplace_back(std::in_place_type<T>));
    }
    std::size_t cursor = 0;
};

// The picture last drawn, kept to tell whether the next frame would look any different. Two
// pictures look alike when they hold the same commands in the same order, with the same
// textures at the same versions, texts and fonts, and every corner, clip edge and texel within
// kPixels of where it was, every colour channel within half a step of 255: what moves slower
// than that (a clock's bar, a swaying picture) is drawn again once it has moved that far,
// not at every frame. When only some quads differ, ChangedArea says where.
class DrawnPicture {
public:
    static constexpr float kPixels = 1.0f;

    // True when `next` looks different from the picture kept (or nothing is kept yet); `next`
    // is then kept in its place.
    bool Changes(const DrawList& next);
    // After a change: the part of the screen (pixels, y up) outside which the new picture
    // looks like the old one, when the two differ only in some quads; null when they differ
    // in more (their commands, a text, a clip, the background).
    const Rect* ChangedArea() const { return partly ? &area : nullptr; }
    void Forget();

private:
    // 0: alike; 1: some quads differ (within `area`); 2: more.
    int Compare(const DrawList& next);
    DrawList kept;
    std::vector<std::uint64_t> versions;  // of the kept quads' textures, in order
    bool any = false;
    bool partly = false;
    Rect area;
};

// The platform's drawing device.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(const DrawList& list) = 0;
    // A frame that looks like the last one drawn (DrawnPicture): a renderer may keep the
    // picture it has rather than draw the same again. By default it draws.
    virtual void DrawUnchanged(const DrawList& list) { Draw(list); }
    // A frame that differs from the last one drawn only inside `area` (screen pixels, y up;
    // DrawnPicture::ChangedArea): a renderer that keeps its picture may draw that part only.
    virtual void DrawChanged(const DrawList& list, const Rect& area) {
        (void)area;
        Draw(list);
    }
    // Saves what the last Draw showed as a PNG. Returns false (and logs) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // What the last Draw showed: `width` x `height` straight RGBA pixels, top row first. False
    // when nothing was drawn yet or the renderer cannot read its frame back.
    virtual bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) {
        (void)width, (void)height, (void)rgba;
        return false;
    }
    // The screen of a run without a device (headless) became `width` x `height` pixels: the
    // next Draw fills that. False when the renderer cannot draw a frame of that size.
    virtual bool Resize(int width, int height) {
        (void)width, (void)height;
        return false;
    }
};

// Text measurement, implemented by the platform (the null platform uses a fixed-advance model).
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Size in pixels of `text` at `fontSize`, wrapped at `wrapWidth` when it is > 0.
    virtual Vec2 Measure(const std::string& text, const std::string& font, float fontSize,
                         float wrapWidth) = 0;
};

}  // namespace engine
