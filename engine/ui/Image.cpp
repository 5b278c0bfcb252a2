// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
const EnumName<ImageType> kImageTypes[] = {
    {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}};
const EnumName<FillMethod> kFillMethods[] = {{FillMethod::Horizontal, "Horizontal"},
                                             {FillMethod::Vertical, "Vertical"}};
}  // namespace

SPOT_ENUM_CODEC(ImageType, kImageTypes)
SPOT_ENUM_CODEC(FillMethod, kFillMethods)

void Image::Describe(TypeInfo<Image>& type) {
    type.Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in scene files
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("cropToFill", &Image::cropToFill)
        .Field("cropKeep", &Image::cropKeep)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Op("SetFillAmount", &Image::SetFillAmount)
        .Op("SetSprite", &Image::SetSpriteByName);
}

namespace {

// Texture coordinates (0..1, v = 0 at the top row) of a sprite's region.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // u0,v0 top-left; u1,v1 bottom-right
};

// Divides the region's pixels by the texture size: x 64 and width 32 in a texture 256 wide give u
// 0.25 to 0.375. Without a usable texture the whole 0..1 range is returned, which also avoids
// dividing by zero.
UvRect SpriteUv(const Sprite& s) {
    UvRect uv;
    if (!s.texture || s.texture->Width() <= 0 || s.texture->Height() <= 0) return uv;
    const float tw = static_cast<float>(s.texture->Width());
    const float th = static_cast<float>(s.texture->Height());
    uv.u0 = s.x / tw;
    uv.v0 = s.y / th;
    uv.u1 = (s.x + s.RegionWidth()) / tw;
    uv.v1 = (s.y + s.RegionHeight()) / th;
    return uv;
}

// Appends one quad covering local rect `r` with texture coordinates `uv`.
void PushQuad(DrawList& list, const Affine& m, const Rect& r, const UvRect& uv,
              const std::shared_ptr<const Texture>& texture, const Color& color) {
    // Tested before AddQuad, so an empty slice or fill leaves no quad in the list.
    if (r.width <= 0 || r.height <= 0) return;
    DrawQuad& q = list.AddQuad();
    q.texture = texture;
    q.corners[0] = m.Apply({r.XMin(), r.YMin()});
    q.corners[1] = m.Apply({r.XMin(), r.YMax()});
    q.corners[2] = m.Apply({r.XMax(), r.YMax()});
    q.corners[3] = m.Apply({r.XMax(), r.YMin()});
    // Corners run lower-left, upper-left, upper-right, lower-right, so the first takes v1, the
    // region's bottom row.
    q.uv[0] = {uv.u0, uv.v1};
    q.uv[1] = {uv.u0, uv.v0};
    q.uv[2] = {uv.u1, uv.v0};
    q.uv[3] = {uv.u1, uv.v1};
    q.color = color;
}

// The sprite `s` in its own shape covering local rect `r`, cropped about `keep` (texels of
// the sprite from its lower-left corner; the whole sprite when none), which stays whole: the
// sprite's edge texels stretch over the bands it then leaves bare. The crop lies on whole
// texels, so a renderer copies rather than resamples it.
void PushCropped(DrawList& list, const Affine& m, const engine::Rect& r, const Sprite& s,
                 const UvRect& full, Rect keep, const std::shared_ptr<const Texture>& texture,
                 const Color& color) {
    const float sw = s.RegionWidth(), sh = s.RegionHeight();
    if (!(sw > 0 && sh > 0)) return PushQuad(list, m, r, full, texture, color);
    keep = keep.Intersect({0, 0, sw, sh});
    const bool keeps = keep.width > 0 && keep.height > 0;
    if (!keeps) keep = {0, 0, sw, sh};
    float k = std::max(r.width / sw, r.height / sh);  // units per texel
    if (keeps) k = std::min({k, r.width / keep.width, r.height / keep.height});
    // The window of the sprite the rect shows (texels; past the sprite where it is bare).
    const float ww = r.width / k, wh = r.height / k;
    auto place = [](float middle, float window, float size) {
        if (window >= size) return (size - window) * 0.5f;
        return std::clamp(middle - window * 0.5f, 0.f, size - window);
    };
    const Vec2 middle = keep.Center();
    const float wx = place(middle.x, ww, sw), wy = place(middle.y, wh, sh);
    // The part of the sprite on the rect, and where it lies in the rect.
    const float tx0 = std::max(0.f, wx), tx1 = std::min(sw, wx + ww);
    const float ty0 = std::max(0.f, wy), ty1 = std::min(sh, wy + wh);
    const float lx0 = r.x + (tx0 - wx) * k, lx1 = r.x + (tx1 - wx) * k;
    const float ly0 = r.y + (ty0 - wy) * k, ly1 = r.y + (ty1 - wy) * k;
    // Texels from the sprite's lower-left corner to uv, on whole texels.
    auto u = [&](float t) { return full.u0 + std::round(t) * (full.u1 - full.u0) / sw; };
    auto v = [&](float t) { return full.v1 - std::round(t) * (full.v1 - full.v0) / sh; };
    auto piece = [&](float x0, float y0, float x1, float y1, float a0, float b0, float a1,
                     float b1) {
        if (std::round(a1) <= std::round(a0)) a1 = std::round(a0) + 1;
        if (std::round(b1) <= std::round(b0)) b1 = std::round(b0) + 1;
        PushQuad(list, m, engine::Rect::MinMax({x0, y0}, {x1, y1}),
                 UvRect{u(a0), v(b1), u(a1), v(b0)}, texture, color);
    };
    piece(lx0, ly0, lx1, ly1, tx0, ty0, tx1, ty1);
    // Bare bands (on one axis at most: the sprite covers the rect in the other).
    if (lx0 > r.XMin()) piece(r.XMin(), ly0, lx0, ly1, 0, ty0, 1, ty1);
    if (lx1 < r.XMax()) piece(lx1, ly0, r.XMax(), ly1, sw - 1, ty0, sw, ty1);
    if (ly0 > r.YMin()) piece(lx0, r.YMin(), lx1, ly0, tx0, 0, tx1, 1);
    if (ly1 < r.YMax()) piece(lx0, ly1, lx1, r.YMax(), tx0, sh - 1, tx1, sh);
}

}  // namespace

// One pixel is one unit at 100 pixels per unit; at 200, a region 64 wide measures 32. A
// non-positive density counts as 100.
Vec2 Image::PreferredSize() const {
    const auto& s = ActiveSprite();
    if (!s) return {};
    const float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100.f;
    const float k = 100.f / ppu;
    return {s->RegionWidth() * k, s->RegionHeight() * k};
}

// Without a sprite the preferred size is zero and the rect is left as it was.
void Image::SetNativeSize() {
    const Vec2 size = PreferredSize();
    if (size.x > 0 && size.y > 0) Rect().SetSize(size);
}

// An empty name clears the sprite. An overrideSprite that is set stays on show either way.
void Image::SetSpriteByName(std::string name) {
    sprite = name.empty() ? nullptr : FindSprite(GetEngine(), name, Label() + ".SetSprite");
}

void Image::Render(DrawList& list, const GraphicContext& ctx) {
    const Color c = FinalColor(ctx.alpha);
    if (c.a <= 0.f) return;
    const auto& s = ActiveSprite();
    std::shared_ptr<const Texture> texture = s ? s->texture : nullptr;
    const UvRect full = s ? SpriteUv(*s) : UvRect{};
    engine::Rect r = ctx.rect;
    // A rect of no size, or one turned inside out by its offsets (a bar's fill at its end),
    // covers nothing: its pieces would otherwise be drawn folded over.
    if (r.width <= 0.f || r.height <= 0.f) return;

    if (s && cropToFill && type == ImageType::Simple) {
        const float sw = s->RegionWidth(), sh = s->RegionHeight();
        const engine::Rect keep(cropKeep.x * sw, cropKeep.y * sh, cropKeep.width * sw,
                                cropKeep.height * sh);
        PushCropped(list, ctx.toScreen, r, *s, full, keep, texture, c);
        return;
    }
    if (s && preserveAspect && type != ImageType::Sliced) {
        const float sw = s->RegionWidth(), sh = s->RegionHeight();
        if (sw > 0 && sh > 0 && r.width > 0 && r.height > 0) {
            const float aspect = sw / sh;
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
    }

    if (type == ImageType::Filled) {
        const float amount = Clamp01(fillAmount);
        if (amount <= 0.f) return;
        UvRect uv = full;
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.width * amount;
            const float du = (full.u1 - full.u0) * amount;
            if (fillOrigin == 0) {
                r.width = w;
                uv.u1 = full.u0 + du;
            } else {
                r.x += r.width - w;
                r.width = w;
                uv.u0 = full.u1 - du;
            }
        } else {
            const float h = r.height * amount;
            const float dv = (full.v1 - full.v0) * amount;
            if (fillOrigin == 0) {  // from the bottom: v1 is the bottom row
                r.height = h;
                uv.v0 = full.v1 - dv;
            } else {
                r.y += r.height - h;
                r.height = h;
                uv.v1 = full.v0 + dv;
            }
        }
        PushQuad(list, ctx.toScreen, r, uv, texture, c);
        return;
    }

    if (type == ImageType::Sliced && s && s->Sliced()) {
        // Borders in local units; shrunk evenly when the rect is smaller than both together.
        const float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100.f;
        const float k = ctx.referencePixelsPerUnit / ppu;
        float bl = s->borderLeft * k, br = s->borderRight * k;
        float bb = s->borderBottom * k, bt = s->borderTop * k;
        if (bl + br > r.width && bl + br > 0) {
            const float f = r.width / (bl + br);
            bl *= f;
            br *= f;
        }
        if (bb + bt > r.height && bb + bt > 0) {
            const float f = r.height / (bb + bt);
            bb *= f;
            bt *= f;
        }
        const float sw = s->RegionWidth(), sh = s->RegionHeight();
        const float du = sw > 0 ? (full.u1 - full.u0) / sw : 0.f;
        const float dv = sh > 0 ? (full.v1 - full.v0) / sh : 0.f;
        float xs[4] = {r.XMin(), r.XMin() + bl, r.XMax() - br, r.XMax()};
        float ys[4] = {r.YMin(), r.YMin() + bb, r.YMax() - bt, r.YMax()};
        // Borders that fill the rect meet at one edge, the same number for both pieces:
        // computed from either end, it could differ in its last bit and round to two pixels
        // on screen, leaving a line of what lies behind (the time bar's seam along its fill).
        if (xs[2] <= xs[1]) xs[2] = xs[1];
        if (ys[2] <= ys[1]) ys[2] = ys[1];
        const float us[4] = {full.u0, full.u0 + s->borderLeft * du, full.u1 - s->borderRight * du,
                             full.u1};
        // v runs from the top row: the bottom edge of the rect is v1.
        const float vs[4] = {full.v1, full.v1 - s->borderBottom * dv, full.v0 + s->borderTop * dv,
                             full.v0};
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi) {
                if (xi == 1 && yi == 1 && !fillCenter) continue;
                const engine::Rect cell =
                    engine::Rect::MinMax({xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]});
                const UvRect uv{us[xi], vs[yi + 1], us[xi + 1], vs[yi]};
                PushQuad(list, ctx.toScreen, cell, uv, texture, c);
            }
        return;
    }

    PushQuad(list, ctx.toScreen, r, full, texture, c);
}

}  // namespace engine
