// SPDX-License-Identifier: GPL-3.0-or-later
#include "qa/ColourCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Sprite.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/UiSystem.h"

namespace spotfive::ColourCheck {

namespace {

// Measures legibility and colour separation from rendered pixels rather than from declared
// colours. Each check draws the last draw list with and without the texts or marks in question;
// the pixels that change belong to them, and the same pixels in the bare frame are their
// background. Contrast compares the two by luminance, whereas Distinct sends them through Simulate
// and ToLab to DeltaE2000 for each kind of vision. Results are messages, empty on success. Since
// the checks draw into the live renderer, they finish by drawing the full list again.
constexpr double kPi = 3.14159265358979323846;

// Decodes an sRGB channel to linear light, where luminance and the cone matrices apply. Near black
// the curve is a straight line.
float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// The inverse of Linear. It clamps first because a simulated colour can leave the range 0 to 1.
float Encoded(float c) {
    c = std::clamp(c, 0.f, 1.f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
}

// The caller keeps x and y inside the frame. Widening y first keeps the index from overflowing an
// int, and alpha is dropped.
Rgb PixelAt(const Frame& f, int x, int y) {
    const std::uint8_t* p = &f.rgba[(static_cast<std::size_t>(y) * f.width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
}

// The largest change in one colour channel, 0 to 255. The index comes from a's width, so both
// frames must have the same size.
int Difference(const Frame& a, const Frame& b, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
    return d;
}

bool Usable(const Frame& f) {
    return f.width > 0 && f.height > 0 &&
           f.rgba.size() >= static_cast<std::size_t>(f.width) * f.height * 4;
}

// Reorders v, so callers must not rely on its order afterwards. The index is rounded down: 4
// values at 0.5 give 1.5, hence index 1, the lower of the two middle values. An empty set gives 0.
float Percentile(std::vector<float>& v, float q) {
    if (v.empty()) return 0.f;
    const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(q * (v.size() - 1)));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

std::string Short(const std::string& s) {
    std::string one = s.substr(0, 40);
    // Keeps a label of several lines on one line of the message.
    std::replace(one.begin(), one.end(), '\n', ' ');
    return '"' + one + (s.size() > 40 ? "...\"" : "\"");
}

std::string Number(float v, const char* format = "%.2f") {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Draws `list` and reads the frame back.
bool DrawAndRead(engine::Renderer& renderer, const engine::DrawList& list, Frame& out) {
    renderer.Draw(list);
    return renderer.ReadPixels(out.width, out.height, out.rgba) && Usable(out);
}

}  // namespace

const char* VisionName(Vision v) {
    switch (v) {
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
        default:
            return "normal vision";
    }
}

float Luminance(Rgb c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(float la, float lb) {
    // Sorting the two makes the order of the arguments irrelevant. White on black gives 1.05 /
    // 0.05 = 21.
    const auto [lo, hi] = std::minmax(la, lb);
    return (hi + 0.05f) / (lo + 0.05f);
}

Rgb Simulate(Rgb c, Vision v) {
    static const float kMatrices[3][9] = {
        {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f,
         1.051998f},
        {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f,
         0.968881f},
        {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f,
         0.303900f},
    };
    // Must come before the lookup: Normal is 0 and would give the index -1.
    if (v == Vision::Normal) return c;
    // The matrices stand in the order of the Vision enumerators after Normal, so Protanopia (1)
    // takes row 0. Reordering either one breaks the match.
    const float* m = kMatrices[static_cast<int>(v) - 1];
    const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    // Pure blue under protanopia gives a red of -0.204868, which Encoded brings to 0.
    return {Encoded(m[0] * r + m[1] * g + m[2] * b), Encoded(m[3] * r + m[4] * g + m[5] * b),
            Encoded(m[6] * r + m[7] * g + m[8] * b)};
}

Lab ToLab(Rgb c) {
    const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    // sRGB -> XYZ (D65), relative to the white point.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    // The white point's Y is 1, so this one needs no division.
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // A cube root with a straight line near zero. For black f is 16/116, so the lightness comes
    // out as 116 * 16/116 - 16 = 0.
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {static_cast<float>(116.0 * f(y) - 16.0), static_cast<float>(500.0 * (f(x) - f(y))),
            static_cast<float>(200.0 * (f(y) - f(z)))};
}

float DeltaE2000(const Lab& p, const Lab& q) {
    const double deg = kPi / 180.0;
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cm = (c1 + c2) / 2.0;
    const double cm7 = std::pow(cm, 7.0);
    // Stretches the a axis for weak colours: g is 0.5 at zero chroma, making a 1.5 times as large,
    // and falls towards 0 as chroma grows.
    const double g = 0.5 * (1.0 - std::sqrt(cm7 / (cm7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double c1p = std::hypot(a1, double(p.b)), c2p = std::hypot(a2, double(q.b));
    // Hue angle in degrees from 0 up to 360; a pure grey has no hue and gets 0.
    auto hue = [&](double a, double b) {
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = std::atan2(b, a) / deg;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(a1, p.b), h2 = hue(a2, q.b);
    const double dl = q.l - p.l, dc = c2p - c1p;
    // The hue step takes the short way round the circle: from 350 to 10 the raw -340 becomes 20.
    // If either colour is grey it stays 0.
    double dh = 0.0;
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(dh / 2.0 * deg);
    const double lm = (p.l + q.l) / 2.0, cmp = (c1p + c2p) / 2.0;
    // The mean hue also has to respect the wrap: 350 and 10 sum to 360 and give 0, not 180. When
    // one colour is grey its hue is 0, so the plain sum is the other colour's hue.
    double hm = h1 + h2;
    if (c1p * c2p != 0.0) {
        if (std::fabs(h1 - h2) <= 180.0)
            hm = (h1 + h2) / 2.0;
        else
            hm = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos((hm - 30.0) * deg) + 0.24 * std::cos(2.0 * hm * deg) +
                     0.32 * std::cos((3.0 * hm + 6.0) * deg) -
                     0.20 * std::cos((4.0 * hm - 63.0) * deg);
    // This term peaks at a mean hue of 275 degrees and fades quickly on both sides; through rt it
    // couples the chroma and hue differences there.
    const double dTheta = 30.0 * std::exp(-std::pow((hm - 275.0) / 25.0, 2.0));
    const double cmp7 = std::pow(cmp, 7.0);
    const double rc = 2.0 * std::sqrt(cmp7 / (cmp7 + std::pow(25.0, 7.0)));
    const double sl =
        1.0 + 0.015 * (lm - 50.0) * (lm - 50.0) / std::sqrt(20.0 + (lm - 50.0) * (lm - 50.0));
    const double sc = 1.0 + 0.045 * cmp, sh = 1.0 + 0.015 * cmp * t;
    const double rt = -std::sin(2.0 * dTheta * deg) * rc;
    const double vl = dl / sl, vc = dc / sc, vh = dH / sh;
    return static_cast<float>(std::sqrt(vl * vl + vc * vc + vh * vh + rt * vc * vh));
}

std::string Contrast(const engine::DrawList& list, const Frame& with, const Frame& without,
                     float screenWidth, float screenHeight, float ratio) {
    // Difference and PixelAt index both frames alike, so unequal sizes are turned away before a
    // pixel is read.
    if (!Usable(with) || !Usable(without) || with.width != without.width ||
        with.height != without.height)
        return "the two frames of the contrast check differ in size";
    // Converts layout units to frame pixels, since the frame may have another resolution than the
    // screen. The lower bound of 1 avoids dividing by zero.
    const float sx = with.width / std::max(1.f, screenWidth);
    const float sy = with.height / std::max(1.f, screenHeight);
    // A pixel is a letter's when drawing the texts moved it by more than this (of 255).
    constexpr int kInk = 48;
    std::string low;
    int failing = 0;
    for (const auto& command : list.commands) {
        const auto* t = std::get_if<engine::DrawText>(&command);
        // Fully transparent or blank texts leave no letters to measure.
        if (!t || t->color.a <= 0.f || t->text.find_first_not_of(" \n\t") == std::string::npos)
            continue;
        const engine::Rect box = engine::CornerBounds(t->corners);
        // Glyphs may reach a little outside their box (accents, descenders).
        const float pad = t->fontSize * 0.25f;
        const int x0 = std::max(0, static_cast<int>(std::floor((box.XMin() - pad) * sx)));
        const int x1 = std::min(with.width, static_cast<int>(std::ceil((box.XMax() + pad) * sx)));
        // Layout y grows upwards but rows count from the top, so the box is flipped. In a frame
        // 100 high at scale 1, a box from 10 to 20 with a pad of 2 covers rows 78 to 91.
        const int y0 =
            std::max(0, static_cast<int>(std::floor(with.height - (box.YMax() + pad) * sy)));
        const int y1 = std::min(with.height,
                                static_cast<int>(std::ceil(with.height - (box.YMin() - pad) * sy)));
        struct Ink {
            int difference;
            float letter, ground;
        };
        std::vector<Ink> ink;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (const int d = Difference(with, without, x, y); d > kInk)
                    ink.push_back(
                        {d, Luminance(PixelAt(with, x, y)), Luminance(PixelAt(without, x, y))});
        if (ink.size() < 12) continue;  // clipped away, or too small to tell
        // The letters' colour: the middle of the pixels they cover most (their strokes' cores,
        // not the smoothed edges).
        std::sort(ink.begin(), ink.end(),
                  [](const Ink& a, const Ink& b) { return a.difference > b.difference; });
        std::vector<float> cores;
        // Takes the top 30 percent of the sorted pixels: 12 pixels give 3 cores.
        for (std::size_t i = 0; i < std::max<std::size_t>(1, ink.size() * 3 / 10); ++i)
            cores.push_back(ink[i].letter);
        const float letter = Percentile(cores, 0.5f);
        // Against every pixel they stand on, but for the few least favourable (a speck of a
        // picture's highlight under one stroke).
        std::vector<float> ratios;
        ratios.reserve(ink.size());
        for (const Ink& i : ink) ratios.push_back(ContrastRatio(letter, i.ground));
        // The fifth percentile: of 100 ratios, 4.95 rounds down to index 4, the fifth lowest. With
        // 12 ratios the index is 0, so the worst pixel decides.
        const float r = Percentile(ratios, 0.05f);
        if (r < ratio) {
            ++failing;
            // Names only the first six labels, while failing goes on counting them all.
            if (failing <= 6)
                low += (low.empty() ? "" : ", ") + Short(t->text) + " " + Number(r) + ":1";
        }
    }
    if (failing == 0) return {};
    return std::to_string(failing) + (failing == 1 ? " label stands" : " labels stand") +
           " at less than " + Number(ratio) + ":1 against what is behind: " + low +
           (failing > 6 ? ", ..." : "");
}

std::string Contrast(engine::Engine& world, float ratio) {
    auto* renderer = world.services.Get<engine::Renderer>();
    engine::UiSystem* ui = engine::GetUiSystem(world);
    if (!renderer || !ui) return "the renderer of this run cannot read its frame back";
    const engine::DrawList& list = ui->LastDrawList();
    engine::DrawList bare;
    bare.background = list.background;
    // Drops the texts and keeps the other commands in order, so the backgrounds are painted as in
    // the full list.
    for (const auto& c : list.commands)
        if (!std::holds_alternative<engine::DrawText>(c)) bare.commands.push_back(c);
    Frame with, without;
    // The full list is drawn second, so success leaves the complete frame in the renderer. A
    // failure may stop after the bare one, hence the redraw below.
    const bool read = DrawAndRead(*renderer, bare, without) && DrawAndRead(*renderer, list, with);
    if (!read) {
        renderer->Draw(list);
        return "the renderer of this run cannot read its frame back";
    }
    return Contrast(list, with, without, world.screen.Size().x, world.screen.Size().y, ratio);
}

namespace {

// The pixels a mark changes in the frame and what they stand on.
struct Mark {
    // Parallel lists: the same index in both means the same pixel.
    std::vector<Rgb> seen, ground;
};

// Fills out with the mark's strongest pixels and returns an empty string, or returns the reason it
// could not. It leaves the bare list drawn, so the caller has to restore the frame.
std::string Marks(engine::Engine& world, engine::Renderer& renderer, const engine::DrawList& list,
                  const Frame& full, const std::string& name, Mark& out) {
    engine::SceneObject* o = world.FindByName(name);
    std::shared_ptr<const engine::Sprite> sprite;
    if (const auto* image = o ? o->GetComponent<engine::Image>() : nullptr)
        sprite = image->ActiveSprite();
    else if (const auto* effect = o ? o->GetComponent<engine::ParticleSystem>() : nullptr)
        sprite = effect->sprite;
    if (!sprite || !sprite->texture) return "no object named '" + name + "' with a sprite";
    engine::DrawList bare;
    bare.background = list.background;
    for (const auto& c : list.commands) {
        const auto* q = std::get_if<engine::DrawQuad>(&c);
        // Matches by texture, not by object: other quads using the same texture are removed and
        // counted as part of the mark too.
        if (q && q->texture == sprite->texture) continue;
        bare.commands.push_back(c);
    }
    Frame without;
    if (!DrawAndRead(renderer, bare, without) || without.width != full.width ||
        without.height != full.height)
        return "the renderer of this run cannot read its frame back";
    struct Px {
        int difference, x, y;
    };
    std::vector<Px> changed;
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x)
            if (const int d = Difference(full, without, x, y); d > 24) changed.push_back({d, x, y});
    // Too few changed pixels means the mark is hidden, clipped or nearly the colour of its
    // background.
    if (changed.size() < 12) return name + " does not show";
    // The mark's own colours: the half of its pixels it covers most.
    std::sort(changed.begin(), changed.end(),
              [](const Px& a, const Px& b) { return a.difference > b.difference; });
    // Relies on the sort above: the strongest changes come first, so 12 pixels keep the best 6 and
    // lose the blended edges.
    changed.resize(changed.size() / 2);
    for (const Px& p : changed) {
        out.seen.push_back(PixelAt(full, p.x, p.y));
        out.ground.push_back(PixelAt(without, p.x, p.y));
    }
    return {};
}

// The middle colour of a set (channel by channel in L*a*b*), as seen in `v`.
Lab Middle(const std::vector<Rgb>& colours, Vision v) {
    // Each channel gets its own median, so the result need not be a colour that occurs in the set,
    // but a few stray pixels hardly move it.
    std::vector<float> l, a, b;
    for (const Rgb& c : colours) {
        const Lab x = ToLab(Simulate(c, v));
        l.push_back(x.l);
        a.push_back(x.a);
        b.push_back(x.b);
    }
    return {Percentile(l, 0.5f), Percentile(a, 0.5f), Percentile(b, 0.5f)};
}

// How far a mark stands out from what it stands on, pixel by pixel: the middle difference.
float StandsOut(const Mark& m, Vision v) {
    std::vector<float> d;
    // Compares each pixel with its own background, which suits a mark lying over a varied picture.
    for (std::size_t i = 0; i < m.seen.size(); ++i)
        d.push_back(DeltaE2000(ToLab(Simulate(m.seen[i], v)), ToLab(Simulate(m.ground[i], v))));
    return Percentile(d, 0.5f);
}

}  // namespace

std::string Distinct(engine::Engine& world, const std::string& a, const std::string& b,
                     float delta) {
    auto* renderer = world.services.Get<engine::Renderer>();
    engine::UiSystem* ui = engine::GetUiSystem(world);
    if (!renderer || !ui) return "the renderer of this run cannot read its frame back";
    const engine::DrawList& list = ui->LastDrawList();
    Frame full;
    if (!DrawAndRead(*renderer, list, full))
        return "the renderer of this run cannot read its frame back";
    Mark ma, mb;
    std::string e = Marks(world, *renderer, list, full, a, ma);
    if (e.empty()) e = Marks(world, *renderer, list, full, b, mb);
    // Restores the complete frame before an error can return, because Marks last drew a list
    // without a mark.
    renderer->Draw(list);
    if (!e.empty()) return e;
    // The first kind of vision that fails ends the check, so the message names one problem even if
    // there are more.
    for (Vision v :
         {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
        const float apart = DeltaE2000(Middle(ma.seen, v), Middle(mb.seen, v));
        if (apart < delta)
            return a + " and " + b + " differ by " + Number(apart, "%.1f") + " in " +
                   VisionName(v) + ", less than " + Number(delta, "%.1f");
        for (const auto* m : {&ma, &mb}) {
            const float out = StandsOut(*m, v);
            // Both marks go through the same loop; the pointer tells which object's name belongs
            // in the message.
            if (out < delta)
                return (m == &ma ? a : b) + " stands out by " + Number(out, "%.1f") +
                       " from what is behind it in " + VisionName(v) + ", less than " +
                       Number(delta, "%.1f");
        }
    }
    return {};
}

}  // namespace spotfive::ColourCheck
