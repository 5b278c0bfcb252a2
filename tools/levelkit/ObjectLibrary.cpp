// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/ObjectLibrary.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/levelkit/Painter.h"

namespace spotfive::levelkit {

namespace art {

// Draws the kinds of objects a scene can hold and keeps the table that describes them. Draw looks
// up the item's kind, picks its palette colour, moves the cairo origin to the item's foot and
// calls the painter through the table. Painters place shapes in multiples of h, with y = 0 at the
// foot and negative y going up, and paint from back to front, so the order of calls decides what
// covers what. The index a painter gives for a part is that part's place in the kind's table
// entry, so the two must change together.
void Painter::Tree() {
    pen.RoundedRect(-0.07 * h, -0.45 * h, 0.14 * h, 0.45 * h, 0.03 * h);
    pen.FillOutlined(kBrown);
    // The four circles are gathered in one path before Blob, so the crown is handled as one shape
    // instead of four outlined discs. It comes after the trunk because it has to hide the trunk's
    // top: the trunk ends at -0.45 h, while the middle circle reaches down to -0.38 h.
    pen.Circle(0, -0.68 * h, 0.3 * h);
    pen.Circle(-0.2 * h, -0.52 * h, 0.2 * h);
    pen.Circle(0.19 * h, -0.5 * h, 0.2 * h);
    pen.Circle(0.12 * h, -0.75 * h, 0.22 * h);
    Blob(main);
    Shine(-0.1 * h, -0.8 * h, 0.08 * h, 0.05 * h);
    // The apple lies wholly inside the crown, 0.094 h from the centre of the right circle, whose
    // radius is 0.2 h. Taking it away therefore uncovers plain foliage and leaves the tree's
    // silhouette as it was.
    Part(0, [&] {
        pen.Circle(0.14 * h, -0.58 * h, 0.055 * h);
        pen.FillOutlined(C(0, kRed));
    });
}

void Painter::Pine() {
    pen.RoundedRect(-0.06 * h, -0.2 * h, 0.12 * h, 0.2 * h, 0.02 * h);
    pen.FillOutlined(kBrown);
    // Each row holds a tier's base height, its apex height and half its base width. The rows run
    // from the bottom up and overlap, so each tier covers the tip of the one below: the first
    // spans -0.15 to -0.55 and the second starts at -0.42.
    const double tiers[3][3] = {{-0.15, -0.55, 0.3}, {-0.42, -0.8, 0.24}, {-0.66, -1.0, 0.17}};
    for (const auto& t : tiers) {
        const double pts[] = {-t[2] * h, t[0] * h, t[2] * h, t[0] * h, 0, t[1] * h};
        pen.Polygon(pts, 3);
        pen.FillOutlined(main);
        if (snowy) {
            // The snow cap takes the top 45% of the tier. Scaling the half width by the same share
            // keeps the cap's lower corners on the tier's slopes: the first tier is 0.4 high, so
            // its cap ends 0.18 below the apex, at y = -0.37, with corners at x = -0.135 and
            // 0.135.
            const double depth = (t[0] - t[1]) * 0.45;
            const double k = depth / (t[0] - t[1]);
            cairo_move_to(cr, 0, t[1] * h);
            cairo_line_to(cr, -t[2] * h * k, (t[1] + depth) * h);
            // The cap's lower edge is a wave, not a straight cut: the first control point lies
            // 0.05 h below the corners and the second 0.02 h above them.
            cairo_curve_to(cr, -t[2] * h * k * 0.4, (t[1] + depth + 0.05) * h, t[2] * h * k * 0.4,
                           (t[1] + depth - 0.02) * h, t[2] * h * k, (t[1] + depth) * h);
            cairo_close_path(cr);
            pen.FillOutlined(kSnow);
        }
    }
}

void Painter::Bush() {
    pen.Circle(-0.45 * h, -0.36 * h, 0.34 * h);
    pen.Circle(0, -0.55 * h, 0.44 * h);
    pen.Circle(0.45 * h, -0.36 * h, 0.34 * h);
    // The circles alone would leave a scalloped underside, with the middle one ending at -0.11 h.
    // The rectangle between the centres of the outer circles fills this down to y = 0, so the bush
    // stands flat on the ground.
    cairo_rectangle(cr, -0.45 * h, -0.36 * h, 0.9 * h, 0.36 * h);
    Blob(main);
    if (snowy) {
        // Snow lies on the top of the bush; its green shows below.
        pen.Ellipse(0, -0.86 * h, 0.3 * h, 0.12 * h);
        pen.Ellipse(-0.48 * h, -0.62 * h, 0.22 * h, 0.09 * h);
        pen.Ellipse(0.48 * h, -0.62 * h, 0.22 * h, 0.09 * h);
        Blob(kSnow);
    }
    // The berries stay clear of the snow patches, so one layout serves both looks: the highest
    // berry reaches up to -0.65 h, while the middle patch ends at -0.74 h.
    Part(0, [&] {
        const double berries[][2] = {{-0.4, -0.35}, {0.1, -0.6}, {0.35, -0.3}, {-0.1, -0.3}};
        for (const auto& b : berries) {
            pen.Circle(b[0] * h, b[1] * h, 0.05 * h);
            pen.FillOutlined(C(0, snowy ? kRed : kRed.Shade(0.1)));
        }
    });
}

void Painter::Flower() {
    // A stroked line has no inside to outline, so the same curve is laid twice: first in the
    // outline colour, wider by two outline widths, then in the leaf colour at 0.06 h. That leaves
    // a rim one outline width thick on each side. The two curves must stay identical or the rim
    // becomes uneven. Other painters here use the same method for handles, poles and tentacles.
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 0.04 * h, -0.25 * h, -0.04 * h, -0.45 * h, 0, -0.7 * h);
    pen.Stroke(Pen::Outline(), 0.06 * h + pen.OutlineWidth() * 2);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 0.04 * h, -0.25 * h, -0.04 * h, -0.45 * h, 0, -0.7 * h);
    pen.Stroke(kLeaf, 0.06 * h);
    // The body moves and turns the axes and has no save and restore of its own, so the petals that
    // follow depend on Part putting the matrix back.
    Part(1, [&] {
        cairo_translate(cr, 0.12 * h, -0.3 * h);
        cairo_rotate(cr, -0.6);
        pen.Ellipse(0, 0, 0.13 * h, 0.06 * h);
        pen.FillOutlined(kGreen);
    });
    // Five petals sit 72 degrees apart on a ring of 0.13 h, the first pointing straight up.
    // Neighbouring centres are about 0.153 h apart, less than two petal radii (0.23 h), so the
    // petals overlap and close up into one flower head.
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        pen.Circle(0.13 * h * std::cos(a), -0.74 * h + 0.13 * h * std::sin(a), 0.115 * h);
    }
    Blob(main);
    pen.Circle(0, -0.74 * h, 0.085 * h);
    // The centre has to stand out from the petals. Petals high in both red and green, such as
    // yellow or white ones, get an orange centre; the others get a yellow one.
    pen.FillOutlined(C(0, main.r > 0.9 && main.g > 0.7 ? kOrange : kYellow));
}

void Painter::Mushroom() {
    pen.RoundedRect(-0.15 * h, -0.55 * h, 0.3 * h, 0.55 * h, 0.1 * h);
    pen.FillOutlined(kCream);
    // The cap is a unit half circle built under a scaled matrix, which makes it 0.45 h wide to
    // each side and 0.52 h tall, with its top at -h. The matrix is restored before filling,
    // because a line drawn under uneven scaling would be thicker one way than the other; cairo
    // keeps the path across a restore. The new sub-path prevents a line from an earlier point to
    // the arc's start.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -0.48 * h);
    cairo_scale(cr, 0.45 * h, 0.52 * h);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    const double dots[][3] = {
        {-0.22, -0.62, 0.07}, {0.05, -0.82, 0.08}, {0.25, -0.6, 0.06}, {-0.02, -0.58, 0.05}};
    // The dots have no outline and keep above the cap's flat edge at -0.48 h, the lowest ending at
    // -0.53 h. Removing them changes nothing but the inside of the cap.
    Part(0, [&] {
        for (const auto& d : dots) {
            pen.Circle(d[0] * h, d[1] * h, d[2] * h);
            pen.FillPlain(kWhite);
        }
    });
    Eye(-0.06 * h, -0.3 * h, 0.03 * h);
    Eye(0.06 * h, -0.3 * h, 0.03 * h);
}

void Painter::Cloud() {
    pen.Circle(-0.52 * h, -0.3 * h, 0.3 * h);
    pen.Circle(-0.12 * h, -0.52 * h, 0.43 * h);
    pen.Circle(0.3 * h, -0.45 * h, 0.36 * h);
    pen.Circle(0.58 * h, -0.3 * h, 0.3 * h);
    // The rectangle runs from the centre of the leftmost circle to that of the rightmost, -0.52 h
    // to 0.58 h. It fills the hollows under the two middle circles, which end at -0.09 h, and
    // gives the cloud a flat base.
    cairo_rectangle(cr, -0.52 * h, -0.3 * h, 1.1 * h, 0.3 * h);
    Blob(main);
    Shine(-0.25 * h, -0.7 * h, 0.14 * h, 0.07 * h);
}

void Painter::Sun() {
    // Twelve rays stand 30 degrees apart. Each has its base corners at radius 0.28 h and its tip
    // at 0.49 h. The face drawn afterwards has a radius of 0.31 h and so hides the bases; a face
    // smaller than 0.28 h would show gaps between itself and the rays.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        const double pts[] = {
            0.28 * h * std::cos(a - 0.18), -0.5 * h + 0.28 * h * std::sin(a - 0.18),
            0.49 * h * std::cos(a),        -0.5 * h + 0.49 * h * std::sin(a),
            0.28 * h * std::cos(a + 0.18), -0.5 * h + 0.28 * h * std::sin(a + 0.18)};
        pen.Polygon(pts, 3);
        pen.FillOutlined(main.Shade(0.2));
    }
    pen.Circle(0, -0.5 * h, 0.31 * h);
    pen.FillOutlined(main);
    Eye(-0.1 * h, -0.55 * h, 0.035 * h);
    Eye(0.1 * h, -0.55 * h, 0.035 * h);
    // With y growing downwards, the angles from 0.3 to pi - 0.3 run through the lower half of the
    // circle, so the arc reads as a smile. Faces elsewhere in these painters use the same range.
    cairo_arc(cr, 0, -0.48 * h, 0.12 * h, 0.3, M_PI - 0.3);
    pen.StrokeOutline(pen.OutlineWidth());
    pen.Circle(-0.18 * h, -0.43 * h, 0.04 * h);
    pen.Circle(0.18 * h, -0.43 * h, 0.04 * h);
    pen.FillPlain(kPink.WithAlpha(0.7));
}

void Painter::Bird() {
    const double tail[] = {-0.35 * h, -0.5 * h, -0.64 * h, -0.72 * h, -0.6 * h, -0.35 * h};
    pen.Polygon(tail, 3);
    pen.FillOutlined(main.Shade(-0.2));
    // Body and head share one path and one Blob, so they are treated as a single shape, with the
    // tail already behind them. The bird faces right; a left-facing one comes from the mirroring
    // in Draw, not from other coordinates.
    pen.Ellipse(-0.02 * h, -0.42 * h, 0.4 * h, 0.3 * h);
    pen.Circle(0.3 * h, -0.65 * h, 0.22 * h);
    Blob(main);
    // The beak's back edge at 0.48 h lies inside the head, which reaches 0.52 h, so no gap opens
    // between them.
    const double beak[] = {0.48 * h, -0.72 * h, 0.65 * h, -0.64 * h, 0.48 * h, -0.58 * h};
    pen.Polygon(beak, 3);
    pen.FillOutlined(kOrange);
    Eye(0.36 * h, -0.7 * h, 0.045 * h);
    // The ellipse is drawn round its own centre after the translation, so the rotation tilts the
    // wing in place instead of swinging it about the bird's foot. The matrix is restored before
    // the legs, which need upright axes.
    cairo_save(cr);
    cairo_translate(cr, -0.08 * h, -0.45 * h);
    cairo_rotate(cr, -0.35);
    pen.Ellipse(0, 0, 0.24 * h, 0.13 * h);
    pen.FillOutlined(C(0, main.Shade(0.3)));
    cairo_restore(cr);
    Line(-0.05 * h, -0.14 * h, -0.08 * h, -0.03 * h, 0.02 * h, kOrange);
    Line(0.08 * h, -0.14 * h, 0.1 * h, -0.03 * h, 0.02 * h, kOrange);
}

void Painter::Butterfly() {
    // The factor -1 or 1 mirrors each horizontal offset, so the wings stay symmetric when one
    // number is edited. Both lower wings take the same part index and therefore count as one part,
    // as the single entry "lower wings" in the table expects.
    for (int side = -1; side <= 1; side += 2) {
        pen.Ellipse(side * 0.27 * h, -0.64 * h, 0.26 * h, 0.3 * h);
        pen.FillOutlined(main);
        pen.Ellipse(side * 0.22 * h, -0.26 * h, 0.2 * h, 0.2 * h);
        pen.FillOutlined(C(0, main.Shade(0.35)));
        pen.Circle(side * 0.3 * h, -0.66 * h, 0.08 * h);
        pen.FillPlain(kWhite);
    }
    // The body comes after the wings to cover their inner edges. These stop 0.01 h and 0.02 h from
    // the middle, well inside the body's half width of 0.06 h.
    pen.RoundedRect(-0.06 * h, -0.82 * h, 0.12 * h, 0.74 * h, 0.06 * h);
    pen.FillOutlined(Pen::Outline().Shade(0.25));
    cairo_move_to(cr, -0.02 * h, -0.8 * h);
    cairo_line_to(cr, -0.15 * h, -0.97 * h);
    cairo_move_to(cr, 0.02 * h, -0.8 * h);
    cairo_line_to(cr, 0.15 * h, -0.97 * h);
    pen.StrokeOutline(pen.OutlineWidth());
}

// The outline climbs from the left foot over the top to the right foot, and closing the path draws
// the flat base along the ground. A snowy rock is filled with the snow colour in place of its
// palette colour, and goes without the highlight and the crack.
void Painter::Rock() {
    cairo_move_to(cr, -0.72 * h, 0);
    cairo_curve_to(cr, -0.78 * h, -0.45 * h, -0.4 * h, -0.82 * h, -0.05 * h, -0.85 * h);
    cairo_curve_to(cr, 0.3 * h, -0.88 * h, 0.55 * h, -0.6 * h, 0.62 * h, -0.4 * h);
    cairo_curve_to(cr, 0.75 * h, -0.3 * h, 0.76 * h, -0.1 * h, 0.72 * h, 0);
    cairo_close_path(cr);
    pen.FillOutlined(snowy ? kSnow : main);
    if (!snowy) {
        pen.Ellipse(-0.3 * h, -0.55 * h, 0.16 * h, 0.08 * h);
        pen.FillPlain(kWhite.WithAlpha(0.45));
        cairo_move_to(cr, 0.1 * h, -0.25 * h);
        cairo_curve_to(cr, 0.2 * h, -0.35 * h, 0.35 * h, -0.3 * h, 0.42 * h, -0.4 * h);
        pen.StrokeOutline(pen.OutlineWidth() * 0.8);
    }
}

void Painter::House() {
    const double chim[] = {0.16 * h, -0.75 * h, 0.16 * h, -0.95 * h,
                           0.28 * h, -0.95 * h, 0.28 * h, -0.66 * h};
    // The chimney must come before the roof, which covers its foot. At x = 0.16 h the roof's edge
    // is at about -0.83 h and the chimney starts lower, at -0.75 h, so the join is hidden. The top
    // at -0.95 h stays in view.
    Part(2, [&] {
        pen.Polygon(chim, 4);
        pen.FillOutlined(kRed.Shade(-0.15));
    });
    pen.RoundedRect(-0.38 * h, -0.6 * h, 0.76 * h, 0.6 * h, 0.02 * h);
    pen.FillOutlined(main);
    const double roof[] = {-0.46 * h, -0.56 * h, 0, -0.98 * h, 0.46 * h, -0.56 * h};
    pen.Polygon(roof, 3);
    pen.FillOutlined(snowy ? kSnow : H::Hex(0xD9534F));
    // A snowy roof is filled with the snow colour, so a strip of the normal roof red is kept along
    // the eaves.
    if (snowy) {
        cairo_move_to(cr, -0.44 * h, -0.56 * h);
        cairo_line_to(cr, 0.44 * h, -0.56 * h);
        pen.Stroke(H::Hex(0xD9534F), 0.04 * h);
    }
    pen.RoundedRect(0.08 * h, -0.36 * h, 0.2 * h, 0.36 * h, 0.06 * h);
    // The door may change colour but not move or vanish, so it just passes its part index with its
    // normal colour. In the painters here, parts that may be removed or moved are wrapped in Part;
    // those that may only be recoloured or shaded need no such wrapping.
    pen.FillOutlined(C(1, kBrown));
    pen.Circle(0.24 * h, -0.18 * h, 0.02 * h);
    pen.FillPlain(kYellow);
    Part(0, [&] {
        const Colour glass = C(0, snowy ? H::Hex(0xFFE27A) : kGlass);
        // An odd variant has a round window and an even one a square window with bars. The return
        // leaves just this lambda, so anything added to House after the Part call is still drawn
        // for both.
        if (variant % 2) {
            pen.Circle(-0.18 * h, -0.34 * h, 0.11 * h);
            pen.FillOutlined(glass);
            return;
        }
        pen.RoundedRect(-0.3 * h, -0.44 * h, 0.24 * h, 0.2 * h, 0.02 * h);
        pen.FillOutlined(glass);
        cairo_move_to(cr, -0.18 * h, -0.44 * h);
        cairo_line_to(cr, -0.18 * h, -0.24 * h);
        cairo_move_to(cr, -0.3 * h, -0.34 * h);
        cairo_line_to(cr, -0.06 * h, -0.34 * h);
        pen.StrokeOutline(pen.OutlineWidth() * 0.7);
    });
}

void Painter::Building() {
    pen.RoundedRect(-0.28 * h, -h + 0.02 * h, 0.56 * h, 0.98 * h, 0.02 * h);
    pen.FillOutlined(main);
    pen.RoundedRect(-0.3 * h, -h + 0.01 * h, 0.6 * h, 0.06 * h, 0.02 * h);
    pen.FillOutlined(main.Shade(-0.25));
    // The grid fills the space between the roof edge and the awning: the last row starts at -0.38
    // h and ends at -0.27 h, just above the awning's top at -0.26 h. A fifth row would run into
    // it.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 2; ++col) {
            const double x = -0.19 * h + col * 0.22 * h;
            const double y = -0.86 * h + row * 0.16 * h;
            pen.RoundedRect(x, y, 0.16 * h, 0.11 * h, 0.015 * h);
            // The lit windows follow from row and column, not from chance, so both pictures get
            // the same ones. The sum is a multiple of 3 for three of the eight: top left, third
            // row right and bottom left.
            pen.FillOutlined((row + col) % 3 == 0 ? H::Hex(0xFFE27A) : kGlass);
        }
    }
    const double awning[] = {-0.26 * h, -0.26 * h, 0.26 * h, -0.26 * h,
                             0.3 * h,   -0.2 * h,  -0.3 * h, -0.2 * h};
    pen.Polygon(awning, 4);
    pen.FillOutlined(C(0, kWhite));
    pen.RoundedRect(-0.08 * h, -0.18 * h, 0.16 * h, 0.18 * h, 0.02 * h);
    pen.FillOutlined(C(1, kBrown));
}

void Painter::Car() {
    // Cabin and windows come before the body because the body trims them. Its top is at -0.6 h,
    // while the cabin ends at -0.55 h and the windows at -0.58 h, so their lower edges disappear
    // behind it. Drawn the other way round, the cabin would overlap the bodywork.
    const double cabin[] = {-0.5 * h, -0.55 * h, -0.32 * h, -0.92 * h,
                            0.3 * h,  -0.92 * h, 0.52 * h,  -0.55 * h};
    pen.Polygon(cabin, 4);
    pen.FillOutlined(main.Shade(0.1));
    const double win1[] = {-0.38 * h, -0.58 * h, -0.26 * h, -0.84 * h,
                           -0.04 * h, -0.84 * h, -0.04 * h, -0.58 * h};
    Part(0, [&] {
        pen.Polygon(win1, 4);
        pen.FillOutlined(C(0, kGlass));
    });
    const double win2[] = {0.04 * h, -0.58 * h, 0.04 * h, -0.84 * h,
                           0.26 * h, -0.84 * h, 0.4 * h,  -0.58 * h};
    pen.Polygon(win2, 4);
    pen.FillOutlined(kGlass);
    pen.RoundedRect(-0.88 * h, -0.6 * h, 1.76 * h, 0.4 * h, 0.14 * h);
    pen.FillOutlined(main);
    pen.RoundedRect(0.72 * h, -0.5 * h, 0.12 * h, 0.1 * h, 0.04 * h);
    pen.FillOutlined(C(1, kYellow));
    pen.RoundedRect(-0.86 * h, -0.5 * h, 0.08 * h, 0.1 * h, 0.03 * h);
    pen.FillOutlined(kRed);
    // The wheels go on last, over the lower edge of the body. Each is centred at -0.19 h with a
    // radius of 0.18 h, which puts its lowest point at -0.01 h, practically on the ground line
    // where the item stands.
    for (int side = -1; side <= 1; side += 2) {
        pen.Circle(side * 0.5 * h, -0.19 * h, 0.18 * h);
        pen.FillOutlined(Pen::Outline().Shade(0.15));
        pen.Circle(side * 0.5 * h, -0.19 * h, 0.08 * h);
        pen.FillOutlined(kGrey.Shade(0.4));
    }
}

void Painter::Lamp() {
    pen.RoundedRect(-0.1 * h, -0.06 * h, 0.2 * h, 0.06 * h, 0.02 * h);
    pen.FillOutlined(main);
    Line(-0.02 * h, -0.05 * h, -0.02 * h, -0.82 * h, 0.05 * h, main);
    // The hook at the top continues the pole from the point where the line ends. The shade is
    // drawn over the hook's free end, and the bulb after the shade, since its centre at -0.76 h is
    // so close to the shade's rim at -0.78 h that the shade would cover part of it.
    cairo_move_to(cr, -0.02 * h, -0.82 * h);
    cairo_curve_to(cr, -0.02 * h, -0.96 * h, 0.1 * h, -0.98 * h, 0.1 * h, -0.88 * h);
    pen.Stroke(Pen::Outline(), 0.04 * h + 2 * pen.OutlineWidth());
    cairo_move_to(cr, -0.02 * h, -0.82 * h);
    cairo_curve_to(cr, -0.02 * h, -0.96 * h, 0.1 * h, -0.98 * h, 0.1 * h, -0.88 * h);
    pen.Stroke(main, 0.04 * h);
    const double shade[] = {0.02 * h, -0.78 * h, 0.1 * h, -0.9 * h, 0.17 * h, -0.78 * h};
    pen.Polygon(shade, 3);
    pen.FillOutlined(main);
    pen.Circle(0.095 * h, -0.76 * h, 0.04 * h);
    pen.FillOutlined(C(0, H::Hex(0xFFE27A)));
}

void Painter::Balloon() {
    // String, knot and balloon are painted in that order so that each hides the end of the one
    // before. The knot's tip is at -0.38 h, just inside the balloon, whose lowest point is -0.37
    // h.
    cairo_move_to(cr, 0, -0.36 * h);
    cairo_curve_to(cr, -0.1 * h, -0.25 * h, 0.1 * h, -0.12 * h, 0, 0);
    pen.StrokeOutline(pen.OutlineWidth() * 0.7);
    const double knot[] = {-0.05 * h, -0.33 * h, 0.05 * h, -0.33 * h, 0, -0.38 * h};
    pen.Polygon(knot, 3);
    pen.FillOutlined(main);
    pen.Ellipse(0, -0.68 * h, 0.27 * h, 0.31 * h);
    pen.FillOutlined(main);
    Shine(-0.1 * h, -0.8 * h, 0.06 * h, 0.1 * h);
}

void Painter::Fish() {
    // The tail's inner corner at -0.4 h lies under the body, which starts at -0.47 h, so the tail
    // has to be painted first. Its middle point at -0.7 h, set in from the two tips at -0.78 h,
    // makes the fork.
    const double tail[] = {-0.4 * h, -0.5 * h, -0.78 * h, -0.82 * h,
                           -0.7 * h, -0.5 * h, -0.78 * h, -0.18 * h};
    pen.Polygon(tail, 4);
    pen.FillOutlined(main.Shade(-0.15));
    const double fin[] = {-0.05 * h, -0.82 * h, 0.2 * h, -0.92 * h, 0.25 * h, -0.8 * h};
    pen.Polygon(fin, 3);
    pen.FillOutlined(C(1, main.Shade(-0.15)));
    pen.Ellipse(0.08 * h, -0.5 * h, 0.55 * h, 0.36 * h);
    pen.FillOutlined(main);
    // The body's ellipse is laid again as a clip because the fill has used up the first one; the
    // two calls must keep the same numbers. The clip trims the stripes, which run from -0.9 h to
    // -0.1 h while the body spans -0.86 h to -0.14 h. It is dropped before the eye and mouth are
    // drawn.
    cairo_save(cr);
    pen.Ellipse(0.08 * h, -0.5 * h, 0.55 * h, 0.36 * h);
    cairo_clip(cr);
    Part(0, [&] {
        for (int i = 0; i < 2; ++i) {
            // Odd variants get two dots and even ones two upright bars, under the same part index.
            // The loop steps the dots to the right and upwards, from (-0.16, -0.42) to (0.08,
            // -0.54), and moves the bars just to the right, from -0.2 to 0.02.
            if (variant % 2) {
                pen.Circle((-0.16 + i * 0.24) * h, (-0.42 - i * 0.12) * h, 0.07 * h);
            } else {
                cairo_rectangle(cr, (-0.2 + i * 0.22) * h, -0.9 * h, 0.08 * h, 0.8 * h);
            }
            pen.FillPlain(C(0, kWhite).WithAlpha(0.75));
        }
    });
    cairo_restore(cr);
    Eye(0.4 * h, -0.57 * h, 0.07 * h);
    cairo_arc(cr, 0.48 * h, -0.42 * h, 0.06 * h, M_PI * 0.6, M_PI * 1.2);
    pen.StrokeOutline(pen.OutlineWidth() * 0.8);
}

void Painter::Starfish() {
    // One star path serves three times, because the preserving strokes leave it in place. The wide
    // stroke in the outline colour reaches 0.04 h beyond the star's edge and the second stroke one
    // outline width less, which leaves a rim. The final fill covers what the strokes painted
    // inside the star and uses up the path.
    pen.Star(0, -0.5 * h, 0.5 * h, 0.24 * h, 5);
    cairo_set_line_width(cr, 0.08 * h);
    pen.Source(Pen::Outline());
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.08 * h - pen.OutlineWidth() * 2);
    pen.Source(main);
    cairo_stroke_preserve(cr);
    pen.FillPlain(main);
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        pen.Circle(0.26 * h * std::cos(a), -0.5 * h + 0.26 * h * std::sin(a), 0.035 * h);
        pen.FillPlain(main.Shade(0.5));
    }
    Eye(-0.07 * h, -0.52 * h, 0.035 * h);
    Eye(0.07 * h, -0.52 * h, 0.035 * h);
}

void Painter::Shell() {
    const double cy = -0.22 * h;
    const double r = 0.64 * h;
    // Starting at the hinge makes cairo join it to the start of the arc with a straight edge, and
    // closing the path adds the other edge. The arc is the upper half circle less 0.25 radians at
    // each end, so the fan does not open out flat.
    cairo_move_to(cr, 0, cy);
    cairo_arc(cr, 0, cy, r, M_PI + 0.25, 2 * M_PI - 0.25);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    // Five ribs divide the fan into six equal angles; i starts at 1 and stops at 5 because the
    // fan's own edges are ribs 0 and 6. The third stands exactly upright. They stop at 92% of the
    // radius, short of the rim.
    for (int i = 1; i < 6; ++i) {
        const double a = M_PI + 0.25 + i * (M_PI - 0.5) / 6;
        cairo_move_to(cr, 0, cy);
        cairo_line_to(cr, r * 0.92 * std::cos(a), cy + r * 0.92 * std::sin(a));
    }
    pen.StrokeOutline(pen.OutlineWidth() * 0.8);
    // The base goes on after the ribs and covers the point where they all meet.
    const double base[] = {-0.14 * h, cy - 0.02 * h, 0.14 * h, cy - 0.02 * h, 0.2 * h,
                           0,         -0.2 * h,      0};
    pen.Polygon(base, 4);
    pen.FillOutlined(main.Shade(-0.15));
}

void Painter::Seaweed() {
    // The stem's curve is kept in a lambda because it is needed once for the outline and once for
    // the colour. Both calls must pass the same offset, or the coloured stroke would no longer lie
    // in the middle of its outline.
    auto path = [&](double dx) {
        cairo_move_to(cr, dx, 0);
        cairo_curve_to(cr, dx + 0.14 * h, -0.25 * h, dx - 0.14 * h, -0.45 * h, dx + 0.02 * h,
                       -0.65 * h);
        cairo_curve_to(cr, dx + 0.12 * h, -0.78 * h, dx + 0.04 * h, -0.9 * h, dx + 0.06 * h,
                       -0.96 * h);
    };
    path(-0.04 * h);
    pen.Stroke(Pen::Outline(), 0.11 * h + 2 * pen.OutlineWidth());
    path(-0.04 * h);
    pen.Stroke(main, 0.11 * h);
    cairo_save(cr);
    cairo_translate(cr, 0.06 * h, -0.5 * h);
    cairo_rotate(cr, -0.7);
    pen.Ellipse(0.06 * h, 0, 0.09 * h, 0.04 * h);
    pen.FillOutlined(main.Shade(0.2));
    cairo_restore(cr);
}

void Painter::Crab() {
    // Limbs, claws and eyes are drawn for one side at a time and the body comes after the loop, so
    // that it hides where the arms and eye stalks begin. An arm starts at (0.3 h, -0.42 h), inside
    // the body's ellipse.
    for (int side = -1; side <= 1; side += 2) {
        for (int leg = 0; leg < 3; ++leg) {
            Line(side * 0.25 * h, -0.28 * h + leg * 0.06 * h, side * (0.5 + leg * 0.05) * h,
                 -0.05 * h - leg * 0.02 * h, 0.04 * h, main.Shade(-0.1));
        }
        Line(side * 0.3 * h, -0.42 * h, side * 0.52 * h, -0.6 * h, 0.06 * h, main);
        pen.Circle(side * 0.55 * h, -0.7 * h, 0.16 * h);
        pen.FillOutlined(main);
        // The opening of the claw is a sand-coloured triangle painted on top, not a hole, so it
        // keeps that colour whatever backdrop the crab stands on.
        const double notch[] = {side * 0.55 * h, -0.7 * h,        side * 0.72 * h,
                                -0.82 * h,       side * 0.72 * h, -0.66 * h};
        pen.Polygon(notch, 3);
        pen.FillPlain(H::Hex(0xF3D9A4));
        Line(side * 0.1 * h, -0.5 * h, side * 0.12 * h, -0.68 * h, 0.03 * h, main);
        pen.Circle(side * 0.12 * h, -0.72 * h, 0.07 * h);
        pen.FillOutlined(kWhite);
        pen.Circle(side * 0.12 * h, -0.72 * h, 0.035 * h);
        pen.FillPlain(Pen::Outline());
    }
    pen.Ellipse(0, -0.33 * h, 0.36 * h, 0.22 * h);
    pen.FillOutlined(main);
    cairo_arc(cr, 0, -0.34 * h, 0.09 * h, 0.4, M_PI - 0.4);
    pen.StrokeOutline(pen.OutlineWidth() * 0.8);
}

void Painter::Jellyfish() {
    // The tentacles start at -0.5 h, the height of the bell's lower edge, and are painted first so
    // that the bell covers their upper ends.
    for (int i = 0; i < 4; ++i) {
        const double x = (-0.24 + i * 0.16) * h;
        cairo_move_to(cr, x, -0.5 * h);
        cairo_curve_to(cr, x + 0.08 * h, -0.35 * h, x - 0.08 * h, -0.2 * h, x + 0.02 * h,
                       -0.03 * h);
        pen.Stroke(Pen::Outline(), 0.04 * h + 2 * pen.OutlineWidth());
        cairo_move_to(cr, x, -0.5 * h);
        cairo_curve_to(cr, x + 0.08 * h, -0.35 * h, x - 0.08 * h, -0.2 * h, x + 0.02 * h,
                       -0.03 * h);
        pen.Stroke(main.Shade(0.3), 0.04 * h);
    }
    // The bell is one closed path. The half ellipse runs over the top from the left end to the
    // right, and its matrix is restored before the hem is added in plain coordinates.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -0.5 * h);
    cairo_scale(cr, 0.38 * h, 0.48 * h);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    // Four curves lead back along the hem from right to left, each 0.19 h wide: they start at 0.38
    // h, 0.19 h, 0 and -0.19 h, and the last ends at -0.38 h, where the bell began. Their control
    // points lie below the edge, so each curve sags into a scallop. The number of curves times
    // their width must stay equal to the bell's width.
    for (int i = 0; i < 4; ++i) {
        const double x0 = 0.38 * h - i * 0.19 * h;
        cairo_curve_to(cr, x0 - 0.05 * h, -0.42 * h, x0 - 0.14 * h, -0.42 * h, x0 - 0.19 * h,
                       -0.5 * h);
    }
    cairo_close_path(cr);
    pen.FillOutlined(main);
    Eye(-0.1 * h, -0.65 * h, 0.04 * h);
    Eye(0.1 * h, -0.65 * h, 0.04 * h);
    Shine(-0.16 * h, -0.82 * h, 0.08 * h, 0.04 * h);
}

void Painter::Bubbles() {
    // Each row holds a bubble's centre and radius. The highlight is placed and sized from the
    // radius, so it suits large and small bubbles alike: for the first, with radius 0.2, it sits
    // 0.07 up and to the left of the centre and measures 0.06 by 0.04.
    const double b[][3] = {{-0.12, -0.22, 0.2}, {0.16, -0.55, 0.15}, {-0.08, -0.82, 0.13}};
    for (const auto& c : b) {
        pen.Circle(c[0] * h, c[1] * h, c[2] * h);
        pen.FillOutlined(main);
        Shine((c[0] - c[2] * 0.35) * h, (c[1] - c[2] * 0.35) * h, c[2] * 0.3 * h, c[2] * 0.2 * h);
    }
}

void Painter::Coral() {
    // The branches form one path that is stroked as a whole, first in the outline colour and then
    // in the coral's own. Finishing one branch before starting the next would draw dark outlines
    // across the joints where branches meet.
    auto branches = [&](const Colour& c, double width) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -0.5 * h);
        cairo_line_to(cr, -0.25 * h, -0.82 * h);
        cairo_move_to(cr, 0, -0.5 * h);
        cairo_line_to(cr, 0.12 * h, -0.9 * h);
        cairo_move_to(cr, 0, -0.3 * h);
        cairo_line_to(cr, 0.35 * h, -0.6 * h);
        cairo_line_to(cr, 0.38 * h, -0.78 * h);
        cairo_move_to(cr, 0, -0.2 * h);
        cairo_line_to(cr, -0.38 * h, -0.45 * h);
        cairo_line_to(cr, -0.42 * h, -0.6 * h);
        pen.Stroke(c, width);
    };
    branches(Pen::Outline(), 0.13 * h + 2 * pen.OutlineWidth());
    branches(main, 0.13 * h);
}

void Painter::StarShape() {
    pen.Star(0, -0.5 * h, 0.5 * h, 0.23 * h, 5);
    pen.FillOutlined(main);
    Eye(-0.08 * h, -0.5 * h, 0.04 * h);
    Eye(0.08 * h, -0.5 * h, 0.04 * h);
    cairo_arc(cr, 0, -0.44 * h, 0.06 * h, 0.3, M_PI - 0.3);
    pen.StrokeOutline(pen.OutlineWidth() * 0.8);
}

void Painter::Planet() {
    // The ring passes behind the planet and in front of it, so it is painted in two halves with
    // the disc between them. This is the back half: the angles from pi to 2 pi are the upper side
    // of the ellipse. Restoring the matrix before the stroke keeps the band equally thick all
    // round, although the circle was flattened to 0.78 h by 0.2 h.
    cairo_save(cr);
    cairo_translate(cr, 0, -0.5 * h);
    cairo_rotate(cr, -0.3);
    cairo_scale(cr, 0.78 * h, 0.2 * h);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    pen.Stroke(Pen::Outline(), 0.08 * h + 2 * pen.OutlineWidth());
    cairo_save(cr);
    cairo_translate(cr, 0, -0.5 * h);
    cairo_rotate(cr, -0.3);
    cairo_scale(cr, 0.78 * h, 0.2 * h);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    pen.Stroke(kYellow.Shade(0.3), 0.08 * h);
    pen.Circle(0, -0.5 * h, 0.4 * h);
    pen.FillOutlined(main);
    // The darker band is an ellipse 0.5 h wide to each side on a disc of radius 0.4 h, so it is
    // clipped to the disc. The clip must end before the front of the ring, which reaches far
    // beyond the planet.
    cairo_save(cr);
    pen.Circle(0, -0.5 * h, 0.4 * h);
    cairo_clip(cr);
    pen.Ellipse(-0.1 * h, -0.4 * h, 0.5 * h, 0.07 * h);
    pen.FillPlain(main.Shade(-0.18));
    pen.Circle(0.15 * h, -0.65 * h, 0.07 * h);
    pen.FillPlain(main.Shade(-0.18));
    cairo_restore(cr);
    // The front half of the ring needs the same tilt and scaling as the back half, or the two
    // would not meet at the sides. The first pass lays the outline and the second the colour. The
    // arc stops 0.02 radians short at each end.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        cairo_translate(cr, 0, -0.5 * h);
        cairo_rotate(cr, -0.3);
        cairo_scale(cr, 0.78 * h, 0.2 * h);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0.02, M_PI - 0.02);
        cairo_restore(cr);
        if (pass == 0) {
            pen.Stroke(Pen::Outline(), 0.08 * h + 2 * pen.OutlineWidth());
        } else {
            pen.Stroke(kYellow.Shade(0.3), 0.08 * h);
        }
    }
}

void Painter::Rocket() {
    // Flame and fins come before the hull, which covers their inner edges. The flame's top edge
    // lies exactly on the hull's bottom at -0.2 h.
    const double flame[] = {-0.1 * h, -0.2 * h, 0, -0.02 * h, 0.1 * h, -0.2 * h};
    pen.Polygon(flame, 3);
    pen.FillOutlined(kOrange);
    for (int side = -1; side <= 1; side += 2) {
        const double fin[] = {side * 0.12 * h, -0.5 * h,       side * 0.25 * h,
                              -0.2 * h,        side * 0.1 * h, -0.22 * h};
        pen.Polygon(fin, 3);
        pen.FillOutlined(kRed.Shade(-0.1));
    }
    // The hull's right side runs from the nose down to the base and its left side back up with the
    // same control points mirrored. A change to one curve has to be made to the other, with the
    // sign of x turned, to keep the rocket symmetric.
    cairo_move_to(cr, 0, -h + 0.02 * h);
    cairo_curve_to(cr, 0.2 * h, -0.8 * h, 0.17 * h, -0.4 * h, 0.12 * h, -0.2 * h);
    cairo_line_to(cr, -0.12 * h, -0.2 * h);
    cairo_curve_to(cr, -0.17 * h, -0.4 * h, -0.2 * h, -0.8 * h, 0, -h + 0.02 * h);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    pen.Circle(0, -0.6 * h, 0.09 * h);
    pen.FillOutlined(C(0, kGlass));
}

void Painter::Moon() {
    // A crescent: the disc without the bite. Only the disc is ever painted, so the bite shows
    // whatever lies behind the moon (a nebula, a star).
    const double cx = 0, cy = -0.5 * h, r = 0.45 * h;
    // The bite has to break through the disc's rim to make a crescent. Its centre is about 0.22 h
    // from the disc's, and with its radius of 0.36 h it reaches 0.58 h, beyond the disc's 0.45 h.
    // A small or central bite would leave a hole in a full moon instead.
    const double bx = 0.2 * h, by = -0.6 * h, br = 0.36 * h;
    const auto disc = [&](double x, double y, double radius) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
        cairo_close_path(cr);
    };
    // Clips away the bite by the even-odd rule: a point in the rectangle alone is enclosed once
    // and stays, while a point also in the bite is enclosed twice and drops out. The rectangle
    // must be larger than the disc and its outline, or it would cut them. The usual fill rule is
    // set again for the fill that follows.
    const auto outsideBite = [&]() {
        cairo_rectangle(cr, -h, -2 * h, 2 * h, 3 * h);
        disc(bx, by, br);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    };
    cairo_save(cr);
    outsideBite();
    disc(cx, cy, r);
    pen.Source(main);
    cairo_fill(cr);
    // The fill has used up the disc's path, so it is laid again for the outline. The clip still
    // holds, so the rim is not drawn across the bite.
    disc(cx, cy, r);
    pen.StrokeOutline(pen.OutlineWidth());
    cairo_restore(cr);
    // The bite's edge, only where it bounds the crescent.
    cairo_save(cr);
    disc(cx, cy, r);
    cairo_clip(cr);
    disc(bx, by, br);
    pen.StrokeOutline(pen.OutlineWidth());
    cairo_restore(cr);
    Eye(-0.25 * h, -0.42 * h, 0.035 * h);
}

void Painter::Ufo() {
    // The dome and the figure inside it are painted before the saucer, which covers the dome's
    // flat lower edge at -0.55 h. In the middle the saucer reaches up to -0.63 h.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.55 * h, 0.3 * h, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    pen.FillOutlined(kGlass);
    pen.Circle(0, -0.6 * h, 0.1 * h);
    pen.FillOutlined(kGreen.Shade(0.2));
    Eye(0, -0.62 * h, 0.035 * h);
    pen.Ellipse(0, -0.45 * h, 0.78 * h, 0.18 * h);
    pen.FillOutlined(main);
    for (int i = -2; i <= 2; ++i) {
        pen.Circle(i * 0.25 * h, -0.43 * h, 0.045 * h);
        pen.FillOutlined(kYellow);
    }
    Line(-0.3 * h, -0.3 * h, -0.4 * h, -0.1 * h, 0.03 * h, kGrey);
    Line(0.3 * h, -0.3 * h, 0.4 * h, -0.1 * h, 0.03 * h, kGrey);
}

void Painter::Comet() {
    // The tail's two right corners lie about 0.24 h from the head's centre, inside its radius of
    // 0.26 h, so the head painted afterwards hides where they join. The corner at (-0.5 h, -0.55
    // h) is the notch between the two streamers.
    const double tail[] = {0.5 * h,   -0.72 * h, -0.9 * h, -0.9 * h, -0.5 * h,
                           -0.55 * h, -0.85 * h, -0.2 * h, 0.5 * h,  -0.28 * h};
    pen.Polygon(tail, 5);
    pen.FillOutlined(main.Shade(0.45));
    pen.Circle(0.6 * h, -0.5 * h, 0.26 * h);
    pen.FillOutlined(main);
    Shine(0.52 * h, -0.6 * h, 0.08 * h, 0.05 * h);
}

void Painter::Cup() {
    pen.Ellipse(-0.08 * h, -0.06 * h, 0.42 * h, 0.06 * h);
    pen.FillOutlined(kWhite);
    // The handle is drawn before the cup so that the cup covers its two ends. The arc goes 0.3
    // radians past the half circle at each end to reach under the wall. With the handle gone, the
    // cup's side is complete, since it is painted as a whole afterwards.
    Part(0, [&] {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.26 * h, -0.45 * h, 0.16 * h, -M_PI / 2 - 0.3, M_PI / 2 + 0.3);
        pen.Stroke(Pen::Outline(), 0.07 * h + 2 * pen.OutlineWidth());
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.26 * h, -0.45 * h, 0.16 * h, -M_PI / 2 - 0.3, M_PI / 2 + 0.3);
        pen.Stroke(main, 0.07 * h);
    });
    cairo_move_to(cr, -0.4 * h, -0.72 * h);
    cairo_line_to(cr, 0.3 * h, -0.72 * h);
    cairo_curve_to(cr, 0.3 * h, -0.3 * h, 0.2 * h, -0.1 * h, -0.05 * h, -0.1 * h);
    cairo_curve_to(cr, -0.3 * h, -0.1 * h, -0.4 * h, -0.3 * h, -0.4 * h, -0.72 * h);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    // The heart follows the cup's fill, which would otherwise hide it.
    Part(1, [&] {
        pen.Heart(-0.05 * h, -0.42 * h, 0.22 * h);
        pen.FillPlain(C(1, kWhite));
    });
    cairo_move_to(cr, -0.15 * h, -0.8 * h);
    cairo_curve_to(cr, -0.05 * h, -0.88 * h, -0.25 * h, -0.93 * h, -0.12 * h, -0.99 * h);
    cairo_move_to(cr, 0.05 * h, -0.8 * h);
    cairo_curve_to(cr, 0.15 * h, -0.88 * h, -0.05 * h, -0.93 * h, 0.08 * h, -0.99 * h);
    pen.Stroke(kGrey, pen.OutlineWidth());
}

void Painter::Teapot() {
    const double spout[] = {0.3 * h, -0.4 * h,  0.68 * h, -0.78 * h,
                            0.7 * h, -0.68 * h, 0.38 * h, -0.22 * h};
    pen.Polygon(spout, 4);
    pen.FillOutlined(main);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.45 * h, -0.45 * h, 0.17 * h, M_PI / 2, 3 * M_PI / 2);
    pen.Stroke(Pen::Outline(), 0.07 * h + 2 * pen.OutlineWidth());
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.45 * h, -0.45 * h, 0.17 * h, M_PI / 2, 3 * M_PI / 2);
    pen.Stroke(main, 0.07 * h);
    pen.Ellipse(0, -0.4 * h, 0.45 * h, 0.38 * h);
    pen.FillOutlined(main);
    pen.Ellipse(0, -0.76 * h, 0.26 * h, 0.08 * h);
    // The lid and its knob are separate shapes with the same part index and the same normal
    // colour, so a change to the lid takes both along.
    pen.FillOutlined(C(1, main.Shade(-0.15)));
    pen.Circle(0, -0.88 * h, 0.08 * h);
    pen.FillOutlined(C(1, main.Shade(-0.15)));
    Part(0, [&] {
        for (int i = -1; i <= 1; ++i) {
            pen.Circle(i * 0.2 * h, -0.42 * h, 0.07 * h);
            pen.FillPlain(C(0, kWhite));
        }
    });
    Shine(-0.2 * h, -0.6 * h, 0.1 * h, 0.05 * h);
}

void Painter::Jar() {
    pen.RoundedRect(-0.34 * h, -0.78 * h, 0.68 * h, 0.78 * h, 0.12 * h);
    pen.FillOutlined(kGlass);
    // The contents are inset by 0.04 h at the sides and stop at -0.55 h, so a border and a band of
    // clear glass stay visible round them. The lid then covers the top of the glass, from -0.98 h
    // to -0.76 h.
    pen.RoundedRect(-0.3 * h, -0.55 * h, 0.6 * h, 0.52 * h, 0.1 * h);
    pen.FillPlain(main);
    pen.RoundedRect(-0.36 * h, -h + 0.02 * h, 0.72 * h, 0.22 * h, 0.05 * h);
    pen.FillOutlined(C(1, main.Shade(-0.2)));
    Part(0, [&] {
        pen.RoundedRect(-0.2 * h, -0.42 * h, 0.4 * h, 0.22 * h, 0.03 * h);
        pen.FillOutlined(C(0, kCream));
    });
    Shine(-0.22 * h, -0.62 * h, 0.04 * h, 0.1 * h);
}

void Painter::Apple() {
    Line(0, -0.72 * h, 0.04 * h, -0.92 * h, 0.04 * h, kBrown);
    Part(0, [&] {
        cairo_translate(cr, 0.2 * h, -0.86 * h);
        cairo_rotate(cr, -0.4);
        pen.Ellipse(0, 0, 0.16 * h, 0.07 * h);
        pen.FillOutlined(C(0, kGreen));
    });
    // Two circles side by side and a larger one between them, set lower, give the apple its shape:
    // the side circles rise to -0.72 h and the middle one to -0.68 h, which leaves a dip at the
    // stem. Stem and leaf are already painted, so the fruit lies in front of them.
    pen.Circle(-0.2 * h, -0.42 * h, 0.3 * h);
    pen.Circle(0.2 * h, -0.42 * h, 0.3 * h);
    pen.Circle(0, -0.35 * h, 0.33 * h);
    Blob(main);
    Shine(-0.25 * h, -0.55 * h, 0.06 * h, 0.1 * h);
}

void Painter::Bottle() {
    pen.RoundedRect(-0.16 * h, -0.62 * h, 0.32 * h, 0.62 * h, 0.06 * h);
    pen.FillOutlined(main);
    const double neck[] = {-0.16 * h, -0.58 * h, -0.06 * h, -0.76 * h, -0.06 * h, -0.88 * h,
                           0.06 * h,  -0.88 * h, 0.06 * h,  -0.76 * h, 0.16 * h,  -0.58 * h};
    pen.Polygon(neck, 6);
    pen.FillOutlined(main);
    // The cork is painted over the neck and reaches down to -0.85 h, past the neck's top at -0.88
    // h, so it looks pushed in and no backdrop shows between them.
    pen.RoundedRect(-0.075 * h, -h + 0.02 * h, 0.15 * h, 0.13 * h, 0.03 * h);
    pen.FillOutlined(C(1, kBrown));
    Part(0, [&] {
        pen.RoundedRect(-0.16 * h, -0.4 * h, 0.32 * h, 0.18 * h, 0.01 * h);
        pen.FillOutlined(C(0, kCream));
    });
    Shine(-0.09 * h, -0.5 * h, 0.025 * h, 0.06 * h);
}

void Painter::Pot() {
    for (int side = -1; side <= 1; side += 2) {
        // A rectangle is given by its left edge, so mirroring takes more than a change of sign:
        // the right handle starts at 0.4 h, the left one at -0.64 h, and both are 0.24 h wide. The
        // pot's body, 0.48 h to each side, then covers the inner 0.08 h of each.
        pen.RoundedRect(side > 0 ? 0.4 * h : -0.64 * h, -0.56 * h, 0.24 * h, 0.1 * h, 0.05 * h);
        pen.FillOutlined(Pen::Outline().Shade(0.3));
    }
    pen.RoundedRect(-0.48 * h, -0.66 * h, 0.96 * h, 0.66 * h, 0.12 * h);
    pen.FillOutlined(main);
    pen.Ellipse(0, -0.7 * h, 0.5 * h, 0.1 * h);
    pen.FillOutlined(main.Shade(-0.2));
    pen.RoundedRect(-0.1 * h, -0.86 * h, 0.2 * h, 0.12 * h, 0.05 * h);
    pen.FillOutlined(Pen::Outline().Shade(0.3));
    cairo_rectangle(cr, -0.48 * h, -0.36 * h, 0.96 * h, 0.06 * h);
    pen.FillPlain(kWhite.WithAlpha(0.6));
}

void Painter::Clock() {
    pen.Circle(0, -0.5 * h, 0.47 * h);
    pen.FillOutlined(main);
    pen.Circle(0, -0.5 * h, 0.36 * h);
    pen.FillOutlined(kWhite);
    // Twelve marks stand 30 degrees apart; those at the quarter hours, where i is a multiple of 3,
    // are twice as large.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        pen.Circle(0.29 * h * std::cos(a), -0.5 * h + 0.29 * h * std::sin(a),
                   i % 3 == 0 ? 0.03 * h : 0.015 * h);
        pen.FillPlain(Pen::Outline());
    }
    cairo_move_to(cr, 0, -0.5 * h);
    cairo_line_to(cr, 0, -0.76 * h);
    pen.StrokeOutline(pen.OutlineWidth() * 1.3);
    // The short hand is the one part of the clock that can change, so the long hand is stroked
    // separately before it. The hub is painted last and covers the point where both hands begin.
    Part(0, [&] {
        cairo_move_to(cr, 0, -0.5 * h);
        cairo_line_to(cr, 0.2 * h, -0.41 * h);
        pen.StrokeOutline(pen.OutlineWidth() * 1.6);
    });
    pen.Circle(0, -0.5 * h, 0.03 * h);
    pen.FillPlain(kRed);
}

void Painter::Umbrella() {
    // The outer save holds the tilt of the whole umbrella about its foot and the inner one the
    // clip for the stripes. Ending the inner one first lifts the clip while the tilt still applies
    // to the last outline.
    cairo_save(cr);
    cairo_translate(cr, 0, 0);
    cairo_rotate(cr, 0.15);
    Line(0, 0, 0, -0.6 * h, 0.035 * h, kWhite);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.55 * h, 0.42 * h, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.55 * h, 0.42 * h, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Three wedges of 30 degrees cover 195 to 225, 255 to 285 and 315 to 345 degrees, so the
    // middle one stands at the top and the canopy's colour shows between them. They are drawn to
    // radius 0.5 h, beyond the canopy's 0.42 h, and the clip cuts them along its edge.
    for (int i = 0; i < 3; ++i) {
        const double a0 = M_PI + (2 * i + 1) * M_PI / 6 - M_PI / 12;
        const double a1 = a0 + M_PI / 6;
        cairo_move_to(cr, 0, -0.55 * h);
        cairo_arc(cr, 0, -0.55 * h, 0.5 * h, a0, a1);
        cairo_close_path(cr);
        pen.FillPlain(C(0, kWhite));
    }
    cairo_restore(cr);
    // The wedges have painted over the inner half of the canopy's outline, so the outline is
    // stroked again on top.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.55 * h, 0.42 * h, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    pen.StrokeOutline(pen.OutlineWidth());
    cairo_restore(cr);
}

void Painter::Ball() {
    pen.Circle(0, -0.5 * h, 0.48 * h);
    pen.FillOutlined(kWhite);
    cairo_save(cr);
    pen.Circle(0, -0.5 * h, 0.48 * h);
    cairo_clip(cr);
    // The three panels need different colours. The third is blue unless the ball itself is blue,
    // which is judged by its red and blue channels; then it is red. Yellow needs no such test
    // because the ball's palette in the table has none; adding it there would give two equal
    // panels.
    const Colour colours[3] = {main, kYellow,
                               kBlue.r == main.r && kBlue.b == main.b ? kRed : kBlue};
    // Each panel is a sixth of the circle and they start 120 degrees apart, so white panels of the
    // same size remain between them. Radius 0.6 h overshoots the ball's 0.48 h and is cut by the
    // clip; the rim is then stroked again because the panels cover its inner half.
    for (int i = 0; i < 3; ++i) {
        const double a0 = -M_PI / 2 + i * 2 * M_PI / 3;
        cairo_move_to(cr, 0, -0.5 * h);
        cairo_arc(cr, 0, -0.5 * h, 0.6 * h, a0, a0 + M_PI / 3);
        cairo_close_path(cr);
        pen.FillPlain(colours[i]);
    }
    cairo_restore(cr);
    pen.Circle(0, -0.5 * h, 0.48 * h);
    pen.StrokeOutline(pen.OutlineWidth());
    pen.Circle(0, -0.5 * h, 0.08 * h);
    pen.FillOutlined(kWhite);
    Shine(-0.2 * h, -0.72 * h, 0.1 * h, 0.06 * h);
}

void Painter::Bucket() {
    // The handle's ends are at -0.62 h, and the rim painted later spans -0.7 h to -0.6 h, so it
    // covers them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.62 * h, 0.3 * h, M_PI, 2 * M_PI);
    pen.Stroke(Pen::Outline(), 0.03 * h + 2 * pen.OutlineWidth());
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.62 * h, 0.3 * h, M_PI, 2 * M_PI);
    pen.Stroke(kGrey, 0.03 * h);
    const double body[] = {-0.36 * h, -0.66 * h, 0.36 * h, -0.66 * h, 0.28 * h, 0, -0.28 * h, 0};
    pen.Polygon(body, 4);
    pen.FillOutlined(main);
    pen.RoundedRect(-0.4 * h, -0.7 * h, 0.8 * h, 0.1 * h, 0.04 * h);
    pen.FillOutlined(main.Shade(-0.2));
    Part(1, [&] {
        pen.Star(0, -0.33 * h, 0.15 * h, 0.07 * h, 5);
        pen.FillPlain(kWhite);
    });
    const double spade[] = {0.2 * h,  -0.75 * h, 0.42 * h, -0.98 * h,
                            0.46 * h, -0.94 * h, 0.25 * h, -0.7 * h};
    // The spade has index 0 but is drawn after the star, which has index 1: the indexes follow the
    // table's list, not the order of painting. The spade comes last because it lies over the
    // bucket's rim.
    Part(0, [&] {
        pen.Polygon(spade, 4);
        pen.FillOutlined(C(0, kYellow));
    });
}

void Painter::Palm() {
    auto trunk = [&]() {
        cairo_move_to(cr, -0.05 * h, 0);
        cairo_curve_to(cr, -0.05 * h, -0.3 * h, 0.05 * h, -0.55 * h, 0.14 * h, -0.72 * h);
    };
    trunk();
    pen.Stroke(Pen::Outline(), 0.1 * h + 2 * pen.OutlineWidth());
    trunk();
    pen.Stroke(H::Hex(0xC98A4B), 0.1 * h);
    // Four marks cross the trunk and follow its lean: with each step up, the left end moves right
    // by 0.005 h and the right end by 0.035 h. The first runs from -0.095 h to 0.055 h, the fourth
    // from -0.08 h to 0.16 h. One stroke after the loop draws them together.
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, -0.1 * h + i * 0.005 * h, -0.16 * h * i);
        cairo_line_to(cr, 0.02 * h + i * 0.035 * h, -0.16 * h * i - 0.02 * h);
    }
    pen.StrokeOutline(pen.OutlineWidth() * 0.7);
    const double leaves[][2] = {
        {-0.45, -0.62}, {-0.32, -0.9}, {0.05, -0.98}, {0.42, -0.88}, {0.45, -0.6}};
    // Each leaf leaves the trunk's top, runs to its tip and comes back. Its control points hang on
    // the middle of that line raised by 0.1 h, which makes the leaf arch. For the tip (-0.45,
    // -0.62) the middle is (-0.155, -0.77), so the upper edge is pulled to -0.83 and the lower to
    // -0.69. Putting the second control point on the tip itself keeps the tip pointed.
    for (const auto& l : leaves) {
        const double x = l[0] * h, y = l[1] * h;
        const double tx = 0.14 * h, ty = -0.72 * h;
        const double mx = (x + tx) / 2, my = (y + ty) / 2 - 0.1 * h;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, mx, my - 0.06 * h, x, y, x, y);
        cairo_curve_to(cr, mx, my + 0.08 * h, mx, my + 0.08 * h, tx, ty);
        cairo_close_path(cr);
        pen.FillOutlined(main);
    }
    // The two coconuts share one path and one part index, so they change as one. They are painted
    // after the leaves, whose common starting point they would otherwise lie under.
    Part(0, [&] {
        pen.Circle(0.08 * h, -0.68 * h, 0.05 * h);
        pen.Circle(0.19 * h, -0.67 * h, 0.05 * h);
        pen.FillOutlined(C(0, kDarkBrown));
    });
}

void Painter::Sailboat() {
    Line(0, -0.22 * h, 0, -0.98 * h, 0.03 * h, kBrown);
    const double sail[] = {0.04 * h, -0.95 * h, 0.42 * h, -0.3 * h, 0.04 * h, -0.3 * h};
    pen.Polygon(sail, 3);
    pen.FillOutlined(main);
    const double jib[] = {-0.04 * h, -0.82 * h, -0.04 * h, -0.32 * h, -0.32 * h, -0.32 * h};
    pen.Polygon(jib, 3);
    pen.FillOutlined(main.Shade(0.5));
    const double flag[] = {0, -0.98 * h, -0.16 * h, -0.92 * h, 0, -0.86 * h};
    Part(0, [&] {
        pen.Polygon(flag, 3);
        pen.FillOutlined(C(0, kRed));
    });
    // The hull is painted after the mast and hides its foot: the mast starts at -0.22 h, below the
    // deck at -0.24 h. Both sails end above the deck, so their order against the hull does not
    // matter.
    const double hull[] = {-0.48 * h, -0.24 * h, 0.48 * h,  -0.24 * h,
                           0.32 * h,  -0.02 * h, -0.34 * h, -0.02 * h};
    pen.Polygon(hull, 4);
    pen.FillOutlined(kBrown);
    cairo_rectangle(cr, -0.44 * h, -0.2 * h, 0.86 * h, 0.04 * h);
    pen.FillPlain(kWhite);
}

void Painter::Stump() {
    pen.RoundedRect(-0.42 * h, -0.72 * h, 0.84 * h, 0.72 * h, 0.04 * h);
    pen.FillOutlined(main);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, (-0.25 + i * 0.22) * h, -0.55 * h);
        cairo_line_to(cr, (-0.22 + i * 0.22) * h, -0.12 * h);
    }
    pen.StrokeOutline(pen.OutlineWidth() * 0.7);
    const double roots[] = {-0.42 * h, -0.15 * h, -0.6 * h, 0, -0.3 * h, 0};
    pen.Polygon(roots, 3);
    pen.FillOutlined(main);
    const double roots2[] = {0.42 * h, -0.18 * h, 0.58 * h, 0, 0.3 * h, 0};
    pen.Polygon(roots2, 3);
    pen.FillOutlined(main);
    // The cut face is an ellipse painted over the trunk's straight top edge at -0.72 h. Its front
    // reaches down to -0.58 h, and the bark lines start just below, at -0.55 h. Under snow the
    // face turns white and the rings are left out.
    pen.Ellipse(0, -0.74 * h, 0.42 * h, 0.16 * h);
    pen.FillOutlined(snowy ? kSnow : H::Hex(0xF2D3A0));
    if (!snowy) {
        pen.Ellipse(0, -0.74 * h, 0.26 * h, 0.09 * h);
        pen.Ellipse(0, -0.74 * h, 0.12 * h, 0.04 * h);
        pen.StrokeOutline(pen.OutlineWidth() * 0.6);
    }
}

void Painter::Snowman() {
    Line(-0.16 * h, -0.5 * h, -0.34 * h, -0.64 * h, 0.025 * h, kBrown);
    Line(0.16 * h, -0.5 * h, 0.34 * h, -0.66 * h, 0.025 * h, kBrown);
    // The balls are painted from the bottom up and each overlaps the one below: the lowest ends at
    // -0.4 h, while the middle one starts at -0.34 h. The sticks were drawn before them, so the
    // middle ball covers their inner ends.
    pen.Circle(0, -0.2 * h, 0.2 * h);
    pen.FillOutlined(kSnow);
    pen.Circle(0, -0.5 * h, 0.16 * h);
    pen.FillOutlined(kSnow);
    pen.Circle(0, -0.75 * h, 0.13 * h);
    pen.FillOutlined(kSnow);
    pen.RoundedRect(-0.16 * h, -0.66 * h, 0.32 * h, 0.07 * h, 0.03 * h);
    // The palette colour goes to the scarf, since the snow is white in any case; recolouring the
    // whole snowman and recolouring the scarf therefore touch the same shapes. The hanging end
    // uses the same index as the loop so that the two stay alike.
    pen.FillOutlined(C(0, main));
    pen.RoundedRect(0.04 * h, -0.64 * h, 0.08 * h, 0.18 * h, 0.03 * h);
    pen.FillOutlined(C(0, main));
    pen.RoundedRect(-0.16 * h, -0.86 * h, 0.32 * h, 0.04 * h, 0.01 * h);
    pen.FillOutlined(Pen::Outline().Shade(0.2));
    pen.RoundedRect(-0.1 * h, -h + 0.01 * h, 0.2 * h, 0.15 * h, 0.02 * h);
    pen.FillOutlined(Pen::Outline().Shade(0.2));
    const double nose[] = {0.01 * h, -0.76 * h, 0.22 * h, -0.72 * h, 0.01 * h, -0.7 * h};
    pen.Polygon(nose, 3);
    pen.FillOutlined(C(1, kOrange));
    Eye(-0.05 * h, -0.8 * h, 0.02 * h);
    Eye(0.05 * h, -0.8 * h, 0.02 * h);
    for (int i = 0; i < 2; ++i) {
        pen.Circle(0, (-0.5 + i * 0.1) * h, 0.02 * h);
        pen.FillPlain(Pen::Outline());
    }
}

void Painter::Snowflake() {
    // Lays six arms 60 degrees apart, each with two twigs that fork off at 0.28 h from the centre
    // and lean 0.8 radians to either side. The arms are stroked in one go per colour, so no
    // outline crosses the middle where they meet.
    auto arms = [&](const Colour& c, double width) {
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            const double cx = 0, cy = -0.5 * h;
            const double ex = cx + 0.46 * h * std::cos(a), ey = cy + 0.46 * h * std::sin(a);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, ex, ey);
            const double bx = cx + 0.28 * h * std::cos(a), by = cy + 0.28 * h * std::sin(a);
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + 0.12 * h * std::cos(a + 0.8), by + 0.12 * h * std::sin(a + 0.8));
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + 0.12 * h * std::cos(a - 0.8), by + 0.12 * h * std::sin(a - 0.8));
        }
        pen.Stroke(c, width);
    };
    arms(Pen::Outline(), 0.07 * h + 2 * pen.OutlineWidth());
    arms(main, 0.07 * h);
}

void Painter::Gift() {
    pen.RoundedRect(-0.4 * h, -0.66 * h, 0.8 * h, 0.66 * h, 0.04 * h);
    pen.FillOutlined(main);
    pen.RoundedRect(-0.46 * h, -0.8 * h, 0.92 * h, 0.18 * h, 0.04 * h);
    pen.FillOutlined(main.Shade(0.15));
    // The ribbon is yellow, but turns red on paper strong in red and green, where yellow would be
    // lost. The colour is worked out once and used for band and bow, so a recoloured ribbon keeps
    // a matching bow even though the bow is a part of its own.
    const Colour ribbon = C(0, main.g > 0.75 && main.r > 0.9 ? kRed : kYellow);
    cairo_rectangle(cr, -0.07 * h, -0.8 * h, 0.14 * h, 0.8 * h);
    pen.FillOutlined(ribbon);
    Part(1, [&] {
        // Each loop is turned about its own centre, and the sign of the angle follows the side, so
        // the two loops mirror each other. The knot is painted last and covers where they meet.
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, side * 0.14 * h, -0.88 * h);
            cairo_rotate(cr, side * 0.5);
            pen.Ellipse(0, 0, 0.15 * h, 0.08 * h);
            pen.FillOutlined(ribbon);
            cairo_restore(cr);
        }
        pen.Circle(0, -0.84 * h, 0.05 * h);
        pen.FillOutlined(ribbon);
    });
}

}  // namespace art

namespace {

using namespace art;

// Every kind in the order of ObjectKind: what the generator knows of it, and its drawing.
struct Entry {
    ObjectLibrary::KindInfo info;
    // A painter takes no arguments and finds the item, its colour and the cairo context in the
    // Painter object, which is why drawings as different as these fit one pointer type.
    void (Painter::*paint)();
};

// The table is built on the first call and kept for the rest of the run, so references into it
// stay valid. An entry's position is its ObjectKind value, and within an entry the position of a
// part is the index its painter uses. A new kind or part therefore has to be inserted at the same
// place on both sides. The number after the name is the aspect, the width as a multiple of the
// height.
const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = {
        {{"tree",
          0.8,
          true,
          kFoliage,
          false,
          {{"apple", kPartRemove | kPartRecolour | kPartMove}},
          1},
         &Painter::Tree},
        {{"pine", 0.6, false, kPines, false, {}, 1}, &Painter::Pine},
        {{"bush", 1.6, false, kFoliage, false, {{"berries", kPartRemove | kPartRecolour}}, 1},
         &Painter::Bush},
        {{"flower",
          0.55,
          true,
          kVivid,
          false,
          {{"centre", kPartRecolour}, {"leaf", kPartRemove | kPartMove}},
          1},
         &Painter::Flower},
        {{"mushroom",
          0.9,
          false,
          {kRed, kOrange, kPurple, kBlue, kBrown},
          false,
          {{"dots", kPartRemove}},
          1},
         &Painter::Mushroom},
        {{"cloud", 1.8, true, kClouds, false, {}, 1}, &Painter::Cloud},
        {{"sun", 1.0, false, kSuns, true, {}, 1}, &Painter::Sun},
        {{"bird", 1.3, true, kVivid, false, {{"wing", kPartRecolour | kPartShade}}, 1},
         &Painter::Bird},
        {{"butterfly", 1.2, false, kVivid, false, {{"lower wings", kPartRecolour | kPartShade}}, 1},
         &Painter::Butterfly},
        {{"rock", 1.5, true, kStones, false, {}, 1}, &Painter::Rock},
        {{"house",
          0.9,
          true,
          kWalls,
          false,
          {{"window", kPartAny},
           {"door", kPartRecolour | kPartShade},
           {"chimney", kPartRemove | kPartMove}},
          2},
         &Painter::House},
        {{"building",
          0.6,
          false,
          kWalls,
          false,
          {{"awning", kPartRecolour | kPartShade}, {"door", kPartRecolour}},
          1},
         &Painter::Building},
        {{"car",
          1.8,
          true,
          kVivid,
          false,
          {{"front window", kPartRemove | kPartRecolour}, {"headlight", kPartRecolour}},
          1},
         &Painter::Car},
        {{"lamp",
          0.35,
          true,
          {H::Hex(0x4A5568), kTeal, kRed, kPurple},
          false,
          {{"light", kPartRecolour}},
          1},
         &Painter::Lamp},
        {{"balloon", 0.6, false, kVivid, false, {}, 1}, &Painter::Balloon},
        {{"fish",
          1.6,
          true,
          kVivid,
          false,
          {{"stripes", kPartRemove | kPartRecolour}, {"fin", kPartRecolour | kPartShade}},
          2},
         &Painter::Fish},
        {{"starfish", 1.0, false, {kOrange, kRed, kPink, kYellow, kPurple}, false, {}, 1},
         &Painter::Starfish},
        {{"shell",
          1.3,
          false,
          {H::Hex(0xFFC2A8), kPink, kCream, H::Hex(0xFFD98A), H::Hex(0xC9B8FF)},
          false,
          {},
          1},
         &Painter::Shell},
        {{"seaweed", 0.35, true, {kGreen, H::Hex(0x2F9E5B), kTeal, H::Hex(0xA7D948)}, false, {}, 1},
         &Painter::Seaweed},
        {{"crab", 1.5, false, {kRed, kOrange, kPurple, kBlue}, false, {}, 1}, &Painter::Crab},
        {{"jellyfish", 0.8, false, {kPink, kPurple, kTeal, kYellow, kOrange}, false, {}, 1},
         &Painter::Jellyfish},
        {{"bubbles",
          0.7,
          true,
          {H::Hex(0xCFF4FF), kWhite, H::Hex(0xFFD6F0), H::Hex(0xD9FFCF)},
          false,
          {},
          1},
         &Painter::Bubbles},
        {{"coral", 1.0, true, {H::Hex(0xFF7A8A), kOrange, kPurple, kYellow, kPink}, false, {}, 1},
         &Painter::Coral},
        {{"star", 1.0, false, {kYellow, kOrange, kPink, kTeal, kWhite}, false, {}, 1},
         &Painter::StarShape},
        {{"planet", 1.6, true, {kOrange, kTeal, kPurple, kPink, kBlue, kGreen}, false, {}, 1},
         &Painter::Planet},
        {{"rocket",
          0.5,
          false,
          {kRed, kWhite, kBlue, kYellow, kTeal},
          false,
          {{"window", kPartRecolour | kPartShade}},
          1},
         &Painter::Rocket},
        {{"moon", 0.9, true, {H::Hex(0xFFE9A8), kWhite, H::Hex(0xC9D6FF), kOrange}, true, {}, 1},
         &Painter::Moon},
        {{"ufo", 1.6, false, {kGreen, kPink, kTeal, kYellow, kPurple}, false, {}, 1},
         &Painter::Ufo},
        {{"comet", 1.8, true, {kYellow, kTeal, kPink, kOrange}, false, {}, 1}, &Painter::Comet},
        {{"cup",
          1.1,
          true,
          kVivid,
          false,
          {{"handle", kPartRemove}, {"heart", kPartRecolour | kPartMove}},
          1},
         &Painter::Cup},
        {{"teapot",
          1.4,
          true,
          kVivid,
          false,
          {{"dots", kPartRemove | kPartRecolour}, {"lid", kPartRecolour | kPartShade}},
          1},
         &Painter::Teapot},
        {{"jar",
          0.75,
          false,
          {kRed, kOrange, kPurple, kGreen, kYellow},
          false,
          {{"label", kPartRemove | kPartRecolour}, {"lid", kPartRecolour | kPartShade}},
          1},
         &Painter::Jar},
        {{"apple",
          1.0,
          true,
          {kRed, kGreen, kYellow, kOrange},
          false,
          {{"leaf", kPartRemove | kPartRecolour}},
          1},
         &Painter::Apple},
        {{"bottle",
          0.35,
          false,
          {kGreen, kBlue, kRed, kPurple, kOrange},
          false,
          {{"label", kPartRemove | kPartRecolour}, {"cork", kPartRecolour}},
          1},
         &Painter::Bottle},
        {{"pot", 1.5, false, {kRed, kBlue, kTeal, kOrange, kGrey}, false, {}, 1}, &Painter::Pot},
        {{"clock",
          1.0,
          true,
          {kRed, kBlue, kGreen, kPurple, kYellow},
          false,
          {{"short hand", kPartMove}},
          1},
         &Painter::Clock},
        {{"umbrella",
          1.2,
          true,
          {kRed, kBlue, kGreen, kPurple, kOrange, kPink},
          false,
          {{"stripes", kPartRecolour}},
          1},
         &Painter::Umbrella},
        {{"ball", 1.0, false, {kRed, kBlue, kGreen, kPurple, kOrange}, false, {}, 1},
         &Painter::Ball},
        {{"bucket",
          0.9,
          true,
          {kRed, kBlue, kYellow, kGreen, kPink},
          false,
          {{"spade", kPartRemove | kPartRecolour}, {"star", kPartRemove | kPartMove}},
          1},
         &Painter::Bucket},
        {{"palm", 0.9, true, kFoliage, false, {{"coconuts", kPartRemove | kPartRecolour}}, 1},
         &Painter::Palm},
        {{"sailboat",
          1.0,
          true,
          {kRed, kWhite, kYellow, kBlue, kPink},
          false,
          {{"flag", kPartRemove | kPartRecolour}},
          1},
         &Painter::Sailboat},
        {{"stump", 1.2, false, kWoods, false, {}, 1}, &Painter::Stump},
        {{"snowman",
          0.7,
          true,
          {kRed, kBlue, kGreen, kPurple, kOrange},
          false,
          {{"scarf", kPartRecolour | kPartShade}, {"nose", kPartRecolour}},
          1},
         &Painter::Snowman},
        {{"snowflake",
          1.0,
          false,
          {kWhite, H::Hex(0xBDE3FF), H::Hex(0xFFD6F0), H::Hex(0xFFF3B0)},
          false,
          {},
          1},
         &Painter::Snowflake},
        {{"gift",
          1.0,
          false,
          {kRed, kBlue, kGreen, kPurple, kYellow, kPink},
          false,
          {{"ribbon", kPartRecolour | kPartShade}, {"bow", kPartRemove}},
          1},
         &Painter::Gift},
        {{"mug",
          1.0,
          true,
          kVivid,
          false,
          {{"handle", kPartRemove}, {"band", kPartRemove | kPartRecolour | kPartShade}},
          2},
         &Painter::Mug},
        {{"glass",
          0.6,
          false,
          {kOrange, kRed, kPurple, kGreen},
          false,
          {{"straw", kPartRemove | kPartRecolour}, {"juice", kPartShade}},
          2},
         &Painter::Glass},
        {{"bowl",
          1.8,
          false,
          kVivid,
          false,
          {{"fruit", kPartRemove | kPartRecolour}, {"band", kPartRecolour}},
          1},
         &Painter::Bowl},
        {{"kettle",
          1.1,
          true,
          kVivid,
          false,
          {{"knob", kPartRemove | kPartRecolour},
           {"handle", kPartRecolour},
           {"spout", kPartRecolour | kPartShade}},
          1},
         &Painter::Kettle},
        {{"frying pan",
          2.0,
          true,
          {H::Hex(0x5A6270), H::Hex(0x3F4652), H::Hex(0x7A4A2A)},
          false,
          {{"egg", kPartRemove | kPartMove}, {"handle", kPartRecolour | kPartShade}},
          1},
         &Painter::FryingPan},
        {{"toaster",
          1.3,
          false,
          {kRed, kTeal, kCream, kGrey},
          false,
          {{"toast", kPartRemove | kPartMove},
           {"lever", kPartRemove | kPartRecolour},
           {"dial", kPartRecolour}},
          1},
         &Painter::Toaster},
        {{"pear",
          0.75,
          true,
          {H::Hex(0xB5D94A), kYellow, H::Hex(0xD9894A)},
          false,
          {{"leaf", kPartRemove | kPartRecolour}, {"stem", kPartMove}},
          1},
         &Painter::Pear},
        {{"lemon",
          1.4,
          false,
          {kYellow, H::Hex(0xB5D94A), kOrange},
          false,
          {{"leaf", kPartRemove | kPartRecolour}},
          1},
         &Painter::Lemon},
        {{"cherries",
          1.0,
          true,
          {kRed, H::Hex(0xB0233A)},
          false,
          {{"left cherry", kPartRemove | kPartRecolour}, {"leaf", kPartRemove | kPartRecolour}},
          1},
         &Painter::Cherries},
        {{"cheese",
          1.4,
          true,
          {kYellow, H::Hex(0xFFC14D)},
          false,
          {{"hole", kPartRemove | kPartMove}, {"second hole", kPartRemove | kPartMove}},
          1},
         &Painter::Cheese},
        {{"cupcake",
          0.9,
          false,
          {kPink, kCream, H::Hex(0x8A5A3B), H::Hex(0xA8E6CF)},
          false,
          {{"cherry", kPartAny},
           {"wrapper", kPartRecolour | kPartShade},
           {"sprinkles", kPartRemove}},
          1},
         &Painter::Cupcake},
        {{"donut",
          1.5,
          false,
          {kPink, H::Hex(0x8A5A3B), kWhite, kYellow},
          false,
          {{"icing", kPartShade}, {"sprinkles", kPartRemove}},
          1},
         &Painter::Donut},
        {{"barn",
          1.2,
          true,
          {kRed, H::Hex(0xB0233A), kBlue, kGreen},
          false,
          {{"loft window", kPartAny},
           {"door", kPartRecolour},
           {"roof", kPartRecolour | kPartShade}},
          1},
         &Painter::Barn},
        {{"silo",
          0.45,
          false,
          {kGrey, kRed, H::Hex(0xE8E8E8)},
          false,
          {{"dome", kPartRecolour | kPartShade}, {"band", kPartRemove | kPartRecolour}},
          1},
         &Painter::Silo},
        {{"windmill",
          0.8,
          true,
          {kCream, kWhite, H::Hex(0xFFC2A8)},
          false,
          {{"sails", kPartRecolour},
           {"door", kPartRecolour | kPartShade},
           {"window", kPartRemove | kPartMove}},
          1},
         &Painter::Windmill},
        {{"tractor",
          1.4,
          true,
          {kRed, kGreen, kBlue, kYellow},
          false,
          {{"exhaust", kPartRemove},
           {"cab window", kPartRecolour | kPartShade},
           {"lamp", kPartRemove | kPartRecolour}},
          1},
         &Painter::Tractor},
        {{"haystack",
          1.3,
          true,
          {H::Hex(0xF2C94C), H::Hex(0xE0B040)},
          false,
          {{"band", kPartRemove | kPartRecolour}},
          1},
         &Painter::Haystack},
        {{"sheep",
          1.4,
          true,
          {kWhite, kCream, H::Hex(0xD0D0D8)},
          false,
          {{"bell", kPartAny}, {"head", kPartShade}},
          1},
         &Painter::Sheep},
        {{"pig",
          1.5,
          true,
          {H::Hex(0xFFB3C1), H::Hex(0xF79CB0)},
          false,
          {{"spot", kPartRemove | kPartRecolour}, {"snout", kPartShade}, {"tail", kPartRemove}},
          1},
         &Painter::Pig},
        {{"chicken",
          0.9,
          true,
          {kWhite, H::Hex(0xC98A4B), kYellow},
          false,
          {{"comb", kPartRecolour | kPartShade}, {"wing", kPartShade}},
          1},
         &Painter::Chicken},
        {{"pumpkin",
          1.3,
          false,
          {kOrange, H::Hex(0xFFB347), H::Hex(0x8BC34A)},
          false,
          {{"leaf", kPartRemove | kPartRecolour}, {"stem", kPartRemove}},
          1},
         &Painter::Pumpkin},
        {{"fence",
          2.0,
          false,
          {kWhite, kBrown, kRed},
          false,
          {{"picket", kPartRemove}, {"fourth picket", kPartRemove | kPartRecolour}},
          1},
         &Painter::Fence},
        {{"teddy bear",
          0.8,
          false,
          {kBrown, H::Hex(0xD9A066), kPink, kGrey},
          false,
          {{"bow", kPartRemove | kPartRecolour}, {"belly", kPartShade}, {"ear", kPartRemove}},
          1},
         &Painter::TeddyBear},
        {{"toy block", 1.0, false, kVivid, false, {{"star", kPartAny}}, 2}, &Painter::ToyBlock},
        {{"toy train",
          1.8,
          true,
          kVivid,
          false,
          {{"chimney", kPartRemove | kPartRecolour},
           {"window", kPartRecolour},
           {"wagon", kPartRecolour}},
          1},
         &Painter::ToyTrain},
        {{"kite",
          0.7,
          true,
          kVivid,
          false,
          {{"bows", kPartRemove | kPartRecolour}, {"panel", kPartRecolour | kPartShade}},
          1},
         &Painter::Kite},
        {{"drum",
          1.1,
          false,
          kVivid,
          false,
          {{"stick", kPartRemove | kPartMove}, {"zigzag", kPartRecolour}},
          1},
         &Painter::Drum},
        {{"spinning top",
          0.9,
          false,
          kVivid,
          false,
          {{"handle", kPartRecolour}, {"stripe", kPartRecolour | kPartShade}},
          1},
         &Painter::SpinningTop},
        {{"rubber duck",
          1.1,
          true,
          {kYellow, H::Hex(0xFFB347), kPink},
          false,
          {{"beak", kPartRecolour}, {"wing", kPartShade}},
          1},
         &Painter::RubberDuck},
        {{"toy robot",
          0.7,
          false,
          {kGrey, kTeal, kRed},
          false,
          {{"antenna", kPartRemove | kPartRecolour | kPartMove},
           {"button", kPartRemove | kPartRecolour},
           {"face", kPartRecolour}},
          1},
         &Painter::ToyRobot},
        {{"books",
          1.2,
          true,
          {kRed, kGreen, kPurple},
          false,
          {{"top book", kPartRemove | kPartRecolour}, {"middle book", kPartRecolour | kPartShade}},
          1},
         &Painter::BookStack},
        {{"yoyo",
          0.9,
          false,
          kVivid,
          false,
          {{"string", kPartRemove}, {"centre", kPartRecolour}},
          1},
         &Painter::Yoyo},
        {{"tulip",
          0.4,
          true,
          kVivid,
          false,
          {{"leaf", kPartRemove | kPartMove}, {"petal", kPartShade}},
          1},
         &Painter::Tulip},
        {{"daisy",
          0.6,
          true,
          {kWhite, kPink, H::Hex(0xBDE3FF)},
          false,
          {{"top petal", kPartRemove}, {"centre", kPartRecolour}},
          1},
         &Painter::Daisy},
        {{"sunflower",
          0.55,
          true,
          {kYellow, kOrange},
          false,
          {{"leaf", kPartRemove | kPartMove}, {"centre", kPartShade}},
          1},
         &Painter::Sunflower},
        {{"watering can",
          1.3,
          true,
          kVivid,
          false,
          {{"rose", kPartRemove | kPartRecolour}, {"handle", kPartRecolour}},
          1},
         &Painter::WateringCan},
        {{"birdhouse",
          0.7,
          false,
          kWalls,
          false,
          {{"roof", kPartRecolour}, {"hole", kPartMove}, {"perch", kPartRemove}},
          1},
         &Painter::Birdhouse},
        {{"gnome",
          0.5,
          true,
          {kRed, kBlue, kGreen},
          false,
          {{"hat", kPartRecolour | kPartShade},
           {"nose", kPartRecolour},
           {"buckle", kPartRemove | kPartRecolour}},
          1},
         &Painter::Gnome},
        {{"wheelbarrow",
          1.6,
          true,
          kVivid,
          false,
          {{"hub", kPartRecolour}, {"handles", kPartRecolour}},
          1},
         &Painter::Wheelbarrow},
        {{"bee",
          1.2,
          true,
          {kYellow, H::Hex(0xFFB347)},
          false,
          {{"wing", kPartRemove | kPartMove}, {"stripe", kPartRemove}},
          1},
         &Painter::Bee},
        {{"ladybug",
          1.2,
          true,
          {kRed, kOrange, kYellow},
          false,
          {{"front spot", kPartRemove | kPartMove}, {"back spot", kPartRemove | kPartMove}},
          1},
         &Painter::Ladybug},
        {{"snail",
          1.4,
          true,
          {kOrange, kPink, kPurple, kTeal},
          false,
          {{"feeler", kPartRemove}, {"spiral", kPartShade}},
          1},
         &Painter::Snail},
        {{"saguaro",
          0.8,
          true,
          {H::Hex(0x4CAF50), H::Hex(0x2F9E5B), H::Hex(0x7CB342)},
          false,
          {{"left arm", kPartRemove},
           {"right arm", kPartRemove},
           {"flower", kPartRemove | kPartRecolour}},
          1},
         &Painter::Saguaro},
        {{"barrel cactus",
          1.0,
          false,
          {H::Hex(0x4CAF50), H::Hex(0x7CB342)},
          false,
          {{"flower", kPartAny}},
          1},
         &Painter::BarrelCactus},
        {{"pyramid",
          1.6,
          true,
          {H::Hex(0xE8C07D), H::Hex(0xD9A95B)},
          false,
          {{"door", kPartRemove | kPartRecolour}, {"band", kPartRemove}},
          1},
         &Painter::Pyramid},
        {{"camel",
          1.3,
          true,
          {H::Hex(0xD9A95B), H::Hex(0xC98A4B)},
          false,
          {{"blanket", kPartRemove | kPartRecolour}, {"second hump", kPartRemove}},
          1},
         &Painter::Camel},
        {{"tumbleweed", 1.0, false, {H::Hex(0xB08D57), H::Hex(0x9A7A4A)}, false, {}, 1},
         &Painter::Tumbleweed},
        {{"lizard",
          1.8,
          true,
          {kGreen, kOrange, kTeal},
          false,
          {{"spots", kPartRemove | kPartRecolour}, {"tail", kPartRecolour}},
          1},
         &Painter::Lizard},
        {{"tent",
          1.4,
          true,
          {kOrange, kRed, kBlue, kGreen},
          false,
          {{"flag", kPartRemove | kPartRecolour | kPartMove}, {"door", kPartRecolour | kPartShade}},
          1},
         &Painter::Tent},
        {{"clay pot",
          0.8,
          false,
          {H::Hex(0xD9774A), H::Hex(0xC9A06A)},
          false,
          {{"band", kPartRemove | kPartRecolour}, {"handle", kPartRemove}},
          1},
         &Painter::ClayPot},
        {{"octopus",
          1.0,
          false,
          kVivid,
          false,
          {{"spots", kPartRemove | kPartRecolour}, {"right arm", kPartRemove | kPartRecolour}},
          1},
         &Painter::Octopus},
        {{"turtle",
          1.6,
          true,
          {kGreen, kTeal, H::Hex(0x8A5A3B)},
          false,
          {{"shell star", kPartRecolour | kPartShade}, {"head", kPartMove}},
          1},
         &Painter::Turtle},
        {{"seahorse",
          0.6,
          true,
          {kYellow, kOrange, kPink},
          false,
          {{"fin", kPartRecolour}, {"crest", kPartRemove | kPartRecolour}},
          1},
         &Painter::Seahorse},
        {{"pufferfish",
          1.2,
          true,
          {kYellow, kOrange, H::Hex(0xA8E6CF)},
          false,
          {{"fin", kPartRemove | kPartRecolour}, {"spots", kPartRemove}},
          1},
         &Painter::Pufferfish},
        {{"anchor",
          0.8,
          false,
          {kGrey, H::Hex(0x5A6270)},
          false,
          {{"ring", kPartRecolour}, {"rope", kPartRemove | kPartRecolour}},
          1},
         &Painter::Anchor},
        {{"treasure chest",
          1.3,
          false,
          {kBrown, H::Hex(0x7A4A2A)},
          false,
          {{"lock", kPartRemove | kPartRecolour}, {"coins", kPartRemove | kPartMove}},
          1},
         &Painter::TreasureChest},
        {{"astronaut",
          0.8,
          true,
          {kWhite, H::Hex(0xFFE9C2)},
          false,
          {{"visor", kPartRecolour | kPartShade},
           {"badge", kPartRemove | kPartRecolour},
           {"backpack", kPartRecolour}},
          1},
         &Painter::Astronaut},
        {{"satellite",
          1.8,
          true,
          {kGrey, H::Hex(0xE0B040)},
          false,
          {{"right panel", kPartRemove | kPartRecolour}, {"dish", kPartRemove | kPartMove}},
          1},
         &Painter::Satellite},
        {{"asteroid",
          1.3,
          true,
          kStones,
          false,
          {{"crater", kPartRemove | kPartMove}, {"small crater", kPartRemove}},
          1},
         &Painter::Asteroid},
        {{"alien",
          0.8,
          false,
          {kGreen, kPurple, kTeal},
          false,
          {{"antennae", kPartRemove | kPartRecolour}, {"third eye", kPartRemove}},
          1},
         &Painter::Alien},
        {{"bus",
          2.2,
          true,
          {kYellow, kRed, kBlue, kGreen},
          false,
          {{"window", kPartRemove | kPartRecolour},
           {"door", kPartRecolour},
           {"stripe", kPartRemove | kPartRecolour}},
          1},
         &Painter::Bus},
        {{"truck",
          1.9,
          true,
          kVivid,
          false,
          {{"sign", kPartRemove | kPartRecolour}, {"cab window", kPartRecolour}},
          1},
         &Painter::Truck},
        {{"traffic light",
          0.35,
          false,
          {H::Hex(0x4A5568), kYellow},
          false,
          {{"red lamp", kPartRecolour | kPartShade}, {"amber lamp", kPartRecolour | kPartShade}},
          1},
         &Painter::TrafficLight},
        {{"mailbox",
          0.6,
          true,
          {kRed, kBlue, kGreen},
          false,
          {{"flag", kPartAny}, {"slot", kPartMove}},
          1},
         &Painter::Mailbox},
        {{"hydrant",
          0.6,
          false,
          {kRed, kYellow},
          false,
          {{"cap", kPartRecolour | kPartShade}, {"nozzle", kPartRemove}},
          1},
         &Painter::Hydrant},
        {{"bench",
          2.0,
          true,
          {kBrown, kGreen, kBlue},
          false,
          {{"top plank", kPartRemove | kPartRecolour}, {"armrest", kPartRemove}},
          1},
         &Painter::Bench},
        {{"sled",
          1.6,
          true,
          {kRed, kBrown, kBlue},
          false,
          {{"rope", kPartRemove | kPartRecolour}, {"stripe", kPartRemove | kPartRecolour}},
          1},
         &Painter::Sled},
        {{"igloo",
          1.5,
          true,
          {H::Hex(0xEAF4FF)},
          false,
          {{"door", kPartShade | kPartMove}, {"block line", kPartRemove}},
          1},
         &Painter::Igloo},
        {{"penguin",
          0.7,
          true,
          {H::Hex(0x2F2A3D), H::Hex(0x34495E)},
          false,
          {{"scarf", kPartRemove | kPartRecolour}, {"beak", kPartRecolour}},
          1},
         &Painter::Penguin},
        {{"lantern",
          0.5,
          false,
          {kRed, H::Hex(0x4A5568), kYellow},
          false,
          {{"flame", kPartRemove | kPartRecolour}, {"handle", kPartRemove}},
          1},
         &Painter::Lantern},
        {{"birch",
          0.55,
          true,
          kFoliage,
          false,
          {{"bark mark", kPartRemove | kPartMove}, {"crown", kPartShade}},
          1},
         &Painter::Birch},
        {{"owl",
          0.8,
          false,
          {kBrown, kGrey, kOrange},
          false,
          {{"ear tufts", kPartRemove}, {"belly", kPartShade}, {"beak", kPartRecolour}},
          1},
         &Painter::Owl},
        {{"hedgehog",
          1.5,
          true,
          {kBrown, H::Hex(0x7A4A2A)},
          false,
          {{"apple", kPartAny}, {"nose", kPartRecolour}},
          1},
         &Painter::Hedgehog},
        {{"log", 2.2, true, kWoods, false, {{"mushroom", kPartAny}, {"rings", kPartRemove}}, 1},
         &Painter::Log},
        {{"fern",
          1.2,
          true,
          {kLeaf, kGreen, H::Hex(0x2F9E5B)},
          false,
          {{"frond", kPartRemove | kPartRecolour}},
          1},
         &Painter::Fern},
        {{"sandcastle",
          1.3,
          false,
          {H::Hex(0xE8C07D), H::Hex(0xF2D3A0)},
          false,
          {{"flag", kPartAny}, {"tower", kPartRemove}, {"door", kPartRecolour | kPartShade}},
          1},
         &Painter::Sandcastle},
        {{"lifebuoy", 1.0, false, {kRed, kOrange}, false, {{"stripes", kPartRecolour}}, 1},
         &Painter::Lifebuoy},
        {{"surfboard",
          0.4,
          true,
          kVivid,
          false,
          {{"stripe", kPartRemove | kPartRecolour | kPartShade}},
          1},
         &Painter::Surfboard},
        {{"hot air balloon",
          0.75,
          false,
          kVivid,
          false,
          {{"stripe", kPartRecolour | kPartShade}, {"basket", kPartRecolour}},
          1},
         &Painter::HotAirBalloon},
        {{"rainbow", 2.0, false, {kWhite}, true, {}, 1}, &Painter::Rainbow},
    };
    // Catches an entry added to the enum or the table alone. It compares just the counts: two
    // entries in swapped order pass and would give each kind the other's name and drawing.
    if (table.size() != static_cast<size_t>(ObjectKind::Count))
        throw std::logic_error("the object table and ObjectKind disagree");
    return table;
}

}  // namespace

const ObjectLibrary::KindInfo& ObjectLibrary::Info(ObjectKind kind) {
    const auto index = static_cast<size_t>(kind);
    // This turns away ObjectKind::Count and values beyond it. A negative value becomes a very
    // large index in the cast and is refused by the same test.
    if (index >= Table().size()) throw std::invalid_argument("unknown object kind");
    return Table()[index].info;
}

int ObjectLibrary::AccentCount() {
    return static_cast<int>(art::Accents().size());
}

// Compares names exactly, including case and spaces, so "Frying Pan" does not find "frying pan".
// On failure kind keeps the value it had, so callers have to look at the result before using it.
bool ObjectLibrary::FindKind(const std::string& name, ObjectKind& kind) {
    for (size_t i = 0; i < Table().size(); ++i) {
        if (Table()[i].info.name == name) {
            kind = static_cast<ObjectKind>(i);
            return true;
        }
    }
    return false;
}

// The box follows from the item's foot, its height and the table's aspect; the drawing itself is
// not measured. A fish (aspect 1.6) of height 50 at (100, 200) gets 60 to 140 across and 150 to
// 200 down. A painter changed to reach wider needs a new aspect, or the box no longer fits it.
// Mirroring makes no difference, as the box is symmetric about x.
Box ObjectLibrary::Bounds(const Item& item) {
    const double halfWidth = item.height * Info(item.kind).aspect / 2;
    return {item.x - halfWidth, item.y - item.height, item.x + halfWidth, item.y};
}

void ObjectLibrary::Draw(cairo_t* cr, const Item& item) {
    // The lookup comes first because it throws on an unknown kind: the cairo state is still
    // untouched then, and the unchecked table index further down is known to be in range.
    const KindInfo& info = Info(item.kind);
    // The colour number wraps round the palette, so a value past its end is still valid: 7 in a
    // palette of five picks entry 2. The cast before the remainder keeps a negative number from
    // giving a negative index. A palette must have at least one colour.
    const Colour main = info.palette[static_cast<size_t>(item.colour) % info.palette.size()];
    cairo_save(cr);
    cairo_translate(cr, item.x, item.y);
    // The flip has to follow the translation, so that it turns the drawing about the item's own
    // vertical axis. In the other order the item's x would be negated too, and the object would
    // land on the far side of the origin.
    if (item.mirrored) cairo_scale(cr, -1, 1);
    art::Painter painter(cr, item, item.height * info.aspect, main);
    (painter.*Table()[static_cast<size_t>(item.kind)].paint)();
    // Drops the translation and the flip again, so the next item starts from the caller's axes.
    cairo_restore(cr);
}

}  // namespace spotfive::levelkit
