// SPDX-License-Identifier: GPL-3.0-or-later
#include "qa/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace spotfive::LayoutCheck {

namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vec2;

// Calls `visit` with every object a player sees, and the clip it is seen through (none: the
// whole screen).
void EachSeen(engine::Engine& world,
              const std::function<void(SceneObject&, const std::optional<Rect>&)>& visit) {
    // Walks the tree depth first, parent before children. Alpha and clip are passed by value, so
    // what one branch changes does not reach its siblings.
    std::function<void(SceneObject&, float, std::optional<Rect>)> walk =
        [&](SceneObject& o, float alpha, std::optional<Rect> clip) {
            // Returning here skips the children as well, since an inactive parent hides them.
            if (!o.ActiveSelf() || o.IsDestroyed()) return;
            // Opacity multiplies down the tree: a group at 0.5 inside another at 0.5 gives 0.25. A
            // group that ignores its parents starts again from its own alpha.
            if (const auto* group = o.GetComponent<engine::CanvasGroup>();
                group && group->Enabled())
                alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
            if (alpha <= 0.f) return;
            visit(o, clip);
            // Comes after the visit because a mask clips the children, not the object that carries
            // it. Nested masks narrow the clip to their common area.
            if (const auto* mask = o.GetComponent<engine::RectMask>(); mask && mask->Enabled()) {
                const Rect mine = o.rect.WorldRect();
                clip = clip ? clip->Intersect(mine) : mine;
            }
            for (std::size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i), alpha, clip);
        };
    for (const auto& root : world.Roots())
        if (const auto* canvas = root->GetComponent<engine::Canvas>();
            canvas && canvas->IsActiveAndEnabled())
            walk(*root, 1.f, std::nullopt);
}

// One dp is one pixel at 160 dpi, so 320 dpi gives 2. A screen that reports no dpi counts as 1
// pixel per dp.
float PixelsPerDp(const engine::Engine& world) {
    return world.screen.dpi > 0.f ? world.screen.dpi / 160.f : 1.f;
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

bool Inside(const Rect& r, const Rect& area) {
    constexpr float kSlack = 1.f;  // a pixel of rounding
    return r.XMin() >= area.XMin() - kSlack && r.YMin() >= area.YMin() - kSlack &&
           r.XMax() <= area.XMax() + kSlack && r.YMax() <= area.YMax() + kSlack;
}

Rect ScreenRect(const engine::Engine& world) {
    return {0.f, 0.f, world.screen.Size().x, world.screen.Size().y};
}

}  // namespace

// Finds the smallest button and the first one cut off in a single walk, then reports size before
// position. Measuring only what EachSeen visits leaves hidden panels out.
std::string Buttons(engine::Engine& world, float dp) {
    const float perDp = PixelsPerDp(world);
    const Rect screen = ScreenRect(world);
    std::string smallest, cut;
    float least = 1e9f;
    int count = 0;
    EachSeen(world, [&](SceneObject& o, const std::optional<Rect>& clip) {
        const auto* button = o.GetComponent<engine::Button>();
        if (!button || !button->Enabled() || !button->IsInteractable()) return;
        const Rect r = o.rect.WorldRect();
        // The centre decides: a button half scrolled out still counts while its centre lies inside
        // the clip.
        if (clip && !clip->Contains(r.Center())) return;  // scrolled out of its view
        ++count;
        // The shorter side is what limits a finger: 96 by 60 pixels at 320 dpi measure 30 dp.
        const float side = std::min(r.width, r.height) / perDp;
        if (side < least) {
            least = side;
            smallest = o.Path();
        }
        // Clipped buttons are exempt, as the content of a scrolling view may reach past the
        // screen.
        if (cut.empty() && !clip && !Inside(r, screen)) cut = o.Path();
    });
    // Seeing no button is a failure here, whereas Texts accepts a screen without labels.
    if (count == 0) return "no button shows";
    constexpr float kRounding = 0.01f;  // dp: 48 units at half scale are 47.99997
    if (least < dp - kRounding)
        return smallest + " is " + Number(least) + " dp across, less than " + Number(dp) + " dp";
    if (!cut.empty()) return cut + " is cut off by the edge of the screen";
    return {};
}

std::string Texts(engine::Engine& world, float dp) {
    const float perDp = PixelsPerDp(world);
    const Rect screen = ScreenRect(world);
    std::string smallest, cut;
    float least = 1e9f;
    int count = 0;
    EachSeen(world, [&](SceneObject& o, const std::optional<Rect>& clip) {
        const auto* text = o.GetComponent<engine::Text>();
        if (!text || !text->Enabled() || text->text.find_first_not_of(" \n\t") == std::string::npos)
            return;
        const Rect r = o.rect.WorldRect();
        if (clip && !clip->Contains(r.Center())) return;
        ++count;
        // Length of a unit vertical vector in world space, so scaling by the object and its
        // parents is included. A font size of 20 at scale 0.5 on 160 dpi counts as 10 dp.
        const float scale = o.rect.LocalToWorld().ApplyVector({0.f, 1.f}).Length();
        const float size = text->fontSize * scale / perDp;
        if (size < least) {
            least = size;
            smallest = o.Path();
        }
        if (cut.empty() && !clip && !Inside(r, screen)) cut = o.Path();
    });
    if (count == 0) return {};
    constexpr float kRounding = 0.01f;
    if (least < dp - kRounding)
        return smallest + " is set at " + Number(least) + " dp, less than " + Number(dp) + " dp";
    if (!cut.empty()) return cut + " runs off the edge of the screen";
    return {};
}

std::string Pictures(engine::Engine& world, float percent, const std::string& pictureA,
                     const std::string& pictureB) {
    const Rect screen = ScreenRect(world);
    float covered = 0.f;
    for (const std::string& name : {pictureA, pictureB}) {
        SceneObject* picture = world.FindByName(name);
        if (!picture || !picture->Parent()) return "no picture object named '" + name + "'";
        if (!picture->ActiveInHierarchy()) return name + " does not show";
        // Measures the parent's rectangle, the window the picture is seen in, because the picture
        // itself may be larger. Parts beyond the screen do not count.
        const Rect view = picture->Parent()->rect.WorldRect().Intersect(screen);
        covered += view.width * view.height;
    }
    // Two views of 500 by 800 on a screen of 1000 by 2000 give 40 percent. The lower bound of 1
    // guards against an empty screen.
    const float share = 100.f * covered / std::max(1.f, screen.width * screen.height);
    if (share < percent)
        return "the pictures cover " + Number(share) + "% of the screen, less than " +
               Number(percent) + "%";
    return {};
}

// Share of the frame taken by pure black bars at its edges. It strips whole rows from the top and
// bottom first, then columns from the sides of what remains. An empty size or a short buffer gives
// 0.
float LetterboxPercent(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return 0.f;
    auto black = [&](int x, int y) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        // Only exact zeros count, so a very dark picture is not taken for a bar; alpha is ignored.
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    };
    auto blackRow = [&](int y) {
        for (int x = 0; x < width; ++x)
            if (!black(x, y)) return false;
        return true;
    };
    // Looks only at rows y0 up to but not including y1, so the bars already found above and below
    // play no part.
    auto blackColumn = [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            if (!black(x, y)) return false;
        return true;
    };
    int top = 0, bottom = 0;
    while (top < height && blackRow(top)) ++top;
    while (bottom < height - top && blackRow(height - 1 - bottom)) ++bottom;
    const int y0 = top, y1 = height - bottom;
    int left = 0, right = 0;
    // A wholly black frame leaves no rows: top equals the height and the result is 100 percent.
    // Over an empty range blackColumn would hold for every column.
    if (y1 > y0) {
        while (left < width && blackColumn(left, y0, y1)) ++left;
        while (right < width - left && blackColumn(width - 1 - right, y0, y1)) ++right;
    }
    // Side bars are counted only between the top and bottom ones, so corners are not counted
    // twice. In a 100 by 100 frame, bars of 10 above and below and 5 on each side give 2000 + 800
    // pixels, or 28 percent.
    const double bars = static_cast<double>(top + bottom) * width +
                        static_cast<double>(left + right) * std::max(0, y1 - y0);
    return static_cast<float>(100.0 * bars / (static_cast<double>(width) * height));
}

}  // namespace spotfive::LayoutCheck
