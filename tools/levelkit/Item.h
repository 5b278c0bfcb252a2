#pragma once

namespace spotfive::levelkit {

// The kinds of object in the drawing library.
enum class ObjectKind {
    TreeRound,
    PineTree,
    Bush,
    Flower,
    Mushroom,
    Cloud,
    Sun,
    Bird,
    Butterfly,
    Rock,
    House,
    Building,
    Car,
    StreetLamp,
    Balloon,
    Fish,
    Starfish,
    Shell,
    Seaweed,
    Crab,
    Jellyfish,
    Bubbles,
    Coral,
    Star,
    Planet,
    Rocket,
    Moon,
    Ufo,
    Comet,
    Cup,
    Teapot,
    Jar,
    Apple,
    Bottle,
    Pot,
    WallClock,
    Umbrella,
    BeachBall,
    Bucket,
    PalmTree,
    Sailboat,
    Stump,
    Snowman,
    Snowflake,
    Gift,
    Count
};

// One object placed in a picture. The anchor is the bottom centre of the object's box, in picture
// pixels with y pointing down; the box is `height` tall and `height * aspect` wide.
struct Item {
    ObjectKind kind = ObjectKind::Rock;
    double x = 0;
    double y = 0;
    double height = 60;
    int colour = 0;  // index into the kind's palette
    bool mirrored = false;
    bool snowy = false;  // snow caps for the winter themes
    int layer = 0;       // drawing layer; within a layer, items further down are drawn later
};

// An axis-aligned box in picture pixels.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
    double CentreX() const { return (x0 + x1) / 2; }
    double CentreY() const { return (y0 + y1) / 2; }
};

}  // namespace spotfive::levelkit
