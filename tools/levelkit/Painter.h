// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drawing code of the object library, shared by its source files; not for other users.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/levelkit/Colour.h"
#include "tools/levelkit/Item.h"
#include "tools/levelkit/Pen.h"

namespace spotfive::levelkit::art {

using H = Colour;

inline const Colour kRed = H::Hex(0xE8534A);
inline const Colour kOrange = H::Hex(0xF59A3B);
inline const Colour kYellow = H::Hex(0xFFD23F);
inline const Colour kGreen = H::Hex(0x5CBF4A);
inline const Colour kTeal = H::Hex(0x2EC4B6);
inline const Colour kBlue = H::Hex(0x3D8BEB);
inline const Colour kPurple = H::Hex(0x9B5DE5);
inline const Colour kPink = H::Hex(0xF774B5);
inline const Colour kWhite = H::Hex(0xFFFFFF);
inline const Colour kBrown = H::Hex(0x9A6233);
inline const Colour kDarkBrown = H::Hex(0x6E4424);
inline const Colour kGrey = H::Hex(0x9AA3AD);
inline const Colour kCream = H::Hex(0xFFF1D6);
inline const Colour kGlass = H::Hex(0xCDEBF7);
inline const Colour kLeaf = H::Hex(0x3FA34D);
inline const Colour kSnow = H::Hex(0xF7FBFF);

inline const std::vector<Colour> kVivid = {kRed,  kOrange, kYellow, kGreen,
                                           kTeal, kBlue,   kPurple, kPink};
inline const std::vector<Colour> kFoliage = {H::Hex(0x5CBF4A), H::Hex(0x2F9E5B), H::Hex(0xF2A03D),
                                             H::Hex(0xE35D3B), H::Hex(0xA7D948)};
inline const std::vector<Colour> kPines = {H::Hex(0x2F9E5B), H::Hex(0x1F7A5C), H::Hex(0x6CBF3F),
                                           H::Hex(0x4C9BBF)};
inline const std::vector<Colour> kClouds = {kWhite, H::Hex(0xFFD6E8), H::Hex(0xD6E6FF),
                                            H::Hex(0xFFF3B0)};
inline const std::vector<Colour> kStones = {kGrey, H::Hex(0xC2A47E), H::Hex(0x7D8A99),
                                            H::Hex(0xB98FD1)};
inline const std::vector<Colour> kWalls = {H::Hex(0xFFE08A), H::Hex(0xA8E0FF), H::Hex(0xFFB8C6),
                                           H::Hex(0xC8F2A8), H::Hex(0xE2C8FF), H::Hex(0xFFC58A)};
inline const std::vector<Colour> kSuns = {kYellow, kOrange, H::Hex(0xFFE680), H::Hex(0xFF8A5C)};
inline const std::vector<Colour> kWoods = {kBrown, H::Hex(0xC98A4B), H::Hex(0x7A4A2A),
                                           H::Hex(0xB5B5B5)};

// Colours a part may be recoloured to.
inline const std::vector<Colour>& Accents() {
    return kVivid;
}

// The drawing of one object in its own frame: x from -w/2 to w/2, y from -h (top) to 0 (bottom).
// Parts are numbered as the kind's table lists them; a part left out, recoloured, shaded or moved
// is drawn so through Has, C and Part.
class Painter {
public:
    Painter(cairo_t* cr, const Item& item, double w, const Colour& main)
        : cr(cr),
          pen(cr, std::clamp(item.height / 30.0, 2.0, 3.5)),
          h(item.height),
          w(w),
          main(main),
          snowy(item.snowy),
          variant(item.variant),
          item(item) {}

    void Tree();
    void Pine();
    void Bush();
    void Flower();
    void Mushroom();
    void Cloud();
    void Sun();
    void Bird();
    void Butterfly();
    void Rock();
    void House();
    void Building();
    void Car();
    void Lamp();
    void Balloon();
    void Fish();
    void Starfish();
    void Shell();
    void Seaweed();
    void Crab();
    void Jellyfish();
    void Bubbles();
    void Coral();
    void StarShape();
    void Planet();
    void Rocket();
    void Moon();
    void Ufo();
    void Comet();
    void Cup();
    void Teapot();
    void Jar();
    void Apple();
    void Bottle();
    void Pot();
    void Clock();
    void Umbrella();
    void Ball();
    void Bucket();
    void Palm();
    void Sailboat();
    void Stump();
    void Snowman();
    void Snowflake();
    void Gift();
    void Mug();
    void Glass();
    void Bowl();
    void Kettle();
    void FryingPan();
    void Toaster();
    void Pear();
    void Lemon();
    void Cherries();
    void Cheese();
    void Cupcake();
    void Donut();
    void Barn();
    void Silo();
    void Windmill();
    void Tractor();
    void Haystack();
    void Sheep();
    void Pig();
    void Chicken();
    void Pumpkin();
    void Fence();
    void TeddyBear();
    void ToyBlock();
    void ToyTrain();
    void Kite();
    void Drum();
    void SpinningTop();
    void RubberDuck();
    void ToyRobot();
    void BookStack();
    void Yoyo();
    void Tulip();
    void Daisy();
    void Sunflower();
    void WateringCan();
    void Birdhouse();
    void Gnome();
    void Wheelbarrow();
    void Bee();
    void Ladybug();
    void Snail();
    void Saguaro();
    void BarrelCactus();
    void Pyramid();
    void Camel();
    void Tumbleweed();
    void Lizard();
    void Tent();
    void ClayPot();
    void Octopus();
    void Turtle();
    void Seahorse();
    void Pufferfish();
    void Anchor();
    void TreasureChest();
    void Astronaut();
    void Satellite();
    void Asteroid();
    void Alien();
    void Bus();
    void Truck();
    void TrafficLight();
    void Mailbox();
    void Hydrant();
    void Bench();
    void Sled();
    void Igloo();
    void Penguin();
    void Lantern();
    void Birch();
    void Owl();
    void Hedgehog();
    void Log();
    void Fern();
    void Sandcastle();
    void Lifebuoy();
    void Surfboard();
    void HotAirBalloon();
    void Rainbow();

private:
    // Whether part `p` is drawn.
    bool Has(int p) const { return !(item.part == p && item.edit == kPartRemove); }
    // The colour of part `p`, `c` unless it is recoloured or shaded.
    Colour C(int p, const Colour& c) const {
        if (item.part != p) return c;
        if (item.edit == kPartRecolour) {
            const auto& accents = Accents();
            return accents[static_cast<size_t>(item.partColour) % accents.size()];
        }
        if (item.edit == kPartShade) return c.Shade(item.partShade);
        return c;
    }
    // Draws part `p` with `draw`: not at all when left out, shifted when moved.
    template <class F>
    void Part(int p, F draw) {
        if (!Has(p)) return;
        cairo_save(cr);
        if (item.part == p && item.edit == kPartMove)
            cairo_translate(cr, item.moveX * h, item.moveY * h);
        draw();
        cairo_restore(cr);
    }

    // Fills the path as one shape with an outline only around its outer edge.
    void Blob(const Colour& c) {
        pen.Source(Pen::Outline());
        cairo_set_line_width(cr, pen.OutlineWidth() * 2);
        cairo_stroke_preserve(cr);
        pen.FillPlain(c);
    }
    void Line(double x0, double y0, double x1, double y1, double width, const Colour& c) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        pen.Stroke(Pen::Outline(), width + pen.OutlineWidth() * 2);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        pen.Stroke(c, width);
    }
    void Eye(double x, double y, double r) {
        pen.Circle(x, y, r);
        pen.FillPlain(Pen::Outline());
        pen.Circle(x + r * 0.35, y - r * 0.35, r * 0.35);
        pen.FillPlain(kWhite);
    }
    void Shine(double x, double y, double rx, double ry) {
        pen.Ellipse(x, y, rx, ry);
        pen.FillPlain(kWhite.WithAlpha(0.55));
    }
    // A rectangle with rounded corners filled and outlined, in units of the height.
    void Box(double x, double y, double bw, double bh, const Colour& c, double r = 0.02) {
        pen.RoundedRect(x * h, y * h, bw * h, bh * h, r * h);
        pen.FillOutlined(c);
    }
    void Disc(double x, double y, double r, const Colour& c) {
        pen.Circle(x * h, y * h, r * h);
        pen.FillOutlined(c);
    }
    void Oval(double x, double y, double rx, double ry, const Colour& c) {
        pen.Ellipse(x * h, y * h, rx * h, ry * h);
        pen.FillOutlined(c);
    }
    // A polygon of `n` points given in units of the height.
    void Poly(std::initializer_list<double> xy, const Colour& c) {
        std::vector<double> pts(xy);
        for (double& v : pts) v *= h;
        pen.Polygon(pts.data(), static_cast<int>(pts.size() / 2));
        pen.FillOutlined(c);
    }
    // Strokes what `path` adds to the path as a line of `width` in `c`, outlined.
    template <class F>
    void Outlined(F path, double width, const Colour& c) {
        path();
        pen.Stroke(Pen::Outline(), width + 2 * pen.OutlineWidth());
        path();
        pen.Stroke(c, width);
    }
    void Stick(double x0, double y0, double x1, double y1, double width, const Colour& c) {
        Line(x0 * h, y0 * h, x1 * h, y1 * h, width * h, c);
    }

    cairo_t* cr;
    Pen pen;
    double h, w;
    Colour main;
    bool snowy;
    int variant;
    const Item& item;
};

}  // namespace spotfive::levelkit::art
