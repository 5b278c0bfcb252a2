#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/levelkit/Item.h"
#include "tools/levelkit/Rng.h"

namespace spotfive::levelkit {

// A band of the picture where objects of some kinds stand. Anchors (bottom centres) fall in
// [x0, x1] x [y0, y1], in picture pixels with y down.
struct Zone {
    double x0, x1, y0, y1;
    double minHeight, maxHeight;
    int minCount, maxCount;
    std::vector<ObjectKind> kinds;
    int layer;
    bool snowy = false;
};

// One kind of scene: its backdrop and the zones its objects are placed in.
struct Theme {
    std::string name;
    std::vector<Zone> zones;
    // Paints the backdrop of a 720 x 510 picture; `rng` picks small variations (the same for A and
    // B).
    void (*paintBackdrop)(cairo_t* cr, Rng& rng);
};

}  // namespace spotfive::levelkit
