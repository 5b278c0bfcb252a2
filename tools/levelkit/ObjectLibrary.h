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
    struct KindInfo {
        std::string name;
        double aspect;                // width / height of the object's box
        bool asymmetric;              // mirroring it makes a visible change
        std::vector<Colour> palette;  // choices of its main colour
        bool single = false;          // a scene holds it once at most (a sun, a moon)
    };

    static const KindInfo& Info(ObjectKind kind);
    // The kind of that name ("tree", "sun"); false when the library has none.
    static bool FindKind(const std::string& name, ObjectKind& kind);
    static Box Bounds(const Item& item);
    static void Draw(cairo_t* cr, const Item& item);
};

}  // namespace spotfive::levelkit
