#include "tools/levelkit/ObjectLibrary.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/levelkit/Pen.h"

namespace spotfive::levelkit {
namespace {

using H = Colour;

const Colour kRed = H::Hex(0xE8534A);
const Colour kOrange = H::Hex(0xF59A3B);
const Colour kYellow = H::Hex(0xFFD23F);
const Colour kGreen = H::Hex(0x5CBF4A);
const Colour kTeal = H::Hex(0x2EC4B6);
const Colour kBlue = H::Hex(0x3D8BEB);
const Colour kPurple = H::Hex(0x9B5DE5);
const Colour kPink = H::Hex(0xF774B5);
const Colour kWhite = H::Hex(0xFFFFFF);
const Colour kBrown = H::Hex(0x9A6233);
const Colour kDarkBrown = H::Hex(0x6E4424);
const Colour kGrey = H::Hex(0x9AA3AD);
const Colour kCream = H::Hex(0xFFF1D6);
const Colour kGlass = H::Hex(0xCDEBF7);
const Colour kLeaf = H::Hex(0x3FA34D);
const Colour kSnow = H::Hex(0xF7FBFF);

const std::vector<Colour> kVivid = {kRed, kOrange, kYellow, kGreen, kTeal, kBlue, kPurple, kPink};
const std::vector<Colour> kFoliage = {H::Hex(0x5CBF4A), H::Hex(0x2F9E5B), H::Hex(0xF2A03D),
                                      H::Hex(0xE35D3B), H::Hex(0xA7D948)};
const std::vector<Colour> kPines = {H::Hex(0x2F9E5B), H::Hex(0x1F7A5C), H::Hex(0x6CBF3F),
                                    H::Hex(0x4C9BBF)};
const std::vector<Colour> kClouds = {kWhite, H::Hex(0xFFD6E8), H::Hex(0xD6E6FF), H::Hex(0xFFF3B0)};
const std::vector<Colour> kStones = {kGrey, H::Hex(0xC2A47E), H::Hex(0x7D8A99), H::Hex(0xB98FD1)};
const std::vector<Colour> kWalls = {H::Hex(0xFFE08A), H::Hex(0xA8E0FF), H::Hex(0xFFB8C6),
                                    H::Hex(0xC8F2A8), H::Hex(0xE2C8FF), H::Hex(0xFFC58A)};
const std::vector<Colour> kSuns = {kYellow, kOrange, H::Hex(0xFFE680), H::Hex(0xFF8A5C)};
const std::vector<Colour> kWoods = {kBrown, H::Hex(0xC98A4B), H::Hex(0x7A4A2A), H::Hex(0xB5B5B5)};

const std::vector<ObjectLibrary::KindInfo>& Table() {
    static const std::vector<ObjectLibrary::KindInfo> table = {
        {"tree", 0.8, true, kFoliage},
        {"pine", 0.6, false, kPines},
        {"bush", 1.6, false, kFoliage},
        {"flower", 0.55, true, kVivid},
        {"mushroom", 0.9, false, {kRed, kOrange, kPurple, kBlue, kBrown}},
        {"cloud", 1.8, true, kClouds},
        {"sun", 1.0, false, kSuns, true},
        {"bird", 1.3, true, kVivid},
        {"butterfly", 1.2, false, kVivid},
        {"rock", 1.5, true, kStones},
        {"house", 0.9, true, kWalls},
        {"building", 0.6, false, kWalls},
        {"car", 1.8, true, kVivid},
        {"lamp", 0.35, true, {H::Hex(0x4A5568), kTeal, kRed, kPurple}},
        {"balloon", 0.6, false, kVivid},
        {"fish", 1.6, true, kVivid},
        {"starfish", 1.0, false, {kOrange, kRed, kPink, kYellow, kPurple}},
        {"shell",
         1.3,
         false,
         {H::Hex(0xFFC2A8), kPink, kCream, H::Hex(0xFFD98A), H::Hex(0xC9B8FF)}},
        {"seaweed", 0.35, true, {kGreen, H::Hex(0x2F9E5B), kTeal, H::Hex(0xA7D948)}},
        {"crab", 1.5, false, {kRed, kOrange, kPurple, kBlue}},
        {"jellyfish", 0.8, false, {kPink, kPurple, kTeal, kYellow, kOrange}},
        {"bubbles", 0.7, true, {H::Hex(0xCFF4FF), kWhite, H::Hex(0xFFD6F0), H::Hex(0xD9FFCF)}},
        {"coral", 1.0, true, {H::Hex(0xFF7A8A), kOrange, kPurple, kYellow, kPink}},
        {"star", 1.0, false, {kYellow, kOrange, kPink, kTeal, kWhite}},
        {"planet", 1.6, true, {kOrange, kTeal, kPurple, kPink, kBlue, kGreen}},
        {"rocket", 0.5, false, {kRed, kWhite, kBlue, kYellow, kTeal}},
        {"moon", 0.9, true, {H::Hex(0xFFE9A8), kWhite, H::Hex(0xC9D6FF), kOrange}, true},
        {"ufo", 1.6, false, {kGreen, kPink, kTeal, kYellow, kPurple}},
        {"comet", 1.8, true, {kYellow, kTeal, kPink, kOrange}},
        {"cup", 1.1, true, kVivid},
        {"teapot", 1.4, true, kVivid},
        {"jar", 0.75, false, {kRed, kOrange, kPurple, kGreen, kYellow}},
        {"apple", 1.0, true, {kRed, kGreen, kYellow, kOrange}},
        {"bottle", 0.35, false, {kGreen, kBlue, kRed, kPurple, kOrange}},
        {"pot", 1.5, false, {kRed, kBlue, kTeal, kOrange, kGrey}},
        {"clock", 1.0, true, {kRed, kBlue, kGreen, kPurple, kYellow}},
        {"umbrella", 1.2, true, {kRed, kBlue, kGreen, kPurple, kOrange, kPink}},
        {"ball", 1.0, false, {kRed, kBlue, kGreen, kPurple, kOrange}},
        {"bucket", 0.9, true, {kRed, kBlue, kYellow, kGreen, kPink}},
        {"palm", 0.9, true, kFoliage},
        {"sailboat", 1.0, true, {kRed, kWhite, kYellow, kBlue, kPink}},
        {"stump", 1.2, false, kWoods},
        {"snowman", 0.7, true, {kRed, kBlue, kGreen, kPurple, kOrange}},
        {"snowflake", 1.0, false, {kWhite, H::Hex(0xBDE3FF), H::Hex(0xFFD6F0), H::Hex(0xFFF3B0)}},
        {"gift", 1.0, false, {kRed, kBlue, kGreen, kPurple, kYellow, kPink}},
    };
    return table;
}

// The drawing of one object in its own frame: x from -w/2 to w/2, y from -h (top) to 0 (bottom).
class Painter {
public:
    Painter(cairo_t* cr, double h, double w, const Colour& main, bool snowy)
        : cr(cr), pen(cr, std::clamp(h / 30.0, 2.0, 3.5)), h(h), w(w), main(main), snowy(snowy) {}

    void Draw(ObjectKind kind);

private:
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

    cairo_t* cr;
    Pen pen;
    double h, w;
    Colour main;
    bool snowy;
};

void Painter::Draw(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::TreeRound:
            return Tree();
        case ObjectKind::PineTree:
            return Pine();
        case ObjectKind::Bush:
            return Bush();
        case ObjectKind::Flower:
            return Flower();
        case ObjectKind::Mushroom:
            return Mushroom();
        case ObjectKind::Cloud:
            return Cloud();
        case ObjectKind::Sun:
            return Sun();
        case ObjectKind::Bird:
            return Bird();
        case ObjectKind::Butterfly:
            return Butterfly();
        case ObjectKind::Rock:
            return Rock();
        case ObjectKind::House:
            return House();
        case ObjectKind::Building:
            return Building();
        case ObjectKind::Car:
            return Car();
        case ObjectKind::StreetLamp:
            return Lamp();
        case ObjectKind::Balloon:
            return Balloon();
        case ObjectKind::Fish:
            return Fish();
        case ObjectKind::Starfish:
            return Starfish();
        case ObjectKind::Shell:
            return Shell();
        case ObjectKind::Seaweed:
            return Seaweed();
        case ObjectKind::Crab:
            return Crab();
        case ObjectKind::Jellyfish:
            return Jellyfish();
        case ObjectKind::Bubbles:
            return Bubbles();
        case ObjectKind::Coral:
            return Coral();
        case ObjectKind::Star:
            return StarShape();
        case ObjectKind::Planet:
            return Planet();
        case ObjectKind::Rocket:
            return Rocket();
        case ObjectKind::Moon:
            return Moon();
        case ObjectKind::Ufo:
            return Ufo();
        case ObjectKind::Comet:
            return Comet();
        case ObjectKind::Cup:
            return Cup();
        case ObjectKind::Teapot:
            return Teapot();
        case ObjectKind::Jar:
            return Jar();
        case ObjectKind::Apple:
            return Apple();
        case ObjectKind::Bottle:
            return Bottle();
        case ObjectKind::Pot:
            return Pot();
        case ObjectKind::WallClock:
            return Clock();
        case ObjectKind::Umbrella:
            return Umbrella();
        case ObjectKind::BeachBall:
            return Ball();
        case ObjectKind::Bucket:
            return Bucket();
        case ObjectKind::PalmTree:
            return Palm();
        case ObjectKind::Sailboat:
            return Sailboat();
        case ObjectKind::Stump:
            return Stump();
        case ObjectKind::Snowman:
            return Snowman();
        case ObjectKind::Snowflake:
            return Snowflake();
        case ObjectKind::Gift:
            return Gift();
        case ObjectKind::Count:
            break;
    }
    throw std::invalid_argument("unknown object kind");
}

void Painter::Tree() {
    pen.RoundedRect(-0.07 * h, -0.45 * h, 0.14 * h, 0.45 * h, 0.03 * h);
    pen.FillOutlined(kBrown);
    pen.Circle(0, -0.68 * h, 0.3 * h);
    pen.Circle(-0.2 * h, -0.52 * h, 0.2 * h);
    pen.Circle(0.19 * h, -0.5 * h, 0.2 * h);
    pen.Circle(0.12 * h, -0.75 * h, 0.22 * h);
    Blob(main);
    Shine(-0.1 * h, -0.8 * h, 0.08 * h, 0.05 * h);
    pen.Circle(0.14 * h, -0.58 * h, 0.035 * h);
    pen.FillOutlined(kRed);
}

void Painter::Pine() {
    pen.RoundedRect(-0.06 * h, -0.2 * h, 0.12 * h, 0.2 * h, 0.02 * h);
    pen.FillOutlined(kBrown);
    const double tiers[3][3] = {{-0.15, -0.55, 0.3}, {-0.42, -0.8, 0.24}, {-0.66, -1.0, 0.17}};
    for (const auto& t : tiers) {
        const double pts[] = {-t[2] * h, t[0] * h, t[2] * h, t[0] * h, 0, t[1] * h};
        pen.Polygon(pts, 3);
        pen.FillOutlined(main);
        if (snowy) {
            const double depth = (t[0] - t[1]) * 0.45;
            const double k = depth / (t[0] - t[1]);
            cairo_move_to(cr, 0, t[1] * h);
            cairo_line_to(cr, -t[2] * h * k, (t[1] + depth) * h);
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
    cairo_rectangle(cr, -0.45 * h, -0.36 * h, 0.9 * h, 0.36 * h);
    Blob(snowy ? kSnow : main);
    const double berries[][2] = {{-0.4, -0.35}, {0.1, -0.6}, {0.35, -0.3}, {-0.1, -0.3}};
    for (const auto& b : berries) {
        pen.Circle(b[0] * h, b[1] * h, 0.05 * h);
        pen.FillOutlined(snowy ? kRed : kRed.Shade(0.1));
    }
}

void Painter::Flower() {
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 0.04 * h, -0.25 * h, -0.04 * h, -0.45 * h, 0, -0.7 * h);
    pen.Stroke(Pen::Outline(), 0.06 * h + pen.OutlineWidth() * 2);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 0.04 * h, -0.25 * h, -0.04 * h, -0.45 * h, 0, -0.7 * h);
    pen.Stroke(kLeaf, 0.06 * h);
    cairo_save(cr);
    cairo_translate(cr, 0.12 * h, -0.3 * h);
    cairo_rotate(cr, -0.6);
    pen.Ellipse(0, 0, 0.13 * h, 0.06 * h);
    pen.FillOutlined(kGreen);
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        pen.Circle(0.13 * h * std::cos(a), -0.74 * h + 0.13 * h * std::sin(a), 0.115 * h);
    }
    Blob(main);
    pen.Circle(0, -0.74 * h, 0.085 * h);
    pen.FillOutlined(main.r > 0.9 && main.g > 0.7 ? kOrange : kYellow);
}

void Painter::Mushroom() {
    pen.RoundedRect(-0.15 * h, -0.55 * h, 0.3 * h, 0.55 * h, 0.1 * h);
    pen.FillOutlined(kCream);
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
    for (const auto& d : dots) {
        pen.Circle(d[0] * h, d[1] * h, d[2] * h);
        pen.FillPlain(kWhite);
    }
    Eye(-0.06 * h, -0.3 * h, 0.03 * h);
    Eye(0.06 * h, -0.3 * h, 0.03 * h);
}

void Painter::Cloud() {
    pen.Circle(-0.52 * h, -0.3 * h, 0.3 * h);
    pen.Circle(-0.12 * h, -0.52 * h, 0.43 * h);
    pen.Circle(0.3 * h, -0.45 * h, 0.36 * h);
    pen.Circle(0.58 * h, -0.3 * h, 0.3 * h);
    cairo_rectangle(cr, -0.52 * h, -0.3 * h, 1.1 * h, 0.3 * h);
    Blob(main);
    Shine(-0.25 * h, -0.7 * h, 0.14 * h, 0.07 * h);
}

void Painter::Sun() {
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
    pen.Ellipse(-0.02 * h, -0.42 * h, 0.4 * h, 0.3 * h);
    pen.Circle(0.3 * h, -0.65 * h, 0.22 * h);
    Blob(main);
    const double beak[] = {0.48 * h, -0.72 * h, 0.65 * h, -0.64 * h, 0.48 * h, -0.58 * h};
    pen.Polygon(beak, 3);
    pen.FillOutlined(kOrange);
    Eye(0.36 * h, -0.7 * h, 0.045 * h);
    cairo_save(cr);
    cairo_translate(cr, -0.08 * h, -0.45 * h);
    cairo_rotate(cr, -0.35);
    pen.Ellipse(0, 0, 0.24 * h, 0.13 * h);
    pen.FillOutlined(main.Shade(0.3));
    cairo_restore(cr);
    Line(-0.05 * h, -0.14 * h, -0.08 * h, -0.03 * h, 0.02 * h, kOrange);
    Line(0.08 * h, -0.14 * h, 0.1 * h, -0.03 * h, 0.02 * h, kOrange);
}

void Painter::Butterfly() {
    for (int side = -1; side <= 1; side += 2) {
        pen.Ellipse(side * 0.27 * h, -0.64 * h, 0.26 * h, 0.3 * h);
        pen.FillOutlined(main);
        pen.Ellipse(side * 0.22 * h, -0.26 * h, 0.2 * h, 0.2 * h);
        pen.FillOutlined(main.Shade(0.35));
        pen.Circle(side * 0.3 * h, -0.66 * h, 0.08 * h);
        pen.FillPlain(kWhite);
    }
    pen.RoundedRect(-0.06 * h, -0.82 * h, 0.12 * h, 0.74 * h, 0.06 * h);
    pen.FillOutlined(Pen::Outline().Shade(0.25));
    cairo_move_to(cr, -0.02 * h, -0.8 * h);
    cairo_line_to(cr, -0.15 * h, -0.97 * h);
    cairo_move_to(cr, 0.02 * h, -0.8 * h);
    cairo_line_to(cr, 0.15 * h, -0.97 * h);
    pen.StrokeOutline(pen.OutlineWidth());
}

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
    pen.Polygon(chim, 4);
    pen.FillOutlined(kRed.Shade(-0.15));
    pen.RoundedRect(-0.38 * h, -0.6 * h, 0.76 * h, 0.6 * h, 0.02 * h);
    pen.FillOutlined(main);
    const double roof[] = {-0.46 * h, -0.56 * h, 0, -0.98 * h, 0.46 * h, -0.56 * h};
    pen.Polygon(roof, 3);
    pen.FillOutlined(snowy ? kSnow : H::Hex(0xD9534F));
    if (snowy) {
        cairo_move_to(cr, -0.44 * h, -0.56 * h);
        cairo_line_to(cr, 0.44 * h, -0.56 * h);
        pen.Stroke(H::Hex(0xD9534F), 0.04 * h);
    }
    pen.RoundedRect(0.08 * h, -0.36 * h, 0.2 * h, 0.36 * h, 0.06 * h);
    pen.FillOutlined(kBrown);
    pen.Circle(0.24 * h, -0.18 * h, 0.02 * h);
    pen.FillPlain(kYellow);
    pen.RoundedRect(-0.3 * h, -0.44 * h, 0.24 * h, 0.2 * h, 0.02 * h);
    pen.FillOutlined(snowy ? H::Hex(0xFFE27A) : kGlass);
    cairo_move_to(cr, -0.18 * h, -0.44 * h);
    cairo_line_to(cr, -0.18 * h, -0.24 * h);
    cairo_move_to(cr, -0.3 * h, -0.34 * h);
    cairo_line_to(cr, -0.06 * h, -0.34 * h);
    pen.StrokeOutline(pen.OutlineWidth() * 0.7);
}

void Painter::Building() {
    pen.RoundedRect(-0.28 * h, -h + 0.02 * h, 0.56 * h, 0.98 * h, 0.02 * h);
    pen.FillOutlined(main);
    pen.RoundedRect(-0.3 * h, -h + 0.01 * h, 0.6 * h, 0.06 * h, 0.02 * h);
    pen.FillOutlined(main.Shade(-0.25));
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 2; ++col) {
            const double x = -0.19 * h + col * 0.22 * h;
            const double y = -0.86 * h + row * 0.16 * h;
            pen.RoundedRect(x, y, 0.16 * h, 0.11 * h, 0.015 * h);
            pen.FillOutlined((row + col) % 3 == 0 ? H::Hex(0xFFE27A) : kGlass);
        }
    }
    const double awning[] = {-0.26 * h, -0.26 * h, 0.26 * h, -0.26 * h,
                             0.3 * h,   -0.2 * h,  -0.3 * h, -0.2 * h};
    pen.Polygon(awning, 4);
    pen.FillOutlined(kWhite);
    pen.RoundedRect(-0.08 * h, -0.18 * h, 0.16 * h, 0.18 * h, 0.02 * h);
    pen.FillOutlined(kBrown);
}

void Painter::Car() {
    const double cabin[] = {-0.5 * h, -0.55 * h, -0.32 * h, -0.92 * h,
                            0.3 * h,  -0.92 * h, 0.52 * h,  -0.55 * h};
    pen.Polygon(cabin, 4);
    pen.FillOutlined(main.Shade(0.1));
    const double win1[] = {-0.38 * h, -0.58 * h, -0.26 * h, -0.84 * h,
                           -0.04 * h, -0.84 * h, -0.04 * h, -0.58 * h};
    pen.Polygon(win1, 4);
    pen.FillOutlined(kGlass);
    const double win2[] = {0.04 * h, -0.58 * h, 0.04 * h, -0.84 * h,
                           0.26 * h, -0.84 * h, 0.4 * h,  -0.58 * h};
    pen.Polygon(win2, 4);
    pen.FillOutlined(kGlass);
    pen.RoundedRect(-0.88 * h, -0.6 * h, 1.76 * h, 0.4 * h, 0.14 * h);
    pen.FillOutlined(main);
    pen.RoundedRect(0.72 * h, -0.5 * h, 0.12 * h, 0.1 * h, 0.04 * h);
    pen.FillOutlined(kYellow);
    pen.RoundedRect(-0.86 * h, -0.5 * h, 0.08 * h, 0.1 * h, 0.03 * h);
    pen.FillOutlined(kRed);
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
    pen.FillOutlined(H::Hex(0xFFE27A));
}

void Painter::Balloon() {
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
    const double tail[] = {-0.4 * h, -0.5 * h, -0.78 * h, -0.82 * h,
                           -0.7 * h, -0.5 * h, -0.78 * h, -0.18 * h};
    pen.Polygon(tail, 4);
    pen.FillOutlined(main.Shade(-0.15));
    const double fin[] = {-0.05 * h, -0.82 * h, 0.2 * h, -0.92 * h, 0.25 * h, -0.8 * h};
    pen.Polygon(fin, 3);
    pen.FillOutlined(main.Shade(-0.15));
    pen.Ellipse(0.08 * h, -0.5 * h, 0.55 * h, 0.36 * h);
    pen.FillOutlined(main);
    cairo_save(cr);
    pen.Ellipse(0.08 * h, -0.5 * h, 0.55 * h, 0.36 * h);
    cairo_clip(cr);
    for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, (-0.2 + i * 0.22) * h, -0.9 * h, 0.08 * h, 0.8 * h);
        pen.FillPlain(kWhite.WithAlpha(0.7));
    }
    cairo_restore(cr);
    Eye(0.4 * h, -0.57 * h, 0.07 * h);
    cairo_arc(cr, 0.48 * h, -0.42 * h, 0.06 * h, M_PI * 0.6, M_PI * 1.2);
    pen.StrokeOutline(pen.OutlineWidth() * 0.8);
}

void Painter::Starfish() {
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
    cairo_move_to(cr, 0, cy);
    cairo_arc(cr, 0, cy, r, M_PI + 0.25, 2 * M_PI - 0.25);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    for (int i = 1; i < 6; ++i) {
        const double a = M_PI + 0.25 + i * (M_PI - 0.5) / 6;
        cairo_move_to(cr, 0, cy);
        cairo_line_to(cr, r * 0.92 * std::cos(a), cy + r * 0.92 * std::sin(a));
    }
    pen.StrokeOutline(pen.OutlineWidth() * 0.8);
    const double base[] = {-0.14 * h, cy - 0.02 * h, 0.14 * h, cy - 0.02 * h, 0.2 * h,
                           0,         -0.2 * h,      0};
    pen.Polygon(base, 4);
    pen.FillOutlined(main.Shade(-0.15));
}

void Painter::Seaweed() {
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
    for (int side = -1; side <= 1; side += 2) {
        for (int leg = 0; leg < 3; ++leg) {
            Line(side * 0.25 * h, -0.28 * h + leg * 0.06 * h, side * (0.5 + leg * 0.05) * h,
                 -0.05 * h - leg * 0.02 * h, 0.04 * h, main.Shade(-0.1));
        }
        Line(side * 0.3 * h, -0.42 * h, side * 0.52 * h, -0.6 * h, 0.06 * h, main);
        pen.Circle(side * 0.55 * h, -0.7 * h, 0.16 * h);
        pen.FillOutlined(main);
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
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -0.5 * h);
    cairo_scale(cr, 0.38 * h, 0.48 * h);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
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
    const double b[][3] = {{-0.12, -0.22, 0.2}, {0.16, -0.55, 0.15}, {-0.08, -0.82, 0.13}};
    for (const auto& c : b) {
        pen.Circle(c[0] * h, c[1] * h, c[2] * h);
        pen.FillOutlined(main);
        Shine((c[0] - c[2] * 0.35) * h, (c[1] - c[2] * 0.35) * h, c[2] * 0.3 * h, c[2] * 0.2 * h);
    }
}

void Painter::Coral() {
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
    cairo_save(cr);
    pen.Circle(0, -0.5 * h, 0.4 * h);
    cairo_clip(cr);
    pen.Ellipse(-0.1 * h, -0.4 * h, 0.5 * h, 0.07 * h);
    pen.FillPlain(main.Shade(-0.18));
    pen.Circle(0.15 * h, -0.65 * h, 0.07 * h);
    pen.FillPlain(main.Shade(-0.18));
    cairo_restore(cr);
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
    const double flame[] = {-0.1 * h, -0.2 * h, 0, -0.02 * h, 0.1 * h, -0.2 * h};
    pen.Polygon(flame, 3);
    pen.FillOutlined(kOrange);
    for (int side = -1; side <= 1; side += 2) {
        const double fin[] = {side * 0.12 * h, -0.5 * h,       side * 0.25 * h,
                              -0.2 * h,        side * 0.1 * h, -0.22 * h};
        pen.Polygon(fin, 3);
        pen.FillOutlined(kRed.Shade(-0.1));
    }
    cairo_move_to(cr, 0, -h + 0.02 * h);
    cairo_curve_to(cr, 0.2 * h, -0.8 * h, 0.17 * h, -0.4 * h, 0.12 * h, -0.2 * h);
    cairo_line_to(cr, -0.12 * h, -0.2 * h);
    cairo_curve_to(cr, -0.17 * h, -0.4 * h, -0.2 * h, -0.8 * h, 0, -h + 0.02 * h);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    pen.Circle(0, -0.6 * h, 0.08 * h);
    pen.FillOutlined(kGlass);
}

void Painter::Moon() {
    // A crescent: the disc without the bite. Only the disc is ever painted, so the bite shows
    // whatever lies behind the moon (a nebula, a star).
    const double cx = 0, cy = -0.5 * h, r = 0.45 * h;
    const double bx = 0.2 * h, by = -0.6 * h, br = 0.36 * h;
    const auto disc = [&](double x, double y, double radius) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
        cairo_close_path(cr);
    };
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
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.26 * h, -0.45 * h, 0.16 * h, -M_PI / 2 - 0.3, M_PI / 2 + 0.3);
    pen.Stroke(Pen::Outline(), 0.07 * h + 2 * pen.OutlineWidth());
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.26 * h, -0.45 * h, 0.16 * h, -M_PI / 2 - 0.3, M_PI / 2 + 0.3);
    pen.Stroke(main, 0.07 * h);
    cairo_move_to(cr, -0.4 * h, -0.72 * h);
    cairo_line_to(cr, 0.3 * h, -0.72 * h);
    cairo_curve_to(cr, 0.3 * h, -0.3 * h, 0.2 * h, -0.1 * h, -0.05 * h, -0.1 * h);
    cairo_curve_to(cr, -0.3 * h, -0.1 * h, -0.4 * h, -0.3 * h, -0.4 * h, -0.72 * h);
    cairo_close_path(cr);
    pen.FillOutlined(main);
    pen.Heart(-0.05 * h, -0.42 * h, 0.2 * h);
    pen.FillPlain(kWhite);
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
    pen.FillOutlined(main.Shade(-0.15));
    pen.Circle(0, -0.88 * h, 0.08 * h);
    pen.FillOutlined(main.Shade(-0.15));
    for (int i = -1; i <= 1; ++i) {
        pen.Circle(i * 0.2 * h, -0.42 * h, 0.06 * h);
        pen.FillPlain(kWhite);
    }
    Shine(-0.2 * h, -0.6 * h, 0.1 * h, 0.05 * h);
}

void Painter::Jar() {
    pen.RoundedRect(-0.34 * h, -0.78 * h, 0.68 * h, 0.78 * h, 0.12 * h);
    pen.FillOutlined(kGlass);
    pen.RoundedRect(-0.3 * h, -0.55 * h, 0.6 * h, 0.52 * h, 0.1 * h);
    pen.FillPlain(main);
    pen.RoundedRect(-0.36 * h, -h + 0.02 * h, 0.72 * h, 0.22 * h, 0.05 * h);
    pen.FillOutlined(main.Shade(-0.2));
    pen.RoundedRect(-0.2 * h, -0.42 * h, 0.4 * h, 0.22 * h, 0.03 * h);
    pen.FillOutlined(kCream);
    Shine(-0.22 * h, -0.62 * h, 0.04 * h, 0.1 * h);
}

void Painter::Apple() {
    Line(0, -0.72 * h, 0.04 * h, -0.92 * h, 0.04 * h, kBrown);
    cairo_save(cr);
    cairo_translate(cr, 0.2 * h, -0.86 * h);
    cairo_rotate(cr, -0.4);
    pen.Ellipse(0, 0, 0.16 * h, 0.07 * h);
    pen.FillOutlined(kGreen);
    cairo_restore(cr);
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
    pen.RoundedRect(-0.075 * h, -h + 0.02 * h, 0.15 * h, 0.13 * h, 0.03 * h);
    pen.FillOutlined(kBrown);
    pen.RoundedRect(-0.16 * h, -0.4 * h, 0.32 * h, 0.18 * h, 0.01 * h);
    pen.FillOutlined(kCream);
    Shine(-0.09 * h, -0.5 * h, 0.025 * h, 0.06 * h);
}

void Painter::Pot() {
    for (int side = -1; side <= 1; side += 2) {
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
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        pen.Circle(0.29 * h * std::cos(a), -0.5 * h + 0.29 * h * std::sin(a),
                   i % 3 == 0 ? 0.03 * h : 0.015 * h);
        pen.FillPlain(Pen::Outline());
    }
    cairo_move_to(cr, 0, -0.5 * h);
    cairo_line_to(cr, 0, -0.76 * h);
    cairo_move_to(cr, 0, -0.5 * h);
    cairo_line_to(cr, 0.18 * h, -0.42 * h);
    pen.StrokeOutline(pen.OutlineWidth() * 1.3);
    pen.Circle(0, -0.5 * h, 0.03 * h);
    pen.FillPlain(kRed);
}

void Painter::Umbrella() {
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
    for (int i = 0; i < 3; ++i) {
        const double a0 = M_PI + (2 * i + 1) * M_PI / 6 - M_PI / 12;
        const double a1 = a0 + M_PI / 6;
        cairo_move_to(cr, 0, -0.55 * h);
        cairo_arc(cr, 0, -0.55 * h, 0.5 * h, a0, a1);
        cairo_close_path(cr);
        pen.FillPlain(kWhite);
    }
    cairo_restore(cr);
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
    const Colour colours[3] = {main, kYellow,
                               kBlue.r == main.r && kBlue.b == main.b ? kRed : kBlue};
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
    pen.Star(0, -0.33 * h, 0.13 * h, 0.06 * h, 5);
    pen.FillPlain(kWhite);
    const double spade[] = {0.2 * h,  -0.75 * h, 0.42 * h, -0.98 * h,
                            0.46 * h, -0.94 * h, 0.25 * h, -0.7 * h};
    pen.Polygon(spade, 4);
    pen.FillOutlined(kYellow);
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
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, -0.1 * h + i * 0.005 * h, -0.16 * h * i);
        cairo_line_to(cr, 0.02 * h + i * 0.035 * h, -0.16 * h * i - 0.02 * h);
    }
    pen.StrokeOutline(pen.OutlineWidth() * 0.7);
    const double leaves[][2] = {
        {-0.45, -0.62}, {-0.32, -0.9}, {0.05, -0.98}, {0.42, -0.88}, {0.45, -0.6}};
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
    pen.Circle(0.08 * h, -0.68 * h, 0.05 * h);
    pen.Circle(0.19 * h, -0.67 * h, 0.05 * h);
    pen.FillOutlined(kDarkBrown);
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
    pen.Polygon(flag, 3);
    pen.FillOutlined(kRed);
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
    pen.Circle(0, -0.2 * h, 0.2 * h);
    pen.FillOutlined(kSnow);
    pen.Circle(0, -0.5 * h, 0.16 * h);
    pen.FillOutlined(kSnow);
    pen.Circle(0, -0.75 * h, 0.13 * h);
    pen.FillOutlined(kSnow);
    pen.RoundedRect(-0.16 * h, -0.66 * h, 0.32 * h, 0.07 * h, 0.03 * h);
    pen.FillOutlined(main);
    pen.RoundedRect(0.04 * h, -0.64 * h, 0.08 * h, 0.18 * h, 0.03 * h);
    pen.FillOutlined(main);
    pen.RoundedRect(-0.16 * h, -0.86 * h, 0.32 * h, 0.04 * h, 0.01 * h);
    pen.FillOutlined(Pen::Outline().Shade(0.2));
    pen.RoundedRect(-0.1 * h, -h + 0.01 * h, 0.2 * h, 0.15 * h, 0.02 * h);
    pen.FillOutlined(Pen::Outline().Shade(0.2));
    const double nose[] = {0.01 * h, -0.76 * h, 0.22 * h, -0.72 * h, 0.01 * h, -0.7 * h};
    pen.Polygon(nose, 3);
    pen.FillOutlined(kOrange);
    Eye(-0.05 * h, -0.8 * h, 0.02 * h);
    Eye(0.05 * h, -0.8 * h, 0.02 * h);
    for (int i = 0; i < 2; ++i) {
        pen.Circle(0, (-0.5 + i * 0.1) * h, 0.02 * h);
        pen.FillPlain(Pen::Outline());
    }
}

void Painter::Snowflake() {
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
    const Colour ribbon = main.g > 0.75 && main.r > 0.9 ? kRed : kYellow;
    cairo_rectangle(cr, -0.07 * h, -0.8 * h, 0.14 * h, 0.8 * h);
    pen.FillOutlined(ribbon);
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
}

}  // namespace

const ObjectLibrary::KindInfo& ObjectLibrary::Info(ObjectKind kind) {
    const auto index = static_cast<size_t>(kind);
    if (index >= Table().size()) throw std::invalid_argument("unknown object kind");
    return Table()[index];
}

bool ObjectLibrary::FindKind(const std::string& name, ObjectKind& kind) {
    for (size_t i = 0; i < Table().size(); ++i) {
        if (Table()[i].name == name) {
            kind = static_cast<ObjectKind>(i);
            return true;
        }
    }
    return false;
}

Box ObjectLibrary::Bounds(const Item& item) {
    const double halfWidth = item.height * Info(item.kind).aspect / 2;
    return {item.x - halfWidth, item.y - item.height, item.x + halfWidth, item.y};
}

void ObjectLibrary::Draw(cairo_t* cr, const Item& item) {
    const KindInfo& info = Info(item.kind);
    const Colour main = info.palette[static_cast<size_t>(item.colour) % info.palette.size()];
    cairo_save(cr);
    cairo_translate(cr, item.x, item.y);
    if (item.mirrored) cairo_scale(cr, -1, 1);
    Painter painter(cr, item.height, item.height * info.aspect, main, item.snowy);
    painter.Draw(item.kind);
    cairo_restore(cr);
}

}  // namespace spotfive::levelkit
