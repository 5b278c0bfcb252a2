// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/Canvas.h"

#include <algorithm>
#include <cstring>

namespace spotfive::levelkit {

// Holds a cairo surface with its drawing context and copies the result into an Image. The context
// is created on the surface, so surface must stay declared before cr. Both references are released
// by the destructor. ToImage leaves the drawing untouched, so it can be called again after more
// drawing.
Canvas::Canvas(int width, int height)
    : width(width),
      height(height),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface)) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

Image Canvas::ToImage() {
    // Cairo may hold back drawing; the flush completes it before the pixels are read directly.
    cairo_surface_flush(surface);
    Image image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t argb;
            std::memcpy(&argb, data + y * stride + x * 4, 4);
            const uint32_t a = argb >> 24;
            uint8_t* p = image.Pixel(x, y);
            const uint32_t channels[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
            for (int c = 0; c < 3; ++c) {
                // Cairo stores colour multiplied by alpha, so this divides it out, rounding to
                // nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 would
                // divide by zero.
                p[c] = a == 0 ? 0
                              : static_cast<uint8_t>(
                                    std::min<uint32_t>(255, (channels[c] * 255 + a / 2) / a));
            }
            p[3] = static_cast<uint8_t>(a);
        }
    }
    return image;
}

}  // namespace spotfive::levelkit
