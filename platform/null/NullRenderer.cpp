// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/NullRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <variant>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/PictureFile.h"
#include "engine/media/Texture.h"

namespace engine {

// Keeps the latest draw list and turns it into pixels on the CPU only when asked. Rasterize walks
// the commands in order, blending each quad over what is already there and keeping a stack of clip
// rectangles. Quads and text boxes share FillQuad, which tests pixel centres, samples the texture
// if there is one, and passes the colour to Raster. Drawing coordinates have y pointing up, while
// the pixel buffer starts with the top row.
void NullRenderer::Draw(const DrawList& list) {
    last = list;
    ++frames;
}

namespace {

struct Raster {
    int w, h;
    std::vector<std::uint8_t>& px;

    // Blends a colour with unpremultiplied alpha over the stored pixel. White at alpha 0.5 over
    // black gives 127.5, rounded to 128. There is no bounds check, so x and y must lie within the
    // raster; FillQuad limits its loops to ensure this.
    void Blend(int x, int y, const float c[4]) {
        // Flips the row: at height 1280, y = 0 lands in row 1279, the last one.
        std::uint8_t* p = &px[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
        const float a = std::clamp(c[3], 0.f, 1.f);
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<std::uint8_t>(
                std::lround(std::clamp(c[i], 0.f, 1.f) * 255.f * a + p[i] * (1.f - a)));
        p[3] =
            static_cast<std::uint8_t>(std::lround(std::min(255.f, a * 255.f + p[3] * (1.f - a))));
    }
};

// Twice the signed area of triangle a, b, p; the sign tells on which side of the line from a to b
// the point lies.
float Cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Barycentric weights of p in triangle abc; false when outside.
bool Weights(Vec2 a, Vec2 b, Vec2 c, Vec2 p, float w[3]) {
    // Dividing by the signed area cancels the winding, so corners may run in either direction. A
    // triangle with no area is rejected before the division.
    const float area = Cross(a, b, c);
    if (area == 0.f) return false;
    w[0] = Cross(b, c, p) / area;
    w[1] = Cross(c, a, p) / area;
    w[2] = Cross(a, b, p) / area;
    // The small tolerance keeps rounding from leaving gaps along the edge that two triangles
    // share.
    return w[0] >= -1e-4f && w[1] >= -1e-4f && w[2] >= -1e-4f;
}

// Takes the nearest texel without filtering. The clamp matters at the far edge: u = 1 on a texture
// 4 wide gives 4, which becomes 3.
void Sample(const Texture& t, Vec2 uv, float out[4]) {
    const int x = std::clamp(static_cast<int>(uv.x * t.Width()), 0, t.Width() - 1);
    const int y = std::clamp(static_cast<int>(uv.y * t.Height()), 0, t.Height() - 1);
    const std::uint8_t* p = &t.Pixels()[(static_cast<std::size_t>(y) * t.Width() + x) * 4];
    for (int i = 0; i < 4; ++i) out[i] = p[i] / 255.f;
}

// Treats the quad as triangles 0-1-2 and 0-2-3, so the corners must run in order around it. Only
// pixels in the overlap of its bounding box, the raster and the clip are visited; if there is no
// overlap, the loops do not run.
void FillQuad(Raster& cv, const Vec2 corners[4], const Vec2 uv[4], const Texture* texture,
              const Color& color, const Rect& clip) {
    Vec2 mn = corners[0], mx = corners[0];
    for (int i = 1; i < 4; ++i) {
        mn = {std::min(mn.x, corners[i].x), std::min(mn.y, corners[i].y)};
        mx = {std::max(mx.x, corners[i].x), std::max(mx.y, corners[i].y)};
    }
    const int x0 = std::max(
        {0, static_cast<int>(std::floor(mn.x)), static_cast<int>(std::floor(clip.XMin()))});
    const int y0 = std::max(
        {0, static_cast<int>(std::floor(mn.y)), static_cast<int>(std::floor(clip.YMin()))});
    // The last column is inclusive, hence the -1: a clip ending at 10 stops at column 9, and one
    // ending at 10.5 at column 10.
    const int x1 = std::min({cv.w - 1, static_cast<int>(std::ceil(mx.x)),
                             static_cast<int>(std::ceil(clip.XMax())) - 1});
    const int y1 = std::min({cv.h - 1, static_cast<int>(std::ceil(mx.y)),
                             static_cast<int>(std::ceil(clip.YMax())) - 1});
    const bool textured = texture && texture->Width() > 0 && texture->Height() > 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // The loop bounds were rounded outwards, so the centre is tested against the exact
            // clip.
            if (!clip.Contains(p)) continue;
            float w[3];
            Vec2 tuv;
            if (Weights(corners[0], corners[1], corners[2], p, w)) {
                // The weights say how near the point is to each corner, and mixing the corner uvs
                // by them gives the uv at this pixel.
                tuv = uv[0] * w[0] + uv[1] * w[1] + uv[2] * w[2];
            } else if (Weights(corners[0], corners[2], corners[3], p, w)) {
                tuv = uv[0] * w[0] + uv[2] * w[1] + uv[3] * w[2];
            } else {
                continue;
            }
            float c[4] = {color.r, color.g, color.b, color.a};
            if (textured) {
                float s[4];
                Sample(*texture, tuv, s);
                // The quad's colour tints the texel, and the alphas multiply as well.
                for (int i = 0; i < 4; ++i) c[i] *= s[i];
            }
            cv.Blend(x, y, c);
        }
}

}  // namespace

std::vector<std::uint8_t> NullRenderer::Rasterize() const {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(std::max(0, width)) *
                                 std::max(0, height) * 4);
    // A width or height of zero or less gives an empty result.
    if (px.empty()) return px;
    const Color bg = last.background;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(bg.r, 0.f, 1.f) * 255));
        px[i + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(bg.g, 0.f, 1.f) * 255));
        px[i + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(bg.b, 0.f, 1.f) * 255));
        // The base is always opaque, whatever alpha the background colour has.
        px[i + 3] = 255;
    }
    Raster cv{width, height, px};
    // The whole picture is the bottom clip, so `clips.back()` is valid before any push.
    std::vector<Rect> clips{Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}};
    for (const DrawCommand& cmd : last.commands) {
        if (const auto* q = std::get_if<DrawQuad>(&cmd)) {
            FillQuad(cv, q->corners, q->uv, q->texture.get(), q->color, clips.back());
        } else if (const auto* t = std::get_if<DrawText>(&cmd)) {
            // Text shows as a faint box of its colour: enough to see where labels are.
            Color c = t->color;
            // Keeps 35% of the text's alpha, so whatever lies beneath the box still shows through.
            c.a *= 0.35f;
            const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            FillQuad(cv, t->corners, uv, nullptr, c, clips.back());
        } else if (const auto* push = std::get_if<DrawClipPush>(&cmd)) {
            clips.push_back(clips.back().Intersect(push->rect));
        } else if (std::holds_alternative<DrawClipPop>(cmd)) {
            // The bottom entry is never removed, so a surplus pop has no effect.
            if (clips.size() > 1) clips.pop_back();
        }
    }
    return px;
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    try {
        const std::vector<std::uint8_t> px = Rasterize();
        const std::vector<std::uint8_t> png = ImageCodec::EncodePng(width, height, px);
        std::string error;
        // Thrown so that a failed write ends in the same handler as an encoding error.
        if (!WritePictureFile(path, png, error)) throw std::runtime_error(error);
        return true;
    } catch (const std::exception& e) {
        // The log is optional and null by default.
        if (log) log->Error(std::string("screenshot ") + path + ": " + e.what());
        return false;
    }
}

}  // namespace engine
