// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Reticle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/media/Texture.h"

namespace engine {

// Draws a ring-shaped pointer from a picture computed in code instead of loaded from a file. The
// first visible Render calls MakePicture and keeps the texture in `picture`; later calls reuse it
// and only place a tinted quad over the object's rectangle.
void Reticle::Describe(TypeInfo<Reticle>& type) {
    type.Inherit<Graphic>();
}

namespace {

// Side of the square picture. The ring with its dark edge reaches 42 texels from the centre,
// within the 48 available, so changing this means checking the shape sizes below too.
constexpr int kTexels = 96;

std::shared_ptr<Texture> MakePicture() {
    const float c = kTexels * 0.5f;
    const float ring = 36.f, width = 6.f, edge = 3.f;  // texels
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kTexels) * kTexels * 4);
    // Turns a signed distance in texels (positive inside) into coverage over a ramp one texel
    // wide: -0.5 gives 0, 0 gives 0.5 and 0.5 gives 1. This smooths the outlines.
    auto cover = [](float inside) { return std::clamp(inside + 0.5f, 0.f, 1.f); };
    for (int y = 0; y < kTexels; ++y)
        for (int x = 0; x < kTexels; ++x) {
            // Measured at texel centres, from -47.5 to 47.5, so the picture is symmetric.
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            const float r = std::hypot(dx, dy);
            // The white: a ring, four ticks from it towards the middle, and a dot.
            float white = cover(width * 0.5f - std::abs(r - ring));
            const float ax = std::abs(dx), ay = std::abs(dy);
            // Each product intersects its limits: within 2 texels of the axis and between 16 and
            // 36 from the centre. Absolute distances make one product cover two opposite ticks,
            // and max joins the pairs.
            const float tick = std::max(cover(2.f - ay) * cover(ring - ax) * cover(ax - 16.f),
                                        cover(2.f - ax) * cover(ring - ay) * cover(ay - 16.f));
            white = std::max({white, tick, cover(3.5f - r)});
            // The dark edge: the same shapes grown by `edge`.
            float dark = cover(width * 0.5f + edge - std::abs(r - ring));
            dark =
                std::max({dark, cover(2.f + edge - ay) * cover(ring - ax) * cover(ax - 16.f + edge),
                          cover(2.f + edge - ax) * cover(ring - ay) * cover(ay - 16.f + edge),
                          cover(3.5f + edge - r)}) *
                0.6f;
            // Composites white over the dark edge. The grey is divided by the total alpha because
            // colour is stored unpremultiplied: white 0.5 over dark 0.6 gives alpha 0.8 and grey
            // 0.625, stored as 159.
            const float a = white + dark * (1.f - white);
            const auto g =
                static_cast<std::uint8_t>(std::lround((a > 0.f ? white / a : 0.f) * 255.f));
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kTexels + x) * 4];
            p[0] = p[1] = p[2] = g;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.f));
        }
    auto t = std::make_shared<Texture>(kTexels, kTexels);
    t->SetPixels(kTexels, kTexels, std::move(px));
    return t;
}

}  // namespace

void Reticle::Render(DrawList& list, const GraphicContext& ctx) {
    const Color tint = FinalColor(ctx.alpha);
    if (tint.a <= 0.f || ctx.rect.width <= 0.f || ctx.rect.height <= 0.f) return;
    // Built only once something will be drawn, then held by this component and shared with its
    // quads.
    if (!picture) picture = MakePicture();
    DrawQuad& q = list.AddQuad();
    q.texture = picture;
    const engine::Rect& r = ctx.rect;
    q.corners[0] = ctx.toScreen.Apply({r.XMin(), r.YMin()});
    q.corners[1] = ctx.toScreen.Apply({r.XMin(), r.YMax()});
    q.corners[2] = ctx.toScreen.Apply({r.XMax(), r.YMax()});
    q.corners[3] = ctx.toScreen.Apply({r.XMax(), r.YMin()});
    q.color = tint;
}

}  // namespace engine
