// SPDX-License-Identifier: GPL-3.0-or-later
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
    // kitchen and bakery
    Mug,
    Glass,
    Bowl,
    Kettle,
    FryingPan,
    Toaster,
    Pear,
    Lemon,
    Cherries,
    Cheese,
    Cupcake,
    Donut,
    // farm
    Barn,
    Silo,
    Windmill,
    Tractor,
    Haystack,
    Sheep,
    Pig,
    Chicken,
    Pumpkin,
    Fence,
    // toy room
    TeddyBear,
    ToyBlock,
    ToyTrain,
    Kite,
    Drum,
    SpinningTop,
    RubberDuck,
    ToyRobot,
    BookStack,
    Yoyo,
    // garden
    Tulip,
    Daisy,
    Sunflower,
    WateringCan,
    Birdhouse,
    Gnome,
    Wheelbarrow,
    Bee,
    Ladybug,
    Snail,
    // desert
    Saguaro,
    BarrelCactus,
    Pyramid,
    Camel,
    Tumbleweed,
    Lizard,
    Tent,
    ClayPot,
    // sea, space, town, winter, forest, beach, meadow
    Octopus,
    Turtle,
    Seahorse,
    Pufferfish,
    Anchor,
    TreasureChest,
    Astronaut,
    Satellite,
    Asteroid,
    Alien,
    Bus,
    Truck,
    TrafficLight,
    Mailbox,
    Hydrant,
    Bench,
    Sled,
    Igloo,
    Penguin,
    Lantern,
    Birch,
    Owl,
    Hedgehog,
    Log,
    Fern,
    Sandcastle,
    Lifebuoy,
    Surfboard,
    HotAirBalloon,
    Rainbow,
    Count
};

// What may be done to one part of an object (a window, a handle, a petal), bit by bit.
enum PartEdits : unsigned {
    kPartRemove = 1,    // left out
    kPartRecolour = 2,  // drawn in another colour
    kPartShade = 4,     // its colour a little lighter or darker
    kPartMove = 8,      // moved a little
    kPartAny = 15,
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
    int variant = 0;     // a design of the kind (windows, stripes, a handle or none), < variants
    // At most one part changed (picture B): left out, recoloured, shaded or moved.
    int part = -1;
    unsigned edit = 0;            // one of PartEdits
    int partColour = 0;           // recoloured: index into the accent colours
    double partShade = 0;         // shaded: toward white (> 0) or black (< 0)
    double moveX = 0, moveY = 0;  // moved: by this share of the height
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
