// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/levelkit/Item.h"
#include "tools/levelkit/Rng.h"

namespace spotfive::levelkit {

// One kind of object a zone holds, with the heights it may have there: the size rule that keeps
// a tree taller than a bucket and a butterfly smaller than a house.
struct ZoneKind {
    ObjectKind kind;
    double minHeight, maxHeight;
};

// A band of the picture where objects of some kinds stand. Anchors (bottom centres) fall in
// [x0, x1] x [y0, y1], in picture pixels with y down.
struct Zone {
    double x0, x1, y0, y1;
    int minCount, maxCount;
    std::vector<ZoneKind> kinds;
    int layer;
    bool snowy = false;
    bool edge = false;  // its objects may be cut by the picture's edge

    // The size rule of `kind` in this zone, or nullptr when the zone does not hold it.
    const ZoneKind* Rule(ObjectKind kind) const {
        for (const ZoneKind& k : kinds) {
            if (k.kind == kind) return &k;
        }
        return nullptr;
    }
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
