// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/PictureFile.h"
#include "engine/media/Texture.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextLayout.h"

namespace engine {

namespace {

SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-4f;
}

// The texels of `texture` that straight texture coordinates `uv` cover, y down, and whether
// the coordinates fall on whole texels.
struct TexelRegion {
    SDL_Rect src{};
    int textureWidth = 0, textureHeight = 0;
    bool wholeTexels = false;
};
TexelRegion RegionOf(SDL_Texture* texture, const Vec2 uv[4]) {
    TexelRegion r;
    SDL_QueryTexture(texture, nullptr, nullptr, &r.textureWidth, &r.textureHeight);
    const float u0 = uv[0].x * r.textureWidth, u1 = uv[3].x * r.textureWidth;
    const float v0 = uv[1].y * r.textureHeight, v1 = uv[0].y * r.textureHeight;
    r.src = {static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
             static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};
    auto whole = [](float t) { return std::fabs(t - std::round(t)) < 1e-3f; };
    r.wholeTexels = whole(u0) && whole(u1) && whole(v0) && whole(v1);
    return r;
}

}  // namespace

struct SdlRenderer::Batch {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

SdlRenderer::SdlRenderer(SdlWindow& window, FontLibrary& fonts, Log& log)
    : window(window),
      log(log),
      renderer(window.Renderer()),
      text(window.Renderer(), fonts),
      batch(std::make_unique<Batch>()),
      pixelFormat(SDL_PIXELFORMAT_RGBA32) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        maxTextureSide = std::min(info.max_texture_width, info.max_texture_height);
        // SDL's software blitters blend tinted, faded or scaled pictures quickly only from and
        // into ARGB8888; between two RGBA32 surfaces they take the per-pixel generic path,
        // several times slower.
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (software) pixelFormat = SDL_PIXELFORMAT_ARGB8888;
    }
    SDL_AddEventWatch(&SdlRenderer::WatchResets, this);
}

int SdlRenderer::WatchResets(void* self, SDL_Event* event) {
    // Called as the event is queued, maybe from another thread: only noted here.
    auto* me = static_cast<SdlRenderer*>(self);
    if (event->type == SDL_RENDER_DEVICE_RESET)
        me->resetSeen.store(2);
    else if (event->type == SDL_RENDER_TARGETS_RESET)
        me->resetSeen.fetch_or(1);  // a device reset stays one (2 | 1 is still above 1)
    return 1;
}

void SdlRenderer::ApplyReset() {
    const int seen = resetSeen.exchange(0);
    if (seen == 0) return;
    batch->vertices.clear();
    batch->indices.clear();
    batch->texture = nullptr;
    if (seen >= 2) {
        // Every texture of the lost device is gone: made again from what the engine keeps.
        for (auto& [key, copy] : scaled)
            if (copy.texture) SDL_DestroyTexture(copy.texture);
        scaled.clear();
        scaledBytes = 0;
        text.Clear();
        for (auto& [key, u] : uploads)
            if (u.texture) SDL_DestroyTexture(u.texture);
        uploads.clear();
        if (canvas) SDL_DestroyTexture(canvas);
        canvas = nullptr;
        log.Warning("the graphics device was reset: every picture and text is uploaded again");
    } else {
        log.Info("the render targets were reset: the frame is drawn again");
    }
    drawn = false;  // the canvas's pixels are lost: the next frame is drawn whole
    stale = false;
}

SdlRenderer::~SdlRenderer() {
    SDL_DelEventWatch(&SdlRenderer::WatchResets, this);
    for (auto& [key, copy] : scaled)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    text.Clear();
    for (auto& [key, u] : uploads)
        if (u.texture) SDL_DestroyTexture(u.texture);
    if (canvas) SDL_DestroyTexture(canvas);
}

bool SdlRenderer::EnsureCanvas() {
    const ScreenMapping& m = window.Mapping();
    width = m.viewWidth;
    height = m.viewHeight;
    if (window.Offscreen()) return true;
    int cw = 0, ch = 0;
    if (canvas && SDL_QueryTexture(canvas, nullptr, nullptr, &cw, &ch) == 0 && cw == width &&
        ch == height)
        return true;
    if (canvas) SDL_DestroyTexture(canvas);
    canvas = SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!canvas) {
        log.Error(std::string("cannot make the frame canvas: ") + SDL_GetError());
        return false;
    }
    // The frame is opaque: copied into the window as it is, not blended over the letterbox
    // (a plain copy, which the software renderer does several times faster).
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    return true;
}

void SdlRenderer::Target() {
    if (canvas) SDL_SetRenderTarget(renderer, canvas);
}

void SdlRenderer::DrawUnchanged(const DrawList& list) {
    ApplyReset();
    if (!drawn) {
        Draw(list);
        return;
    }
    latest.background = list.background;
    latest.commands = list.commands;
    stale = true;
}

void SdlRenderer::Draw(const DrawList& list) {
    DrawFrame(list, nullptr);
}

void SdlRenderer::DrawChanged(const DrawList& list, const Rect& area) {
    ApplyReset();
    // Drawn in part only onto the very canvas that shows the last frame, and in whole pixels.
    const bool onCanvas = drawn && !window.Offscreen() && canvas;
    const Rect whole(0, 0, static_cast<float>(width), static_cast<float>(height));
    if (!onCanvas || !whole.Overlaps(area)) {
        DrawFrame(list, nullptr);
        return;
    }
    const Rect part = Rect::MinMax({std::floor(area.XMin()), std::floor(area.YMin())},
                                   {std::ceil(area.XMax()), std::ceil(area.YMax())})
                          .Intersect(whole);
    // A change over most of the frame is drawn whole.
    if (part.width * part.height > 0.5f * whole.width * whole.height) {
        DrawFrame(list, nullptr);
        return;
    }
    DrawFrame(list, &part);
    // The canvas is now the new picture inside the part and one that looks like it outside:
    // read back (a screenshot), the frame is drawn whole first.
    latest.background = list.background;
    latest.commands = list.commands;
    stale = true;
}

void SdlRenderer::DrawFrame(const DrawList& list, const Rect* part) {
    ApplyReset();
    stale = false;
    if (!EnsureCanvas()) return;
    Target();
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_Color bg = ToSdl(list.background);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
    clips.clear();
    clipBase = 0;
    if (part) {
        // Only the part that changed: everything is drawn clipped to it, and what lies wholly
        // outside it is not drawn at all.
        const SDL_Rect cleared{static_cast<int>(part->XMin()),
                               static_cast<int>(height - part->YMax()),
                               static_cast<int>(part->width), static_cast<int>(part->height)};
        SDL_RenderFillRect(renderer, &cleared);
        clips.push_back(*part);
        clipBase = 1;
    } else {
        SDL_RenderClear(renderer);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    clipEmpty = false;
    clipX = clipY = 0;
    clipW = width;
    clipH = height;
    if (part) ApplyClip();
    ++frame;
    stats.quads = stats.texts = stats.batches = 0;
    auto outside = [part](const Vec2(&c)[4]) { return part && !part->Overlaps(CornerBounds(c)); };

    for (const DrawCommand& command : list.commands) {
        if (const auto* q = std::get_if<DrawQuad>(&command)) {
            if (clipEmpty || q->color.a <= 0.f || outside(q->corners)) continue;
            SDL_Texture* texture = nullptr;
            if (q->texture) {
                texture = TextureFor(q->texture);
                if (!texture) continue;
            }
            AddQuad(texture, q->corners, q->uv, q->color, true);
            ++stats.quads;
        } else if (const auto* t = std::get_if<DrawText>(&command)) {
            if (clipEmpty || t->color.a <= 0.f || t->text.empty()) continue;
            DrawTextRun(*t);
            ++stats.texts;
        } else if (const auto* push = std::get_if<DrawClipPush>(&command)) {
            const Rect current =
                clips.empty() ? Rect(0, 0, static_cast<float>(width), static_cast<float>(height))
                              : clips.back();
            clips.push_back(current.Intersect(push->rect));
            ApplyClip();
        } else if (std::holds_alternative<DrawClipPop>(command)) {
            if (clips.size() > clipBase) clips.pop_back();  // an unmatched pop is ignored
            ApplyClip();
        }
    }
    Flush();
    SDL_RenderSetClipRect(renderer, nullptr);
    drawn = true;
    Purge();
    // Pictures outside the part were not drawn, but are still shown: their copies stay.
    if (!part) PurgeScaledCopies();
}

void SdlRenderer::ApplyClip() {
    Flush();
    if (clips.empty()) {
        clipEmpty = false;
        clipX = clipY = 0;
        clipW = width;
        clipH = height;
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const Rect& r = clips.back();
    // Whole pixels whose centres lie inside the rectangle.
    const int x0 = static_cast<int>(std::lround(r.XMin()));
    const int x1 = static_cast<int>(std::lround(r.XMax()));
    const int top = static_cast<int>(std::lround(height - r.YMax()));
    const int bottom = static_cast<int>(std::lround(height - r.YMin()));
    SDL_Rect clip{x0, top, x1 - x0, bottom - top};
    clipEmpty = clip.w <= 0 || clip.h <= 0;
    if (!clipEmpty) SDL_RenderSetClipRect(renderer, &clip);
    // What SDL draws in: the clip within the frame.
    SDL_Rect frameRect{0, 0, width, height}, inside{};
    if (!SDL_IntersectRect(&clip, &frameRect, &inside)) inside = {0, 0, 0, 0};
    clipX = inside.x;
    clipY = inside.y;
    clipW = inside.w;
    clipH = inside.h;
}

void SdlRenderer::AddQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uv[4],
                          const Color& color, bool picture) {
    // Rectangles that stand upright or are turned by quarter turns (most of a frame: a bar laid
    // on its side is one) take SDL's rectangle copy. The software renderer of headless runs does
    // that many times faster than triangles, and its own reading of such triangles as
    // rectangles turns quarter-turned pictures the wrong way.
    const Vec2 ex = corners[3] - corners[0];  // the quad's own x edge
    const Vec2 ey = corners[1] - corners[0];  // and y edge
    // Within a hundredth of a pixel: a turn of -90 degrees leaves rounding dust in the corners.
    constexpr float eps = 0.01f;
    auto near = [](float a, float b) { return std::fabs(a - b) < eps; };
    const bool edgesOnAxes = (near(ex.y, 0) && near(ey.x, 0)) || (near(ex.x, 0) && near(ey.y, 0));
    const Vec2 far = corners[1] + ex;
    const bool rectangle = edgesOnAxes && near(corners[2].x, far.x) && near(corners[2].y, far.y) &&
                           ex.x * ey.y - ex.y * ey.x > 0.f;  // not mirrored
    const bool straightUv = uv[0].x == uv[1].x && uv[2].x == uv[3].x && uv[1].y == uv[2].y &&
                            uv[0].y == uv[3].y && uv[3].x >= uv[0].x && uv[0].y >= uv[1].y;
    if (rectangle && (!texture || straightUv)) {
        // The covered pixels, y down, with edges on whole pixels so that the pieces of a sliced
        // image meet without seams.
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (int i = 1; i < 4; ++i) {
            minX = std::min(minX, corners[i].x);
            maxX = std::max(maxX, corners[i].x);
            minY = std::min(minY, corners[i].y);
            maxY = std::max(maxY, corners[i].y);
        }
        const float left = std::round(minX), right = std::round(maxX);
        const float top = std::round(height - maxY), bottom = std::round(height - minY);
        const SDL_FRect box{left, top, right - left, bottom - top};
        // Quarter turns counter-clockwise with y up; SDL turns clockwise with y down, which is
        // the same way round to the eye, so its angle is the negative.
        const int quarters = static_cast<int>(std::lround(std::atan2(ex.y, ex.x) / (M_PI / 2))) & 3;
        const SDL_Color c = ToSdl(color);
        if (box.w <= 0.f || box.h <= 0.f) return;  // covers no pixel
        if (!texture) {
            Flush();
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &box);
            ++stats.batches;
            return;
        }
        // SDL turns its rectangle about the centre: before an odd turn it is the box on its side.
        const SDL_FRect dst = quarters % 2 == 0
                                  ? box
                                  : SDL_FRect{left + (box.w - box.h) * 0.5f,
                                              top + (box.h - box.w) * 0.5f, box.h, box.w};
        const TexelRegion region = RegionOf(texture, uv);
        SDL_Rect src = region.src;
        const int tw = region.textureWidth, th = region.textureHeight;
        // A crop of no width (the middle of a sliced sprite whose borders meet) stretches the
        // one column, or row, where it stands.
        if (src.w == 0 && tw > 0) src = {std::min(src.x, tw - 1), src.y, 1, src.h};
        if (src.h == 0 && th > 0) src = {src.x, std::min(src.y, th - 1), src.w, 1};
        // A copy takes whole texels; a crop between texels (a smooth pan) stays exact as
        // triangles.
        if (src.w > 0 && src.h > 0 && region.wholeTexels) {
            Flush();
            SDL_Texture* from = texture;
            const SDL_Rect* region = &src;
            // A copy that SDL would scale and draw whole, within the clip: the kept scaled copy
            // drawn as it is gives the very same pixels.
            const int w = static_cast<int>(box.w), h = static_cast<int>(box.h);
            if (software && picture && quarters == 0 && (src.w != w || src.h != h) &&
                box.x >= clipX && box.y >= clipY && box.x + w <= clipX + clipW &&
                box.y + h <= clipY + clipH)
                if (SDL_Texture* copy = ScaledCopy(texture, src, w, h)) {
                    from = copy;
                    region = nullptr;
                }
            SDL_SetTextureColorMod(from, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(from, c.a);
            if (quarters == 0)
                SDL_RenderCopyF(renderer, from, region, &dst);
            else
                SDL_RenderCopyExF(renderer, from, region, &dst, -90.0 * quarters, nullptr,
                                  SDL_FLIP_NONE);
            ++stats.batches;
            return;
        }
    }
    // The software renderer samples triangles without filtering: a picture turned by another
    // angle (a wobbling smiley, a spinning star) would show jagged edges there. SDL's own
    // rotation draws it smoothly, as OpenGL does.
    const float w = ex.Length(), h = ey.Length();
    if (software && texture && straightUv && w > 0.f && h > 0.f &&
        std::fabs(ex.x * ey.x + ex.y * ey.y) < 0.01f * w * h &&  // square corners
        ex.x * ey.y - ex.y * ey.x > 0.f &&                       // not mirrored
        near(corners[2].x, corners[1].x + ex.x) && near(corners[2].y, corners[1].y + ex.y)) {
        const TexelRegion region = RegionOf(texture, uv);
        const SDL_Rect& src = region.src;
        if (src.w > 0 && src.h > 0 && region.wholeTexels) {
            Flush();
            const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
            const SDL_FRect dst{centre.x - w * 0.5f, (height - centre.y) - h * 0.5f, w, h};
            // Counter-clockwise with y up is clockwise with y down: SDL's angle is the negative.
            const double degrees = std::atan2(ex.y, ex.x) * 180.0 / M_PI;
            const SDL_Color c = ToSdl(color);
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            SDL_RenderCopyExF(renderer, texture, &src, &dst, -degrees, nullptr, SDL_FLIP_NONE);
            ++stats.batches;
            return;
        }
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);  // geometry carries its own colour
        SDL_SetTextureAlphaMod(texture, 255);
    }
    if (texture != batch->texture) {
        Flush();
        batch->texture = texture;
    }
    const SDL_Color c = ToSdl(color);
    const int pieces = software && texture ? PiecesPerSide(texture, corners) : 1;
    if (pieces == 1) {
        const int base = static_cast<int>(batch->vertices.size());
        for (int i = 0; i < 4; ++i)
            batch->vertices.push_back(SDL_Vertex{SDL_FPoint{corners[i].x, height - corners[i].y}, c,
                                                 SDL_FPoint{uv[i].x, uv[i].y}});
        for (int i : {0, 1, 2, 0, 2, 3}) batch->indices.push_back(base + i);
        return;
    }
    // A grid of pieces; neighbours share their corner vertices, so they meet without a seam.
    // Points of the quad (and of its uv) at (s, t) along its x edge (0 -> 3) and y edge (0 -> 1).
    auto at = [](const Vec2(&q)[4], float s, float t) {
        return q[0] + (q[3] - q[0]) * s + (q[1] - q[0]) * t + (q[0] - q[1] + q[2] - q[3]) * (s * t);
    };
    const Vec2 p[4] = {corners[0], corners[1], corners[2], corners[3]};
    const Vec2 t[4] = {uv[0], uv[1], uv[2], uv[3]};
    const int n = pieces, side = n + 1;
    const int base = static_cast<int>(batch->vertices.size());
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float s = static_cast<float>(i) / n, r = static_cast<float>(j) / n;
            const Vec2 pos = at(p, s, r), tex = at(t, s, r);
            batch->vertices.push_back(
                SDL_Vertex{SDL_FPoint{pos.x, height - pos.y}, c, SDL_FPoint{tex.x, tex.y}});
        }
    const SDL_FRect clip{static_cast<float>(clipX), static_cast<float>(clipY),
                         static_cast<float>(clipW), static_cast<float>(clipH)};
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int v[4] = {base + j * side + i, base + (j + 1) * side + i,
                              base + (j + 1) * side + i + 1, base + j * side + i + 1};
            // Pieces wholly outside the clip are left out (their corners may lie far off).
            float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
            for (int k : v) {
                const SDL_FPoint& q = batch->vertices[k].position;
                minX = std::min(minX, q.x);
                maxX = std::max(maxX, q.x);
                minY = std::min(minY, q.y);
                maxY = std::max(maxY, q.y);
            }
            if (maxX < clip.x || minX > clip.x + clip.w || maxY < clip.y || minY > clip.y + clip.h)
                continue;
            for (int k : {0, 1, 2, 0, 2, 3}) batch->indices.push_back(v[k]);
        }
}

int SdlRenderer::PiecesPerSide(SDL_Texture* texture, const Vec2 corners[4]) const {
    // SDL's software triangle filler (2.26) multiplies a texel coordinate by the triangle's
    // doubled area in half pixels in 32 bits: 4 x (its bounds in pixels) x (texels) must stay
    // under 2^31, or it reads outside the picture and crashes (a full-HD quad over a 720 x 1280
    // picture does). Pieces of a quarter of that leave room for rounding.
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return 1;
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    const double limit = static_cast<double>(1u << 29) / (4.0 * (std::max(tw, th) + 1));
    const double area = static_cast<double>(maxX - minX) * (maxY - minY);
    if (!(area > limit)) return 1;
    // At most 64 x 64 pieces: a quad of some 11000 pixels a side over a 4096-texel picture.
    return static_cast<int>(std::min(64.0, std::ceil(std::sqrt(area / limit))));
}

std::size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height})
        h ^= static_cast<std::size_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

SDL_Texture* SdlRenderer::ScaledCopy(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
    const ScaledKey key{texture, src.x, src.y, src.w, src.h, w, h};
    auto it = scaled.find(key);
    if (it != scaled.end() && it->second.texture) {
        it->second.lastFrame = frame;
        return it->second.texture;
    }
    // Made the second frame in a row a picture is drawn at this size: one that changes size
    // every frame (an animation, a zoom) is left to SDL.
    if (it == scaled.end() || it->second.lastFrame + 1 < frame) {
        scaled[key] = Scaled{nullptr, frame};
        return nullptr;
    }
    if (it->second.lastFrame == frame) return nullptr;  // drawn twice in this frame
    // Kept within a budget: a picture zoomed frame by frame makes a new size each frame.
    constexpr std::size_t kBudget = 32u << 20;
    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    if (w <= 0 || h <= 0 || scaledBytes + bytes > kBudget) return nullptr;
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &tw, &th) != 0 || format != pixelFormat)
        return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!copy) return nullptr;
    // Scaled as SDL scales a picture it draws scaled: linearly, from the region's pixels.
    bool ok = false;
    void *from = nullptr, *to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (SDL_LockTexture(texture, nullptr, &from, &fromPitch) == 0) {
        if (SDL_LockTexture(copy, nullptr, &to, &toPitch) == 0) {
            SDL_Surface* a =
                SDL_CreateRGBSurfaceWithFormatFrom(from, tw, th, 32, fromPitch, pixelFormat);
            SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(to, w, h, 32, toPitch, pixelFormat);
            ok = a && b && SDL_SoftStretchLinear(a, &src, b, nullptr) == 0;
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
            SDL_UnlockTexture(copy);
        }
        SDL_UnlockTexture(texture);
    }
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    it->second = Scaled{copy, frame};
    scaledBytes += bytes;
    return copy;
}

void SdlRenderer::Drop(const ScaledKey& key, Scaled& copy) {
    if (!copy.texture) return;
    scaledBytes -= static_cast<std::size_t>(key.width) * key.height * 4;
    SDL_DestroyTexture(copy.texture);
    copy.texture = nullptr;
}

void SdlRenderer::ForgetScaledCopies(SDL_Texture* source) {
    for (auto it = scaled.begin(); it != scaled.end();) {
        if (it->first.source == source) {
            Drop(it->first, it->second);
            it = scaled.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::PurgeScaledCopies() {
    // A copy not drawn in this frame or the one before goes.
    for (auto it = scaled.begin(); it != scaled.end();) {
        if (it->second.lastFrame + 1 < frame) {
            Drop(it->first, it->second);
            it = scaled.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::Flush() {
    auto& vertices = batch->vertices;
    auto& indices = batch->indices;
    if (vertices.empty()) return;
    if (SDL_RenderGeometry(renderer, batch->texture, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0)
        log.Error(std::string("drawing failed: ") + SDL_GetError());
    ++stats.batches;
    vertices.clear();
    indices.clear();
}

void SdlRenderer::DrawTextRun(const DrawText& run) {
    const Vec2 c0 = run.corners[0];
    const Vec2 ax = run.corners[3] - c0;
    const Vec2 ay = run.corners[1] - c0;
    const float boxW = ax.Length();
    const float boxH = ay.Length();
    const Vec2 ux = boxW > 0.f ? ax / boxW : Vec2(1, 0);
    const Vec2 uy = boxH > 0.f ? ay / boxH : Vec2(0, 1);
    // Rendered at a whole pixel size and scaled to the asked one (SdlFontMetrics agrees).
    const int pixelSize = TextLayout::PixelSizeFor(run.fontSize);
    if (pixelSize == 0) return;
    const float k = run.fontSize / pixelSize;
    const int col = static_cast<int>(run.align) % 3;
    const int row = static_cast<int>(run.align) / 3;
    TextCache::Key key{
        run.text,
        run.font,
        pixelSize,
        run.wrap && boxW > 0.f ? std::max(1, static_cast<int>(std::floor(boxW / k + 1e-3f))) : 0,
        col,
        run.bold};
    const TextCache::Entry& entry = text.Get(key);
    if (!entry.texture) return;
    const float bw = entry.width * k;
    const float bh = entry.height * k;
    const float x0 = col == 0 ? 0.f : col == 1 ? (boxW - bw) * 0.5f : boxW - bw;
    const float y0 = row == 0 ? boxH - bh : row == 1 ? (boxH - bh) * 0.5f : 0.f;
    Vec2 ll = c0 + ux * x0 + uy * y0;
    if (Near(k, 1.f) && Near(ux.x, 1.f) && Near(uy.y, 1.f)) {
        // Unscaled, unrotated text lands on whole pixels, so it stays crisp.
        const float left = std::round(ll.x);
        const float top = std::round(height - (ll.y + bh));
        ll = Vec2(left, height - top - bh);
    }
    const Vec2 corners[4] = {ll, ll + uy * bh, ll + ux * bw + uy * bh, ll + ux * bw};
    const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    AddQuad(entry.texture, corners, uv, run.color);
}

SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const Texture>& source) {
    const int w = source->Width(), h = source->Height();
    if (w <= 0 || h <= 0) return nullptr;
    Upload& u = uploads[source.get()];
    const bool sameSource = u.texture && u.source.lock() == source;
    if (sameSource && u.version == source->Version()) return u.texture;
    // Given up to an upload that is lost (a reset device) or another renderer's: back from
    // the picture it was decoded from, if it kept one.
    if (source->Released() && !std::const_pointer_cast<Texture>(source)->RestorePixels()) {
        if (!u.texture) uploads.erase(source.get());
        return nullptr;
    }
    if (maxTextureSide > 0 && (w > maxTextureSide || h > maxTextureSide)) {
        if (!u.texture)
            log.Error("a " + std::to_string(w) + "x" + std::to_string(h) +
                      " picture is larger than this renderer can show");
        uploads.erase(source.get());
        return nullptr;
    }
    Flush();                                       // the batch may still use the old pixels
    if (u.texture) ForgetScaledCopies(u.texture);  // of the old pixels
    const bool fresh = !sameSource || u.width != w || u.height != h;
    if (fresh) {
        if (u.texture) SDL_DestroyTexture(u.texture);
        u.texture =
            SDL_CreateTexture(renderer, pixelFormat,
                              pixelFormat == SDL_PIXELFORMAT_RGBA32 ? SDL_TEXTUREACCESS_STATIC
                                                                    : SDL_TEXTUREACCESS_STREAMING,
                              w, h);
        if (!u.texture) {
            log.Error(std::string("cannot upload a picture: ") + SDL_GetError());
            uploads.erase(source.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    }
    u.source = source;  // also while its fills fail: kept (and its failure known) while held
    if (!Fill(u.texture, *source)) {
        // Logged once, not in every frame it is tried again. The picture keeps its pixels.
        if (!u.failed)
            log.Error("cannot fill a " + std::to_string(w) + "x" + std::to_string(h) +
                      " picture's texture (" + SDL_GetError() +
                      "); it keeps what it showed and is tried again");
        u.failed = true;
        if (fresh) {
            // Nothing of its own to show yet.
            SDL_DestroyTexture(u.texture);
            u.texture = nullptr;
            return nullptr;
        }
        return u.texture;  // the last pixels; the version differs, so the next frame retries
    }
    if (fresh)
        ++stats.uploads;
    else
        ++stats.refills;
    u.failed = false;
    u.version = source->Version();
    u.width = w;
    u.height = h;
    // The upload is the copy that is drawn: a sprite's own pixels are of no more use (and come
    // back from its kept picture if the upload is lost).
    if (source->Releasable()) std::const_pointer_cast<Texture>(source)->ReleasePixels();
    return u.texture;
}

bool SdlRenderer::Fill(SDL_Texture* texture, const Texture& source) {
    if (fillFault && fillFault()) {
        SDL_SetError("the fill was made to fail");
        return false;
    }
    const int w = source.Width(), h = source.Height();
    if (pixelFormat == SDL_PIXELFORMAT_RGBA32)
        return SDL_UpdateTexture(texture, nullptr, source.Pixels().data(), w * 4) == 0;
    // Converted straight into the texture's own pixels.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    const bool ok = SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, source.Pixels().data(), w * 4,
                                      pixelFormat, pixels, pitch) == 0;
    SDL_UnlockTexture(texture);
    return ok;
}

void SdlRenderer::Purge() {
    for (auto it = uploads.begin(); it != uploads.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) {
                ForgetScaledCopies(it->second.texture);
                SDL_DestroyTexture(it->second.texture);
            }
            it = uploads.erase(it);
        } else {
            ++it;
        }
    }
    stats.textures = uploads.size();
}

void SdlRenderer::Present() {
    presentedFrame = frame;
    if (window.Offscreen() || !canvas) return;
    const ScreenMapping& m = window.Mapping();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    int windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(renderer, &windowW, &windowH);
    // Letterbox bars, where the frame leaves some of the window uncovered.
    if (m.viewX > 0 || m.viewY > 0 || m.viewWidth < windowW || m.viewHeight < windowH) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    const SDL_Rect view{m.viewX, m.viewY, m.viewWidth, m.viewHeight};
    SDL_RenderCopy(renderer, canvas, nullptr, &view);
    SDL_RenderPresent(renderer);
    if (afterPresent) afterPresent();
}

bool SdlRenderer::ReadPixels(int& w, int& h, std::vector<std::uint8_t>& rgba) {
    if (stale) Draw(latest);
    if (!drawn) return false;
    Target();
    w = width;
    h = height;
    rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    const SDL_Rect all{0, 0, w, h};
    const bool ok =
        SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    if (!ok) log.Error(std::string("cannot read the frame back: ") + SDL_GetError());
    return ok;
}

bool SdlRenderer::Resize(int w, int h) {
    return window.Offscreen() && window.ResizeOffscreen(w, h);
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!ReadPixels(w, h, rgba)) {
        log.Error("screenshot " + path + ": nothing drawn yet");
        return false;
    }
    std::vector<std::uint8_t> png;
    try {
        png = ImageCodec::EncodePng(w, h, rgba);
    } catch (const std::exception& e) {
        log.Error("screenshot " + path + ": " + e.what());
        return false;
    }
    std::string error;
    if (!WritePictureFile(path, png, error)) {
        log.Error("screenshot " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
