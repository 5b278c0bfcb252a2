// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artkit/SpriteArt.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

#include "tools/levelkit/Canvas.h"
#include "tools/levelkit/ImageCodec.h"
#include "tools/levelkit/Item.h"
#include "tools/levelkit/ObjectLibrary.h"
#include "tools/levelkit/Pen.h"

namespace spotfive::artkit {
namespace {

using levelkit::Canvas;
using levelkit::Colour;
using levelkit::Pen;
using H = Colour;

// Taken from the pen, so that edges stroked by hand in this code use the colour that
// Pen::Outline() gives.
const Colour kInk = Pen::Outline();
const Colour kWhite = H::Hex(0xFFFFFF);
const Colour kRed = H::Hex(0xE8534A);
const Colour kOrange = H::Hex(0xF59A3B);
const Colour kYellow = H::Hex(0xFFD23F);
const Colour kGreen = H::Hex(0x5CBF4A);
const Colour kTeal = H::Hex(0x2EC4B6);
const Colour kBlue = H::Hex(0x3D8BEB);
const Colour kPurple = H::Hex(0x9B5DE5);
const Colour kPink = H::Hex(0xF774B5);
const Colour kGrey = H::Hex(0xB7BEC7);
const Colour kGold = H::Hex(0xFFC83D);
const Colour kSilver = H::Hex(0xCDD6E0);
const Colour kBronze = H::Hex(0xD88B4E);
const Colour kNull = H::Hex(0xE4E7EB);

// Everything is drawn in a box of s x s units (the sprite's smaller side), centred.
struct Ctx {
    // This context and the pen are built on the same cairo context, so shapes added through either
    // join one current path, and a fill or stroke through either paints it.
    cairo_t* cr;
    Pen pen;
    double s;  // size of the drawing box in pixels
    double X(double u) const { return u * s; }
};

// Adds a circle to the current path without painting it. The new sub-path keeps cairo from drawing
// a line from the previous point to the start of the arc.
void Ring(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// A stroke drawn as a white line with a dark edge.
void InkStroke(Ctx& c, const std::function<void()>& path, double width,
               const Colour& colour = kWhite) {
    // The path is built twice because stroking uses it up, so the callable must give the same path
    // on each call. The wide dark stroke goes first and the narrower coloured one covers its
    // middle: width 6 with an outline of 2 gives 10 of ink, 2 of it showing on each side.
    path();
    c.pen.Stroke(kInk, width + c.pen.OutlineWidth() * 2);
    path();
    c.pen.Stroke(colour, width);
}

// Centres the visible ink of the text on (x, y), not its baseline or advance width. The font face
// and size stay set on the context afterwards.
void Text(Ctx& c, const std::string& text, double x, double y, double size, const Colour& fill,
          double outline) {
    cairo_select_font_face(c.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(c.cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(c.cr, text.c_str(), &e);
    // cairo places text by its origin, so the bearings are taken off to centre the ink. With x =
    // 50, a width of 20 and an x bearing of 2 the origin is 38, and the ink runs from 40 to 60.
    cairo_move_to(c.cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    cairo_text_path(c.cr, text.c_str());
    c.pen.Source(kInk);
    // Doubled because the fill painted afterwards covers the inner half of the stroke, which
    // leaves the asked outline outside the letters. The stroke preserves the path so that the fill
    // can use it again.
    cairo_set_line_width(c.cr, outline * 2);
    cairo_stroke_preserve(c.cr);
    c.pen.FillPlain(fill);
}

// A round button: a coloured disc with a darker lower rim, a soft highlight and the outline.
void RoundButton(Ctx& c, double cx, double cy, double r, const Colour& colour) {
    // The dark disc sits lower than the smaller face above it, which makes the rim uneven. For r =
    // 56 about 10 units of it show at the bottom and about 1 at the top.
    c.pen.Circle(cx, cy + r * 0.06, r);
    c.pen.FillOutlined(colour.Shade(-0.25));
    c.pen.Circle(cx, cy - r * 0.02, r * 0.9);
    c.pen.FillPlain(colour);
    // The highlight must come after the face, or the face would cover it. It sits up and to the
    // left, as y grows downwards.
    c.pen.Ellipse(cx - r * 0.3, cy - r * 0.5, r * 0.28, r * 0.14);
    c.pen.FillPlain(kWhite.WithAlpha(0.45));
}

// ---- Glyphs: white symbols with a dark edge, inside a box of side g centred at (x, y). ----

void Heart(Ctx& c, double x, double y, double g, const Colour& colour) {
    c.pen.Heart(x, y, g);
    c.pen.FillOutlined(colour);
    // The shine is sized and placed by g, so it keeps its place on the heart at any size.
    c.pen.Ellipse(x - g * 0.22, y - g * 0.18, g * 0.09, g * 0.06);
    c.pen.FillPlain(kWhite.WithAlpha(0.6));
}

// Paints from back to front: the knob, the case that covers the knob's foot, the white dial, then
// the hands. The shape reaches from 0.56 g above y to 0.46 g below it, so it is not quite centred
// and callers place it a little low, as icon_time does with y = 50 in a box of 96.
void ClockFace(Ctx& c, double x, double y, double g, const Colour& colour) {
    c.pen.RoundedRect(x - g * 0.1, y - g * 0.56, g * 0.2, g * 0.12, g * 0.03);
    c.pen.FillOutlined(colour);
    c.pen.Circle(x, y + g * 0.04, g * 0.42);
    c.pen.FillOutlined(colour);
    c.pen.Circle(x, y + g * 0.04, g * 0.32);
    c.pen.FillOutlined(kWhite);
    // Both hands start at the dial's centre, 0.04 g below y. The second move_to starts a separate
    // line, so one stroke paints the two.
    cairo_move_to(c.cr, x, y + g * 0.04);
    cairo_line_to(c.cr, x, y - g * 0.18);
    cairo_move_to(c.cr, x, y + g * 0.04);
    cairo_line_to(c.cr, x + g * 0.15, y + g * 0.1);
    c.pen.Stroke(kInk, c.pen.OutlineWidth() * 1.2);
}

// The grey base and its two thread lines come first, because the glass is painted over the top of
// the base. Moving the glass earlier would show the base's upper edge across it.
void Bulb(Ctx& c, double x, double y, double g, const Colour& colour) {
    c.pen.RoundedRect(x - g * 0.16, y + g * 0.18, g * 0.32, g * 0.26, g * 0.06);
    c.pen.FillOutlined(kGrey);
    cairo_move_to(c.cr, x - g * 0.16, y + g * 0.27);
    cairo_line_to(c.cr, x + g * 0.16, y + g * 0.27);
    cairo_move_to(c.cr, x - g * 0.16, y + g * 0.35);
    cairo_line_to(c.cr, x + g * 0.16, y + g * 0.35);
    c.pen.Stroke(kInk, c.pen.OutlineWidth() * 0.7);
    cairo_new_sub_path(c.cr);
    // The arc runs from 144 to 396 degrees, over the top, and leaves the lowest 108 degrees open.
    // The two lines and the closing of the path turn that gap into the neck.
    cairo_arc(c.cr, x, y - g * 0.1, g * 0.34, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(c.cr, x + g * 0.16, y + g * 0.2);
    cairo_line_to(c.cr, x - g * 0.16, y + g * 0.2);
    cairo_close_path(c.cr);
    c.pen.FillOutlined(colour);
    c.pen.Ellipse(x - g * 0.12, y - g * 0.22, g * 0.07, g * 0.11);
    c.pen.FillPlain(kWhite.WithAlpha(0.7));
}

// Draws a face of radius r. The kind counts from 1, since kind - 1 picks the colour: 0 would index
// before the array. Above 5 the colours start again while the features stay those of the default
// case.
void Smiley(Ctx& c, double x, double y, double r, int kind) {
    const Colour faces[] = {kYellow, kOrange, kPink, kGreen.Shade(0.2), kTeal.Shade(0.2)};
    const Colour face = faces[(kind - 1) % 5];
    c.pen.Circle(x, y, r);
    c.pen.FillOutlined(face);
    c.pen.Ellipse(x - r * 0.35, y - r * 0.5, r * 0.25, r * 0.13);
    c.pen.FillPlain(kWhite.WithAlpha(0.5));
    const double ex = r * 0.33, ey = -r * 0.15, er = r * 0.12;
    const double lw = c.pen.OutlineWidth();
    switch (kind) {
        case 1:  // happy
        // Kinds 1 and 3 share eyes, mouth and cheeks, so the face colour alone tells them apart.
        case 3:  // rosy
            c.pen.Circle(x - ex, y + ey, er);
            c.pen.Circle(x + ex, y + ey, er);
            c.pen.FillPlain(kInk);
            // Angles grow clockwise on the screen because y points down, so 45 to 135 degrees is
            // the lower part of the circle: a smile, not a frown.
            cairo_arc(c.cr, x, y + r * 0.1, r * 0.45, 0.25 * M_PI, 0.75 * M_PI);
            c.pen.Stroke(kInk, lw * 1.4);
            break;
        case 2:  // big grin
            cairo_arc(c.cr, x - ex, y + ey, er, M_PI, 2 * M_PI);
            // Without the new sub-path a line would join the left eye to the right one. Each eye
            // is the upper half of a circle, from 180 to 360 degrees.
            cairo_new_sub_path(c.cr);
            cairo_arc(c.cr, x + ex, y + ey, er, M_PI, 2 * M_PI);
            c.pen.Stroke(kInk, lw * 1.4);
            cairo_move_to(c.cr, x - r * 0.5, y + r * 0.15);
            // The negative direction goes from 180 to 0 degrees through the bottom. A plain
            // cairo_arc would take the top half and turn the mouth over.
            cairo_arc_negative(c.cr, x, y + r * 0.15, r * 0.5, M_PI, 0);
            cairo_close_path(c.cr);
            c.pen.FillOutlined(H::Hex(0x8A2E3B));
            break;
        case 4:  // wink
            c.pen.Circle(x - ex, y + ey, er);
            c.pen.FillPlain(kInk);
            // The winking eye is a flat line as long as the open eye is wide, 2 er.
            cairo_move_to(c.cr, x + ex - er, y + ey);
            cairo_line_to(c.cr, x + ex + er, y + ey);
            c.pen.Stroke(kInk, lw * 1.4);
            cairo_arc(c.cr, x, y + r * 0.1, r * 0.42, 0.2 * M_PI, 0.8 * M_PI);
            c.pen.Stroke(kInk, lw * 1.4);
            break;
        default:  // star eyes
            c.pen.Star(x - ex, y + ey, er * 1.6, er * 0.7, 5);
            c.pen.Star(x + ex, y + ey, er * 1.6, er * 0.7, 5);
            c.pen.FillOutlined(kWhite);
            c.pen.Ellipse(x, y + r * 0.38, r * 0.2, r * 0.14);
            c.pen.FillOutlined(H::Hex(0x8A2E3B));
            break;
    }
    // The cheeks are translucent and painted last, so the face colour shows through them.
    if (kind == 3 || kind == 1) {
        c.pen.Circle(x - r * 0.55, y + r * 0.2, r * 0.12);
        c.pen.Circle(x + r * 0.55, y + r * 0.2, r * 0.12);
        c.pen.FillPlain(kRed.WithAlpha(0.35));
    }
}

// The height follows from the width: w = 112 gives h = 78.4. The layers go from back to front,
// body, band, jewels and pearls, so that each later one lies on the metal already painted.
void Crown(Ctx& c, double x, double y, double w) {
    const double h = w * 0.7;
    const double pts[] = {x - w * 0.45, y + h * 0.4,  x - w * 0.5, y - h * 0.35,
                          x - w * 0.22, y - h * 0.02, x,           y - h * 0.5,
                          x + w * 0.22, y - h * 0.02, x + w * 0.5, y - h * 0.35,
                          x + w * 0.45, y + h * 0.4};
    // The count is in points, not numbers: 14 values make 7 corners. It has to change together
    // with the array.
    c.pen.Polygon(pts, 7);
    c.pen.FillOutlined(kGold);
    c.pen.RoundedRect(x - w * 0.47, y + h * 0.22, w * 0.94, h * 0.22, h * 0.06);
    c.pen.FillOutlined(kGold.Shade(-0.12));
    c.pen.Circle(x, y + h * 0.05, w * 0.07);
    c.pen.FillOutlined(kRed);
    c.pen.Circle(x - w * 0.25, y + h * 0.33, w * 0.045);
    c.pen.Circle(x + w * 0.25, y + h * 0.33, w * 0.045);
    c.pen.FillOutlined(kBlue);
    for (double px : {-0.5, 0.0, 0.5}) {
        // The middle peak is higher than the outer two, 0.5 h against 0.35 h, and each pearl must
        // sit on its own tip. Comparing with 0 is exact here because the values are literals.
        c.pen.Circle(x + w * px, y - h * (px == 0 ? 0.5 : 0.35), w * 0.05);
        c.pen.FillOutlined(kWhite);
    }
}

// A medal not earned: an empty place for it, not a medal of a pale metal. A dashed ring around
// a shallow hollow, nothing inside, no ribbon.
void MedalNotEarned(Ctx& c) {
    const double s = c.s;
    // Dark on a light panel, and still seen on the coloured backgrounds.
    c.pen.Circle(s * 0.5, s * 0.6, s * 0.33);
    c.pen.FillPlain(kInk.WithAlpha(0.14));
    // Lengths of a dash and of the gap after it, in drawing units: 9.6 and 6.4 for a medal of 128.
    const double dash[] = {s * 0.075, s * 0.05};
    cairo_set_dash(c.cr, dash, 2, 0);
    c.pen.Circle(s * 0.5, s * 0.6, s * 0.33);
    c.pen.Stroke(kInk.WithAlpha(0.6), s * 0.04);
    // The dash pattern belongs to the context and would break up later strokes too, so it is
    // switched off again.
    cairo_set_dash(c.cr, nullptr, 0, 0);
}

// A medal's grade without its colour: one white star for bronze, two for silver, three for
// gold, in a row over the rim below the sign.
void GradeStars(Ctx& c, int grade) {
    const double s = c.s;
    // The row is the grade and holds the x offsets of its stars from the middle. The loop reads as
    // many entries as the grade says, so the padding zeros are not used. Silver puts stars at 0.39
    // s and 0.61 s. The grade must be 0 to 3.
    static const double offsets[4][3] = {{}, {0, 0, 0}, {-0.11, 0.11, 0}, {-0.2, 0, 0.2}};
    for (int i = 0; i < grade; ++i) {
        c.pen.Star(s * (0.5 + offsets[grade][i]), s * 0.88, s * 0.105, s * 0.048, 5);
        c.pen.FillOutlined(kWhite);
    }
}

// The kind is 0 for lives, 1 for time and 2 for hints, and the grade runs from 0, not earned, to
// 3, gold. Both index arrays without a check. An earned medal is built from back to front:
// ribbons, disc, shine, sign, stars.
void Medal(Ctx& c, int kind, int grade) {
    if (grade == 0) {
        MedalNotEarned(c);
        return;
    }
    const double s = c.s;
    const Colour metals[] = {kNull, kBronze, kSilver, kGold};
    const Colour metal = metals[grade];
    const Colour ribbons[] = {kGreen, kRed, kBlue};  // lives, time, hints
    // One set of corners serves both ribbons, mirrored by the sign of side: the outer top corner
    // is at 0.8 s for 1 and at 0.2 s for -1. The lower ends cross the middle and are hidden by the
    // disc painted next.
    for (int side = -1; side <= 1; side += 2) {
        const double pts[] = {
            s * 0.5 + side * 0.06 * s, s * 0.45, s * 0.5 + side * 0.3 * s,  s * 0.05,
            s * 0.5 + side * 0.14 * s, s * 0.05, s * 0.5 - side * 0.08 * s, s * 0.42};
        c.pen.Polygon(pts, 4);
        c.pen.FillOutlined(grade == 0 ? kGrey.Shade(0.3) : ribbons[kind]);
    }
    // A darker disc under a smaller bright one leaves a rim 0.07 s wide.
    c.pen.Circle(s * 0.5, s * 0.6, s * 0.34);
    c.pen.FillOutlined(metal.Shade(-0.15));
    c.pen.Circle(s * 0.5, s * 0.6, s * 0.27);
    c.pen.FillOutlined(metal);
    c.pen.Ellipse(s * 0.4, s * 0.47, s * 0.08, s * 0.04);
    c.pen.FillPlain(kWhite.WithAlpha(0.6));
    const double g = s * 0.34;
    if (grade == 0) cairo_push_group(c.cr);
    if (kind == 0) Heart(c, s * 0.5, s * 0.62, g, grade == 0 ? kGrey : kRed);
    if (kind == 1) ClockFace(c, s * 0.5, s * 0.6, g, grade == 0 ? kGrey : kTeal);
    if (kind == 2) Bulb(c, s * 0.5, s * 0.58, g, grade == 0 ? kGrey : kYellow);
    if (grade == 0) {
        cairo_pop_group_to_source(c.cr);
        cairo_paint_with_alpha(c.cr, 0.55);
    }
    GradeStars(c, grade);
}

// The font size follows the radius: a badge of 20 gets text of size 25. Longer text is not shrunk
// to fit.
void Badge(Ctx& c, double x, double y, double r, const std::string& text, const Colour& colour) {
    c.pen.Circle(x, y, r);
    c.pen.FillOutlined(colour);
    Text(c, text, x, y, r * 1.25, kWhite, c.pen.OutlineWidth() * 0.6);
}

// ---- Icons (white glyphs with a dark edge) in a box of side g centred at (x, y). ----

void Icon(Ctx& c, const std::string& name, double x, double y, double g) {
    // The name picks a branch by exact match, and the symbol is painted over whatever the context
    // already holds. Some names share a drawing: next and right, left and back, close and no.
    cairo_t* cr = c.cr;
    Pen& pen = c.pen;
    // Line symbols scale with the box: g = 80 gives strokes 9.6 wide, before InkStroke adds the
    // dark edge.
    const double lw = g * 0.12;
    auto stroke = [&](const std::function<void()>& path, const Colour& colour = kWhite) {
        InkStroke(c, path, lw, colour);
    };
    if (name == "play") {
        // The triangle reaches further right than left, 0.38 g against 0.25 g. That brings its
        // centre of area to within 0.04 g of x, so it looks centred on a button.
        const double p[] = {x - g * 0.25, y - g * 0.36, x + g * 0.38, y,
                            x - g * 0.25, y + g * 0.36};
        pen.Polygon(p, 3);
        pen.FillOutlined(kWhite);
    } else if (name == "pause") {
        pen.RoundedRect(x - g * 0.3, y - g * 0.35, g * 0.2, g * 0.7, g * 0.05);
        pen.RoundedRect(x + g * 0.1, y - g * 0.35, g * 0.2, g * 0.7, g * 0.05);
        pen.FillOutlined(kWhite);
    } else if (name == "settings") {
        pen.Star(x, y, g * 0.44, g * 0.32, 8);
        cairo_arc_negative(cr, x, y, g * 0.13, 2 * M_PI, 0);
        // Under the even-odd rule the area inside both the star and the inner circle counts as
        // outside, which cuts the hole.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        pen.FillOutlined(kWhite);
        // The fill rule stays set on the context, so it goes back to cairo's default before
        // anything else is filled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    } else if (name == "help") {
        Text(c, "?", x, y, g * 0.95, kWhite, pen.OutlineWidth());
    } else if (name == "credits") {
        Text(c, "i", x, y, g * 0.95, kWhite, pen.OutlineWidth());
    } else if (name == "levels") {
        for (int i = 0; i < 4; ++i) {
            // i % 2 is the column and i / 2, a whole-number division, the row. Tile 3 lands in the
            // second of each and starts 0.04 g past the centre; together the tiles span -0.38 g to
            // 0.38 g.
            pen.RoundedRect(x - g * 0.38 + (i % 2) * g * 0.42, y - g * 0.38 + (i / 2) * g * 0.42,
                            g * 0.34, g * 0.34, g * 0.07);
        }
        pen.FillOutlined(kWhite);
    } else if (name == "next" || name == "right") {
        stroke([&] {
            cairo_move_to(cr, x - g * 0.15, y - g * 0.32);
            cairo_line_to(cr, x + g * 0.17, y);
            cairo_line_to(cr, x - g * 0.15, y + g * 0.32);
        });
    } else if (name == "left" || name == "back") {
        stroke([&] {
            cairo_move_to(cr, x + g * 0.15, y - g * 0.32);
            cairo_line_to(cr, x - g * 0.17, y);
            cairo_line_to(cr, x + g * 0.15, y + g * 0.32);
        });
    } else if (name == "skip") {
        for (int i = 0; i < 2; ++i) {
            // The offsets are -0.3 g and 0, so the first triangle ends where the second begins,
            // and the second ends at 0.3 g, where the bar starts.
            const double o = i * g * 0.3 - g * 0.3;
            const double p[] = {x + o, y - g * 0.3, x + o + g * 0.3, y, x + o, y + g * 0.3};
            pen.Polygon(p, 3);
        }
        pen.FillOutlined(kWhite);
        pen.RoundedRect(x + g * 0.3, y - g * 0.3, g * 0.09, g * 0.6, g * 0.03);
        pen.FillOutlined(kWhite);
    } else if (name == "retry") {
        // The arc runs from -54 to 261 degrees, which leaves a gap of 45 degrees near the top for
        // the arrow head.
        stroke([&] { cairo_arc(cr, x, y, g * 0.3, -M_PI * 0.3, M_PI * 1.45); });
        const double a = -M_PI * 0.3;
        // The point where the arc starts, about 0.18 g right of the centre and 0.24 g above it.
        // The head's corners are given relative to it, so a change to the start angle or radius in
        // the stroke has to be made here as well.
        const double hx = x + g * 0.3 * std::cos(a), hy = y + g * 0.3 * std::sin(a);
        const double p[] = {hx - g * 0.2,  hy - g * 0.02, hx + g * 0.12,
                            hy - g * 0.12, hx + g * 0.06, hy + g * 0.2};
        pen.Polygon(p, 3);
        pen.FillOutlined(kWhite);
    } else if (name == "home") {
        const double p[] = {x - g * 0.42, y - g * 0.02, x,           y - g * 0.4,
                            x + g * 0.42, y - g * 0.02, x + g * 0.3, y - g * 0.02,
                            x + g * 0.3,  y + g * 0.38, x - g * 0.3, y + g * 0.38,
                            x - g * 0.3,  y - g * 0.02};
        pen.Polygon(p, 7);
        pen.FillOutlined(kWhite);
        // The door is painted over the finished house, so it needs no cut-out in the outline.
        pen.RoundedRect(x - g * 0.09, y + g * 0.1, g * 0.18, g * 0.28, g * 0.03);
        pen.FillOutlined(kTeal);
    } else if (name == "save") {
        // Shaft, arrow head and tray are three separate lines in one path. Stroked together, the
        // dark edge of one cannot cross the white of another.
        stroke([&] {
            cairo_move_to(cr, x, y - g * 0.38);
            cairo_line_to(cr, x, y + g * 0.08);
            cairo_move_to(cr, x - g * 0.2, y - g * 0.1);
            cairo_line_to(cr, x, y + g * 0.1);
            cairo_line_to(cr, x + g * 0.2, y - g * 0.1);
            cairo_move_to(cr, x - g * 0.38, y + g * 0.12);
            cairo_line_to(cr, x - g * 0.38, y + g * 0.36);
            cairo_line_to(cr, x + g * 0.38, y + g * 0.36);
            cairo_line_to(cr, x + g * 0.38, y + g * 0.12);
        });
    } else if (name == "license") {
        pen.RoundedRect(x - g * 0.3, y - g * 0.4, g * 0.6, g * 0.8, g * 0.08);
        pen.FillOutlined(kWhite);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, x - g * 0.17, y - g * 0.2 + i * g * 0.17);
            cairo_line_to(cr, x + g * 0.17, y - g * 0.2 + i * g * 0.17);
        }
        pen.Stroke(kInk, pen.OutlineWidth());
        // The seal overlaps the lower right corner of the sheet and has to follow it.
        pen.Circle(x + g * 0.22, y + g * 0.3, g * 0.13);
        pen.FillOutlined(kRed);
    } else if (name == "source") {
        for (int side = -1; side <= 1; side += 2) {
            stroke([&] {
                // The rotation applies only while the link's shape is added. The path is not part
                // of what cairo saves, so it survives the restore, and the stroke that follows
                // works in the normal coordinates.
                cairo_save(cr);
                // One link goes up and right, the other down and left, each shifted by 0.14 g
                // along both axes, so they overlap at the centre like a chain.
                cairo_translate(cr, x + side * g * 0.14, y - side * g * 0.14);
                cairo_rotate(cr, -M_PI / 4);
                pen.RoundedRect(-g * 0.24, -g * 0.12, g * 0.48, g * 0.24, g * 0.12);
                cairo_restore(cr);
            });
        }
    } else if (name == "privacy") {
        cairo_move_to(cr, x, y - g * 0.42);
        cairo_line_to(cr, x + g * 0.36, y - g * 0.28);
        cairo_curve_to(cr, x + g * 0.36, y + g * 0.1, x + g * 0.2, y + g * 0.3, x, y + g * 0.44);
        // The left side repeats the right side's control points in mirror image and reverse order.
        // Changing one curve alone makes the shield lopsided.
        cairo_curve_to(cr, x - g * 0.2, y + g * 0.3, x - g * 0.36, y + g * 0.1, x - g * 0.36,
                       y - g * 0.28);
        cairo_close_path(cr);
        pen.FillOutlined(kWhite);
        cairo_move_to(cr, x - g * 0.14, y);
        cairo_line_to(cr, x - g * 0.02, y + g * 0.12);
        cairo_line_to(cr, x + g * 0.17, y - g * 0.12);
        pen.Stroke(kGreen.Shade(-0.2), lw * 0.7);
    } else if (name == "close" || name == "no") {
        stroke([&] {
            cairo_move_to(cr, x - g * 0.28, y - g * 0.28);
            cairo_line_to(cr, x + g * 0.28, y + g * 0.28);
            cairo_move_to(cr, x + g * 0.28, y - g * 0.28);
            cairo_line_to(cr, x - g * 0.28, y + g * 0.28);
        });
    } else if (name == "yes") {
        stroke([&] {
            cairo_move_to(cr, x - g * 0.32, y + g * 0.02);
            cairo_line_to(cr, x - g * 0.08, y + g * 0.26);
            cairo_line_to(cr, x + g * 0.34, y - g * 0.24);
        });
    } else if (name == "trash") {
        pen.RoundedRect(x - g * 0.36, y - g * 0.34, g * 0.72, g * 0.12, g * 0.04);
        pen.FillOutlined(kWhite);
        pen.RoundedRect(x - g * 0.1, y - g * 0.44, g * 0.2, g * 0.1, g * 0.03);
        pen.FillOutlined(kWhite);
        const double p[] = {x - g * 0.28, y - g * 0.2,  x + g * 0.28, y - g * 0.2,
                            x + g * 0.22, y + g * 0.42, x - g * 0.22, y + g * 0.42};
        pen.Polygon(p, 4);
        pen.FillOutlined(kWhite);
        for (int i = -1; i <= 1; ++i) {
            // The ribs lean inwards with the bin, from 0.11 g apart at the top to 0.09 g at the
            // foot.
            cairo_move_to(cr, x + i * g * 0.11, y - g * 0.08);
            cairo_line_to(cr, x + i * g * 0.09, y + g * 0.3);
        }
        pen.Stroke(kInk, pen.OutlineWidth());
    } else if (name == "language") {
        // Ring, narrow ellipse and level line share one path, so the dark edges are laid down
        // together under the white lines of the globe.
        stroke([&] {
            Ring(cr, x, y, g * 0.38);
            cairo_new_sub_path(cr);
            pen.Ellipse(x, y, g * 0.16, g * 0.38);
            cairo_move_to(cr, x - g * 0.38, y);
            cairo_line_to(cr, x + g * 0.38, y);
        });
    } else if (name == "colour") {
        pen.Ellipse(x, y, g * 0.42, g * 0.36);
        cairo_new_sub_path(cr);
        // The thumb hole of the palette. It lies inside the ellipse, so the even-odd rule set
        // below leaves it unfilled.
        cairo_arc_negative(cr, x + g * 0.16, y + g * 0.16, g * 0.08, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        pen.FillOutlined(kWhite);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        const Colour dots[] = {kRed, kYellow, kGreen, kBlue};
        for (int i = 0; i < 4; ++i) {
            // The paints sit at 162, 219.6, 277.2 and 334.8 degrees, over the top of the palette
            // and away from the hole at the lower right.
            const double a = M_PI * (0.9 + i * 0.32);
            pen.Circle(x + g * 0.24 * std::cos(a), y + g * 0.2 * std::sin(a), g * 0.07);
            pen.FillOutlined(dots[i]);
        }
    } else if (name == "quit") {
        pen.RoundedRect(x - g * 0.38, y - g * 0.4, g * 0.42, g * 0.8, g * 0.06);
        pen.FillOutlined(kWhite);
        stroke([&] {
            cairo_move_to(cr, x - g * 0.06, y);
            cairo_line_to(cr, x + g * 0.36, y);
            cairo_move_to(cr, x + g * 0.2, y - g * 0.16);
            cairo_line_to(cr, x + g * 0.36, y);
            cairo_line_to(cr, x + g * 0.2, y + g * 0.16);
        });
    } else if (name == "hints") {
        Bulb(c, x, y, g, kYellow);
    } else if (name == "lock") {
        // The shackle goes first, so that the body painted over it hides its open ends.
        stroke([&] { cairo_arc(cr, x, y - g * 0.08, g * 0.2, M_PI, 2 * M_PI); }, kGrey.Shade(0.4));
        pen.RoundedRect(x - g * 0.3, y - g * 0.1, g * 0.6, g * 0.46, g * 0.08);
        pen.FillOutlined(kGold);
        pen.Circle(x, y + g * 0.1, g * 0.06);
        pen.FillPlain(kInk);
    } else {
        // An unknown name is reported when the picture is drawn, not when the sprite list is
        // built, because Build only stores the call.
        throw std::invalid_argument("unknown icon \"" + name + "\"");
    }
}

void Speaker(Ctx& c, double x, double y, double g) {
    const double p[] = {
        x - g * 0.4, y - g * 0.14, x - g * 0.22, y - g * 0.14, x,           y - g * 0.36,
        x,           y + g * 0.36, x - g * 0.22, y + g * 0.14, x - g * 0.4, y + g * 0.14};
    c.pen.Polygon(p, 6);
    c.pen.FillOutlined(kWhite);
    InkStroke(
        c,
        [&] {
            cairo_new_sub_path(c.cr);
            cairo_arc(c.cr, x + g * 0.02, y, g * 0.2, -0.8, 0.8);
            // Keeps the end of the inner wave from being joined to the start of the outer one.
            cairo_new_sub_path(c.cr);
            cairo_arc(c.cr, x + g * 0.02, y, g * 0.36, -0.8, 0.8);
        },
        g * 0.08);
}

// Stems and beam are one open line. The two heads are filled afterwards so that they cover the
// feet of the stems.
void Note(Ctx& c, double x, double y, double g) {
    InkStroke(
        c,
        [&] {
            cairo_move_to(c.cr, x - g * 0.12, y + g * 0.22);
            cairo_line_to(c.cr, x - g * 0.12, y - g * 0.32);
            cairo_line_to(c.cr, x + g * 0.3, y - g * 0.4);
            cairo_line_to(c.cr, x + g * 0.3, y + g * 0.14);
        },
        g * 0.08);
    c.pen.Ellipse(x - g * 0.24, y + g * 0.25, g * 0.15, g * 0.11);
    c.pen.Ellipse(x + g * 0.18, y + g * 0.17, g * 0.15, g * 0.11);
    c.pen.FillOutlined(kWhite);
}

void Phone(Ctx& c, double x, double y, double g) {
    c.pen.RoundedRect(x - g * 0.17, y - g * 0.32, g * 0.34, g * 0.64, g * 0.07);
    c.pen.FillOutlined(kWhite);
    c.pen.Circle(x, y + g * 0.22, g * 0.04);
    c.pen.FillPlain(kInk);
    // The zigzags are mirrored by side, and each lies outside the phone, whose half width is 0.17
    // g.
    for (int side = -1; side <= 1; side += 2) {
        InkStroke(
            c,
            [&] {
                cairo_move_to(c.cr, x + side * g * 0.28, y - g * 0.2);
                cairo_line_to(c.cr, x + side * g * 0.36, y - g * 0.1);
                cairo_line_to(c.cr, x + side * g * 0.28, y);
                cairo_line_to(c.cr, x + side * g * 0.36, y + g * 0.1);
                cairo_line_to(c.cr, x + side * g * 0.28, y + g * 0.2);
            },
            g * 0.05);
    }
}

// An unknown name in what is not an error here, unlike in Icon: it leaves a plain disc. The slash
// of the off state comes last, so it crosses the symbol.
void Switch(Ctx& c, const std::string& what, bool on) {
    const double s = c.s;
    RoundButton(c, s / 2, s / 2, s * 0.44, on ? kTeal : kGrey);
    const double g = s * 0.55;
    if (what == "vibration") Phone(c, s / 2, s / 2, g);
    if (what == "sfx") Speaker(c, s / 2, s / 2, g);
    if (what == "music") Note(c, s / 2, s / 2, g);
    if (!on) {
        InkStroke(
            c,
            [&] {
                cairo_move_to(c.cr, s * 0.26, s * 0.26);
                cairo_line_to(c.cr, s * 0.74, s * 0.74);
            },
            s * 0.07, kRed);
    }
}

void Sparkle(Ctx& c, double x, double y, double r, const Colour& colour) {
    cairo_move_to(c.cr, x, y - r);
    // Both control points of a side are the same point close to the centre, which pulls the side
    // inwards and leaves four sharp tips.
    cairo_curve_to(c.cr, x + r * 0.1, y - r * 0.1, x + r * 0.1, y - r * 0.1, x + r, y);
    cairo_curve_to(c.cr, x + r * 0.1, y + r * 0.1, x + r * 0.1, y + r * 0.1, x, y + r);
    cairo_curve_to(c.cr, x - r * 0.1, y + r * 0.1, x - r * 0.1, y + r * 0.1, x - r, y);
    cairo_curve_to(c.cr, x - r * 0.1, y - r * 0.1, x - r * 0.1, y - r * 0.1, x, y - r);
    cairo_close_path(c.cr);
    c.pen.FillOutlined(colour);
}

// Fades from white in the middle through the colour at 35% of the radius to fully clear at the
// edge, so no rim shows.
void Glow(Ctx& c, double x, double y, double r, const Colour& colour) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, colour.r, colour.g, colour.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(c.cr, p);
    c.pen.Circle(x, y, r);
    // Filled directly through cairo, because the source is the gradient set above and not one of
    // the pen's plain colours.
    cairo_fill(c.cr);
    // The context holds its own reference to the pattern, so giving up this one neither breaks the
    // fill nor leaks.
    cairo_pattern_destroy(p);
}

// Draws for the whole box of side s. Values other than 1, 2 and 3 give the tin can, so 4 needs no
// test of its own.
void TrashIcon(Ctx& c, int n) {
    const double s = c.s;
    cairo_t* cr = c.cr;
    if (n == 1) {  // fish bone
        InkStroke(
            c,
            [&] {
                cairo_move_to(cr, s * 0.22, s * 0.5);
                cairo_line_to(cr, s * 0.72, s * 0.5);
                for (int i = 0; i < 3; ++i) {
                    // The three ribs start at 0.32 s, 0.44 s and 0.56 s, on the spine that runs
                    // from 0.22 s to 0.72 s.
                    const double x = s * (0.32 + i * 0.12);
                    cairo_move_to(cr, x, s * 0.34);
                    cairo_line_to(cr, x + s * 0.05, s * 0.5);
                    cairo_line_to(cr, x, s * 0.66);
                }
            },
            s * 0.05);
        c.pen.Ellipse(s * 0.78, s * 0.5, s * 0.12, s * 0.1);
        c.pen.FillOutlined(kWhite);
        const double tail[] = {s * 0.22, s * 0.5, s * 0.08, s * 0.36, s * 0.08, s * 0.64};
        c.pen.Polygon(tail, 3);
        c.pen.FillOutlined(kWhite);
    } else if (n == 2) {  // apple core
        c.pen.Ellipse(s * 0.5, s * 0.26, s * 0.2, s * 0.1);
        c.pen.Ellipse(s * 0.5, s * 0.76, s * 0.18, s * 0.1);
        c.pen.FillOutlined(kRed);
        c.pen.Ellipse(s * 0.5, s * 0.5, s * 0.1, s * 0.22);
        c.pen.FillOutlined(H::Hex(0xFFF1D6));
        cairo_move_to(cr, s * 0.5, s * 0.16);
        cairo_line_to(cr, s * 0.54, s * 0.06);
        c.pen.Stroke(kInk, c.pen.OutlineWidth() * 1.5);
    } else if (n == 3) {  // banana peel
        for (int i = -1; i <= 1; ++i) {
            cairo_save(cr);
            cairo_translate(cr, s * 0.5, s * 0.55);
            // The three strips are one ellipse turned by -0.7, 0 and 0.7 radians about the point
            // set by the translation, so they fan out from a common foot. Saving and restoring
            // keeps the turns from adding up.
            cairo_rotate(cr, i * 0.7);
            c.pen.Ellipse(0, -s * 0.18, s * 0.09, s * 0.22);
            c.pen.FillOutlined(kYellow);
            cairo_restore(cr);
        }
        c.pen.RoundedRect(s * 0.45, s * 0.5, s * 0.1, s * 0.3, s * 0.03);
        c.pen.FillOutlined(kYellow.Shade(-0.1));
    } else {  // tin can
        c.pen.RoundedRect(s * 0.3, s * 0.26, s * 0.4, s * 0.52, s * 0.05);
        c.pen.FillOutlined(kSilver);
        cairo_rectangle(cr, s * 0.3, s * 0.4, s * 0.4, s * 0.22);
        c.pen.FillOutlined(kRed);
        c.pen.Ellipse(s * 0.5, s * 0.26, s * 0.2, s * 0.05);
        c.pen.FillOutlined(kSilver.Shade(0.3));
    }
}

void Logo(Ctx& c, double x, double y, double w) {
    // Two words side by side, each in its own colour, centred together on x.
    const double size = w * 0.2, gap = w * 0.05;
    cairo_select_font_face(c.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(c.cr, size);
    cairo_text_extents_t spot, five;
    cairo_text_extents(c.cr, "Spot", &spot);
    cairo_text_extents(c.cr, "Five", &five);
    // Half of the joint width to the left of x. If the words measured 200 and 180 with a gap of
    // 24, the row would be 404 wide and start 202 left of x.
    const double left = x - (spot.width + gap + five.width) / 2;
    // The words share one baseline instead of being centred each by its own height, since the p in
    // the first hangs below the line and would lift that word.
    const double baseline = y + size * 0.33;
    const auto word = [&](const char* text, double at, const Colour& fill,
                          const cairo_text_extents_t& e) {
        // Taking off the bearing makes the ink itself start at the given place, so the gap between
        // the words is exact.
        cairo_move_to(c.cr, at - e.x_bearing, baseline);
        cairo_text_path(c.cr, text);
        c.pen.Source(kInk);
        cairo_set_line_width(c.cr, w * 0.024);
        cairo_stroke_preserve(c.cr);
        c.pen.FillPlain(fill);
    };
    word("Spot", left, kYellow, spot);
    word("Five", left + spot.width + gap, kPink, five);
    const Colour dots[] = {kRed, kOrange, kGreen, kBlue, kPurple};
    for (int i = 0; i < 5; ++i) {
        // The dots run from -0.3 w to 0.3 w in steps of 0.15 w, so the third is on the centre
        // line.
        c.pen.Circle(x - w * 0.3 + i * w * 0.15, y + w * 0.16, w * 0.035);
        c.pen.FillOutlined(dots[i]);
    }
}

// (x, y) is the centre of the lens, not of the whole picture: the handle reaches a further 1.4 r
// down and right. It is painted first, so the lens covers its upper end.
void Magnifier(Ctx& c, double x, double y, double r) {
    InkStroke(
        c,
        [&] {
            cairo_move_to(c.cr, x + r * 0.7, y + r * 0.7);
            cairo_line_to(c.cr, x + r * 1.4, y + r * 1.4);
        },
        r * 0.35, kOrange);
    c.pen.Circle(x, y, r);
    c.pen.FillOutlined(H::Hex(0xCDEBF7));
    c.pen.Circle(x, y, r);
    // The orange rim is 0.2 r wide around r, so it ends at 1.1 r, which is where the outline
    // stroked next is placed.
    c.pen.Stroke(kOrange, r * 0.2);
    c.pen.Circle(x, y, r * 1.1);
    c.pen.StrokeOutline(c.pen.OutlineWidth());
    c.pen.Ellipse(x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.14);
    c.pen.FillPlain(kWhite.WithAlpha(0.8));
}

using DrawFn = std::function<void(Ctx&, int w, int h)>;

// Joins the description handed out by All with the function that paints it. The function works in
// the sprite's own design size, whatever size is asked for.
struct Entry {
    SpriteArt::Sprite sprite;
    DrawFn draw;
};

// Makes the table of sprites in the order in which All lists them. Names have to differ, because
// the lookups stop at the first match. Nothing is painted here; the stored functions run later, so
// they must not hold references to locals of this function.
std::vector<Entry> Build() {
    std::vector<Entry> e;
    auto add = [&](const std::string& name, int w, int h, const std::string& note, DrawFn fn) {
        e.push_back({{name, w, h, note}, std::move(fn)});
    };
    // The positions in these two arrays are the kind and grade numbers that Medal expects, so
    // reordering them would put names on the wrong pictures. k = 1 and g = 2 give
    // medal_time_silver.
    const char* kinds[] = {"lives", "time", "hints"};
    const char* grades[] = {"null", "bronze", "silver", "gold"};
    for (int k = 0; k < 3; ++k) {
        for (int g = 0; g < 4; ++g) {
            add(std::string("medal_") + kinds[k] + "_" + grades[g], 128, 128,
                std::string(grades[g]) + " medal for " + kinds[k] +
                    (g == 0 ? " (not earned: an empty dashed place)" : ", its grade in stars"),
                [k, g](Ctx& c, int, int) { Medal(c, k, g); });
        }
    }
    // Starts at 1 because Smiley counts its kinds from 1.
    for (int i = 1; i <= 5; ++i) {
        add("smiley_" + std::to_string(i), 128, 128, "smiley face",
            [i](Ctx& c, int, int) { Smiley(c, 64, 64, 56, i); });
    }
    add("crown", 128, 104, "the crown of a perfect game",
        [](Ctx& c, int, int) { Crown(c, 64, 56, 112); });
    for (int n = 0; n <= 3; ++n) {
        add("hint_" + std::to_string(n), 128, 128,
            "hint button, " + std::to_string(n) + " hints left", [n](Ctx& c, int, int) {
                // Zero hints changes the colours as well as the number: grey button, dull bulb and
                // red badge.
                RoundButton(c, 64, 64, 56, n == 0 ? kGrey : kPurple);
                Bulb(c, 60, 60, 64, n == 0 ? kGrey.Shade(0.4) : kYellow);
                Badge(c, 100, 98, 20, std::to_string(n), n == 0 ? kRed : kGreen.Shade(-0.1));
            });
    }
    add("hint_endless", 128, 128, "hint button, hints without end", [](Ctx& c, int, int) {
        RoundButton(c, 64, 64, 56, kPurple);
        Bulb(c, 60, 60, 64, kYellow);
        // The text is the infinity sign. cairo reads text as UTF-8, so the literal has to be
        // encoded that way.
        Badge(c, 100, 98, 20, "\u221E", kGreen.Shade(-0.1));
    });
    add("hint_wait", 128, 128, "hint button while it cools down", [](Ctx& c, int, int) {
        RoundButton(c, 64, 64, 56, kGrey);
        Bulb(c, 60, 60, 64, kGrey.Shade(0.4));
        // Takes the place and radius of the number badge on the other hint buttons, so the corner
        // does not shift when the state changes.
        c.pen.Circle(100, 98, 20);
        c.pen.FillOutlined(kOrange);
        cairo_move_to(c.cr, 100, 98);
        cairo_line_to(c.cr, 100, 86);
        cairo_move_to(c.cr, 100, 98);
        cairo_line_to(c.cr, 109, 102);
        c.pen.Stroke(kWhite, 4);
    });
    add("life", 64, 64, "a life", [](Ctx& c, int, int) { Heart(c, 32, 33, 56, kRed); });
    add("life_lost", 64, 64, "a lost life", [](Ctx& c, int, int) {
        Heart(c, 32, 33, 56, kGrey);
        // The crack is an open line over a grey heart of the same size and place as in the life
        // sprite, so the two can be swapped without a jump.
        cairo_move_to(c.cr, 32, 14);
        cairo_line_to(c.cr, 27, 27);
        cairo_line_to(c.cr, 36, 35);
        cairo_line_to(c.cr, 30, 52);
        c.pen.Stroke(kInk, 3);
    });
    add("icon_hit", 64, 64, "top bar: a found difference", [](Ctx& c, int, int) {
        c.pen.Circle(32, 32, 26);
        c.pen.FillOutlined(kGreen);
        InkStroke(
            c,
            [&] {
                cairo_move_to(c.cr, 20, 33);
                cairo_line_to(c.cr, 29, 42);
                cairo_line_to(c.cr, 44, 23);
            },
            6);
    });
    add("icon_hit_empty", 64, 64, "top bar: a difference still to find", [](Ctx& c, int, int) {
        c.pen.Circle(32, 32, 26);
        c.pen.FillOutlined(kWhite.WithAlpha(0.6));
    });
    add("hit_marker", 128, 128, "ring over a found difference (scale it to the difference)",
        [](Ctx& c, int, int) {
            // Pale mint on dark ink: far lighter than the red miss cross, so the two stay
            // apart for colour-blind eyes too, and the ink carries it on a light picture.
            c.pen.Circle(64, 64, 54);
            // Three strokes on one radius, widest first: 16, 10 and 3 leave 3 units of ink on each
            // side and a thin white line in the middle. The outer edge is at 54 + 8 = 62, inside
            // the half width of 64.
            c.pen.Stroke(kInk, 16);
            c.pen.Circle(64, 64, 54);
            c.pen.Stroke(H::Hex(0xA8F0C4), 10);
            c.pen.Circle(64, 64, 54);
            c.pen.Stroke(kWhite, 3);
        });
    add("miss_marker", 96, 96, "cross at a missed touch", [](Ctx& c, int, int) {
        InkStroke(
            c,
            [&] {
                cairo_move_to(c.cr, 22, 22);
                cairo_line_to(c.cr, 74, 74);
                cairo_move_to(c.cr, 74, 22);
                cairo_line_to(c.cr, 22, 74);
            },
            14, kRed);
    });
    add("icon_time", 96, 96, "stopwatch beside the time bar",
        [](Ctx& c, int, int) { ClockFace(c, 48, 50, 84, kTeal); });
    add("icon_time_spent", 96, 96, "stopwatch of a clock that ran out", [](Ctx& c, int, int) {
        // Same centre and size as icon_time, so only the colour and the badge change when the
        // clock runs out.
        ClockFace(c, 48, 50, 84, kRed);
        Badge(c, 76, 76, 17, "0", kRed.Shade(-0.2));
    });
    add("bar_bg", 40, 160, "time bar track, vertical; 9-slice borders 20", [](Ctx& c, int, int) {
        // An inset of 3 plus a corner radius of 17 makes exactly the border of 20, so the round
        // ends stay out of the part that a 9-slice stretches. Inset, radius and the border in the
        // note belong together.
        c.pen.RoundedRect(3, 3, 34, 154, 17);
        c.pen.FillOutlined(H::Hex(0x2F2A3D, 0.35));
    });
    add("bar_spent", 40, 160, "time bar track of a clock that ran out; 9-slice borders 20",
        [](Ctx& c, int, int) {
            c.pen.RoundedRect(3, 3, 34, 154, 17);
            c.pen.FillOutlined(kRed.WithAlpha(0.8));
        });
    add("bar_fill", 40, 160, "time bar fill, vertical; 9-slice borders 20", [](Ctx& c, int, int) {
        // Set 3 units further in than the track on each side, so the track shows around it. Here
        // too 6 + 14 gives the border of 20.
        c.pen.RoundedRect(6, 6, 28, 148, 14);
        c.pen.FillPlain(kYellow);
        c.pen.RoundedRect(10, 10, 8, 140, 4);
        c.pen.FillPlain(kWhite.WithAlpha(0.5));
    });
    // The lens is off centre to leave room for the handle, which ends at 40 + 1.4 * 26 = 76.4
    // before its stroke width.
    add("zoom", 96, 96, "zoom indicator", [](Ctx& c, int, int) { Magnifier(c, 40, 40, 26); });
    for (const char* what : {"vibration", "sfx", "music"}) {
        for (bool on : {true, false}) {
            // Gives names such as switch_sfx_off. The stored function keeps the pointer what,
            // which stays valid because it points to a string literal.
            add(std::string("switch_") + what + (on ? "_on" : "_off"), 128, 128,
                std::string(what) + " switch, " + (on ? "on" : "off"),
                [what, on](Ctx& c, int, int) { Switch(c, what, on); });
        }
    }
    add("button_round", 128, 128, "round button (put an icon on it)",
        [](Ctx& c, int, int) { RoundButton(c, 64, 64, 56, kTeal); });
    add("button_round_alt", 128, 128, "round button, second colour",
        [](Ctx& c, int, int) { RoundButton(c, 64, 64, 56, kOrange); });
    add("button_wide", 360, 112, "wide button for a label; 9-slice borders 48",
        [](Ctx& c, int, int) {
            // The darker shape reaches 10 units below the orange one above it and forms the lower
            // edge of the button.
            c.pen.RoundedRect(6, 10, 348, 94, 44);
            c.pen.FillOutlined(kOrange.Shade(-0.25));
            c.pen.RoundedRect(8, 6, 344, 88, 42);
            c.pen.FillPlain(kOrange);
            c.pen.RoundedRect(40, 16, 200, 16, 8);
            c.pen.FillPlain(kWhite.WithAlpha(0.4));
        });
    add("button_back", 128, 128, "back button", [](Ctx& c, int, int) {
        RoundButton(c, 64, 64, 56, kRed);
        Icon(c, "back", 62, 62, 64);
    });
    // A name here must have a branch in Icon, or drawing that sprite throws. The back symbol is
    // not a sprite of its own; button_back uses it.
    for (const char* icon :
         {"play",  "pause",   "settings", "help",    "levels", "next",  "retry", "skip", "home",
          "save",  "license", "source",   "privacy", "close",  "yes",   "no",    "left", "right",
          "trash", "credits", "language", "colour",  "quit",   "hints", "lock"}) {
        add(std::string("icon_") + icon, 96, 96, "icon",
            [icon](Ctx& c, int, int) { Icon(c, icon, 48, 48, 80); });
    }
    add("slot_locked", 128, 128,
        "level slot not yet won; the number is text drawn over its lower part",
        [](Ctx& c, int, int) {
            c.pen.RoundedRect(8, 10, 112, 112, 24);
            c.pen.FillOutlined(H::Hex(0xA9B8D0));
            c.pen.RoundedRect(8, 6, 112, 108, 24);
            c.pen.FillPlain(H::Hex(0xDCE4F2));
            // The pale plate covers y 54 to 102, where the number goes. The lock above it is
            // centred at y = 30 and stays clear of it.
            c.pen.RoundedRect(22, 54, 84, 48, 14);
            c.pen.FillPlain(kWhite.WithAlpha(0.7));
            Icon(c, "lock", 64, 30, 36);
        });
    add("slot_unlocked", 128, 128, "level slot of a won level; a smiley is shown over it",
        [](Ctx& c, int, int) {
            // The same two shapes as in slot_locked, so a slot keeps its outline when its state
            // changes.
            c.pen.RoundedRect(8, 10, 112, 112, 24);
            c.pen.FillOutlined(kOrange.Shade(-0.1));
            c.pen.RoundedRect(8, 6, 112, 108, 24);
            c.pen.FillPlain(H::Hex(0xFFE7A8));
        });
    add("selector", 152, 152, "frame over the selected level slot", [](Ctx& c, int, int) {
        // At 152 the frame is 24 larger than a slot of 128, so centred over one it reaches 12
        // units past each side.
        c.pen.RoundedRect(6, 6, 140, 140, 32);
        c.pen.Stroke(kInk, 14);
        c.pen.RoundedRect(6, 6, 140, 140, 32);
        c.pen.Stroke(kPink, 8);
    });
    add("frame_selected", 96, 96, "frame over the selected choice; 9-slice borders 34",
        [](Ctx& c, int, int) {
            c.pen.RoundedRect(5, 5, 86, 86, 30);
            // 9 units of ink under 5 of gold leave 2 showing on each side. The outer edge is at 5
            // - 4.5 = 0.5, just inside the picture.
            c.pen.Stroke(kInk, 9);
            c.pen.RoundedRect(5, 5, 86, 86, 30);
            c.pen.Stroke(kGold, 5);
        });
    add("selector_color", 112, 112, "ring behind the selected colour cell", [](Ctx& c, int, int) {
        c.pen.Circle(56, 56, 50);
        c.pen.FillOutlined(kWhite);
        c.pen.Circle(56, 56, 44);
        // The pink ring covers radii 41 to 47, so a colour cell of radius 40 centred on it at the
        // same scale leaves the ring visible.
        c.pen.Stroke(kPink, 6);
    });
    add("color_cell", 96, 96, "colour cell, white: tinted with the colour", [](Ctx& c, int, int) {
        c.pen.Circle(48, 48, 40);
        c.pen.FillOutlined(kWhite);
    });
    add("color_random", 96, 96, "colour cell of the random colour", [](Ctx& c, int, int) {
        const Colour parts[] = {kRed, kOrange, kYellow, kGreen, kBlue, kPurple};
        for (int i = 0; i < 6; ++i) {
            cairo_move_to(c.cr, 48, 48);
            // Each wedge takes 60 degrees, and the six close the circle. Starting at the centre
            // and closing the path makes it a slice instead of a segment.
            cairo_arc(c.cr, 48, 48, 40, i * M_PI / 3, (i + 1) * M_PI / 3);
            cairo_close_path(c.cr);
            c.pen.FillPlain(parts[i]);
        }
        c.pen.Circle(48, 48, 40);
        c.pen.StrokeOutline(3);
        Text(c, "?", 48, 48, 48, kWhite, 3);
    });
    add("particle_star", 64, 64, "particle: star", [](Ctx& c, int, int) {
        c.pen.Star(32, 33, 28, 12, 5);
        c.pen.FillOutlined(kYellow);
    });
    add("particle_hint_ring", 128, 128, "particle: a ring that marks a hint on any picture",
        [](Ctx& c, int, int) {
            // White between two dark edges: one of the two stands out on any picture.
            c.pen.Circle(64, 64, 52);
            // 20 of ink under 10 of white leaves 5 on each side, and the outer edge at 62 stays
            // inside the picture.
            c.pen.Stroke(kInk, 20);
            c.pen.Circle(64, 64, 52);
            c.pen.Stroke(kWhite, 10);
        });
    add("particle_shimmer", 64, 64, "particle: sparkle", [](Ctx& c, int, int) {
        Glow(c, 32, 32, 30, kYellow);
        Sparkle(c, 32, 32, 24, kWhite);
    });
    add("particle_smoke", 96, 96, "particle: puff of smoke", [](Ctx& c, int, int) {
        // Centre x, centre y and radius of each puff. They overlap, so their faded edges blend
        // into one cloud.
        const double puffs[][3] = {{36, 54, 24}, {58, 50, 26}, {48, 34, 22}};
        for (const auto& p : puffs) {
            cairo_pattern_t* g =
                cairo_pattern_create_radial(p[0] - 6, p[1] - 6, 2, p[0], p[1], p[2]);
            // The bright start lies 6 units up and left of the puff's centre, as if lit from
            // there. The last stop is fully clear, so the circle leaves no hard edge.
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
            cairo_pattern_add_color_stop_rgba(g, 0.7, 0.85, 0.86, 0.9, 0.85);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.75, 0.76, 0.8, 0);
            cairo_set_source(c.cr, g);
            c.pen.Circle(p[0], p[1], p[2]);
            cairo_fill(c.cr);
            cairo_pattern_destroy(g);
        }
    });
    const char* symbols[] = {"#", "@", "!", "%"};
    const Colour symbolColours[] = {kRed, kPurple, kOrange, kBlue};
    for (int i = 0; i < 4; ++i) {
        // The function captures both arrays by value. They are locals of Build and are gone by the
        // time it runs, so a capture by reference would dangle.
        add("particle_trash_symbol_" + std::to_string(i + 1), 64, 64,
            "particle: grumble symbol of the lose screen",
            [i, symbols, symbolColours](Ctx& c, int, int) {
                Text(c, symbols[i], 32, 32, 50, symbolColours[i], 3);
            });
    }
    for (int i = 1; i <= 4; ++i) {
        add("particle_trash_icon_" + std::to_string(i), 64, 64,
            "particle: rubbish of the lose screen", [i](Ctx& c, int, int) { TrashIcon(c, i); });
    }
    add("particle_hint", 64, 64, "particle: hint burst", [](Ctx& c, int, int) {
        Glow(c, 32, 32, 30, kYellow);
        Sparkle(c, 32, 32, 14, kYellow.Shade(0.5));
    });
    add("particle_life", 64, 64, "particle: life burst",
        [](Ctx& c, int, int) { Heart(c, 32, 33, 44, kRed); });
    add("white", 8, 8, "plain white, for tinted fills", [](Ctx& c, int, int) {
        // Paints the whole canvas without an outline or a margin, so a stretched or tinted copy
        // has no edge in it.
        cairo_set_source_rgb(c.cr, 1, 1, 1);
        cairo_paint(c.cr);
    });
    add("panel", 96, 96, "rounded panel; 9-slice borders 32", [](Ctx& c, int, int) {
        // An inset of 4 and a radius of 28 add up to the border of 32, which keeps the corners out
        // of the stretched part.
        c.pen.RoundedRect(4, 4, 88, 88, 28);
        c.pen.FillOutlined(H::Hex(0xFFF8EC));
    });
    add("panel_dark", 96, 96, "translucent dark panel; 9-slice borders 32", [](Ctx& c, int, int) {
        c.pen.RoundedRect(2, 2, 92, 92, 28);
        c.pen.FillPlain(H::Hex(0x2F2A3D, 0.6));
    });
    add("logo", 512, 256, "the game's name", [](Ctx& c, int, int) { Logo(c, 256, 118, 480); });
    add("app_icon", 256, 256, "application icon", [](Ctx& c, int, int) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 256);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.49, 0.8, 1.0);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.61, 0.36, 0.9);
        c.pen.RoundedRect(8, 8, 240, 240, 56);
        cairo_set_source(c.cr, g);
        // Preserves the path, so the outline stroked below follows the very shape that was filled.
        cairo_fill_preserve(c.cr);
        cairo_pattern_destroy(g);
        c.pen.StrokeOutline(6);
        // Replaces the width that DrawAt derives, 256 / 30 or about 8.5, with a thinner one for
        // the lens. The pen is made anew for each drawing, so this does not reach other sprites.
        c.pen.SetOutlineWidth(5);
        Magnifier(c, 108, 104, 56);
        Text(c, "5", 108, 104, 76, kPink, 4);
    });
    add("splash_art", 720, 1280, "splash screen picture", [](Ctx& c, int, int) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1280);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.49, 0.8, 1.0);
        cairo_pattern_add_color_stop_rgb(g, 0.7, 0.89, 0.96, 1.0);
        cairo_rectangle(c.cr, 0, 0, 720, 1280);
        cairo_set_source(c.cr, g);
        cairo_fill(c.cr);
        cairo_pattern_destroy(g);
        c.pen.SetOutlineWidth(4);
        // The hill starts and ends 10 units beyond the sides and the bottom, so that its outline
        // shows along the crest and not at the edges of the picture.
        cairo_move_to(c.cr, -10, 1290);
        // The crest moves 26 units around y = 980 and goes through 1.2 waves across the width. At
        // x = 150 the sine is 1 and the crest is at 1006, which is lower on the screen.
        for (int x = -10; x <= 730; x += 10)
            cairo_line_to(c.cr, x, 980 + 26 * std::sin(x / 720.0 * 2.4 * M_PI));
        cairo_line_to(c.cr, 730, 1290);
        cairo_close_path(c.cr);
        c.pen.FillOutlined(H::Hex(0x7ACB58));
        using levelkit::Item;
        using levelkit::ObjectKind;
        const Item items[] = {
            {ObjectKind::Sun, 580, 300, 150, 0, false, false, 0},
            {ObjectKind::Cloud, 170, 250, 90, 0, false, false, 0},
            {ObjectKind::Cloud, 430, 150, 60, 1, true, false, 0},
            {ObjectKind::Balloon, 110, 800, 120, 5, false, false, 0},
            {ObjectKind::Balloon, 620, 700, 100, 7, false, false, 0},
            {ObjectKind::TreeRound, 110, 1050, 220, 0, false, false, 1},
            {ObjectKind::House, 560, 1040, 210, 0, false, false, 1},
            {ObjectKind::Flower, 260, 1160, 110, 7, false, false, 2},
            {ObjectKind::Mushroom, 380, 1190, 90, 0, false, false, 2},
            {ObjectKind::Flower, 470, 1200, 100, 5, true, false, 2},
            {ObjectKind::Butterfly, 300, 860, 70, 6, false, false, 2},
        };
        // Painted in the order of the list, so an item covers those before it where they overlap.
        // The logo and the magnifier follow and lie on top of the scenery.
        for (const Item& item : items) levelkit::ObjectLibrary::Draw(c.cr, item);
        c.pen.SetOutlineWidth(6);
        Logo(c, 360, 470, 660);
        Magnifier(c, 360, 700, 60);
    });
    return e;
}

// Built on first use and kept until the program ends, so the references handed out stay valid. The
// language makes this first call thread-safe.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = Build();
    return entries;
}

}  // namespace

// A copy of the descriptions without their drawing functions, made once and in table order.
const std::vector<SpriteArt::Sprite>& SpriteArt::All() {
    static const std::vector<Sprite> sprites = [] {
        std::vector<Sprite> list;
        for (const Entry& e : Entries()) list.push_back(e.sprite);
        return list;
    }();
    return sprites;
}

// Looks up the design size and hands over to DrawAt, so here the scale is 1. An unknown name
// throws.
levelkit::Image SpriteArt::Draw(const std::string& name) {
    for (const Entry& e : Entries()) {
        if (e.sprite.name == name) return DrawAt(name, e.sprite.width, e.sprite.height);
    }
    throw std::invalid_argument("unknown sprite \"" + name + "\"");
}

// Checks the size before the name, so a call with both wrong reports the size. Width and height
// scale separately: a medal of 128 x 128 asked for at 256 x 128 comes out twice as wide and no
// taller.
levelkit::Image SpriteArt::DrawAt(const std::string& name, int width, int height) {
    // The limit is also written out in the error text below and again in DrawMaskableIcon, so a
    // change has to reach all three.
    constexpr int kMaxSide = 4096;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument("sprite \"" + name + "\": size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is not 1..4096 a side");
    for (const Entry& e : Entries()) {
        if (e.sprite.name != name) continue;
        Canvas canvas(width, height);
        // The drawing is made for the sprite's own size; the whole of it scales.
        cairo_scale(canvas.Context(), static_cast<double>(width) / e.sprite.width,
                    static_cast<double>(height) / e.sprite.height);
        // Outline and box size are in design units, as the scale above enlarges them. The outline
        // is a thirtieth of the smaller side but at least 2: about 4.3 for 128, and 2 for a bar of
        // 40 x 160.
        Ctx c{
            canvas.Context(),
            Pen(canvas.Context(), std::max(2.0, std::min(e.sprite.width, e.sprite.height) / 30.0)),
            static_cast<double>(std::min(e.sprite.width, e.sprite.height))};
        e.draw(c, e.sprite.width, e.sprite.height);
        return canvas.ToImage();
    }
    throw std::invalid_argument("unknown sprite \"" + name + "\"");
}

// Draws the app icon's picture for launchers that cut their own shape. The background therefore
// fills the whole square, without rounded corners or an outline, and the magnifier is shrunk
// towards the middle.
levelkit::Image SpriteArt::DrawMaskableIcon(int side) {
    if (side < 1 || side > 4096)
        throw std::invalid_argument("maskable icon: size " + std::to_string(side) +
                                    " is not 1..4096 a side");
    Canvas canvas(side, side);
    cairo_t* cr = canvas.Context();
    // From here on the coordinates are those of a 256 square, whatever side is asked for.
    cairo_scale(cr, side / 256.0, side / 256.0);
    Ctx c{cr, Pen(cr, 256 / 30.0), 256.0};
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 256);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.49, 0.8, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.61, 0.36, 0.9);
    cairo_rectangle(cr, 0, 0, 256, 256);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The icon's picture (a magnifier over the five, about 150 px wide at 256) made smaller
    // about the middle, so that the round mask, the smallest, leaves all of it.
    cairo_translate(cr, 128, 128);
    cairo_scale(cr, 0.8, 0.8);
    // The last transform acts first on a point: (120, 118), the middle of the picture, moves to
    // the origin, is scaled by 0.8 and lands at 128. The lens centre (108, 104) thus ends at
    // (118.4, 116.8).
    cairo_translate(cr, -120, -118);
    c.pen.SetOutlineWidth(5);
    // The same numbers as in the app_icon sprite. The two drawings are separate, so a change to
    // one has to be repeated in the other.
    Magnifier(c, 108, 104, 56);
    Text(c, "5", 108, 104, 76, kPink, 4);
    return canvas.ToImage();
}

// Writes each sprite at its design size as name.png and returns how many there are. An existing
// directory is fine. An exception from a drawing ends the run and leaves the files already written
// in place.
int SpriteArt::WriteAll(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (const Sprite& s : All()) {
        levelkit::ImageCodec::WriteFile((std::filesystem::path(dir) / (s.name + ".png")).string(),
                                        levelkit::ImageCodec::EncodePng(Draw(s.name)));
    }
    return static_cast<int>(All().size());
}

}  // namespace spotfive::artkit
