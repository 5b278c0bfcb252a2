// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/Pen.h"

#include <cmath>

namespace spotfive::levelkit {

// Builds shapes as paths on a cairo context and paints them as flat fills and strokes. A caller
// first adds one or more shapes to the current path, then calls a fill or stroke method, which
// uses up that path. Colour and line width are set on the shared context and stay in force after
// the call.
void Pen::Source(const Colour& c) const {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void Pen::FillOutlined(const Colour& fill) const {
    Source(fill);
    // Keeps the path, as a plain fill would clear it and leave the outline nothing to trace.
    cairo_fill_preserve(cr);
    StrokeOutline(outlineWidth);
}

void Pen::FillPlain(const Colour& fill) const {
    Source(fill);
    cairo_fill(cr);
}

void Pen::StrokeOutline(double width) const {
    Stroke(Outline(), width);
}

void Pen::Stroke(const Colour& c, double width) const {
    Source(c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Pen::Circle(double x, double y, double r) const {
    // Starts afresh; otherwise cairo_arc would draw a line from the current point to the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Pen::Ellipse(double x, double y, double rx, double ry) const {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Undoes the scaling before any stroke, so the outline keeps an even width around the ellipse.
    cairo_restore(cr);
}

void Pen::RoundedRect(double x, double y, double w, double h, double r) const {
    // Limits the radius to half the shorter side: a 10 x 4 box with radius 3 gets 2.
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Pen::Star(double x, double y, double outer, double inner, int points, double rotation) const {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner radius. Five points give steps of 36 degrees,
        // starting straight up.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Pen::Heart(double x, double y, double s) const {
    // Centred on (x, y), about s wide and s tall.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + 0.45 * s);
    cairo_curve_to(cr, x - 0.15 * s, y + 0.3 * s, x - 0.5 * s, y + 0.1 * s, x - 0.5 * s,
                   y - 0.15 * s);
    cairo_curve_to(cr, x - 0.5 * s, y - 0.4 * s, x - 0.2 * s, y - 0.55 * s, x, y - 0.3 * s);
    cairo_curve_to(cr, x + 0.2 * s, y - 0.55 * s, x + 0.5 * s, y - 0.4 * s, x + 0.5 * s,
                   y - 0.15 * s);
    cairo_curve_to(cr, x + 0.5 * s, y + 0.1 * s, x + 0.15 * s, y + 0.3 * s, x, y + 0.45 * s);
    cairo_close_path(cr);
}

void Pen::Polygon(const double* xy, int count) const {
    cairo_new_sub_path(cr);
    // With no current point, the first cairo_line_to acts as a move.
    for (int i = 0; i < count; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    cairo_close_path(cr);
}

}  // namespace spotfive::levelkit
