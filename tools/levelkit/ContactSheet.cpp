/*
 * Draws chosen levels of a pack on a two-column sheet, one row per id in the order given, and
 * writes it as a PNG. Write loads the catalogue and the index of picture files once, then for each
 * id finds the entry, decodes both pictures and passes them to Paint. The circles are drawn
 * straight after picture B, because painting it later would cover them. The output is written
 * last, so an unknown id or a missing picture throws before the target file is touched.
 */
#include "tools/levelkit/ContactSheet.h"

#include <filesystem>
#include <stdexcept>

#include "tools/levelkit/Canvas.h"
#include "tools/levelkit/Catalogue.h"
#include "tools/levelkit/ImageCodec.h"
#include "tools/levelkit/PackChecker.h"
#include "tools/levelkit/Pen.h"

namespace spotfive::levelkit {
namespace {

// Copies the pixels into a temporary surface first, since RGB24 wants native 32-bit words with red
// in bits 16 to 23, not RGBA bytes. Alpha is not carried over.
void Paint(cairo_t* cr, const Image& image, double x, double y, double scale) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.Width(), image.Height());
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int py = 0; py < image.Height(); ++py) {
        for (int px = 0; px < image.Width(); ++px) {
            const uint8_t* p = image.Pixel(px, py);
            uint32_t* out = reinterpret_cast<uint32_t*>(data + py * stride) + px;
            *out = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    }
    // Cairo has to be told about pixels written behind its back, or it may draw stale contents.
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    // Translating before scaling keeps x and y in sheet pixels; the other order would halve them
    // too.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

}  // namespace

void ContactSheet::Write(const std::string& packDir, const std::vector<int>& ids,
                         const std::string& pngPath) {
    const auto levels = Catalogue::Load((std::filesystem::path(packDir) / "data.xml").string());
    const auto stems = PackChecker::IndexStems(packDir);
    const double scale = 0.5, cellW = 720 * scale, cellH = 510 * scale, gap = 8;
    // A cell is 360 by 255, so the sheet is 2 * 360 + 3 * 8 = 744 wide, and three ids make it 3 *
    // 263 + 8 = 797 high.
    Canvas canvas(static_cast<int>(2 * cellW + 3 * gap),
                  static_cast<int>(ids.size() * (cellH + gap) + gap));
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    cairo_paint(cr);
    Pen pen(cr, 2);
    for (size_t row = 0; row < ids.size(); ++row) {
        const int id = ids[row];
        const CatalogueLevel* level = nullptr;
        for (const auto& l : levels) {
            // The search runs on after a hit, so the last of several entries with the same id is
            // used.
            if (l.id == id) level = &l;
        }
        if (!level) throw std::runtime_error(packDir + ": no level " + std::to_string(id));
        const double y = gap + row * (cellH + gap);
        for (int side = 0; side < 2; ++side) {
            const std::string stem = "level_" + std::to_string(id) + (side == 0 ? "_a" : "_b");
            const auto it = stems.find(stem);
            if (it == stems.end())
                throw std::runtime_error(packDir + ": picture " + stem + " is missing");
            const Image image = ImageCodec::Decode(ImageCodec::ReadFile(it->second.front()));
            const double x = gap + side * (cellW + gap);
            Paint(cr, image, x, y, scale);
            if (side == 1) {
                for (const Difference& d : level->differences) {
                    pen.Circle(x + d.PixelX() * scale, y + d.PixelY() * scale, d.r * scale);
                    pen.Stroke(Colour::Hex(0xFF2050), 2);
                }
            }
        }
    }
    ImageCodec::WriteFile(pngPath, ImageCodec::EncodePng(canvas.ToImage()));
}

}  // namespace spotfive::levelkit
