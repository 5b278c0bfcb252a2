// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include "tools/levelkit/Image.h"

namespace spotfive::levelkit {

// A cairo drawing surface of a fixed size, fully transparent at start.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Context() { return cr; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The picture drawn so far, un-premultiplied RGBA.
    Image ToImage();

private:
    int width;
    int height;
    cairo_surface_t* surface;
    cairo_t* cr;
};

}  // namespace spotfive::levelkit
