// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Texture.h"

namespace engine {

namespace {

// Decides whether a new frame looks different enough from the kept one to be drawn, and if so
// whether the difference is confined to a rectangle. Changes asks Compare for a verdict and,
// unless the frames are alike, stores the new list as the next reference. Compare goes through
// both lists in step, growing `area` around quads that differ and giving up at the first
// difference it cannot confine.
constexpr float kColourStep = 0.5f / 255.f;

bool Near(Vec2 a, Vec2 b, float within) {
    return std::fabs(a.x - b.x) <= within && std::fabs(a.y - b.y) <= within;
}

bool Near(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) <= kColourStep && std::fabs(a.g - b.g) <= kColourStep &&
           std::fabs(a.b - b.b) <= kColourStep && std::fabs(a.a - b.a) <= kColourStep;
}

bool Near(const Vec2 (&a)[4], const Vec2 (&b)[4], float within) {
    for (int i = 0; i < 4; ++i)
        if (!Near(a[i], b[i], within)) return false;
    return true;
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMax({std::min(a.XMin(), b.XMin()), std::min(a.YMin(), b.YMin())},
                        {std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax())});
}

}  // namespace

int DrawnPicture::Compare(const DrawList& next) {
    if (!any || !Near(kept.background, next.background) ||
        kept.commands.size() != next.commands.size())
        return 2;
    bool some = false;
    std::size_t quad = 0;
    for (std::size_t i = 0; i < next.commands.size(); ++i) {
        const DrawCommand& was = kept.commands[i];
        const DrawCommand& now = next.commands[i];
        // The commands are matched by position, so a different kind at the same place means the
        // lists no longer line up.
        if (was.index() != now.index()) return 2;
        if (const auto* q = std::get_if<DrawQuad>(&now)) {
            const auto& p = std::get<DrawQuad>(was);
            const std::uint64_t version = q->texture ? q->texture->Version() : 0;
            bool alike = p.texture == q->texture && versions[quad++] == version &&
                         Near(p.color, q->color) && Near(p.corners, q->corners, kPixels);
            if (alike && q->texture) {
                // Texels, so that a picture panned inside its frame counts as moving.
                const Vec2 size(static_cast<float>(q->texture->Width()),
                                static_cast<float>(q->texture->Height()));
                // The limit applies to texels, not uv: on a texture 512 wide, a uv shift of 0.001
                // is about half a texel and passes, while 0.01 is about 5 and does not.
                for (int c = 0; c < 4 && alike; ++c)
                    alike = Near(p.uv[c].Scale(size), q->uv[c].Scale(size), kPixels);
            }
            if (alike) continue;
            // Where it was and where it is now, with a pixel or two of rounding and filtering.
            const Rect both = Union(CornerBounds(p.corners), CornerBounds(q->corners));
            // A quad that moves from x 10..20 to x 15..25 gives a union of 10..25, grown to 8..27.
            constexpr float kMargin = 2.f;
            const Rect grown{both.x - kMargin, both.y - kMargin, both.width + 2 * kMargin,
                             both.height + 2 * kMargin};
            // The first differing quad replaces `area`, which may still hold the rectangle of an
            // earlier frame.
            area = some ? Union(area, grown) : grown;
            some = true;
        } else if (const auto* t = std::get_if<DrawText>(&now)) {
            const auto& p = std::get<DrawText>(was);
            if (p.text != t->text || p.font != t->font || p.fontSize != t->fontSize ||
                p.align != t->align || p.wrap != t->wrap || p.bold != t->bold ||
                !Near(p.color, t->color) || !Near(p.corners, t->corners, kPixels))
                return 2;  // a text may reach out of its box
        } else if (const auto* c = std::get_if<DrawClipPush>(&now)) {
            const auto& p = std::get<DrawClipPush>(was);
            // A moved clip edge can show or hide parts of whatever is drawn inside it, so no
            // quad's bounds would cover the change.
            if (!Near(p.rect.Min(), c->rect.Min(), kPixels) ||
                !Near(p.rect.Max(), c->rect.Max(), kPixels))
                return 2;
        }
    }
    return some ? 1 : 0;
}

Rect CornerBounds(const Vec2 (&c)[4]) {
    // Starting from a corner rather than from zero keeps the origin out of the bounds.
    Vec2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y)};
        hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y)};
    }
    return Rect::MinMax(lo, hi);
}

bool DrawnPicture::Changes(const DrawList& next) {
    const int difference = Compare(next);
    // The kept picture stays as it was, so slow movement adds up: at 0.4 pixels a frame, the third
    // frame is 1.2 away and counts as a change.
    if (difference == 0) return false;
    partly = difference == 1;
    kept.background = next.background;
    kept.commands = next.commands;
    // Versions are copied as numbers because the kept commands share their textures, and asking
    // those later would give the version of that moment.
    versions.clear();
    for (const DrawCommand& c : next.commands)
        if (const auto* q = std::get_if<DrawQuad>(&c))
            versions.push_back(q->texture ? q->texture->Version() : 0);
    any = true;
    return true;
}

void DrawnPicture::Forget() {
    kept.Clear();
    versions.clear();
    // Makes the next Compare return 2, so the next frame counts as changed with no ChangedArea.
    any = false;
    partly = false;
}

}  // namespace engine
