// SPDX-License-Identifier: GPL-3.0-or-later
// The objects added for the fuller scenes: kitchen and bakery, farm, toy room, garden, desert,
// and more of the sea, space, town, winter, forest, beach and meadow. Each in its own frame (see
// Painter.h); part numbers as the table in ObjectLibrary.cpp lists them.
#include "tools/levelkit/Painter.h"

namespace spotfive::levelkit::art {

// ---------------------------------------------------------------- kitchen and bakery

void Painter::Mug() {  // 1.0; parts: 0 handle, 1 band
    // Fractions of the height run through this code: x is measured from the middle, y is negative
    // upwards and the ground lies at 0. Box, Disc, Oval, Poly and Stick take the bare fractions,
    // while cairo, pen, Shine and Eye calls need them multiplied by h. Mixing the two gives shapes
    // of the wrong size.
    Part(0, [&] {
        Outlined(
            [&] {
                // Starts a fresh subpath, because cairo_arc draws a straight line from the current
                // point to the start of the arc if there is one.
                cairo_new_sub_path(cr);
                // A right half circle. Its ends lie at x = 0.3, which is also the right edge of
                // the body (-0.36 + 0.66), so the two must move together.
                cairo_arc(cr, 0.3 * h, -0.45 * h, 0.16 * h, -M_PI / 2, M_PI / 2);
            },
            0.08 * h, C(0, main));
    });
    Box(-0.36, -0.8, 0.66, 0.78, main, 0.08);
    Part(1, [&] {
        // The second argument of C is the colour this design gives the part: white for odd
        // variants, a shade of the main colour for even ones.
        const Colour band = C(1, variant % 2 ? kWhite : main.Shade(-0.3));
        // Same left edge and width as the body box, so the band runs exactly from side to side.
        cairo_rectangle(cr, -0.36 * h, -0.5 * h, 0.66 * h, 0.14 * h);
        pen.FillOutlined(band);
    });
    Shine(-0.22 * h, -0.66 * h, 0.04 * h, 0.08 * h);
}

void Painter::Glass() {  // 0.6; parts: 0 straw, 1 juice
    // Painted before the glass, so the lower end of the straw, from -0.7 up to the rim at -0.8,
    // stands behind it.
    Part(0, [&] { Stick(0.05, -0.7, 0.22, -0.98, 0.05, C(0, variant % 2 ? kRed : kTeal)); });
    Poly({-0.28, -0.8, 0.28, -0.8, 0.22, -0.02, -0.22, -0.02}, kGlass);
    // The juice has to follow the slanting sides. At y = -0.55 the glass is about 0.26 wide on
    // either side of the middle and the juice 0.25; near the bottom it is 0.223 against 0.22.
    Part(1, [&] { Poly({-0.25, -0.55, 0.25, -0.55, 0.22, -0.06, -0.22, -0.06}, C(1, main)); });
    Shine(-0.14 * h, -0.5 * h, 0.03 * h, 0.14 * h);
}

void Painter::Bowl() {  // 1.8; parts: 0 fruit, 1 band
    // The fruit comes first and the bowl hides its lower part: the left disc reaches down to -0.3,
    // the rim is at -0.48. The first fruit alone takes the part's colour; the other two stay red
    // and green.
    Part(0, [&] {
        Disc(-0.3, -0.5, 0.2, C(0, kOrange));
        Disc(0.25, -0.52, 0.19, kRed);
        Disc(0, -0.62, 0.22, kGreen);
    });
    // The outline goes along the rim, then down and back up in two mirrored curves that meet at
    // (0, 0). A change to one curve needs the same change, with x negated, in the other.
    cairo_move_to(cr, -0.85 * h, -0.48 * h);
    cairo_line_to(cr, 0.85 * h, -0.48 * h);
    cairo_curve_to(cr, 0.8 * h, -0.1 * h, 0.4 * h, 0, 0, 0);
    cairo_curve_to(cr, -0.4 * h, 0, -0.8 * h, -0.1 * h, -0.85 * h, -0.48 * h);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    Part(1, [&] {
        // A plain rectangle works without a clip because the bowl is still about 0.75 wide on
        // either side at the band's lower edge, y = -0.24, and the band reaches 0.72. A lower or
        // wider band would stick out.
        cairo_rectangle(cr, -0.72 * h, -0.32 * h, 1.44 * h, 0.08 * h);
        pen.FillPlain(C(1, kWhite));
    });
}

void Painter::Kettle() {  // 1.1; parts: 0 knob, 1 handle, 2 spout
    // The calls run from back to front, not by part number: handle, spout, body, lid, knob. The
    // numbers are tied to the part table and must stay when the painting order changes.
    Part(1, [&] {
        Outlined(
            [&] {
                cairo_new_sub_path(cr);
                // With y growing downwards, angles from pi to 2 pi pass over the top of the
                // circle. This arc leaves out a tenth of pi at both ends.
                cairo_arc(cr, 0, -0.62 * h, 0.3 * h, M_PI * 1.1, M_PI * 1.9);
            },
            0.07 * h, C(1, Pen::Outline().Shade(0.4)));
    });
    // The root of the spout lies just inside the body's slanted side (0.3 against about 0.326 at y
    // = -0.35), so the body painted next covers the joint.
    Part(2, [&] { Poly({0.3, -0.35, 0.54, -0.6, 0.52, -0.5, 0.34, -0.2}, C(2, main)); });
    Poly({-0.36, -0.02, 0.36, -0.02, 0.3, -0.6, -0.3, -0.6}, main);
    Oval(0, -0.6, 0.3, 0.06, main.Shade(-0.2));
    Part(0, [&] { Disc(0, -0.7, 0.07, C(0, kWhite)); });
    Shine(-0.18 * h, -0.4 * h, 0.04 * h, 0.12 * h);
}

void Painter::FryingPan() {  // 2.0; parts: 0 egg, 1 handle
    Part(1, [&] { Stick(0.45, -0.3, 0.95, -0.3, 0.1, C(1, kBrown)); });
    // Two ovals make the pan: a dark one for the rim, then a smaller one in the main colour, moved
    // up by 0.02 so that more of the rim shows at the front.
    Oval(-0.2, -0.3, 0.62, 0.28, Pen::Outline().Shade(0.35));
    Oval(-0.2, -0.32, 0.5, 0.2, main);
    Part(0, [&] {
        Oval(-0.25, -0.33, 0.26, 0.13, kWhite);
        // The yolk takes the part's colour, while the white of the egg stays white.
        Disc(-0.25, -0.34, 0.08, C(0, kYellow));
    });
}

void Painter::Toaster() {  // 1.3; parts: 0 toast, 1 lever, 2 dial
    // The toast reaches down to -0.58 and the body starts at -0.7, so its lowest 0.12 is hidden
    // and it seems to stand in the slot.
    Part(0, [&] { Box(-0.36, -0.98, 0.3, 0.4, C(0, H::Hex(0xE8B86A)), 0.08); });
    Box(-0.6, -0.7, 1.2, 0.68, main, 0.14);
    Box(-0.45, -0.72, 0.5, 0.06, Pen::Outline().Shade(0.2), 0.02);
    Part(1, [&] { Box(0.5, -0.5, 0.12, 0.08, C(1, Pen::Outline().Shade(0.3)), 0.02); });
    Part(2, [&] { Disc(0.3, -0.3, 0.09, C(2, kWhite)); });
    Shine(-0.4 * h, -0.5 * h, 0.05 * h, 0.1 * h);
}

void Painter::Pear() {  // 0.75; parts: 0 leaf, 1 stem
    Part(1, [&] { Stick(0, -0.82, 0.04, -0.98, 0.04, C(1, kBrown)); });
    Part(0, [&] {
        // Moving to the leaf's centre before turning makes it tilt about itself; turning first
        // would swing it round the object's origin. A negative angle lifts the right end. The
        // restore keeps the body below from being moved and turned too.
        cairo_save(cr);
        cairo_translate(cr, 0.16 * h, -0.9 * h);
        cairo_rotate(cr, -0.5);
        pen.Ellipse(0, 0, 0.13 * h, 0.06 * h);
        pen.FillOutlined(C(0, kGreen));
        cairo_restore(cr);
    });
    // Two circles and a rectangle bridging the waist go into one path, painted by a single Blob
    // call, so that they read as one pear and not as three shapes.
    pen.Circle(0, -0.3 * h, 0.3 * h);
    pen.Circle(0, -0.62 * h, 0.2 * h);
    cairo_rectangle(cr, -0.2 * h, -0.62 * h, 0.4 * h, 0.3 * h);
    Blob(main);
    Shine(-0.14 * h, -0.38 * h, 0.05 * h, 0.1 * h);
}

void Painter::Lemon() {  // 1.4; parts: 0 leaf
    Part(0, [&] {
        // Move, then turn, then draw at the origin, as for the pear's leaf. The restore must come
        // before the body, which is given in the untouched frame.
        cairo_save(cr);
        cairo_translate(cr, 0.2 * h, -0.85 * h);
        cairo_rotate(cr, -0.3);
        pen.Ellipse(0, 0, 0.2 * h, 0.08 * h);
        pen.FillOutlined(C(0, kLeaf));
        cairo_restore(cr);
    });
    pen.Ellipse(0, -0.38 * h, 0.56 * h, 0.36 * h);
    // The tips are small circles centred at 0.6, just beyond the body's end at 0.56, so they stick
    // out to 0.67. They share the body's path and its one Blob call.
    pen.Circle(-0.6 * h, -0.38 * h, 0.07 * h);
    pen.Circle(0.6 * h, -0.38 * h, 0.07 * h);
    Blob(main);
    Shine(-0.2 * h, -0.5 * h, 0.12 * h, 0.06 * h);
}

void Painter::Cherries() {  // 1.0; parts: 0 left cherry, 1 leaf
    // Both stems go into one path and meet at (0.05, -0.95). The second move_to starts a separate
    // line, so one stroke paints both without joining their lower ends.
    cairo_move_to(cr, -0.25 * h, -0.35 * h);
    cairo_curve_to(cr, -0.2 * h, -0.7 * h, 0, -0.9 * h, 0.05 * h, -0.95 * h);
    cairo_move_to(cr, 0.25 * h, -0.3 * h);
    cairo_curve_to(cr, 0.2 * h, -0.6 * h, 0.1 * h, -0.85 * h, 0.05 * h, -0.95 * h);
    pen.Stroke(kBrown, 0.035 * h);
    Part(1, [&] { Oval(0.25, -0.88, 0.18, 0.07, C(1, kLeaf)); });
    // The cherries follow the stems in order to cover their lower ends: the left stem starts at
    // -0.35, inside a cherry whose top is at -0.46.
    Part(0, [&] { Disc(-0.25, -0.24, 0.22, C(0, main)); });
    Disc(0.25, -0.22, 0.22, main);
    Shine(0.18 * h, -0.3 * h, 0.05 * h, 0.04 * h);
}

void Painter::Cheese() {  // 1.4; parts: 0 hole, 1 hole
    Poly({-0.68, -0.02, 0.68, -0.02, 0.68, -0.6, -0.68, -0.2}, main);
    // The top face shares the sloping edge from (-0.68, -0.2) to (0.68, -0.6) with the front face
    // above. Moving one of these corners in one polygon alone opens a gap.
    Poly({-0.68, -0.2, 0.68, -0.6, 0.4, -0.75, -0.68, -0.2}, main.Shade(0.3));
    Part(0, [&] { Oval(-0.2, -0.22, 0.1, 0.07, C(0, main.Shade(-0.25))); });
    Part(1, [&] { Oval(0.35, -0.3, 0.08, 0.1, C(1, main.Shade(-0.25))); });
}

void Painter::Cupcake() {  // 0.9; parts: 0 cherry, 1 wrapper, 2 sprinkles
    // The wrapper goes first, so the icing, whose side circles hang down to -0.32, covers its
    // straight upper edge at -0.45.
    Part(1, [&] { Poly({-0.36, -0.45, 0.36, -0.45, 0.26, -0.02, -0.26, -0.02}, C(1, kTeal)); });
    pen.Circle(-0.22 * h, -0.52 * h, 0.2 * h);
    pen.Circle(0.22 * h, -0.52 * h, 0.2 * h);
    pen.Circle(0, -0.66 * h, 0.24 * h);
    Blob(main);
    Part(2, [&] {
        // Sprinkles step 0.13 to the right and alternate between two heights. For i = 3 the stick
        // starts at (0.19, -0.5) and uses kVivid[6], so that table needs at least seven entries.
        for (int i = 0; i < 4; ++i)
            Stick(-0.2 + i * 0.13, -0.6 + (i % 2) * 0.1, -0.16 + i * 0.13, -0.63 + (i % 2) * 0.1,
                  0.02, kVivid[i * 2]);
    });
    Part(0, [&] { Disc(0, -0.9, 0.08, C(0, kRed)); });
}

void Painter::Donut() {  // 1.5; parts: 0 icing, 1 sprinkles
    pen.Ellipse(0, -0.45 * h, 0.72 * h, 0.42 * h);
    pen.FillOutlined(H::Hex(0xD99A55));
    Part(0, [&] {
        pen.Ellipse(0, -0.5 * h, 0.6 * h, 0.33 * h);
        pen.FillOutlined(C(0, main));
    });
    // The hole is a darker oval on top of the icing, with the same centre as the icing. It must
    // follow the icing, which would otherwise paint over it.
    pen.Ellipse(0, -0.5 * h, 0.18 * h, 0.1 * h);
    pen.FillOutlined(H::Hex(0xA86A35));
    Part(1, [&] {
        const double at[][2] = {{-0.4, -0.55}, {0.35, -0.6}, {-0.15, -0.72}, {0.2, -0.35}};
        // The colours run from kVivid[3] to kVivid[6], so the loop needs at least seven entries in
        // that table and four in the list of positions.
        for (int i = 0; i < 4; ++i)
            Stick(at[i][0], at[i][1], at[i][0] + 0.06, at[i][1] - 0.02, 0.03, kVivid[i + 3]);
    });
}

// ---------------------------------------------------------------- farm

void Painter::Barn() {  // 1.2; parts: 0 loft window, 1 door, 2 roof
    Box(-0.5, -0.62, 1.0, 0.6, main);
    Part(2, [&] {
        // The roof's own colour turns to snow when snowy is set. It is 0.08 wider than the walls
        // on both sides and overlaps their top edge by 0.02, which leaves no gap.
        Poly({-0.58, -0.6, 0, -0.98, 0.58, -0.6}, C(2, snowy ? kSnow : main.Shade(-0.3)));
    });
    Part(1, [&] {
        const Colour door = C(1, kWhite);
        Box(-0.2, -0.42, 0.4, 0.4, main.Shade(-0.2));
        // The two braces run between opposite corners of the door panel, from -0.42 to -0.02 in
        // height. They carry the part's colour; the panel keeps a shade of the main colour.
        Stick(-0.2, -0.42, 0.2, -0.02, 0.03, door);
        Stick(0.2, -0.42, -0.2, -0.02, 0.03, door);
    });
    Part(0, [&] { Box(-0.1, -0.78, 0.2, 0.13, C(0, kYellow)); });
}

void Painter::Silo() {  // 0.45; parts: 0 dome, 1 band
    // The dome is a half circle closed along its flat base at -0.78. The body painted after it
    // begins at -0.8 and so hides that base line.
    Part(0, [&] {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, -0.78 * h, 0.2 * h, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        pen.FillOutlined(C(0, snowy ? kSnow : kGrey));
    });
    Box(-0.2, -0.8, 0.4, 0.78, main, 0.01);
    Part(1, [&] { Box(-0.2, -0.5, 0.4, 0.07, C(1, kWhite), 0.01); });
}

void Painter::Windmill() {  // 0.8; parts: 0 sails, 1 door, 2 window
    Poly({-0.2, -0.02, 0.2, -0.02, 0.12, -0.6, -0.12, -0.6}, main);
    Part(2, [&] { Disc(0, -0.42, 0.05, C(2, kGlass)); });
    Part(1, [&] { Box(-0.06, -0.18, 0.12, 0.16, C(1, kBrown), 0.06); });
    Part(0, [&] {
        // Four sails a quarter turn apart, the first tilted by 0.4 radians. Each is drawn along
        // the x axis from a frame moved to the hub, and the save and restore inside the loop stop
        // the turns from adding up.
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 0, -0.64 * h);
            cairo_rotate(cr, 0.4 + i * M_PI / 2);
            pen.RoundedRect(0.02 * h, -0.05 * h, 0.34 * h, 0.1 * h, 0.02 * h);
            pen.FillOutlined(C(0, kWhite));
            cairo_restore(cr);
        }
    });
    // The hub comes last, because the sails start 0.02 from the centre and their inner ends would
    // show without it.
    Disc(0, -0.64, 0.04, kRed);
}

void Painter::Tractor() {  // 1.4; parts: 0 exhaust, 1 cab window, 2 lamp
    Part(0, [&] { Box(0.22, -0.9, 0.07, 0.35, C(0, Pen::Outline().Shade(0.3)), 0.02); });
    Box(-0.55, -0.9, 0.45, 0.5, main, 0.03);
    Part(1, [&] { Box(-0.48, -0.82, 0.3, 0.26, C(1, kGlass), 0.02); });
    Box(-0.6, -0.5, 1.2, 0.24, main, 0.05);
    Part(2, [&] { Disc(0.56, -0.42, 0.05, C(2, kYellow)); });
    // Wheels of different size must share the ground line: -0.26 + 0.25 and -0.16 + 0.15 both give
    // -0.01. Changing a radius means moving the centre by the same amount.
    Disc(-0.35, -0.26, 0.25, Pen::Outline().Shade(0.15));
    Disc(-0.35, -0.26, 0.1, kYellow);
    Disc(0.4, -0.16, 0.15, Pen::Outline().Shade(0.15));
    Disc(0.4, -0.16, 0.06, kYellow);
}

void Painter::Haystack() {  // 1.3; parts: 0 band
    cairo_move_to(cr, -0.64 * h, -0.02 * h);
    // A curve does not reach its control points: with those at -0.8 the top of the stack comes to
    // about -0.605. Closing the path gives the flat base.
    cairo_curve_to(cr, -0.6 * h, -0.8 * h, 0.6 * h, -0.8 * h, 0.64 * h, -0.02 * h);
    cairo_close_path(cr);
    pen.FillOutlined(snowy ? kSnow : main);
    // The straws lean inwards, as the upper x is smaller than the lower one: for i = 2 a straw
    // goes from 0.4 to 0.32.
    for (int i = -2; i <= 2; ++i) Stick(i * 0.2, -0.1, i * 0.16, -0.4, 0.015, main.Shade(-0.25));
    Part(0, [&] { Box(-0.58, -0.3, 1.16, 0.06, C(0, kRed), 0.02); });
}

void Painter::Sheep() {  // 1.4; parts: 0 bell, 1 head
    Stick(-0.35, -0.3, -0.35, -0.03, 0.07, Pen::Outline().Shade(0.2));
    Stick(0.25, -0.3, 0.25, -0.03, 0.07, Pen::Outline().Shade(0.2));
    // Five wool circles, alternating between -0.5 and -0.6 in height, and the belly ellipse below
    // form one path. The single Blob call turns them into one bumpy body over the tops of the
    // legs.
    for (int i = 0; i < 5; ++i)
        pen.Circle((-0.45 + i * 0.2) * h, (-0.5 - (i % 2) * 0.1) * h, 0.2 * h);
    pen.Ellipse(-0.05 * h, -0.45 * h, 0.5 * h, 0.22 * h);
    Blob(main);
    // The eye is drawn within the head's Part, so that it belongs to whatever is done with the
    // head.
    Part(1, [&] {
        Oval(0.52, -0.6, 0.14, 0.11, C(1, Pen::Outline().Shade(0.25)));
        Eye(0.56 * h, -0.63 * h, 0.025 * h);
    });
    Part(0, [&] { Disc(0.42, -0.4, 0.06, C(0, kYellow)); });
}

void Painter::Pig() {  // 1.5; parts: 0 spot, 1 snout, 2 tail
    // The tail starts at x = -0.6, exactly the left end of the body oval (-0.05 - 0.55). A change
    // of the body's width has to move it as well.
    Part(2, [&] {
        cairo_move_to(cr, -0.6 * h, -0.45 * h);
        cairo_curve_to(cr, -0.75 * h, -0.5 * h, -0.7 * h, -0.7 * h, -0.62 * h, -0.6 * h);
        pen.Stroke(Pen::Outline(), 0.04 * h);
    });
    // The legs reach up to -0.25, inside the body painted next, which hides their upper ends.
    for (double x : {-0.4, -0.15, 0.2, 0.42}) Stick(x, -0.25, x, -0.03, 0.08, main.Shade(-0.15));
    Oval(-0.05, -0.45, 0.55, 0.3, main);
    Disc(0.48, -0.55, 0.22, main);
    Part(1, [&] { Oval(0.66, -0.52, 0.07, 0.09, C(1, main.Shade(-0.2))); });
    Eye(0.5 * h, -0.62 * h, 0.03 * h);
    Part(0, [&] { Oval(-0.2, -0.5, 0.12, 0.08, C(0, main.Shade(-0.3))); });
}

void Painter::Chicken() {  // 0.9; parts: 0 comb, 1 wing
    Stick(-0.05, -0.2, -0.05, -0.02, 0.03, kOrange);
    Stick(0.1, -0.2, 0.1, -0.02, 0.03, kOrange);
    Poly({-0.45, -0.5, -0.38, -0.8, -0.2, -0.55}, main.Shade(-0.1));
    Oval(-0.05, -0.4, 0.35, 0.24, main);
    Disc(0.22, -0.7, 0.16, main);
    Part(0, [&] {
        // The comb's low points overlap the top of the head, which lies at -0.86, so it is painted
        // after the head and has no gap under it.
        Poly({0.12, -0.84, 0.2, -0.98, 0.28, -0.86, 0.34, -0.94, 0.34, -0.8}, C(0, kRed));
    });
    Poly({0.36, -0.72, 0.45, -0.68, 0.36, -0.64}, kOrange);
    Eye(0.26 * h, -0.74 * h, 0.025 * h);
    Part(1, [&] { Oval(-0.1, -0.42, 0.18, 0.1, C(1, main.Shade(-0.2))); });
}

void Painter::Pumpkin() {  // 1.3; parts: 0 leaf, 1 stem
    Part(1, [&] { Box(-0.04, -0.95, 0.1, 0.22, C(1, kDarkBrown), 0.03); });
    Part(0, [&] { Oval(0.2, -0.86, 0.15, 0.06, C(0, kLeaf)); });
    // The darker side lobes go first and the middle one overlaps them: they begin 0.07 from the
    // centre line while the middle lobe reaches 0.3. This order gives the ribs.
    for (double x : {-0.35, 0.35}) Oval(x, -0.38, 0.28, 0.36, main.Shade(-0.1));
    Oval(0, -0.38, 0.3, 0.38, main);
    Shine(-0.1 * h, -0.55 * h, 0.04 * h, 0.1 * h);
}

void Painter::Fence() {  // 2.0; parts: 0 second picket, 1 fourth picket
    Box(-0.95, -0.6, 1.9, 0.1, main.Shade(-0.15), 0.02);
    Box(-0.95, -0.3, 1.9, 0.1, main.Shade(-0.15), 0.02);
    // Pickets are 0.2 wide and 0.4 apart. The first starts at -0.88 and the last ends at 0.92,
    // inside the rails' 0.95; a sixth would start at 1.12, beyond them.
    for (int i = 0; i < 5; ++i) {
        const double x = -0.88 + i * 0.4;
        const auto picket = [&, x] {
            Poly({x, -0.02, x + 0.2, -0.02, x + 0.2, -0.78, x + 0.1, -0.92, x, -0.78},
                 i == 3 ? C(1, main) : main);
        };
        // Two pickets are parts that a change can reach: index 1 is part 0 and index 3 is part 1.
        // The others are painted directly through the same lambda.
        if (i == 1)
            Part(0, picket);
        else if (i == 3)
            Part(1, picket);
        else
            picket();
    }
}

}  // namespace spotfive::levelkit::art

namespace spotfive::levelkit::art {

// ---------------------------------------------------------------- toy room

void Painter::TeddyBear() {  // 0.8; parts: 0 bow, 1 belly, 2 ear
    // Painted from back to front: feet, body, belly, arms, ears, head, then the face and the bow.
    // The ears come before the head, which hides their lower halves.
    Disc(-0.22, -0.2, 0.14, main);
    Disc(0.22, -0.2, 0.14, main);
    Oval(0, -0.35, 0.28, 0.3, main);
    Part(1, [&] { Oval(0, -0.33, 0.16, 0.18, C(1, main.Shade(0.4))); });
    Disc(-0.3, -0.45, 0.1, main);
    Disc(0.3, -0.45, 0.1, main);
    Part(2, [&] { Disc(-0.2, -0.9, 0.09, C(2, main)); });
    Disc(0.2, -0.9, 0.09, main);
    Disc(0, -0.75, 0.22, main);
    Oval(0, -0.7, 0.09, 0.07, main.Shade(0.4));
    Eye(-0.08 * h, -0.8 * h, 0.025 * h);
    Eye(0.08 * h, -0.8 * h, 0.025 * h);
    Part(0, [&] {
        // The bow is two triangles meeting at (0, -0.56), mirrored about the middle, with the same
        // colour for both.
        Poly({0, -0.56, -0.14, -0.62, -0.14, -0.5}, C(0, kRed));
        Poly({0, -0.56, 0.14, -0.62, 0.14, -0.5}, C(0, kRed));
    });
}

void Painter::ToyBlock() {  // 1.0; parts: 0 the star
    Box(-0.46, -0.9, 0.9, 0.88, main, 0.06);
    // The top face rests on the front's upper edge, from -0.46 to 0.44 at height -0.9, and leans
    // to the right. It has to follow any change of the front box.
    Poly({-0.46, -0.9, -0.3, -0.98, 0.5, -0.98, 0.44, -0.9}, main.Shade(0.3));
    Part(0, [&] {
        // The star's centre is the centre of the front face: -0.46 + 0.9 / 2 = -0.01 and -0.9 +
        // 0.88 / 2 = -0.46.
        pen.Star(-0.01 * h, -0.46 * h, 0.26 * h, 0.12 * h, 5);
        pen.FillOutlined(C(0, variant % 2 ? kWhite : kYellow));
    });
}

void Painter::ToyTrain() {  // 1.8; parts: 0 chimney, 1 window, 2 wagon
    Part(0, [&] {
        Poly({0.38, -0.62, 0.58, -0.62, 0.62, -0.9, 0.34, -0.9}, C(0, Pen::Outline().Shade(0.3)));
    });
    Box(-0.2, -0.62, 0.95, 0.4, main, 0.06);
    Box(-0.2, -0.95, 0.42, 0.36, main.Shade(-0.2), 0.04);
    Part(1, [&] { Box(-0.12, -0.88, 0.26, 0.18, C(1, kGlass)); });
    Part(2, [&] { Box(-0.88, -0.55, 0.6, 0.33, C(2, kYellow), 0.04); });
    // The wheels follow the bodies, since they overlap them: their tops are at -0.24 and the
    // bodies end at -0.22. They rest at -0.13 + 0.11 = -0.02.
    for (double x : {-0.72, -0.45, 0.0, 0.3, 0.6}) {
        Disc(x, -0.13, 0.11, Pen::Outline().Shade(0.15));
        Disc(x, -0.13, 0.04, kGrey);
    }
}

void Painter::Kite() {  // 0.7; parts: 0 bows, 1 panel
    // The tail starts at the sail's lower tip and is painted before the sail, which then covers
    // the start of the line.
    cairo_move_to(cr, 0, -0.35 * h);
    cairo_curve_to(cr, -0.2 * h, -0.2 * h, 0.15 * h, -0.12 * h, -0.05 * h, -0.02 * h);
    pen.Stroke(Pen::Outline(), 0.02 * h);
    Part(0, [&] {
        // Two bows, each made of two triangles that touch at x = -0.02 on the given height.
        for (double y : {-0.25, -0.12}) {
            Poly({-0.02, y, -0.12, y - 0.05, -0.12, y + 0.05}, C(0, kRed));
            Poly({-0.02, y, 0.08, y - 0.05, 0.08, y + 0.05}, C(0, kRed));
        }
    });
    Poly({0, -0.98, 0.33, -0.7, 0, -0.35, -0.33, -0.7}, main);
    // The panel is the upper right quarter of the sail, so it repeats the sail's top and right
    // corners and must change with them.
    Part(1, [&] { Poly({0, -0.98, 0.33, -0.7, 0, -0.7}, C(1, kWhite)); });
}

void Painter::Drum() {  // 1.1; parts: 0 stick, 1 zigzag
    Box(-0.5, -0.62, 1.0, 0.6, main, 0.04);
    Part(1, [&] {
        cairo_move_to(cr, -0.5 * h, -0.5 * h);
        // Even steps go down to -0.15 and odd ones up to -0.5, with 0.17 between them; the last
        // point is at (0.43, -0.5).
        for (int i = 0; i < 6; ++i)
            cairo_line_to(cr, (-0.42 + i * 0.17) * h, (i % 2 ? -0.5 : -0.15) * h);
        pen.Stroke(C(1, kWhite), 0.05 * h);
    });
    // The skin comes after the zigzag. Its lower edge, -0.62 + 0.12 = -0.5, touches the zigzag's
    // upper corners and hides the upper half of the line there.
    Oval(0, -0.62, 0.5, 0.12, kCream);
    Part(0, [&] {
        Stick(-0.1, -0.7, 0.35, -0.98, 0.04, C(0, kBrown));
        Disc(0.35, -0.98, 0.04, C(0, kBrown));
    });
}

void Painter::SpinningTop() {  // 0.9; parts: 0 handle, 1 stripe
    Part(0, [&] { Box(-0.05, -0.98, 0.1, 0.25, C(0, kBrown), 0.03); });
    Poly({-0.44, -0.55, 0.44, -0.55, 0.05, -0.04, -0.05, -0.04}, main);
    Oval(0, -0.6, 0.44, 0.16, main.Shade(0.25));
    // The stripe keeps just inside the cone: 0.32 against a half width of about 0.325 at its top,
    // and 0.22 against 0.23 at its bottom.
    Part(1, [&] { Poly({-0.32, -0.4, 0.32, -0.4, 0.22, -0.28, -0.22, -0.28}, C(1, kWhite)); });
}

void Painter::RubberDuck() {  // 1.1; parts: 0 beak, 1 wing
    cairo_move_to(cr, -0.52 * h, -0.45 * h);
    cairo_curve_to(cr, -0.5 * h, -0.02 * h, 0.45 * h, 0, 0.45 * h, -0.3 * h);
    cairo_line_to(cr, 0.2 * h, -0.45 * h);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    Disc(0.18, -0.65, 0.24, main);
    Part(0, [&] { Oval(0.45, -0.6, 0.1, 0.06, C(0, kOrange)); });
    Eye(0.24 * h, -0.72 * h, 0.035 * h);
    Part(1, [&] { Oval(-0.12, -0.32, 0.2, 0.09, C(1, main.Shade(-0.15))); });
}

void Painter::ToyRobot() {  // 0.7; parts: 0 antenna, 1 button, 2 eye panel
    Part(0, [&] {
        Stick(0, -0.84, 0, -0.95, 0.025, kGrey);
        // The ball on top carries the part's colour; the rod stays grey.
        Disc(0, -0.96, 0.04, C(0, kRed));
    });
    Box(-0.22, -0.84, 0.44, 0.28, main, 0.05);
    Part(2, [&] { Box(-0.15, -0.77, 0.3, 0.12, C(2, Pen::Outline().Shade(0.2)), 0.03); });
    Eye(-0.07 * h, -0.71 * h, 0.025 * h);
    Eye(0.07 * h, -0.71 * h, 0.025 * h);
    Box(-0.3, -0.55, 0.6, 0.36, main.Shade(-0.1), 0.04);
    Part(1, [&] { Disc(0, -0.38, 0.06, C(1, kYellow)); });
    Box(-0.22, -0.2, 0.14, 0.18, kGrey);
    Box(0.08, -0.2, 0.14, 0.18, kGrey);
}

void Painter::BookStack() {  // 1.2; parts: 0 top book, 1 middle book
    // The books are 0.28 thick and stack without gaps, with their tops at -0.3, -0.58 and -0.86.
    // The cream page lines sit at mid height of the three, so a new thickness means moving books
    // and lines together.
    Box(-0.55, -0.3, 1.1, 0.28, main, 0.03);
    Part(1, [&] { Box(-0.45, -0.58, 0.95, 0.28, C(1, kBlue), 0.03); });
    Part(0, [&] { Box(-0.5, -0.86, 0.85, 0.28, C(0, kYellow), 0.03); });
    for (double y : {-0.16, -0.44, -0.72}) Stick(-0.35, y, 0.2, y, 0.02, kCream);
}

void Painter::Yoyo() {  // 0.9; parts: 0 string, 1 centre
    // The string starts inside the disc and is painted before it, so that it seems to come out
    // from behind at the top.
    Part(0, [&] { Stick(0, -0.5, 0.1, -0.98, 0.02, C(0, kWhite)); });
    Disc(0, -0.42, 0.4, main);
    Part(1, [&] { Disc(0, -0.42, 0.15, C(1, kWhite)); });
    Shine(-0.18 * h, -0.6 * h, 0.08 * h, 0.05 * h);
}

// ---------------------------------------------------------------- garden

void Painter::Tulip() {  // 0.4; parts: 0 leaf, 1 middle petal
    Stick(0, -0.02, 0, -0.62, 0.04, kLeaf);
    Part(0, [&] { Poly({0, -0.05, 0.18, -0.45, 0.04, -0.2}, C(0, kGreen)); });
    Poly({-0.17, -0.62, -0.19, -0.92, -0.08, -0.8, 0, -0.95, 0.08, -0.8, 0.19, -0.92, 0.17, -0.62},
         main);
    Part(1, [&] { Poly({-0.07, -0.66, 0, -0.9, 0.07, -0.66}, C(1, main.Shade(0.3))); });
}

void Painter::Daisy() {  // 0.6; parts: 0 top petal, 1 centre
    Stick(0, -0.02, 0.02, -0.62, 0.04, kLeaf);
    for (int i = 0; i < 8; ++i) {
        // With y growing downwards, -pi/2 points straight up, which makes petal 0 the top one. The
        // rest follow clockwise in eighths of a turn; i = 2 gives 0, to the right.
        const double a = -M_PI / 2 + i * M_PI / 4;
        const auto petal = [&, a] {
            cairo_save(cr);
            // The petal's centre is placed 0.17 from the flower's centre and the frame is then
            // turned by the same angle, so the long axis points outwards. Petals begin 0.06 from
            // the centre, under the 0.09 disc painted last.
            cairo_translate(cr, 0.02 * h + 0.17 * h * std::cos(a),
                            -0.74 * h + 0.17 * h * std::sin(a));
            cairo_rotate(cr, a);
            pen.Ellipse(0, 0, 0.11 * h, 0.05 * h);
            pen.FillOutlined(main);
            cairo_restore(cr);
        };
        if (i == 0)
            Part(0, petal);
        else
            petal();
    }
    Part(1, [&] { Disc(0.02, -0.74, 0.09, C(1, kYellow)); });
}

void Painter::Sunflower() {  // 0.55; parts: 0 leaf, 1 centre
    Stick(0, -0.02, 0, -0.6, 0.05, kLeaf);
    Part(0, [&] { Oval(0.14, -0.32, 0.12, 0.05, C(0, kGreen)); });
    // Twelve circles on a ring of radius 0.17. Neighbours are about 0.09 apart and 0.16 wide, so
    // they overlap into a closed, scalloped ring. Its inner edge, at 0.09, is covered by the
    // centre disc of 0.13.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        pen.Circle(0.17 * h * std::cos(a), -0.76 * h + 0.17 * h * std::sin(a), 0.08 * h);
    }
    Blob(main);
    Part(1, [&] { Disc(0, -0.76, 0.13, C(1, kDarkBrown)); });
}

void Painter::WateringCan() {  // 1.3; parts: 0 rose, 1 handle
    Part(1, [&] {
        Outlined(
            [&] {
                cairo_new_sub_path(cr);
                cairo_arc(cr, -0.1 * h, -0.62 * h, 0.28 * h, M_PI, 2 * M_PI);
            },
            0.06 * h, C(1, main));
    });
    // The spout's root, at 0.2 to 0.26, lies against the body's right side at 0.25, so the body is
    // painted afterwards to hide the joint.
    Poly({0.2, -0.4, 0.5, -0.75, 0.55, -0.7, 0.26, -0.28}, main);
    Part(0, [&] { Oval(0.56, -0.76, 0.07, 0.1, C(0, kGrey)); });
    Box(-0.45, -0.6, 0.7, 0.58, main, 0.06);
    Shine(-0.3 * h, -0.45 * h, 0.04 * h, 0.1 * h);
}

void Painter::Birdhouse() {  // 0.7; parts: 0 roof, 1 hole, 2 perch
    Stick(0, -0.02, 0, -0.35, 0.08, kBrown);
    Box(-0.25, -0.8, 0.5, 0.46, main, 0.02);
    Part(0, [&] { Poly({-0.34, -0.74, 0, -0.98, 0.34, -0.74}, C(0, snowy ? kSnow : kRed)); });
    Part(1, [&] { Disc(0, -0.6, 0.08, C(1, Pen::Outline().Shade(0.2))); });
    Part(2, [&] { Stick(-0.04, -0.46, 0.1, -0.46, 0.03, C(2, kBrown)); });
}

void Painter::Gnome() {  // 0.5; parts: 0 hat, 1 nose, 2 buckle
    Box(-0.2, -0.4, 0.4, 0.38, kBlue, 0.06);
    // Belt and buckle form one part, but the part's colour goes to the buckle alone.
    Part(2, [&] {
        Box(-0.2, -0.25, 0.4, 0.06, Pen::Outline().Shade(0.2), 0.01);
        Box(-0.05, -0.27, 0.1, 0.1, C(2, kYellow), 0.01);
    });
    Disc(0, -0.5, 0.14, kCream);
    // The beard starts at the middle of the head and covers the lower face, so the nose has to
    // come after it. The hat is last and hides the top of the head.
    Poly({-0.16, -0.5, 0.16, -0.5, 0, -0.2}, kWhite);
    Part(1, [&] { Disc(0, -0.5, 0.045, C(1, kPink)); });
    Part(0, [&] { Poly({-0.19, -0.58, 0.19, -0.58, 0.05, -0.98}, C(0, main)); });
}

void Painter::Wheelbarrow() {  // 1.6; parts: 0 hub, 1 handles
    Part(1, [&] {
        Stick(-0.2, -0.45, -0.75, -0.6, 0.05, C(1, kBrown));
        Stick(-0.2, -0.5, -0.75, -0.66, 0.05, C(1, kBrown));
    });
    Stick(-0.35, -0.3, -0.4, -0.02, 0.04, kGrey);
    Poly({-0.5, -0.72, 0.55, -0.72, 0.4, -0.35, -0.35, -0.35}, main);
    Disc(0.4, -0.18, 0.17, Pen::Outline().Shade(0.15));
    Part(0, [&] { Disc(0.4, -0.18, 0.06, C(0, kYellow)); });
}

void Painter::Bee() {  // 1.2; parts: 0 wing, 1 middle stripe
    Part(0, [&] { Oval(-0.05, -0.72, 0.18, 0.22, C(0, kGlass)); });
    Oval(0, -0.4, 0.42, 0.3, main);
    // The stripes are plain boxes without a clip, so their height follows the body's oval: 0.56 in
    // the middle, where the body is 0.6 high, and 0.44 further back.
    Part(1, [&] { Box(-0.06, -0.68, 0.12, 0.56, C(1, Pen::Outline()), 0.02); });
    Box(-0.3, -0.62, 0.1, 0.44, Pen::Outline(), 0.02);
    Poly({-0.42, -0.4, -0.58, -0.36, -0.42, -0.32}, Pen::Outline());
    Eye(0.3 * h, -0.46 * h, 0.04 * h);
}

void Painter::Ladybug() {  // 1.2; parts: 0 front spot, 1 back spot
    // The head is painted before the shell, whose right edge at 0.45 covers its left part.
    Disc(0.42, -0.32, 0.16, Pen::Outline().Shade(0.1));
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.05 * h, -0.04 * h, 0.5 * h, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    Stick(-0.05, -0.05, -0.05, -0.52, 0.02, Pen::Outline());
    Part(0, [&] { Disc(0.18, -0.24, 0.08, C(0, Pen::Outline())); });
    Part(1, [&] { Disc(-0.3, -0.26, 0.08, C(1, Pen::Outline())); });
    Disc(-0.1, -0.4, 0.06, Pen::Outline());
}

void Painter::Snail() {  // 1.4; parts: 0 feeler, 1 spiral
    Part(0, [&] { Stick(0.5, -0.3, 0.62, -0.62, 0.025, C(0, main)); });
    Poly({-0.68, -0.02, 0.6, -0.02, 0.6, -0.35, 0.4, -0.3, -0.5, -0.12}, H::Hex(0xC9D88A));
    Disc(-0.05, -0.48, 0.42, main);
    Part(1, [&] {
        // After this call there is no current point, so the first line_to acts as a move_to and
        // the spiral starts cleanly at i = 0.
        cairo_new_sub_path(cr);
        for (int i = 0; i < 40; ++i) {
            // Angle and radius grow together. The last point, i = 39, is at 13.65 radians, a
            // little over two turns, with a radius of 0.332, still inside the shell's 0.42. More
            // steps or a faster growth would leave the shell.
            const double a = i * 0.35, r = 0.02 + i * 0.008;
            cairo_line_to(cr, (-0.05 + r * std::cos(a)) * h, (-0.48 + r * std::sin(a)) * h);
        }
        pen.Stroke(C(1, main.Shade(-0.35)), 0.04 * h);
    });
    Eye(0.55 * h, -0.28 * h, 0.03 * h);
}

// ---------------------------------------------------------------- desert

void Painter::Saguaro() {  // 0.8; parts: 0 left arm, 1 right arm, 2 flower
    // Both arms are an upright and a crosspiece whose inner end lies under the trunk: 0.08 from
    // the middle, where the trunk reaches 0.13. The trunk is therefore painted after them.
    Part(0, [&] {
        Box(-0.38, -0.66, 0.14, 0.32, main, 0.07);
        Box(-0.38, -0.42, 0.3, 0.12, main, 0.06);
    });
    Part(1, [&] {
        Box(0.24, -0.8, 0.14, 0.36, main, 0.07);
        Box(0.08, -0.5, 0.3, 0.12, main, 0.06);
    });
    Box(-0.13, -0.92, 0.26, 0.9, main, 0.13);
    for (double x : {-0.05, 0.05}) Stick(x, -0.8, x, -0.1, 0.01, main.Shade(-0.3));
    Part(2, [&] { Disc(0, -0.93, 0.06, C(2, kPink)); });
}

void Painter::BarrelCactus() {  // 1.0; parts: 0 flower
    Oval(0, -0.4, 0.44, 0.38, main);
    for (double x : {-0.25, 0.0, 0.25}) Stick(x, -0.72, x * 1.2, -0.08, 0.015, main.Shade(-0.3));
    Part(0, [&] {
        // Five overlapping circles around (0, -0.82), 72 degrees apart, are gathered in one path
        // for a single Blob, and the yellow disc then covers their middle.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            pen.Circle(0.08 * h * std::cos(a), -0.82 * h + 0.08 * h * std::sin(a), 0.06 * h);
        }
        Blob(C(0, kPink));
        Disc(0, -0.82, 0.04, kYellow);
    });
}

void Painter::Pyramid() {  // 1.6; parts: 0 door, 1 band
    Poly({-0.78, -0.02, 0.78, -0.02, 0, -0.96}, main);
    // The shaded side is a second triangle over the first, sharing its tip and right corner, which
    // makes the flat shape look solid.
    Poly({0, -0.96, 0.78, -0.02, 0.25, -0.02}, main.Shade(-0.15));
    Part(1, [&] { Stick(-0.5, -0.36, 0.38, -0.36, 0.02, C(1, main.Shade(-0.3))); });
    Part(0, [&] { Box(-0.08, -0.2, 0.16, 0.18, C(0, Pen::Outline().Shade(0.3)), 0.08); });
}

void Painter::Camel() {  // 1.3; parts: 0 saddle blanket, 1 second hump
    for (double x : {-0.38, -0.22, 0.2, 0.34}) Stick(x, -0.35, x, -0.03, 0.06, main.Shade(-0.1));
    Oval(-0.05, -0.45, 0.42, 0.16, main);
    Disc(-0.18, -0.58, 0.16, main);
    Part(1, [&] { Disc(0.12, -0.58, 0.14, C(1, main)); });
    // The humps meet at x = -0.02, and the blanket, from -0.12 to 0.02, is painted after both so
    // that it lies over the join.
    Part(0, [&] { Box(-0.12, -0.56, 0.14, 0.2, C(0, kRed), 0.02); });
    Stick(0.32, -0.5, 0.46, -0.8, 0.1, main);
    Oval(0.52, -0.82, 0.12, 0.07, main);
    Eye(0.52 * h, -0.85 * h, 0.02 * h);
}

void Painter::Tumbleweed() {  // 1.0
    // The fill has an alpha of 0 and adds no colour, so what is behind the plant shows between its
    // strands.
    Disc(0, -0.48, 0.46, main.WithAlpha(0.0));
    for (int i = 0; i < 9; ++i) {
        const double a = i * 0.7;
        cairo_new_sub_path(cr);
        // The strands are arcs of 3.5 radians, a little over a half circle, with centres moved
        // 0.12 off the middle in nine directions. They reach at most 0.12 + 0.3 = 0.42 from it,
        // inside the disc's 0.46.
        cairo_arc(cr, 0.12 * h * std::cos(a), -0.48 * h + 0.12 * h * std::sin(a), 0.3 * h, a,
                  a + 3.5);
        pen.Stroke(main, 0.03 * h);
    }
}

void Painter::Lizard() {  // 1.8; parts: 0 spots, 1 tail
    // The tail and legs come before the body, which hides where they start: the tail begins at
    // -0.4 and the body reaches to -0.45.
    Part(1, [&] {
        Outlined(
            [&] {
                cairo_move_to(cr, -0.4 * h, -0.3 * h);
                cairo_curve_to(cr, -0.7 * h, -0.3 * h, -0.8 * h, -0.1 * h, -0.6 * h, -0.08 * h);
            },
            0.08 * h, C(1, main));
    });
    for (double x : {-0.25, 0.25}) {
        Stick(x, -0.3, x - 0.08, -0.06, 0.05, main);
        Stick(x, -0.3, x + 0.08, -0.06, 0.05, main);
    }
    Oval(0, -0.32, 0.45, 0.14, main);
    Oval(0.55, -0.36, 0.2, 0.12, main);
    Eye(0.6 * h, -0.4 * h, 0.025 * h);
    Part(0, [&] {
        for (double x : {-0.2, 0.05, 0.28}) Disc(x, -0.36, 0.05, C(0, kYellow));
    });
}

void Painter::Tent() {  // 1.4; parts: 0 flag, 1 door flap
    Part(0, [&] {
        // The pole starts at -0.8, just below the tent's peak at -0.82, so the tent covers its
        // foot.
        Stick(0, -0.8, 0, -0.98, 0.02, Pen::Outline());
        Poly({0, -0.98, 0.2, -0.93, 0, -0.88}, C(0, kRed));
    });
    Poly({-0.68, -0.02, 0.68, -0.02, 0, -0.82}, main);
    for (double x : {-0.35, 0.35}) Stick(x * 0.55, -0.6, x, -0.04, 0.05, kWhite);
    Part(1, [&] { Poly({0, -0.5, 0.2, -0.02, -0.2, -0.02}, C(1, main.Shade(-0.35))); });
}

void Painter::ClayPot() {  // 0.8; parts: 0 band, 1 handle
    Part(1, [&] {
        Outlined(
            [&] {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0.3 * h, -0.58 * h, 0.1 * h, -M_PI / 2, M_PI / 2);
            },
            0.05 * h, C(1, main));
    });
    Box(-0.16, -0.98, 0.32, 0.2, main.Shade(-0.1), 0.04);
    // The belly overlaps the neck, which ends at -0.78, and is painted after it to hide the neck's
    // lower edge.
    Oval(0, -0.42, 0.34, 0.4, main);
    Part(0, [&] {
        // The band is a rectangle wider than the pot (0.8 against 0.68), cut to the round sides by
        // the clip. The clip ellipse must repeat the belly's numbers. A cairo clip can only
        // shrink, so the restore is what frees later drawing from it.
        cairo_save(cr);
        pen.Ellipse(0, -0.42 * h, 0.34 * h, 0.4 * h);
        cairo_clip(cr);
        cairo_rectangle(cr, -0.4 * h, -0.5 * h, 0.8 * h, 0.1 * h);
        pen.FillPlain(C(0, kCream));
        cairo_restore(cr);
    });
}

}  // namespace spotfive::levelkit::art

namespace spotfive::levelkit::art {

// ---------------------------------------------------------------- sea

void Painter::Octopus() {  // 1.0; parts: 0 spots, 1 right tentacle
    for (int i = 0; i < 4; ++i) {
        // Arms stand at -0.36, -0.12, 0.12 and 0.36. The left two lean out to the left and the
        // right two to the right; the last one is part 1.
        const double x = -0.36 + i * 0.24;
        const auto arm = [&, x] {
            Stick(x, -0.4, x + (i < 2 ? -0.06 : 0.06), -0.06, 0.09, i == 3 ? C(1, main) : main);
        };
        if (i == 3)
            Part(1, arm);
        else
            arm();
    }
    Oval(0, -0.6, 0.34, 0.34, main);
    Eye(-0.12 * h, -0.58 * h, 0.05 * h);
    Eye(0.12 * h, -0.58 * h, 0.05 * h);
    Part(0, [&] {
        Disc(-0.15, -0.8, 0.05, C(0, main.Shade(0.45)));
        Disc(0.12, -0.84, 0.04, C(0, main.Shade(0.45)));
    });
}

void Painter::Turtle() {  // 1.6; parts: 0 shell pattern, 1 head
    for (double x : {-0.42, 0.36}) Oval(x, -0.12, 0.12, 0.08, H::Hex(0x8BC34A));
    // The head goes before the shell and is slightly overlapped by it, so that it seems to come
    // out from under the edge.
    Part(1, [&] {
        Disc(0.62, -0.3, 0.14, C(1, H::Hex(0x8BC34A)));
        Eye(0.66 * h, -0.34 * h, 0.025 * h);
    });
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.14 * h, 0.52 * h, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    Part(0, [&] {
        pen.Star(0, -0.36 * h, 0.2 * h, 0.12 * h, 6);
        pen.FillOutlined(C(0, main.Shade(0.35)));
    });
}

void Painter::Seahorse() {  // 0.6; parts: 0 fin, 1 crest
    Part(0, [&] { Poly({-0.1, -0.5, -0.28, -0.6, -0.26, -0.38}, C(0, main.Shade(0.35))); });
    // The body is one thick line stroked twice along the same path: first in the outline colour,
    // wider by two outline widths, then in the main colour. One outline width is left on either
    // side. The two copies of the path must stay identical.
    cairo_move_to(cr, 0.05 * h, -0.6 * h);
    cairo_curve_to(cr, -0.2 * h, -0.4 * h, 0.2 * h, -0.25 * h, 0.05 * h, -0.08 * h);
    cairo_curve_to(cr, -0.05 * h, 0, -0.15 * h, -0.05 * h, -0.08 * h, -0.12 * h);
    pen.Stroke(Pen::Outline(), 0.16 * h + 2 * pen.OutlineWidth());
    cairo_move_to(cr, 0.05 * h, -0.6 * h);
    cairo_curve_to(cr, -0.2 * h, -0.4 * h, 0.2 * h, -0.25 * h, 0.05 * h, -0.08 * h);
    cairo_curve_to(cr, -0.05 * h, 0, -0.15 * h, -0.05 * h, -0.08 * h, -0.12 * h);
    pen.Stroke(main, 0.16 * h);
    Disc(0.02, -0.72, 0.15, main);
    Poly({0.12, -0.76, 0.28, -0.74, 0.28, -0.66, 0.12, -0.66}, main);
    Part(1, [&] { Poly({-0.1, -0.82, -0.04, -0.98, 0.04, -0.86}, C(1, main.Shade(-0.2))); });
    Eye(0.06 * h, -0.75 * h, 0.03 * h);
}

void Painter::Pufferfish() {  // 1.2; parts: 0 fin, 1 spots
    // Ten spikes, 36 degrees apart. Their bases lie 0.38 from the centre, under the body disc of
    // 0.4 painted next, so that only the tips show.
    for (int i = 0; i < 10; ++i) {
        const double a = i * M_PI / 5;
        Poly({0.38 * std::cos(a - 0.1), -0.48 + 0.38 * std::sin(a - 0.1), 0.48 * std::cos(a),
              -0.48 + 0.46 * std::sin(a), 0.38 * std::cos(a + 0.1),
              -0.48 + 0.38 * std::sin(a + 0.1)},
             main.Shade(-0.2));
    }
    Disc(0, -0.48, 0.4, main);
    Part(1, [&] {
        // The middle spot sits 0.08 higher than the other two. Comparing with 0 is exact here
        // because x is the literal 0.0 from the list and not a computed value.
        for (double x : {-0.2, 0.0, 0.15})
            Disc(x, -0.3 - (x == 0 ? 0.08 : 0), 0.04, C(1, main.Shade(-0.4)));
    });
    Part(0, [&] { Poly({-0.05, -0.55, -0.25, -0.7, -0.25, -0.45}, C(0, kOrange)); });
    Eye(0.2 * h, -0.58 * h, 0.06 * h);
}

void Painter::Anchor() {  // 0.8; parts: 0 ring, 1 rope
    Part(0, [&] {
        Outlined(
            [&] {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, -0.88 * h, 0.08 * h, 0, 2 * M_PI);
            },
            0.05 * h, C(0, main));
    });
    Stick(0, -0.8, 0, -0.1, 0.09, main);
    Stick(-0.22, -0.68, 0.22, -0.68, 0.07, main);
    Outlined(
        [&] {
            cairo_new_sub_path(cr);
            // Angles between 0 and pi run through the bottom of the circle, so this is the curved
            // foot of the anchor. Leaving out 0.3 radians at both ends keeps the tips below the
            // circle's middle; the lowest point is at -0.06.
            cairo_arc(cr, 0, -0.38 * h, 0.32 * h, 0.3, M_PI - 0.3);
        },
        0.09 * h, main);
    // The rope comes last, as it winds in front of the ring and the shaft.
    Part(1, [&] {
        cairo_move_to(cr, 0.05 * h, -0.86 * h);
        cairo_curve_to(cr, 0.4 * h, -0.8 * h, -0.3 * h, -0.5 * h, 0.1 * h, -0.35 * h);
        pen.Stroke(C(1, H::Hex(0xE2C28C)), 0.04 * h);
    });
}

void Painter::TreasureChest() {  // 1.3; parts: 0 lock, 1 coins
    // The coins reach down to -0.76, below the lid's top at -0.8, and are painted first, so they
    // peep out from behind the lid.
    Part(1, [&] {
        for (double x : {-0.3, -0.05, 0.22}) Disc(x, -0.86, 0.1, C(1, kYellow));
    });
    Box(-0.6, -0.62, 1.2, 0.6, main, 0.04);
    Box(-0.6, -0.8, 1.2, 0.2, main.Shade(-0.15), 0.08);
    // The straps run over lid and box in one piece, from -0.8 to -0.02. Their x values are left
    // edges, so with a width of 0.08 the pair at -0.45 and 0.37 is symmetrical.
    for (double x : {-0.45, 0.37}) Box(x, -0.8, 0.08, 0.78, kYellow, 0.01);
    Part(0, [&] { Box(-0.08, -0.66, 0.16, 0.18, C(0, kYellow), 0.03); });
}

// ---------------------------------------------------------------- space

void Painter::Astronaut() {  // 0.8; parts: 0 visor, 1 badge, 2 backpack
    Part(2, [&] { Box(-0.34, -0.7, 0.16, 0.4, C(2, kGrey), 0.04); });
    Box(-0.2, -0.3, 0.15, 0.28, main, 0.05);
    Box(0.05, -0.3, 0.15, 0.28, main, 0.05);
    Box(-0.26, -0.66, 0.52, 0.4, main, 0.1);
    Stick(0.22, -0.55, 0.36, -0.4, 0.09, main);
    Disc(0, -0.8, 0.2, main);
    Part(0, [&] { Oval(0.04, -0.8, 0.13, 0.1, C(0, H::Hex(0x4A6FA5))); });
    Part(1, [&] { Disc(-0.1, -0.52, 0.05, C(1, kRed)); });
}

void Painter::Satellite() {  // 1.8; parts: 0 right panel, 1 dish
    Box(-0.85, -0.6, 0.5, 0.26, kBlue, 0.01);
    Part(0, [&] { Box(0.35, -0.6, 0.5, 0.26, C(0, kBlue), 0.01); });
    // The strut joins the inner edges of the two panels at -0.35 and 0.35. The body is painted
    // after it and hides its middle.
    Stick(-0.35, -0.47, 0.35, -0.47, 0.03, kGrey);
    Box(-0.18, -0.68, 0.36, 0.42, main, 0.04);
    Part(1, [&] {
        cairo_new_sub_path(cr);
        // From 0 to pi the arc passes through the bottom, which gives a bowl open upwards. Its
        // lowest point, -0.82 + 0.14 = -0.68, rests on top of the body.
        cairo_arc(cr, 0, -0.82 * h, 0.14 * h, 0, M_PI);
        cairo_close_path(cr);
        pen.FillOutlined(C(1, kWhite));
    });
}

void Painter::Asteroid() {  // 1.3; parts: 0 big crater, 1 small crater
    Poly({-0.6, -0.4, -0.4, -0.8, 0.1, -0.9, 0.55, -0.7, 0.62, -0.3, 0.3, -0.05, -0.3, -0.06},
         main);
    Part(0, [&] { Disc(-0.15, -0.5, 0.13, C(0, main.Shade(-0.25))); });
    Part(1, [&] { Disc(0.28, -0.55, 0.08, C(1, main.Shade(-0.25))); });
}

void Painter::Alien() {  // 0.8; parts: 0 antennae, 1 third eye
    // The antennae start at -0.75, inside the head, and are painted before it. The stalks take the
    // part's colour, the balls on top stay yellow.
    Part(0, [&] {
        Stick(-0.12, -0.75, -0.22, -0.93, 0.025, C(0, main));
        Stick(0.12, -0.75, 0.22, -0.93, 0.025, C(0, main));
        Disc(-0.22, -0.93, 0.045, kYellow);
        Disc(0.22, -0.93, 0.045, kYellow);
    });
    Box(-0.22, -0.4, 0.44, 0.38, main.Shade(-0.15), 0.12);
    Oval(0, -0.58, 0.3, 0.24, main);
    Eye(-0.12 * h, -0.6 * h, 0.05 * h);
    Eye(0.12 * h, -0.6 * h, 0.05 * h);
    Part(1, [&] { Eye(0, -0.72 * h, 0.04 * h); });
}

// ---------------------------------------------------------------- town

void Painter::Bus() {  // 2.2; parts: 0 third window, 1 door, 2 stripe
    Box(-1.05, -0.92, 2.1, 0.72, main, 0.1);
    // Windows start at -0.9 and are 0.4 apart. The fourth ends at 0.6, which leaves room for the
    // door at 0.72; a fifth would lie over it.
    for (int i = 0; i < 4; ++i) {
        const auto window = [&, i] {
            Box(-0.9 + i * 0.4, -0.82, 0.3, 0.26, i == 2 ? C(0, kGlass) : kGlass);
        };
        if (i == 2)
            Part(0, window);
        else
            window();
    }
    Part(1, [&] { Box(0.72, -0.82, 0.24, 0.58, C(1, kGlass)); });
    Part(2, [&] {
        // The stripe starts at the left end of the bus and stops at -1.05 + 1.74 = 0.69, just
        // short of the door.
        cairo_rectangle(cr, -1.05 * h, -0.46 * h, 1.74 * h, 0.08 * h);
        pen.FillPlain(C(2, kWhite));
    });
    for (double x : {-0.65, 0.5}) {
        Disc(x, -0.18, 0.16, Pen::Outline().Shade(0.15));
        Disc(x, -0.18, 0.06, kGrey);
    }
}

void Painter::Truck() {  // 1.9; parts: 0 sign, 1 cab window
    Box(-0.92, -0.9, 1.2, 0.68, main, 0.04);
    // The sign is centred across the cargo box: -0.65 + 0.33 and -0.92 + 0.6 both give -0.32.
    Part(0, [&] { Box(-0.65, -0.75, 0.66, 0.3, C(0, kWhite), 0.05); });
    Box(0.32, -0.7, 0.58, 0.48, main.Shade(-0.2), 0.08);
    Part(1, [&] { Box(0.42, -0.64, 0.3, 0.2, C(1, kGlass)); });
    for (double x : {-0.6, -0.2, 0.62}) {
        Disc(x, -0.16, 0.15, Pen::Outline().Shade(0.15));
        Disc(x, -0.16, 0.05, kGrey);
    }
}

void Painter::TrafficLight() {  // 0.35; parts: 0 top lamp, 1 middle lamp
    Stick(0, -0.5, 0, -0.03, 0.06, kGrey);
    Box(-0.15, -0.98, 0.3, 0.5, main, 0.05);
    // The lamps are 0.15 apart and 0.13 wide, so there is a gap of 0.02 between them. A larger
    // radius needs a wider spacing and a taller box.
    Part(0, [&] { Disc(0, -0.88, 0.065, C(0, kRed)); });
    Part(1, [&] { Disc(0, -0.73, 0.065, C(1, kYellow)); });
    Disc(0, -0.58, 0.065, kGreen);
}

void Painter::Mailbox() {  // 0.6; parts: 0 flag, 1 slot
    Stick(0, -0.5, 0, -0.03, 0.08, kBrown);
    Box(-0.28, -0.9, 0.56, 0.42, main, 0.2);
    Part(1, [&] { Box(-0.14, -0.76, 0.28, 0.05, C(1, Pen::Outline().Shade(0.2)), 0.02); });
    Part(0, [&] {
        Stick(0.26, -0.6, 0.26, -0.92, 0.03, kGrey);
        Box(0.26, -0.94, 0.14, 0.09, C(0, kYellow), 0.01);
    });
}

void Painter::Hydrant() {  // 0.6; parts: 0 cap, 1 side nozzle
    Box(-0.2, -0.75, 0.4, 0.72, main, 0.05);
    Part(1, [&] { Box(0.18, -0.5, 0.1, 0.14, C(1, main.Shade(-0.2)), 0.02); });
    Box(-0.28, -0.1, 0.56, 0.08, main.Shade(-0.2), 0.02);
    Part(0, [&] {
        cairo_new_sub_path(cr);
        // The cap's radius equals half the body's width, and its flat base at -0.74 overlaps the
        // body's top at -0.75, so the two fit without a gap.
        cairo_arc(cr, 0, -0.74 * h, 0.2 * h, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        pen.FillOutlined(C(0, main.Shade(-0.2)));
    });
    Shine(-0.1 * h, -0.4 * h, 0.03 * h, 0.1 * h);
}

void Painter::Bench() {  // 2.0; parts: 0 top plank, 1 armrest
    for (double x : {-0.75, 0.7}) Stick(x, -0.4, x, -0.03, 0.06, Pen::Outline().Shade(0.3));
    Part(0, [&] { Box(-0.92, -0.92, 1.84, 0.14, C(0, main), 0.03); });
    Box(-0.92, -0.72, 1.84, 0.14, main, 0.03);
    Box(-0.95, -0.45, 1.9, 0.1, main.Shade(-0.15), 0.03);
    Part(1, [&] { Box(0.74, -0.62, 0.18, 0.08, C(1, Pen::Outline().Shade(0.3)), 0.02); });
}

// ---------------------------------------------------------------- winter

void Painter::Sled() {  // 1.6; parts: 0 rope, 1 stripe
    Stick(-0.65, -0.12, 0.6, -0.12, 0.04, kGrey);
    cairo_new_sub_path(cr);
    // The curl at the front is a right half circle whose lower end, -0.28 + 0.16 = -0.12, is at
    // the height of the runner. It is stroked without being closed, which would add a straight
    // line.
    cairo_arc(cr, 0.62 * h, -0.28 * h, 0.16 * h, -M_PI / 2, M_PI / 2);
    pen.Stroke(kGrey, 0.04 * h);
    for (double x : {-0.4, 0.3}) Stick(x, -0.36, x, -0.12, 0.04, kGrey);
    Box(-0.75, -0.5, 1.4, 0.16, main, 0.04);
    Part(1, [&] { Box(-0.3, -0.5, 0.18, 0.16, C(1, kWhite), 0.01); });
    Part(0, [&] {
        cairo_move_to(cr, 0.65 * h, -0.44 * h);
        cairo_curve_to(cr, 0.7 * h, -0.8 * h, 0.3 * h, -0.9 * h, 0.1 * h, -0.7 * h);
        pen.Stroke(C(0, kRed), 0.03 * h);
    });
}

void Painter::Igloo() {  // 1.5; parts: 0 door, 1 block line
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.02 * h, 0.72 * h, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    Part(1, [&] { Stick(-0.6, -0.38, 0.6, -0.38, 0.015, C(1, H::Hex(0x9FC3E0))); });
    Stick(-0.68, -0.2, 0.68, -0.2, 0.015, H::Hex(0x9FC3E0));
    Part(0, [&] {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.3 * h, -0.02 * h, 0.2 * h, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        pen.FillOutlined(C(0, H::Hex(0x5D7FA3)));
    });
}

void Painter::Penguin() {  // 0.7; parts: 0 scarf, 1 beak
    Oval(-0.12, -0.04, 0.1, 0.04, kOrange);
    Oval(0.12, -0.04, 0.1, 0.04, kOrange);
    Oval(0, -0.42, 0.3, 0.4, main);
    Oval(0, -0.38, 0.2, 0.3, kWhite);
    Disc(0, -0.8, 0.17, main);
    Eye(0.06 * h, -0.83 * h, 0.025 * h);
    Part(1, [&] { Poly({0.1, -0.8, 0.25, -0.76, 0.1, -0.72}, C(1, kOrange)); });
    // The scarf is painted last and lies across the place where the head's lower edge, at -0.63,
    // overlaps the body.
    Part(0, [&] { Box(-0.2, -0.67, 0.4, 0.08, C(0, kRed), 0.03); });
}

void Painter::Lantern() {  // 0.5; parts: 0 flame, 1 handle
    Part(1, [&] {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, -0.86 * h, 0.1 * h, M_PI, 2 * M_PI);
        pen.Stroke(C(1, main), 0.03 * h);
    });
    Box(-0.2, -0.86, 0.4, 0.1, main, 0.02);
    Box(-0.17, -0.76, 0.34, 0.62, H::Hex(0xFFF3B0), 0.03);
    Part(0, [&] { Oval(0, -0.44, 0.06, 0.12, C(0, kOrange)); });
    Box(-0.22, -0.16, 0.44, 0.14, main, 0.02);
}

// ---------------------------------------------------------------- forest

void Painter::Birch() {  // 0.55; parts: 0 bark mark, 1 crown
    // The trunk stays white, and the main colour goes to the crown. The crown hangs down to -0.5
    // and covers the trunk's top at -0.62.
    Box(-0.06, -0.62, 0.12, 0.6, kWhite, 0.02);
    Part(0, [&] { Box(-0.06, -0.4, 0.08, 0.03, C(0, Pen::Outline()), 0.01); });
    Box(0.0, -0.22, 0.06, 0.025, Pen::Outline(), 0.01);
    Part(1, [&] { Oval(0, -0.74, 0.26, 0.24, C(1, main)); });
}

void Painter::Owl() {  // 0.8; parts: 0 ear tufts, 1 belly, 2 beak
    Part(0, [&] {
        Poly({-0.3, -0.78, -0.28, -0.98, -0.14, -0.84}, C(0, main.Shade(-0.2)));
        Poly({0.3, -0.78, 0.28, -0.98, 0.14, -0.84}, C(0, main.Shade(-0.2)));
    });
    Oval(0, -0.45, 0.36, 0.43, main);
    Part(1, [&] { Oval(0, -0.32, 0.2, 0.22, C(1, main.Shade(0.4))); });
    Disc(-0.14, -0.66, 0.11, kWhite);
    Disc(0.14, -0.66, 0.11, kWhite);
    Eye(-0.14 * h, -0.66 * h, 0.05 * h);
    Eye(0.14 * h, -0.66 * h, 0.05 * h);
    Part(2, [&] { Poly({-0.05, -0.56, 0.05, -0.56, 0, -0.46}, C(2, kOrange)); });
}

void Painter::Hedgehog() {  // 1.5; parts: 0 apple, 1 nose
    for (int i = 0; i < 7; ++i) {
        const double x = -0.55 + i * 0.15;
        // The tips form an arch: -0.7 for the middle spike, i = 3, and 0.06 lower for each step
        // away from it, so -0.52 at both ends. The body painted next covers the bases.
        Poly({x - 0.08, -0.3, x, -0.7 + std::abs(i - 3) * 0.06, x + 0.08, -0.3}, main.Shade(-0.2));
    }
    Oval(0, -0.28, 0.6, 0.26, main);
    Oval(0.55, -0.2, 0.18, 0.12, H::Hex(0xE2C28C));
    Part(1, [&] { Disc(0.72, -0.22, 0.04, C(1, Pen::Outline())); });
    Eye(0.55 * h, -0.26 * h, 0.025 * h);
    // The apple is centred at x = -0.1, right over the tallest spike, and being last it hides that
    // tip as if stuck on it.
    Part(0, [&] { Disc(-0.1, -0.68, 0.12, C(0, kRed)); });
}

void Painter::Log() {  // 2.2; parts: 0 mushroom, 1 rings
    Box(-1.0, -0.5, 1.9, 0.48, main, 0.2);
    // The cut end is centred on the log's mid height, -0.5 + 0.48 / 2 = -0.26, and half as high on
    // either side, so it spans the log exactly.
    Oval(0.88, -0.26, 0.14, 0.24, H::Hex(0xF2D3A0));
    Part(1, [&] {
        pen.Ellipse(0.88 * h, -0.26 * h, 0.07 * h, 0.12 * h);
        pen.StrokeOutline(pen.OutlineWidth() * 0.6);
    });
    Part(0, [&] {
        // The stem stands on the log's top at -0.5. The cap follows it, centred on the stem at
        // -0.41, with its flat base at -0.68 covering the stem's upper end.
        Box(-0.45, -0.7, 0.08, 0.2, kCream, 0.02);
        cairo_new_sub_path(cr);
        cairo_arc(cr, -0.41 * h, -0.68 * h, 0.14 * h, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        pen.FillOutlined(C(0, kRed));
    });
}

void Painter::Fern() {  // 1.2; parts: 0 right frond
    for (int i = 0; i < 5; ++i) {
        // The fronds turn about the root at the origin by -0.6, -0.3, 0, 0.3 and 0.6 radians. A
        // positive turn leans an upright frond to the right, so i = 4 is the rightmost one.
        const double turn = (i - 2) * 0.3;
        const auto frond = [&, turn] {
            cairo_rotate(cr, turn);
            pen.Ellipse(0, -0.48 * h, 0.1 * h, 0.44 * h);
            pen.FillOutlined(i == 4 ? C(0, main) : main);
            Stick(0, -0.08, 0, -0.86, 0.015, main.Shade(-0.3));
        };
        if (i == 4) {
            Part(0, frond);
        } else {
            // The lambda leaves the frame turned, so it has to be put back after each frond.
            // Without this the turns would add up, and the second frond would stand at -0.9
            // instead of -0.3.
            cairo_save(cr);
            frond();
            cairo_restore(cr);
        }
    }
}

// ---------------------------------------------------------------- beach and meadow

void Painter::Sandcastle() {  // 1.3; parts: 0 flag, 1 left tower, 2 door
    Part(0, [&] {
        Stick(0, -0.8, 0, -0.98, 0.02, Pen::Outline());
        Poly({0, -0.98, 0.18, -0.93, 0, -0.88}, C(0, kRed));
    });
    Part(1, [&] { Box(-0.6, -0.7, 0.3, 0.68, C(1, main), 0.02); });
    Box(0.3, -0.7, 0.3, 0.68, main, 0.02);
    // The middle wall comes after the towers and overlaps their inner edges by 0.02, which closes
    // the joints.
    Box(-0.32, -0.8, 0.64, 0.78, main, 0.02);
    Part(2, [&] {
        cairo_new_sub_path(cr);
        // The arc ends at its right side, so the lines go down on the right, across the ground to
        // the left, and the closing line goes up again.
        cairo_arc(cr, 0, -0.2 * h, 0.12 * h, M_PI, 2 * M_PI);
        cairo_line_to(cr, 0.12 * h, -0.02 * h);
        cairo_line_to(cr, -0.12 * h, -0.02 * h);
        cairo_close_path(cr);
        pen.FillOutlined(C(2, main.Shade(-0.35)));
    });
}

void Painter::Lifebuoy() {  // 1.0; parts: 0 stripes
    Disc(0, -0.5, 0.46, main);
    Part(0, [&] {
        cairo_save(cr);
        // Clips to the outline of the ring, so the stripes get its round edge. The circle must
        // stay equal to the disc painted above.
        pen.Circle(0, -0.5 * h, 0.46 * h);
        cairo_clip(cr);
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2 + M_PI / 4;
            // Here the line from the centre to the start of the arc is wanted: it makes a wedge
            // 0.6 radians wide. The arc's radius of 0.5 passes the clip circle of 0.46, so the
            // clip decides the outer edge.
            cairo_move_to(cr, 0, -0.5 * h);
            cairo_arc(cr, 0, -0.5 * h, 0.5 * h, a - 0.3, a + 0.3);
            cairo_close_path(cr);
            pen.FillPlain(C(0, kWhite));
        }
        cairo_restore(cr);
    });
    // The edge is stroked once more after the restore, so that the line lies over the stripes,
    // which are filled right up to it.
    pen.Circle(0, -0.5 * h, 0.46 * h);
    pen.StrokeOutline(pen.OutlineWidth());
    // The middle is a disc in a fixed colour and not a real opening; it also covers the inner tips
    // of the wedges.
    Disc(0, -0.5, 0.2, H::Hex(0xF7DC98));
}

void Painter::Surfboard() {  // 0.4; parts: 0 stripe
    Oval(0, -0.5, 0.18, 0.48, main);
    Part(0, [&] {
        // The stripe's rectangle is wider than the board (0.4 against 0.36) and the clip, with the
        // same ellipse as the board, trims it to the curved sides.
        cairo_save(cr);
        pen.Ellipse(0, -0.5 * h, 0.18 * h, 0.48 * h);
        cairo_clip(cr);
        cairo_rectangle(cr, -0.2 * h, -0.62 * h, 0.4 * h, 0.1 * h);
        pen.FillPlain(C(0, kWhite));
        cairo_restore(cr);
    });
}

void Painter::HotAirBalloon() {  // 0.75; parts: 0 stripe, 1 basket
    Stick(-0.12, -0.35, -0.08, -0.18, 0.015, Pen::Outline());
    Stick(0.12, -0.35, 0.08, -0.18, 0.015, Pen::Outline());
    Part(1, [&] { Box(-0.1, -0.18, 0.2, 0.16, C(1, kBrown), 0.02); });
    pen.Circle(0, -0.66 * h, 0.32 * h);
    // Corner points as x and y in turn, already multiplied by h because the pen takes them as they
    // are. The count passed on is of points, 4, not of the eight numbers.
    const double tip[] = {-0.28 * h, -0.5 * h,  0.28 * h, -0.5 * h,
                          0.1 * h,   -0.32 * h, -0.1 * h, -0.32 * h};
    pen.Polygon(tip, 4);
    // The circle and the tapering piece below it are painted as one path, which makes the round
    // top and the narrow mouth a single envelope. It also covers the upper ends of the ropes.
    Blob(main);
    Part(0, [&] {
        cairo_save(cr);
        // The clip repeats the envelope's circle, so the stripe's square upper end at -1.0 is cut
        // to the curve at -0.98.
        pen.Circle(0, -0.66 * h, 0.32 * h);
        cairo_clip(cr);
        cairo_rectangle(cr, -0.1 * h, -1.0 * h, 0.2 * h, 0.7 * h);
        pen.FillPlain(C(0, kWhite));
        cairo_restore(cr);
    });
}

void Painter::Rainbow() {  // 2.0, a scene has one
    const Colour bands[] = {kRed, kOrange, kYellow, kGreen, kBlue, kPurple};
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(cr);
        // The radius shrinks by 0.08 per band, the same as the stroke width, so neighbours touch
        // without overlapping. The colours are partly see-through, and an overlap would show as a
        // darker line. The middle radii run from 0.92 to 0.52.
        cairo_arc(cr, 0, -0.02 * h, (0.92 - i * 0.08) * h, M_PI, 2 * M_PI);
        pen.Stroke(bands[i].WithAlpha(0.85), 0.08 * h);
    }
}

}  // namespace spotfive::levelkit::art
