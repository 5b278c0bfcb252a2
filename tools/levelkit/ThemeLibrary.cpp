// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/ThemeLibrary.h"

#include <cmath>
#include <stdexcept>

#include "tools/levelkit/Colour.h"
#include "tools/levelkit/Pen.h"

namespace spotfive::levelkit {
namespace {

// Holds the table of scenes: each theme joins zones, which say where objects stand, how many and
// how tall, to a function that paints the backdrop. All builds the table on first use, and ByName
// searches it. Painters work from back to front, so later shapes cover the ends of earlier ones.
// They take random numbers as they go, so adding, removing or moving one draw changes what is
// painted after it. Zones repeat coordinates of the painted shelves and ground as plain numbers,
// and the two have to be changed together.
constexpr double kW = 720;
constexpr double kH = 510;
using K = ObjectKind;

// Paints only the rows from y0 to y1, at full width. A painter that stops its gradient above the
// bottom must cover the remaining rows with later shapes.
void Gradient(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, y0, kW, y1 - y0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this releases the one from the
    // create call; without it each gradient would leak a pattern.
    cairo_pattern_destroy(p);
}

// A call's arguments are evaluated in an order each compiler chooses, so a shape drawn from
// several random numbers takes them in statements of their own, last argument first (the
// order in which the bundled pack was made): every build then draws the same picture.

// A band from `y` down to the bottom whose top edge rolls in gentle waves.
void Hills(cairo_t* cr, const Pen& pen, double y, double amplitude, double phase, double waves,
           const Colour& c, bool outline) {
    // The outline starts and ends 10 pixels outside the picture, so with an outlined fill the
    // sides and bottom of the line stay out of sight and only the rolling top edge shows.
    cairo_move_to(cr, -10, kH + 10);
    for (int x = -10; x <= 730; x += 10) {
        // With y down, the edge swings between y - amplitude and y + amplitude: 250 and 18 give
        // 232 to 268. Dividing by the double kW keeps the fraction that integer division would
        // drop, and `waves` is the number of full swings across 720 pixels. Callers pass a phase
        // from 0 to 6, a little less than a full turn of 2 pi.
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
    // Each tuft takes two draws, x and then y, so 14 tufts use 28. The painters call Tufts last,
    // which lets a count change without moving anything else in the backdrop.
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(10, kW - 10);
        const double y = rng.Uniform(y0, y1);
        // Three blades in one path: the middle one 11 pixels high, the outer two 8 high and
        // leaning inwards, all drawn by the single Stroke below.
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
    // The far ridge comes first so that the near one covers its lower part. The near edge rolls
    // between 288 and 312, which is where the zone of trees and houses has its anchors, 280 to
    // 320.
    Hills(cr, pen, 250, 18, rng.Uniform(0, 6), 1.2, Colour::Hex(0xA8DE7A), true);
    Hills(cr, pen, 300, 12, rng.Uniform(0, 6), 1.7, Colour::Hex(0x7ACB58), true);
    Tufts(cr, pen, rng, 330, 500, 14, Colour::Hex(0x4FA63A));
}

void Town(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    // The sky can end at 340 because the strip drawn from 320 to 380 overlaps it and the road
    // takes over from 380 down.
    Gradient(cr, 0, 340, Colour::Hex(0x8ED6FF), Colour::Hex(0xFFF0D9));
    double x = -20;
    // Starts left of the picture so that the first block is cut by the edge. The next block begins
    // 5 pixels inside the last one up to 10 pixels past it, so the number of blocks, and with it
    // the number of draws, differs from seed to seed.
    while (x < kW) {
        const double w = rng.Uniform(50, 90);
        const double top = rng.Uniform(170, 250);
        // The height is worked out from the top so that every block ends at 340, where the strip
        // from 320 hides its foot.
        cairo_rectangle(cr, x, top, w, 340 - top);
        pen.FillPlain(Colour::Hex(0xB7C9E2));
        x += w + rng.Uniform(-5, 10);
    }
    // Starting at -5 and running 10 pixels wider than the picture puts the side outlines out of
    // view. The street zone's anchors, 335 to 345, fall on this strip.
    cairo_rectangle(cr, -5, 320, kW + 10, 60);
    pen.FillOutlined(Colour::Hex(0xE8D8C3));
    // Twelve slanted joints, 62 apart, the last starting at x = 712. They are gathered in one path
    // and stroked once after the loop.
    for (int i = 0; i < 12; ++i) {
        cairo_move_to(cr, 30 + i * 62, 322);
        cairo_line_to(cr, 20 + i * 62, 378);
    }
    pen.Stroke(Colour::Hex(0xC9B59C), 2);
    cairo_rectangle(cr, -5, 380, kW + 10, 140);
    pen.FillOutlined(Colour::Hex(0x6B7280));
    // Dashes 55 long repeat every 95 pixels; the eighth starts at 675 and runs off the right edge
    // at 730.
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
        // A slanted shaft, 60 wide at the surface and 100 wide at its foot, shifted to the right
        // on the way down. At 0.09 opacity, shafts that cross look brighter where they overlap.
        const double pts[] = {x - 30, 0, x + 30, 0, x + 140, 420, x + 40, 420};
        pen.Polygon(pts, 4);
        pen.FillPlain(Colour::Hex(0xFFFFFF, 0.09));
    }
    // Drawn after the shafts to hide their feet: the sand's edge lies between 390 and 410, and the
    // shafts reach 420.
    Hills(cr, pen, 400, 10, rng.Uniform(0, 6), 2.0, Colour::Hex(0xF3D58E), true);
    for (int i = 0; i < 16; ++i) {
        // Declarators in one statement are evaluated from left to right, so r, y and x are drawn
        // in that order on every compiler, which the arguments of a call would not ensure. Grains
        // start at 430, below the lowest point of the sand's edge.
        const double r = rng.Uniform(1.5, 3), y = rng.Uniform(430, 505),
                     x = rng.Uniform(10, kW - 10);
        pen.Circle(x, y, r);
        pen.FillPlain(Colour::Hex(0xD9B56A));
    }
}

void Space(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    Gradient(cr, 0, kH, Colour::Hex(0x17194A), Colour::Hex(0x3B2A70));
    for (int i = 0; i < 3; ++i) {
        // Four draws per patch, the y radius first and x last. The faint patches come before the
        // stars, so no star is dulled by one lying over it.
        const double ry = rng.Uniform(40, 80), rx = rng.Uniform(90, 160), y = rng.Uniform(80, 430),
                     x = rng.Uniform(100, 620);
        pen.Ellipse(x, y, rx, ry);
        pen.FillPlain(Colour::Hex(0x8E6BD8, 0.18));
    }
    for (int i = 0; i < 60; ++i) {
        const double r = rng.Uniform(0.8, 2.0), y = rng.Uniform(4, kH - 4),
                     x = rng.Uniform(4, kW - 4);
        pen.Circle(x, y, r);
        // The opacity is a fourth draw, taken after the star's size and place; as the only random
        // argument of its call it needs no statement of its own.
        pen.FillPlain(Colour::Hex(0xFFFFFF, rng.Uniform(0.5, 1.0)));
    }
}

void Kitchen(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    const Colour walls[] = {Colour::Hex(0xFFF4DE), Colour::Hex(0xE4F7EE), Colour::Hex(0xFDE7E7),
                            Colour::Hex(0xE8F0FF)};
    // The only draw this painter makes: the seed picks the wall colour, and everything else is the
    // same in every kitchen.
    const Colour wall = walls[rng.Below(4)];
    cairo_rectangle(cr, 0, 0, kW, kH);
    pen.FillPlain(wall);
    // Tile lines in both directions build up one path, stroked once after the second loop. Rows
    // run from 30 to 430, since 470 already fails the test.
    for (int y = 30; y < 470; y += 40) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
    }
    for (int x = 20; x < kW; x += 40) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 470);
    }
    pen.Stroke(wall.Shade(-0.07), 2);
    // These heights are repeated as y0 and y1 of the two shelf zones, so that objects stand
    // exactly on the boards. Moving a shelf here alone would leave them floating or sunk.
    for (double y : {165.0, 315.0}) {
        pen.RoundedRect(24, y, kW - 48, 14, 4);
        pen.FillOutlined(Colour::Hex(0xC98A4B));
        for (double x : {70.0, kW - 70}) {
            // The board is 14 thick, so the bracket starts at its underside and comes to a point
            // 20 pixels lower.
            const double bracket[] = {x - 8, y + 14, x + 8, y + 14, x, y + 34};
            pen.Polygon(bracket, 3);
            pen.FillOutlined(Colour::Hex(0x9A6233));
        }
    }
    cairo_rectangle(cr, -5, 480, kW + 10, 40);
    pen.FillOutlined(Colour::Hex(0xF2F2F2));
    // Covers the lower part of the strip before it and leaves 480 to 492 showing as the counter's
    // top. The zone's anchors, 484 to 486, land inside that band.
    cairo_rectangle(cr, -5, 492, kW + 10, 30);
    pen.FillOutlined(Colour::Hex(0x8FB8DE));
}

void Beach(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    Gradient(cr, 0, 200, Colour::Hex(0x6FC8FF), Colour::Hex(0xD9F2FF));
    // Begins 5 pixels above the end of the sky so that no unpainted row shows between them.
    cairo_rectangle(cr, -5, 195, kW + 10, 110);
    pen.FillOutlined(Colour::Hex(0x2FA8DB));
    for (int i = 0; i < 9; ++i) {
        // Ripples stay between 215 and 250, while the sand's edge comes up no higher than 292, so
        // the sand drawn next cuts none of them off.
        const double x = rng.Uniform(20, 700);
        const double y = rng.Uniform(215, 250);
        cairo_move_to(cr, x - 14, y);
        cairo_curve_to(cr, x - 7, y - 5, x + 7, y - 5, x + 14, y);
        pen.Stroke(Colour::Hex(0xBDEBFF), 2.5);
    }
    Hills(cr, pen, 300, 8, rng.Uniform(0, 6), 1.5, Colour::Hex(0xF7DC98), true);
    for (int i = 0; i < 16; ++i) {
        const double r = rng.Uniform(1.5, 3), y = rng.Uniform(330, 505),
                     x = rng.Uniform(10, kW - 10);
        pen.Circle(x, y, r);
        pen.FillPlain(Colour::Hex(0xDDB86E));
    }
}

void Forest(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    Gradient(cr, 0, kH, Colour::Hex(0xA9E4F5), Colour::Hex(0xF2FBE8));
    // The step in the loop header is drawn after the body, so each tree takes its top first and
    // then the distance to the next. Bases are 68 wide and steps at most 56, so neighbours overlap
    // by 12 pixels or more and close the row.
    for (double x = -20; x < kW + 20; x += rng.Uniform(38, 56)) {
        const double top = rng.Uniform(150, 210);
        const double pts[] = {x - 34, 300, x, top, x + 34, 300};
        pen.Polygon(pts, 3);
        pen.FillPlain(Colour::Hex(0x6FAF8A));
    }
    Hills(cr, pen, 300, 10, rng.Uniform(0, 6), 1.3, Colour::Hex(0x6DBE5A), true);
    // The path is 30 wide at the far end, from 300 to 330, and 110 wide at 515, from 360 to 470,
    // which makes it seem to come nearer. Ending below the picture hides the outline of its foot.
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
        // Drift heights start at 360, below the near snow's lowest edge of 325, so each centre
        // lies on the near ground.
        const double ry = rng.Uniform(4, 7), rx = rng.Uniform(30, 60), y = rng.Uniform(360, 500),
                     x = rng.Uniform(20, 700);
        pen.Ellipse(x, y, rx, ry);
        pen.FillPlain(Colour::Hex(0xD6E6F7));
    }
    for (int i = 0; i < 50; ++i) {
        // Flakes stop at 300, above the highest point of the near snow's edge at 305, where white
        // dots would hardly show.
        const double r = rng.Uniform(1.2, 2.4), y = rng.Uniform(4, 300), x = rng.Uniform(4, kW - 4);
        pen.Circle(x, y, r);
        pen.FillPlain(Colour::Hex(0xFFFFFF, 0.9));
    }
}

void Farm(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    Gradient(cr, 0, kH, Colour::Hex(0x8FD3FF), Colour::Hex(0xF1FAFF));
    Hills(cr, pen, 250, 16, rng.Uniform(0, 6), 1.1, Colour::Hex(0xB7DD8A), true);
    Hills(cr, pen, 305, 8, rng.Uniform(0, 6), 1.4, Colour::Hex(0x9BCF6A), true);
    // Furrowed fields below the far row.
    const Colour rows[] = {Colour::Hex(0xC9A46A), Colour::Hex(0x8CC25A)};
    // One draw, taken between the hills and the tufts. The colour goes to the furrow lines only;
    // the ground between them keeps the hill's green.
    const Colour field = rows[rng.Below(2)];
    for (int i = 0; i < 7; ++i) {
        // Seven furrows from 335 to 479, 24 apart. The first lies below the near hill's lowest
        // edge, 305 + 8 = 313, so the lines stay off the sky.
        const double y = 335 + i * 24;
        cairo_move_to(cr, -10, y);
        cairo_curve_to(cr, 200, y - 8, 500, y + 8, 730, y - 4);
        pen.Stroke(field.Shade(-0.12), 3);
    }
    Tufts(cr, pen, rng, 340, 505, 10, Colour::Hex(0x4FA63A));
}

void ToyRoom(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    const Colour walls[] = {Colour::Hex(0xFFF0F5), Colour::Hex(0xEAF6FF), Colour::Hex(0xFFF8E1)};
    const Colour wall = walls[rng.Below(3)];
    cairo_rectangle(cr, 0, 0, kW, 400);
    pen.FillPlain(wall);
    // Wallpaper: rows of small stars.
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 13; ++col) {
            // Odd rows move right by 28, half the spacing of 56, which sets each star between two
            // of the row above. The last row is at 20 + 8 * 44 = 372, clear of the white strip at
            // 392.
            pen.Star(20 + col * 56 + (row % 2) * 28, 20 + row * 44, 6, 3, 5);
            pen.FillPlain(wall.Shade(-0.1));
        }
    }
    // Shelf heights, repeated in the y values of the room's first two zones; change them together.
    for (double y : {160.0, 300.0}) {
        pen.RoundedRect(24, y, kW - 48, 14, 4);
        pen.FillOutlined(Colour::Hex(0xE8A15A));
    }
    cairo_rectangle(cr, -5, 392, kW + 10, 14);
    pen.FillOutlined(Colour::Hex(0xFFFFFF));
    // Overlaps the strip above it by 2 pixels, so no wall shows through between the strip and the
    // floor.
    cairo_rectangle(cr, -5, 404, kW + 10, 120);
    pen.FillOutlined(Colour::Hex(0xD9A066));
    for (int i = 0; i < 9; ++i) {
        // Only the top of each board line is random, by up to 10 pixels either way; the foot is
        // fixed 40 pixels left of the line's base position, so the lines slant and are not quite
        // even.
        cairo_move_to(cr, i * 90 + rng.Uniform(-10, 10), 406);
        cairo_line_to(cr, i * 90 - 40, 510);
    }
    pen.Stroke(Colour::Hex(0xB9804A), 2);
    pen.Ellipse(360, 470, 260, 34);
    pen.FillPlain(Colour::Hex(0x9B5DE5, 0.25));
}

void Garden(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    Gradient(cr, 0, kH, Colour::Hex(0x86D0FF), Colour::Hex(0xEFFAFF));
    Hills(cr, pen, 300, 6, rng.Uniform(0, 6), 1.0, Colour::Hex(0x7ACB58), true);
    // A picket fence behind the beds.
    cairo_rectangle(cr, -5, 250, kW + 10, 10);
    // The rail is filled before the pickets so that they stand in front of it.
    pen.FillOutlined(Colour::Hex(0xFFFFFF));
    for (int x = 6; x < kW; x += 30) {
        // The casts are required: an int variable inside a braced list of doubles is a narrowing
        // conversion, which C++ rejects. Each picket is 16 wide with its point at 222, and one
        // follows every 30 pixels.
        const double pts[] = {double(x),     305, double(x + 16), 305, double(x + 16), 232,
                              double(x + 8), 222, double(x),      232};
        pen.Polygon(pts, 5);
        pen.FillOutlined(Colour::Hex(0xFFFFFF));
    }
    // This nearer ground is drawn after the fence. Its edge stays between 325 and 335, below the
    // pickets' feet at 305, so the fence remains whole.
    Hills(cr, pen, 330, 5, rng.Uniform(0, 6), 1.5, Colour::Hex(0x6DBE4A), true);
    for (int i = 0; i < 6; ++i) {
        const double rx = rng.Uniform(18, 28), y = rng.Uniform(360, 500), x = rng.Uniform(40, 680);
        pen.Ellipse(x, y, rx, 8);
        pen.FillOutlined(Colour::Hex(0xC9C1B5));
    }
    Tufts(cr, pen, rng, 340, 505, 12, Colour::Hex(0x3E9A3A));
}

void Desert(cairo_t* cr, Rng& rng) {
    Pen pen(cr, 3);
    // The sky may stop at 300 because the far dune's edge never drops below 240 + 26 = 266 and the
    // dune fills everything under it.
    Gradient(cr, 0, 300, Colour::Hex(0xFFC58A), Colour::Hex(0xFFF1D6));
    Hills(cr, pen, 240, 26, rng.Uniform(0, 6), 0.9, Colour::Hex(0xF2CF8E), true);
    Hills(cr, pen, 300, 14, rng.Uniform(0, 6), 1.3, Colour::Hex(0xEBC07A), true);
    for (int i = 0; i < 5; ++i) {
        const double y = rng.Uniform(340, 490);
        // A ripple is 120 long, so a start of at most 600 keeps its end within the picture's 720.
        const double x = rng.Uniform(0, 600);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 40, y - 6, x + 80, y + 6, x + 120, y);
        pen.Stroke(Colour::Hex(0xD9A95B), 2.5);
    }
    for (int i = 0; i < 14; ++i) {
        const double r = rng.Uniform(1.5, 3), y = rng.Uniform(330, 505),
                     x = rng.Uniform(10, kW - 10);
        pen.Circle(x, y, r);
        pen.FillPlain(Colour::Hex(0xB08D57));
    }
}

// Heights per kind and zone: far rows are smaller than what stands near, and within a zone a
// tree is taller than a house, a house than a bush, a bush than a flower or a bucket.
std::vector<Theme> Build() {
    // A zone lists x0, x1, y0, y1, the least and the most objects, the kinds with their heights,
    // then the layer; snowy and edge follow only when set. A scene's text stores a zone as its
    // index in this list and a theme by its name, so reordering zones or renaming a theme changes
    // what existing scene files mean.
    std::vector<Theme> t;
    // No zone in this table sets edge, so objects must fit the picture whole. Being in the zone
    // does not ensure that: a rainbow 96 tall anchored at y = 70 would rise past the top. A kind
    // may stand in two zones with its own heights in each, as the bush does here, but Rule returns
    // the first match, so list it once per zone.
    t.push_back({"meadow",
                 {{70,
                   650,
                   70,
                   175,
                   3,
                   6,
                   {{K::Cloud, 40, 60},
                    {K::Sun, 58, 72},
                    {K::Bird, 20, 30},
                    {K::Balloon, 38, 54},
                    {K::HotAirBalloon, 60, 84},
                    {K::Rainbow, 80, 96}},
                   0},
                  {60,
                   660,
                   280,
                   320,
                   4,
                   9,
                   {{K::TreeRound, 110, 140},
                    {K::PineTree, 115, 145},
                    {K::House, 90, 120},
                    {K::Birch, 110, 140},
                    {K::Windmill, 120, 150},
                    {K::Bush, 40, 56}},
                   1},
                  {40,
                   680,
                   360,
                   495,
                   8,
                   16,
                   {{K::Flower, 38, 56},
                    {K::Tulip, 40, 58},
                    {K::Daisy, 34, 50},
                    {K::Mushroom, 32, 46},
                    {K::Rock, 28, 42},
                    {K::Bush, 44, 60},
                    {K::Stump, 34, 48},
                    {K::Butterfly, 22, 32},
                    {K::Bee, 22, 28},
                    {K::Ladybug, 22, 28}},
                   2}},
                 Meadow});
    // Vehicles are kept off the street row: the tallest, a bus of 72 at y = 430, reaches up to
    // 358, still below the lowest anchor of that row at 345.
    t.push_back(
        {"town street",
         {{70,
           650,
           70,
           150,
           3,
           5,
           {{K::Cloud, 40, 60}, {K::Bird, 22, 30}, {K::Balloon, 40, 56}, {K::Sun, 56, 70}},
           0},
          {50,
           670,
           335,
           345,
           6,
           11,
           {{K::House, 110, 140},
            {K::Building, 150, 190},
            {K::TreeRound, 120, 150},
            {K::StreetLamp, 110, 140},
            {K::TrafficLight, 100, 130},
            {K::Mailbox, 50, 64},
            {K::Hydrant, 40, 52},
            {K::Bench, 38, 48}},
           1},
          {70, 650, 430, 495, 3, 6, {{K::Car, 48, 66}, {K::Bus, 58, 72}, {K::Truck, 54, 70}}, 2}},
         Town});
    // The lower zone starts at 420, below the lowest point of the sand's edge at 410, so its
    // objects stand on sand. In the upper zone even a seahorse of 70 at y = 80 stays under the top
    // edge.
    t.push_back({"under the sea",
                 {{60,
                   660,
                   80,
                   340,
                   8,
                   16,
                   {{K::Fish, 34, 58},
                    {K::Jellyfish, 44, 66},
                    {K::Bubbles, 30, 46},
                    {K::Pufferfish, 36, 52},
                    {K::Seahorse, 50, 70},
                    {K::Turtle, 40, 56}},
                   1},
                  {40,
                   680,
                   420,
                   495,
                   8,
                   14,
                   {{K::Starfish, 30, 44},
                    {K::Shell, 26, 38},
                    {K::Seaweed, 70, 110},
                    {K::Crab, 32, 44},
                    {K::Coral, 50, 78},
                    {K::Rock, 28, 44},
                    {K::Octopus, 50, 68},
                    {K::Anchor, 60, 80},
                    {K::TreasureChest, 46, 60}},
                   2}},
                 Sea});
    // There is no ground to stand on, so a single zone spans almost the whole picture. Its index
    // is 0 although its layer is 1: the two numbers are separate.
    t.push_back({"outer space",
                 {{60,
                   660,
                   90,
                   490,
                   12,
                   22,
                   {{K::Star, 22, 36},
                    {K::Planet, 64, 92},
                    {K::Rocket, 76, 104},
                    {K::Moon, 58, 76},
                    {K::Ufo, 40, 56},
                    {K::Comet, 38, 52},
                    {K::Astronaut, 56, 76},
                    {K::Satellite, 40, 52},
                    {K::Asteroid, 30, 46},
                    {K::Alien, 44, 60}},
                   1}},
                 Space});
    // Both shelf zones have y0 equal to y1, which pins the anchors to the board. A bottle of 82 on
    // the lower shelf reaches up to 233, clear of the upper brackets that end at 199. The two
    // zones share layer 1.
    t.push_back({"kitchen",
                 {{50,
                   670,
                   165,
                   165,
                   5,
                   7,
                   {{K::Cup, 42, 54},
                    {K::Jar, 56, 72},
                    {K::Bottle, 64, 82},
                    {K::Apple, 34, 44},
                    {K::WallClock, 60, 76},
                    {K::Mug, 44, 56},
                    {K::Glass, 46, 60},
                    {K::Pear, 38, 48},
                    {K::Lemon, 28, 36}},
                   1},
                  {50,
                   670,
                   315,
                   315,
                   5,
                   7,
                   {{K::Cup, 42, 54},
                    {K::Jar, 56, 72},
                    {K::Bottle, 64, 82},
                    {K::Apple, 34, 44},
                    {K::Teapot, 58, 76},
                    {K::Bowl, 34, 44},
                    {K::Cherries, 34, 44},
                    {K::Cheese, 30, 40},
                    {K::Cupcake, 40, 52},
                    {K::Donut, 30, 40}},
                   1},
                  {60,
                   660,
                   484,
                   486,
                   4,
                   7,
                   {{K::Teapot, 62, 82},
                    {K::Pot, 60, 80},
                    {K::Kettle, 62, 80},
                    {K::Toaster, 56, 70},
                    {K::FryingPan, 32, 40},
                    {K::Cup, 46, 58},
                    {K::Jar, 60, 78},
                    {K::Bottle, 70, 90},
                    {K::Bowl, 40, 50}},
                   2}},
                 Kitchen});
    // The boat's anchors, 270 to 285, lie on the water, which starts at 195, and above the sand,
    // whose edge rises to 292 at most. As the zone holds one kind, its minimum of 1 asks for a
    // boat in every beach scene.
    t.push_back(
        {"beach",
         {{70, 650, 70, 150, 3, 5, {{K::Sun, 56, 70}, {K::Cloud, 40, 60}, {K::Bird, 22, 32}}, 0},
          {80, 640, 270, 285, 1, 3, {{K::Sailboat, 55, 85}}, 1},
          {40,
           680,
           345,
           495,
           8,
           15,
           {{K::Umbrella, 90, 120},
            {K::BeachBall, 32, 46},
            {K::Bucket, 32, 44},
            {K::Shell, 24, 34},
            {K::Starfish, 28, 38},
            {K::Crab, 28, 38},
            {K::PalmTree, 150, 190},
            {K::Sandcastle, 56, 76},
            {K::Lifebuoy, 36, 48},
            {K::Surfboard, 90, 120}},
           2}},
         Beach});
    // The sky zone ends at 130, higher than in the other themes, because the painted treetops
    // begin at 150 and the clouds and birds should stay above them.
    t.push_back(
        {"forest",
         {{70, 650, 70, 130, 2, 3, {{K::Cloud, 40, 60}, {K::Bird, 22, 30}, {K::Sun, 56, 70}}, 0},
          {60,
           660,
           300,
           330,
           5,
           10,
           {{K::PineTree, 120, 160}, {K::TreeRound, 115, 155}, {K::Birch, 120, 155}},
           1},
          {40,
           680,
           370,
           495,
           9,
           16,
           {{K::Mushroom, 30, 44},
            {K::Stump, 34, 48},
            {K::Bush, 44, 60},
            {K::Rock, 28, 44},
            {K::Flower, 38, 52},
            {K::Butterfly, 22, 30},
            {K::Owl, 40, 54},
            {K::Hedgehog, 26, 36},
            {K::Log, 34, 44},
            {K::Fern, 40, 56},
            {K::Snail, 22, 28}},
           2}},
         Forest});
    // The value after each layer is snowy, set for all three zones; edge comes after it and keeps
    // its default of false.
    t.push_back({"winter village",
                 {{70,
                   650,
                   70,
                   160,
                   4,
                   6,
                   {{K::Snowflake, 24, 38}, {K::Cloud, 40, 58}, {K::Moon, 48, 60}},
                   0,
                   true},
                  {60,
                   660,
                   310,
                   335,
                   5,
                   7,
                   {{K::House, 100, 135},
                    {K::PineTree, 110, 145},
                    {K::StreetLamp, 110, 140},
                    {K::Igloo, 50, 66}},
                   1,
                   true},
                  {50,
                   670,
                   380,
                   495,
                   7,
                   13,
                   {{K::Snowman, 74, 102},
                    {K::Gift, 38, 52},
                    {K::PineTree, 88, 110},
                    {K::Bush, 42, 58},
                    {K::Stump, 34, 48},
                    {K::Sled, 30, 40},
                    {K::Penguin, 44, 58},
                    {K::Lantern, 40, 52}},
                   2,
                   true}},
                 Winter});
    // Haystacks show how size follows distance: 48 to 64 in the far row, 56 to 72 near the viewer.
    // One of 50 is right in zone 1 and is reported in zone 2.
    t.push_back(
        {"farm",
         {{70,
           650,
           70,
           160,
           3,
           5,
           {{K::Cloud, 40, 58}, {K::Sun, 56, 70}, {K::Bird, 20, 30}, {K::HotAirBalloon, 58, 80}},
           0},
          {60,
           660,
           290,
           320,
           3,
           5,
           {{K::Barn, 110, 140},
            {K::Silo, 130, 168},
            {K::Windmill, 130, 165},
            {K::TreeRound, 110, 140},
            {K::Haystack, 48, 64}},
           1},
          {40,
           680,
           370,
           495,
           7,
           14,
           {{K::Sheep, 40, 54},
            {K::Pig, 36, 48},
            {K::Chicken, 30, 40},
            {K::Pumpkin, 30, 42},
            {K::Fence, 36, 46},
            {K::Tractor, 56, 72},
            {K::Haystack, 56, 72},
            {K::Flower, 36, 50}},
           2}},
         Farm});
    // The boards are 140 apart and 14 thick. The tallest toy on the lower one, 76, reaches up to
    // 224, while the upper board's underside is at 174, so there is room to raise these heights a
    // little.
    t.push_back({"toy room",
                 {{50,
                   670,
                   160,
                   160,
                   5,
                   8,
                   {{K::TeddyBear, 60, 76},
                    {K::ToyBlock, 36, 46},
                    {K::BookStack, 40, 50},
                    {K::Yoyo, 36, 46},
                    {K::SpinningTop, 40, 52},
                    {K::RubberDuck, 36, 46},
                    {K::WallClock, 56, 70},
                    {K::Kite, 70, 86}},
                   1},
                  {50,
                   670,
                   300,
                   300,
                   5,
                   8,
                   {{K::ToyRobot, 60, 76},
                    {K::ToyBlock, 36, 46},
                    {K::BookStack, 40, 50},
                    {K::Drum, 42, 52},
                    {K::ToyTrain, 40, 50},
                    {K::RubberDuck, 36, 46},
                    {K::TeddyBear, 60, 76}},
                   1},
                  {60,
                   660,
                   468,
                   492,
                   5,
                   9,
                   {{K::ToyTrain, 50, 64},
                    {K::Drum, 50, 62},
                    {K::BeachBall, 44, 58},
                    {K::ToyBlock, 44, 56},
                    {K::TeddyBear, 76, 96},
                    {K::ToyRobot, 76, 94},
                    {K::BookStack, 44, 54},
                    {K::SpinningTop, 46, 58}},
                   2}},
                 ToyRoom});
    // The far row's anchors end at 322, just above the nearer ground, whose edge rises to 325 at
    // most, so its trees are rooted by the fence and not among the beds.
    t.push_back(
        {"garden",
         {{70,
           650,
           70,
           160,
           2,
           4,
           {{K::Cloud, 40, 58}, {K::Sun, 56, 70}, {K::Bird, 20, 30}, {K::Butterfly, 24, 32}},
           0},
          {60,
           660,
           290,
           322,
           3,
           6,
           {{K::TreeRound, 110, 140},
            {K::Birch, 110, 140},
            {K::Birdhouse, 80, 100},
            {K::Bush, 44, 58},
            {K::Sunflower, 90, 120}},
           1},
          {40,
           680,
           370,
           495,
           9,
           16,
           {{K::Tulip, 40, 58},
            {K::Daisy, 34, 50},
            {K::Sunflower, 70, 90},
            {K::Flower, 38, 54},
            {K::WateringCan, 36, 48},
            {K::Gnome, 46, 60},
            {K::Wheelbarrow, 40, 52},
            {K::Bee, 22, 28},
            {K::Ladybug, 22, 28},
            {K::Snail, 22, 28},
            {K::ClayPot, 36, 50}},
           2}},
         Garden});
    // The cactus and the tent stand in two zones with different ranges, and the item's own zone
    // decides: a saguaro of 90 fits zone 1, which allows 80 to 100, but breaks the rule of zone 2,
    // which starts at 100.
    t.push_back(
        {"desert",
         {{70, 650, 70, 160, 2, 3, {{K::Sun, 58, 72}, {K::Cloud, 38, 52}, {K::Bird, 20, 28}}, 0},
          {60,
           660,
           280,
           310,
           2,
           4,
           {{K::Pyramid, 80, 110}, {K::Saguaro, 80, 100}, {K::Tent, 50, 64}},
           1},
          {40,
           680,
           360,
           495,
           7,
           13,
           {{K::Saguaro, 100, 150},
            {K::BarrelCactus, 30, 44},
            {K::Camel, 70, 92},
            {K::Tumbleweed, 26, 38},
            {K::Lizard, 20, 26},
            {K::Rock, 28, 40},
            {K::ClayPot, 34, 46},
            {K::Tent, 60, 80}},
           2}},
         Desert});
    return t;
}

}  // namespace

// The table is built by the first call, once even if several threads arrive together, and is not
// changed afterwards. References and pointers to its themes therefore stay valid while the program
// runs, which ByName and SceneProblems rely on.
const std::vector<Theme>& ThemeLibrary::All() {
    static const std::vector<Theme> themes = Build();
    return themes;
}

// The name must match exactly, case and spaces included. An unknown one throws, so a caller that
// wants to report it instead has to search All itself, as SceneProblems does.
const Theme& ThemeLibrary::ByName(const std::string& name) {
    for (const Theme& theme : All()) {
        if (theme.name == name) return theme;
    }
    throw std::invalid_argument("unknown theme \"" + name + "\"");
}

}  // namespace spotfive::levelkit
