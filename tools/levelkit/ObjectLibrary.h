// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/levelkit/Colour.h"
#include "tools/levelkit/Item.h"

namespace spotfive::levelkit {

// The objects our levels are made of, each drawn by code in the flat outlined cartoon style.
class ObjectLibrary {
public:
    // A part of an object that a change may touch, and how (PartEdits).
    struct PartInfo {
        std::string name;
        unsigned edits;
    };
    struct KindInfo {
        std::string name;
        double aspect;                // width / height of the object's box
        bool asymmetric;              // mirroring it makes a visible change
        std::vector<Colour> palette;  // choices of its main colour
        bool single = false;          // a scene holds it once at most (a sun, a moon)
        std::vector<PartInfo> parts;  // by number, as the drawing knows them
        int variants = 1;             // designs of the kind (Item::variant)
    };

    static const KindInfo& Info(ObjectKind kind);
    static int KindCount() { return static_cast<int>(ObjectKind::Count); }
    // How many colours a recoloured part may take (Item::partColour).
    static int AccentCount();
    // The kind of that name ("tree", "sun"); false when the library has none.
    static bool FindKind(const std::string& name, ObjectKind& kind);
    static Box Bounds(const Item& item);
    static void Draw(cairo_t* cr, const Item& item);
};

}  // namespace spotfive::levelkit
