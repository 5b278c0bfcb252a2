// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/tools/ToolsFixtures.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "tools/levelkit/Canvas.h"
#include "tools/levelkit/Pen.h"

namespace spotfive::levelkit::testing {

// The nearest two centres, (560, 110) and (360, 250), are about 244 pixels apart with radii 36 and
// 26, which leaves some 180 pixels of plain gradient between the discs.
std::vector<Spot> FiveSpots() {
    return {{110, 90, 30}, {560, 110, 36}, {360, 250, 26}, {140, 410, 40}, {600, 400, 32}};
}

void MakePair(const std::vector<Spot>& spots, Image& a, Image& b) {
    // Both passes paint the gradient with the same calls on a new canvas, so A and B can differ
    // only where pass 1 draws the spots.
    for (int pass = 0; pass < 2; ++pass) {
        Canvas canvas(kPictureWidth, kPictureHeight);
        cairo_t* cr = canvas.Context();
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kPictureHeight);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.8, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.8, 0.4);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        // The context holds its own reference to the pattern, so this gives up only the one from
        // its creation.
        cairo_pattern_destroy(p);
        Pen pen(cr, 3);
        if (pass == 1) {
            for (const Spot& s : spots) {
                pen.Circle(s.px, s.py, s.radius);
                pen.FillOutlined(Colour::Hex(0xE8534A));
            }
        }
        (pass == 0 ? a : b) = canvas.ToImage();
    }
}

TempDir::TempDir() {
    // The process id separates test programs running side by side; the counter separates folders
    // within one program.
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("spotfive_tools_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids are reused, so a folder left by a run that ended without its destructors is
    // cleared first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace spotfive::levelkit::testing
