// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include "tools/levelkit/Colour.h"

namespace spotfive::levelkit {

// Drawing helpers in the house cartoon style: flat fills with a dark rounded outline.
class Pen {
public:
    explicit Pen(cairo_t* cr, double outlineWidth = 3.0) : cr(cr), outlineWidth(outlineWidth) {}

    static constexpr Colour Outline() { return Colour::Hex(0x2F2A3D); }

    cairo_t* Context() const { return cr; }
    double OutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(double w) { outlineWidth = w; }

    void Source(const Colour& c) const;
    // Fills the current path with `fill` and strokes it with the outline; clears the path.
    void FillOutlined(const Colour& fill) const;
    void FillPlain(const Colour& fill) const;
    void StrokeOutline(double width) const;
    void Stroke(const Colour& c, double width) const;

    // Paths (they only add to the current path).
    void Circle(double x, double y, double r) const;
    void Ellipse(double x, double y, double rx, double ry) const;
    void RoundedRect(double x, double y, double w, double h, double r) const;
    void Star(double x, double y, double outer, double inner, int points,
              double rotation = 0) const;
    void Heart(double x, double y, double size) const;
    void Polygon(const double* xy, int count) const;

private:
    cairo_t* cr;
    double outlineWidth;
};

}  // namespace spotfive::levelkit
