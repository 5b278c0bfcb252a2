// SPDX-License-Identifier: GPL-3.0-or-later
// spotfive-art: draws the game's sprites.
//   spotfive-art --out DIR      writes every sprite as DIR/<name>.png
//   spotfive-art --list         prints name, size and purpose of every sprite
//   spotfive-art --sheet FILE   writes a review sheet of all sprites on a checkerboard
//   spotfive-art --draw NAME SIZE FILE   draws one sprite again at SIZE x SIZE pixels (the
//                               desktop's icon sizes, from app_icon) and writes it as PNG
//   spotfive-art --draw-maskable SIZE FILE   the application icon for a home screen's mask
//                               (the web app's maskable icon)
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/artkit/SpriteArt.h"
#include "tools/levelkit/Canvas.h"
#include "tools/levelkit/ImageCodec.h"

namespace ak = spotfive::artkit;
namespace lk = spotfive::levelkit;

namespace {

void Sheet(const std::string& file) {
    const int cell = 140, columns = 8;
    const auto& sprites = ak::SpriteArt::All();
    int x = 0, y = 0, rowHeight = 0;
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    for (const auto& s : sprites) {
        const int w = std::max(cell, s.width / 2 + 8), h = std::max(cell, s.height / 2 + 8);
        if (x + w > columns * cell) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    lk::Canvas canvas(columns * cell, y + rowHeight);
    cairo_t* cr = canvas.Context();
    for (int cy = 0; cy < canvas.Height(); cy += 10) {
        for (int cx = 0; cx < canvas.Width(); cx += 10) {
            const double v = ((cx + cy) / 10) % 2 ? 0.85 : 0.7;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, cx, cy, 10, 10);
            cairo_fill(cr);
        }
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
        const lk::Image image = ak::SpriteArt::Draw(sprites[i].name);
        cairo_surface_t* s =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height());
        unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int py = 0; py < image.Height(); ++py) {
            for (int px = 0; px < image.Width(); ++px) {
                const uint8_t* p = image.Pixel(px, py);
                const uint32_t a = p[3];
                const uint32_t argb = (a << 24) | ((p[0] * a / 255) << 16) |
                                      ((p[1] * a / 255) << 8) | (p[2] * a / 255);
                reinterpret_cast<uint32_t*>(data + py * stride)[px] = argb;
            }
        }
        cairo_surface_mark_dirty(s);
        const double scale =
            std::min(1.0, std::min((cell - 8.0) / image.Width(), (cell - 8.0) / image.Height()));
        const double k = image.Width() > 200 ? 0.5 : scale;
        cairo_save(cr);
        cairo_translate(cr, places[i].x + 4, places[i].y + 4);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
    }
    lk::ImageCodec::WriteFile(file, lk::ImageCodec::EncodePng(canvas.ToImage()));
}

}  // namespace

// Run at exit: cairo's font caches and fontconfig's configuration hold memory until they are
// released, which a leak checker (the sanitizer build draws the icons with this tool) reports.
void ReleaseFonts() {
    cairo_debug_reset_static_data();
    FcFini();
}

int main(int argc, char** argv) {
    std::atexit(ReleaseFonts);
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "--out" && argc == 3) {
            std::cout << ak::SpriteArt::WriteAll(argv[2]) << " sprites written to " << argv[2]
                      << "\n";
            return 0;
        }
        if (command == "--list") {
            for (const auto& s : ak::SpriteArt::All()) {
                std::cout << s.name << "\t" << s.width << "x" << s.height << "\t" << s.note << "\n";
            }
            return 0;
        }
        if (command == "--sheet" && argc == 3) {
            Sheet(argv[2]);
            return 0;
        }
        if ((command == "--draw" && argc == 5) || (command == "--draw-maskable" && argc == 4)) {
            const bool maskable = command == "--draw-maskable";
            const std::string size = argv[maskable ? 2 : 3];
            int side = 0;
            const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), side);
            if (ec != std::errc() || end != size.data() + size.size()) {
                std::cerr << "spotfive-art: --draw: the size '" << size << "' is not a number\n";
                return 2;
            }
            lk::ImageCodec::WriteFile(
                argv[maskable ? 3 : 4],
                lk::ImageCodec::EncodePng(maskable ? ak::SpriteArt::DrawMaskableIcon(side)
                                                   : ak::SpriteArt::DrawAt(argv[2], side, side)));
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: spotfive-art --out DIR | --list | --sheet FILE | --draw NAME SIZE FILE | "
                 "--draw-maskable SIZE FILE\n";
    return 2;
}
