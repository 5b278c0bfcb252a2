// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/ContactSheet.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "tools/levelkit/Canvas.h"
#include "tools/levelkit/Catalogue.h"
#include "tools/levelkit/Difficulty.h"
#include "tools/levelkit/ImageCodec.h"
#include "tools/levelkit/ObjectLibrary.h"
#include "tools/levelkit/PackChecker.h"
#include "tools/levelkit/Pen.h"

namespace spotfive::levelkit {
namespace {

// Draws three overview pictures with cairo: a sheet of level pairs with their differences marked,
// a table of the library's objects, and a plot of difficulty over a pack. Each function sizes a
// Canvas, draws on its context and encodes the result as its last step, so an error on the way
// leaves no output file. Paint and Label serve the level sheet, where pictures must go down before
// the circles and labels that lie over them.
void Paint(cairo_t* cr, const Image& image, double x, double y, double scale) {
    // RGB24 has no alpha, so the picture is painted opaque whatever its fourth channel holds.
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
    // Cairo must be told that the pixels were changed behind its back, or it may paint stale
    // content.
    cairo_surface_mark_dirty(s);
    // Save and restore confine the shift and scale to this picture; otherwise the next drawing
    // would inherit them.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// White text on a dark box, for numbers over the pictures.
void Label(cairo_t* cr, double x, double y, const std::string& text) {
    // The box must be measured and filled before the text is shown, or it would cover it. y is the
    // baseline and y_bearing is negative for text above it: with bearing -9 and height 9, the box
    // runs from y - 12 to y + 3.
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_rectangle(cr, x - 3, y + e.y_bearing - 3, e.x_advance + 6, e.height + 6);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.15, 0.75);
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

// Draws one row per id, picture A on the left and B on the right. An id listed twice gets two
// rows, while an unknown id or a missing picture throws and ends the whole sheet.
void ContactSheet::Write(const std::string& packDir, const std::vector<int>& ids,
                         const std::string& pngPath) {
    const auto levels = Catalogue::Load((std::filesystem::path(packDir) / "data.xml").string());
    const auto stems = PackChecker::IndexStems(packDir);
    // Cells are half of a 720 by 510 picture, so 360 by 255, with a gap of 8 around them. The
    // canvas is thus 2 * 360 + 3 * 8 = 744 wide, and ten rows make it 10 * 263 + 8 = 2638 high.
    const double scale = 0.5, cellW = 720 * scale, cellH = 510 * scale, gap = 8;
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
            // The search does not stop at a match, so the last entry wins if an id occurs twice.
            if (l.id == id) level = &l;
        }
        if (!level) throw std::runtime_error(packDir + ": no level " + std::to_string(id));
        const double y = gap + row * (cellH + gap);
        Image pictures[2];
        for (int side = 0; side < 2; ++side) {
            const std::string stem = "level_" + std::to_string(id) + (side == 0 ? "_a" : "_b");
            const auto it = stems.find(stem);
            if (it == stems.end())
                throw std::runtime_error(packDir + ": picture " + stem + " is missing");
            // A stem can have several files in the index; the first one is drawn. Both pictures
            // stay in memory after painting because the difficulty is measured by comparing them.
            pictures[side] = ImageCodec::Decode(ImageCodec::ReadFile(it->second.front()));
            const double x = gap + side * (cellW + gap);
            Paint(cr, pictures[side], x, y, scale);
        }
        // Picture B: the listed differences circled, each with its difficulty; the level's on A.
        std::vector<DifferenceScore> scores;
        const double x = gap + cellW + gap;
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 13);
        for (const Difference& d : level->differences) {
            // Catalogue positions become full-size picture pixels first and sheet pixels through
            // the scale, and x moves them into the right-hand cell.
            pen.Circle(x + d.PixelX() * scale, y + d.PixelY() * scale, d.r * scale);
            pen.Stroke(Colour::Hex(0xFF2050), 2);
            scores.push_back(Difficulty::Measure(pictures[0], pictures[1], d));
            // The label starts 0.75 of the radius right of and above the centre. That is about
            // 1.06 radii away, just outside the circle, so the number does not hide the
            // difference.
            Label(cr, x + (d.PixelX() + d.r * 0.75) * scale, y + (d.PixelY() - d.r * 0.75) * scale,
                  std::to_string(static_cast<int>(std::lround(scores.back().score))));
        }
        char title[64];
        // The level's difficulty is computed from the scores of its differences, so the title has
        // to wait for the loop above.
        std::snprintf(title, sizeof title, "level %d  difficulty %.1f", id,
                      Difficulty::Level(scores));
        Label(cr, gap + 6, y + 18, title);
    }
    const Image sheet = canvas.ToImage();
    // Only names ending in lower-case ".jpg" get JPEG data; others get PNG. The length test comes
    // first because the subtraction would wrap around on a shorter name.
    const bool jpeg = pngPath.size() > 4 && pngPath.substr(pngPath.size() - 4) == ".jpg";
    ImageCodec::WriteFile(pngPath,
                          jpeg ? ImageCodec::EncodeJpeg(sheet, 85) : ImageCodec::EncodePng(sheet));
}

}  // namespace spotfive::levelkit

namespace spotfive::levelkit {

// Draws one sample of each object kind with its name below, twelve to a row.
void ContactSheet::WriteLibrary(const std::string& pngPath) {
    const int columns = 12, cell = 110;
    const int kinds = ObjectLibrary::KindCount();
    // The division rounds up so that a partly filled row gets its space: 30 kinds give 41 / 12 = 3
    // rows, 330 pixels high.
    Canvas canvas(columns * cell, (kinds + columns - 1) / columns * cell);
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.93, 0.95, 0.97);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (int k = 0; k < kinds; ++k) {
        Item item;
        // The cast relies on the kinds being numbered from 0 without gaps up to KindCount.
        item.kind = static_cast<ObjectKind>(k);
        const auto& info = ObjectLibrary::Info(item.kind);
        // Keeps height times aspect within 92, so that wide objects fit the 110-pixel cell: aspect
        // 2 gives a height of 46, while aspect 1 stays at the limit of 70.
        item.height = std::min(70.0, 92.0 / info.aspect);
        // The remainder is the column and the quotient the row: kind 13 is in column 1 of row 1,
        // at x = 110 + 55 = 165 and y = 110 + 82 = 192.
        item.x = (k % columns) * cell + cell / 2.0;
        item.y = (k / columns) * cell + 82;
        ObjectLibrary::Draw(cr, item);
        cairo_text_extents_t e;
        cairo_text_extents(cr, info.name.c_str(), &e);
        // Moving left by half the advance width centres the name under its object.
        cairo_move_to(cr, item.x - e.x_advance / 2, (k / columns) * cell + 100);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
        cairo_show_text(cr, info.name.c_str());
    }
    ImageCodec::WriteFile(pngPath, ImageCodec::EncodePng(canvas.ToImage()));
}

}  // namespace spotfive::levelkit

namespace spotfive::levelkit {

void ContactSheet::WriteCurve(const std::string& packDir, const std::string& pngPath) {
    std::vector<PackChecker::LevelScore> scores;
    // Only the scores are used here. The returned problems are dropped, so a pack with problems is
    // still plotted as long as it has scores.
    PackChecker::Check(packDir, PackChecker::Options{}, &scores);
    if (scores.empty()) throw std::runtime_error(packDir + ": no level to plot");
    std::vector<double> values;
    for (const auto& s : scores) values.push_back(s.score);
    const int width = 900, height = 420;
    const double left = 60, right = 20, top = 44, bottom = 50;
    const double plotW = width - left - right, plotH = height - top - bottom;
    const int count = static_cast<int>(scores.size());
    // Maps level 1 to the left edge and level count to the right one; with 200 levels these are x
    // = 60 and x = 880. The scale takes the ids as running from 1 to count, so a higher id would
    // land beyond the plot. The maximum guards the division when count is 1.
    const auto X = [&](double id) { return left + (id - 1) / std::max(1, count - 1) * plotW; };
    // Cairo's y grows downward, so the score is flipped: 100 is at y = 44, 50 at 207 and 0 at 370.
    const auto Y = [&](double score) { return top + plotH * (1 - score / 100); };
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    // Grid and axes: difficulty 0 to 100 up, level number across.
    cairo_set_line_width(cr, 1);
    for (int v = 0; v <= 100; v += 20) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.9);
        cairo_move_to(cr, left, Y(v));
        cairo_line_to(cr, left + plotW, Y(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
        cairo_move_to(cr, left - 28, Y(v) + 4);
        cairo_show_text(cr, std::to_string(v).c_str());
    }
    const int step = count > 100 ? 25 : count > 20 ? 10 : 1;
    for (int id = 1; id <= count; id += (id == 1 ? step - 1 : step)) {
        cairo_move_to(cr, X(id) - 8, top + plotH + 18);
        cairo_show_text(cr, std::to_string(id).c_str());
    }
    cairo_move_to(cr, left + plotW / 2 - 40, height - 12);
    cairo_show_text(cr, "level number");
    cairo_save(cr);
    // The start point is set before the rotation and keeps its place, so the text turns about it
    // and reads upward. The restore brings back upright text for the title.
    cairo_move_to(cr, 16, top + plotH / 2 + 30);
    cairo_rotate(cr, -M_PI / 2);
    cairo_show_text(cr, "difficulty");
    cairo_restore(cr);
    // The aim, then each level's score.
    cairo_set_source_rgb(cr, 0.95, 0.55, 0.2);
    cairo_set_line_width(cr, 2);
    // Only the two ends are taken from Difficulty::Target, and a straight line joins them.
    cairo_move_to(cr, X(1), Y(Difficulty::Target(1, count)));
    cairo_line_to(cr, X(count), Y(Difficulty::Target(count, count)));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.24, 0.45, 0.85);
    for (const auto& s : scores) {
        cairo_arc(cr, X(s.id), Y(s.score), 2.6, 0, 2 * M_PI);
        // Filling also clears the path, so each dot starts afresh and is not joined to the one
        // before.
        cairo_fill(cr);
    }
    char title[160];
    std::snprintf(title, sizeof title,
                  "difficulty of %d levels (blue) and the generator's aim (orange); rank "
                  "correlation %.2f",
                  count, Difficulty::RankCorrelation(values));
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, left, 26);
    cairo_show_text(cr, title);
    ImageCodec::WriteFile(pngPath, ImageCodec::EncodePng(canvas.ToImage()));
}

}  // namespace spotfive::levelkit
