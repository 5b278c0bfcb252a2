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
    if (r.width <= 0 || r.height <= 0) return;
    DrawQuad& q = list.AddQuad();
    q.texture = texture;
    q.corners[0] = m.Apply({r.XMin(), r.YMin()});
    q.corners[1] = m.Apply({r.XMin(), r.YMax()});
    q.corners[2] = m.Apply({r.XMax(), r.YMax()});
    q.corners[3] = m.Apply({r.XMax(), r.YMin()});
    q.uv[0] = {uv.u0, uv.v1};
    q.uv[1] = {uv.u0, uv.v0};
    q.uv[2] = {uv.u1, uv.v0};
    q.uv[3] = {uv.u1, uv.v1};
    q.color = color;
}

}  // namespace

Vec2 Image::PreferredSize() const {
    const auto& s = ActiveSprite();
    if (!s) return {};
    const float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100.f;
    const float k = 100.f / ppu;
    return {s->RegionWidth() * k, s->RegionHeight() * k};
}

void Image::SetNativeSize() {
    const Vec2 size = PreferredSize();
    if (size.x > 0 && size.y > 0) Rect().SetSize(size);
}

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
