#include "tools/levelkit/ThemeLibrary.h"

#include <cmath>
#include <stdexcept>

#include "tools/levelkit/Colour.h"
#include "tools/levelkit/Pen.h"

namespace spotfive::levelkit {
namespace {

constexpr double kW = 720;
constexpr double kH = 510;
using K = ObjectKind;

void Gradient(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, y0, kW, y1 - y0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A band from `y` down to the bottom whose top edge rolls in gentle waves.
void Hills(cairo_t* cr, const Pen& pen, double y, double amplitude, double phase, double waves,
           const Colour& c, bool outline) {
    cairo_move_to(cr, -10, kH + 10);
    for (int x = -10; x <= 730; x += 10) {
        cairo_line_to(cr, x, y + amplitude * std::sin(phase + x / kW * waves * 2 * M_PI));
    }
    cairo_line_to(cr, 730, kH + 10);
    cairo_close_path(cr);
    if (outline) {
        pen.FillOutlined(c);
    } else {
        pen.FillPlain(c);
    }
}

void Tufts(cairo_t* cr, const Pen& pen, Rng& rng, double y0, double y1, int count,
           const Colour& c) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(10, kW - 10);
        const double y = rng.Uniform(y0, y1);
        cairo_move_to(cr, x - 6, y);
        cairo_line_to(cr, x - 3, y - 8);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 11);
        cairo_move_to(cr, x + 6, y);
        cairo_line_to(cr, x + 3, y - 8);
        pen.Stroke(c, 2.2);
    }
}

void Meadow(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    Gradient(cr, 0, kH, Colour::Hex(0x7CCBFF), Colour::Hex(0xE3F6FF));
    Hills(cr, pen, 250, 18, rng.Uniform(0, 6), 1.2, Colour::Hex(0xA8DE7A), true);
    Hills(cr, pen, 300, 12, rng.Uniform(0, 6), 1.7, Colour::Hex(0x7ACB58), true);
    Tufts(cr, pen, rng, 330, 500, 14, Colour::Hex(0x4FA63A));
}

void Town(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    Gradient(cr, 0, 340, Colour::Hex(0x8ED6FF), Colour::Hex(0xFFF0D9));
    double x = -20;
    while (x < kW) {
        const double w = rng.Uniform(50, 90);
        const double top = rng.Uniform(170, 250);
        cairo_rectangle(cr, x, top, w, 340 - top);
        pen.FillPlain(Colour::Hex(0xB7C9E2));
        x += w + rng.Uniform(-5, 10);
    }
    cairo_rectangle(cr, -5, 320, kW + 10, 60);
    pen.FillOutlined(Colour::Hex(0xE8D8C3));
    for (int i = 0; i < 12; ++i) {
        cairo_move_to(cr, 30 + i * 62, 322);
        cairo_line_to(cr, 20 + i * 62, 378);
    }
    pen.Stroke(Colour::Hex(0xC9B59C), 2);
    cairo_rectangle(cr, -5, 380, kW + 10, 140);
    pen.FillOutlined(Colour::Hex(0x6B7280));
    for (int i = 0; i < 8; ++i) {
        pen.RoundedRect(10 + i * 95, 452, 55, 8, 3);
        pen.FillPlain(Colour::Hex(0xF4F4F4));
    }
}

void Sea(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    Gradient(cr, 0, kH, Colour::Hex(0x5ED3EA), Colour::Hex(0x2277C0));
    for (int i = 0; i < 4; ++i) {
        const double x = rng.Uniform(0, kW);
        const double pts[] = {x - 30, 0, x + 30, 0, x + 140, 420, x + 40, 420};
        pen.Polygon(pts, 4);
        pen.FillPlain(Colour::Hex(0xFFFFFF, 0.09));
    }
    Hills(cr, pen, 400, 10, rng.Uniform(0, 6), 2.0, Colour::Hex(0xF3D58E), true);
    for (int i = 0; i < 16; ++i) {
        pen.Circle(rng.Uniform(10, kW - 10), rng.Uniform(430, 505), rng.Uniform(1.5, 3));
        pen.FillPlain(Colour::Hex(0xD9B56A));
    }
}

void Space(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    Gradient(cr, 0, kH, Colour::Hex(0x17194A), Colour::Hex(0x3B2A70));
    for (int i = 0; i < 3; ++i) {
        pen.Ellipse(rng.Uniform(100, 620), rng.Uniform(80, 430), rng.Uniform(90, 160),
                    rng.Uniform(40, 80));
        pen.FillPlain(Colour::Hex(0x8E6BD8, 0.18));
    }
    for (int i = 0; i < 60; ++i) {
        pen.Circle(rng.Uniform(4, kW - 4), rng.Uniform(4, kH - 4), rng.Uniform(0.8, 2.0));
        pen.FillPlain(Colour::Hex(0xFFFFFF, rng.Uniform(0.5, 1.0)));
    }
}

void Kitchen(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    const Colour walls[] = {Colour::Hex(0xFFF4DE), Colour::Hex(0xE4F7EE), Colour::Hex(0xFDE7E7),
                            Colour::Hex(0xE8F0FF)};
    const Colour wall = walls[rng.Below(4)];
    cairo_rectangle(cr, 0, 0, kW, kH);
    pen.FillPlain(wall);
    for (int y = 30; y < 470; y += 40) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
    }
    for (int x = 20; x < kW; x += 40) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 470);
    }
    pen.Stroke(wall.Shade(-0.07), 2);
    for (double y : {165.0, 315.0}) {
        pen.RoundedRect(24, y, kW - 48, 14, 4);
        pen.FillOutlined(Colour::Hex(0xC98A4B));
        for (double x : {70.0, kW - 70}) {
            const double bracket[] = {x - 8, y + 14, x + 8, y + 14, x, y + 34};
            pen.Polygon(bracket, 3);
            pen.FillOutlined(Colour::Hex(0x9A6233));
        }
    }
    cairo_rectangle(cr, -5, 480, kW + 10, 40);
    pen.FillOutlined(Colour::Hex(0xF2F2F2));
    cairo_rectangle(cr, -5, 492, kW + 10, 30);
    pen.FillOutlined(Colour::Hex(0x8FB8DE));
}

void Beach(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    Gradient(cr, 0, 200, Colour::Hex(0x6FC8FF), Colour::Hex(0xD9F2FF));
    cairo_rectangle(cr, -5, 195, kW + 10, 110);
    pen.FillOutlined(Colour::Hex(0x2FA8DB));
    for (int i = 0; i < 9; ++i) {
        const double x = rng.Uniform(20, 700);
        const double y = rng.Uniform(215, 250);
        cairo_move_to(cr, x - 14, y);
        cairo_curve_to(cr, x - 7, y - 5, x + 7, y - 5, x + 14, y);
        pen.Stroke(Colour::Hex(0xBDEBFF), 2.5);
    }
    Hills(cr, pen, 300, 8, rng.Uniform(0, 6), 1.5, Colour::Hex(0xF7DC98), true);
    for (int i = 0; i < 16; ++i) {
        pen.Circle(rng.Uniform(10, kW - 10), rng.Uniform(330, 505), rng.Uniform(1.5, 3));
        pen.FillPlain(Colour::Hex(0xDDB86E));
    }
}

void Forest(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    Gradient(cr, 0, kH, Colour::Hex(0xA9E4F5), Colour::Hex(0xF2FBE8));
    for (double x = -20; x < kW + 20; x += rng.Uniform(38, 56)) {
        const double top = rng.Uniform(150, 210);
        const double pts[] = {x - 34, 300, x, top, x + 34, 300};
        pen.Polygon(pts, 3);
        pen.FillPlain(Colour::Hex(0x6FAF8A));
    }
    Hills(cr, pen, 300, 10, rng.Uniform(0, 6), 1.3, Colour::Hex(0x6DBE5A), true);
    cairo_move_to(cr, 300, 302);
    cairo_curve_to(cr, 260, 380, 420, 420, 360, 515);
    cairo_line_to(cr, 470, 515);
    cairo_curve_to(cr, 520, 420, 340, 380, 330, 302);
    cairo_close_path(cr);
    pen.FillOutlined(Colour::Hex(0xE2C28C));
    Tufts(cr, pen, rng, 330, 500, 12, Colour::Hex(0x3E9A3A));
}

void Winter(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    Gradient(cr, 0, kH, Colour::Hex(0xA9D2F7), Colour::Hex(0xEAF4FF));
    Hills(cr, pen, 250, 22, rng.Uniform(0, 6), 1.1, Colour::Hex(0xDDEBFA), true);
    Hills(cr, pen, 315, 10, rng.Uniform(0, 6), 1.6, Colour::Hex(0xF7FBFF), true);
    for (int i = 0; i < 14; ++i) {
        pen.Ellipse(rng.Uniform(20, 700), rng.Uniform(360, 500), rng.Uniform(30, 60),
                    rng.Uniform(4, 7));
        pen.FillPlain(Colour::Hex(0xD6E6F7));
    }
    for (int i = 0; i < 50; ++i) {
        pen.Circle(rng.Uniform(4, kW - 4), rng.Uniform(4, 300), rng.Uniform(1.2, 2.4));
        pen.FillPlain(Colour::Hex(0xFFFFFF, 0.9));
    }
}

// Heights per kind and zone: far rows are smaller than what stands near, and within a zone a
// tree is taller than a house, a house than a bush, a bush than a flower or a bucket.
std::vector<Theme> Build() {
    std::vector<Theme> t;
    t.push_back({"meadow",
                 {{70,
                   650,
                   80,
                   185,
                   4,
                   5,
                   {{K::Cloud, 40, 60}, {K::Sun, 60, 76}, {K::Bird, 22, 32}, {K::Balloon, 40, 56}},
                   0},
                  {60,
                   660,
                   285,
                   320,
                   4,
                   5,
                   {{K::TreeRound, 112, 140},
                    {K::PineTree, 115, 145},
                    {K::House, 90, 120},
                    {K::Bush, 40, 56}},
                   1},
                  {50,
                   670,
                   370,
                   490,
                   7,
                   9,
                   {{K::Flower, 40, 60},
                    {K::Mushroom, 34, 48},
                    {K::Rock, 30, 44},
                    {K::Bush, 44, 60},
                    {K::Stump, 36, 50},
                    {K::Butterfly, 24, 34}},
                   2}},
                 Meadow});
    t.push_back({"town street",
                 {{70,
                   650,
                   70,
                   150,
                   3,
                   4,
                   {{K::Cloud, 40, 60}, {K::Bird, 22, 30}, {K::Balloon, 40, 56}, {K::Sun, 56, 70}},
                   0},
                  {60,
                   660,
                   335,
                   345,
                   5,
                   6,
                   {{K::House, 110, 140},
                    {K::Building, 150, 190},
                    {K::TreeRound, 120, 150},
                    {K::StreetLamp, 110, 140}},
                   1},
                  {70, 650, 430, 495, 3, 4, {{K::Car, 48, 66}}, 2}},
                 Town});
    t.push_back({"under the sea",
                 {{60,
                   660,
                   80,
                   340,
                   8,
                   9,
                   {{K::Fish, 36, 60}, {K::Jellyfish, 46, 70}, {K::Bubbles, 32, 50}},
                   1},
                  {50,
                   670,
                   425,
                   495,
                   7,
                   8,
                   {{K::Starfish, 32, 46},
                    {K::Shell, 28, 40},
                    {K::Seaweed, 70, 110},
                    {K::Crab, 34, 46},
                    {K::Coral, 52, 80},
                    {K::Rock, 30, 46}},
                   2}},
                 Sea});
    t.push_back({"outer space",
                 {{60,
                   660,
                   90,
                   490,
                   12,
                   14,
                   {{K::Star, 24, 40},
                    {K::Planet, 66, 96},
                    {K::Rocket, 80, 110},
                    {K::Moon, 60, 80},
                    {K::Ufo, 44, 60},
                    {K::Comet, 40, 56}},
                   1}},
                 Space});
    t.push_back({"kitchen",
                 {{60,
                   660,
                   165,
                   165,
                   5,
                   6,
                   {{K::Cup, 44, 58},
                    {K::Jar, 58, 76},
                    {K::Bottle, 66, 86},
                    {K::Apple, 36, 46},
                    {K::WallClock, 62, 80}},
                   1},
                  {60,
                   660,
                   315,
                   315,
                   5,
                   6,
                   {{K::Cup, 44, 58},
                    {K::Jar, 58, 76},
                    {K::Bottle, 66, 86},
                    {K::Apple, 36, 46},
                    {K::Teapot, 60, 80}},
                   1},
                  {70,
                   650,
                   484,
                   486,
                   4,
                   5,
                   {{K::Teapot, 62, 84},
                    {K::Pot, 62, 84},
                    {K::Cup, 46, 60},
                    {K::Apple, 38, 48},
                    {K::Jar, 60, 80},
                    {K::Bottle, 70, 92}},
                   2}},
                 Kitchen});
    t.push_back(
        {"beach",
         {{70, 650, 70, 150, 3, 4, {{K::Sun, 56, 70}, {K::Cloud, 40, 60}, {K::Bird, 22, 32}}, 0},
          {80, 640, 270, 285, 1, 2, {{K::Sailboat, 55, 85}}, 1},
          {50,
           670,
           350,
           495,
           8,
           9,
           {{K::Umbrella, 90, 120},
            {K::BeachBall, 34, 48},
            {K::Bucket, 34, 46},
            {K::Shell, 26, 36},
            {K::Starfish, 30, 40},
            {K::Crab, 30, 40},
            {K::PalmTree, 150, 190}},
           2}},
         Beach});
    t.push_back(
        {"forest",
         {{70, 650, 70, 130, 2, 3, {{K::Cloud, 40, 60}, {K::Bird, 22, 30}, {K::Sun, 56, 70}}, 0},
          {60, 660, 300, 330, 5, 6, {{K::PineTree, 120, 160}, {K::TreeRound, 115, 155}}, 1},
          {50,
           670,
           375,
           495,
           8,
           9,
           {{K::Mushroom, 32, 46},
            {K::Stump, 36, 50},
            {K::Bush, 44, 60},
            {K::Rock, 30, 46},
            {K::Flower, 40, 56},
            {K::Butterfly, 22, 30}},
           2}},
         Forest});
    t.push_back({"winter village",
                 {{70,
                   650,
                   70,
                   160,
                   4,
                   5,
                   {{K::Snowflake, 26, 40}, {K::Cloud, 40, 60}, {K::Moon, 50, 62}},
                   0,
                   true},
                  {60,
                   660,
                   310,
                   335,
                   5,
                   6,
                   {{K::House, 100, 135}, {K::PineTree, 110, 145}, {K::StreetLamp, 110, 140}},
                   1,
                   true},
                  {60,
                   660,
                   385,
                   495,
                   6,
                   7,
                   {{K::Snowman, 76, 105},
                    {K::Gift, 40, 56},
                    {K::PineTree, 90, 112},
                    {K::Bush, 44, 60},
                    {K::Stump, 36, 50}},
                   2,
                   true}},
                 Winter});
    return t;
}

}  // namespace

const std::vector<Theme>& ThemeLibrary::All() {
    static const std::vector<Theme> themes = Build();
    return themes;
}

const Theme& ThemeLibrary::ByName(const std::string& name) {
    for (const Theme& theme : All()) {
        if (theme.name == name) return theme;
    }
    throw std::invalid_argument("unknown theme \"" + name + "\"");
}

}  // namespace spotfive::levelkit
