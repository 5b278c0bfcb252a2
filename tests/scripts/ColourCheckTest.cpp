// SPDX-License-Identifier: GPL-3.0-or-later
// The measures of the contrast and colour-blindness checks: luminance and contrast ratios,
// CIEDE2000 against published pairs, the simulations, a label's contrast read from two frames,
// and the scene's background colours under white titles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Value.h"
#include "engine/ui/DrawList.h"
#include "qa/ColourCheck.h"

namespace spotfive {
namespace {

using namespace ColourCheck;

Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.f, ((v >> 8) & 0xff) / 255.f, (v & 0xff) / 255.f};
}

TEST(ColourCheck, ContrastRatiosOfKnownPairs) {
    struct Case {
        unsigned a, b;
        float ratio;
    };
    for (const Case& c : {Case{0xFFFFFF, 0x000000, 21.f}, Case{0xFFFFFF, 0x777777, 4.48f},
                          Case{0xFFFFFF, 0xF4993B, 2.22f}, Case{0x2F2A3D, 0xF59A3B, 6.3f},
                          Case{0x808080, 0x808080, 1.f}}) {
        EXPECT_NEAR(ContrastRatio(Luminance(Hex(c.a)), Luminance(Hex(c.b))), c.ratio, 0.01f)
            << std::hex << c.a << " on " << c.b;
        EXPECT_FLOAT_EQ(ContrastRatio(Luminance(Hex(c.a)), Luminance(Hex(c.b))),
                        ContrastRatio(Luminance(Hex(c.b)), Luminance(Hex(c.a))));
    }
}

TEST(ColourCheck, DeltaE2000MatchesPublishedPairs) {
    // Pairs from Sharma, Wu and Dalal's test data for CIEDE2000 (2005).
    struct Case {
        Lab x, y;
        float delta;
    };
    for (const Case& c : {
             Case{{50, 2.6772f, -79.7751f}, {50, 0, -82.7485f}, 2.0425f},
             Case{{50, 0, 0}, {50, -1, 2}, 2.3669f},
             Case{{50, 2.49f, -0.001f}, {50, -2.49f, 0.0011f}, 7.2195f},
             Case{{50, 2.5f, 0}, {73, 25, -18}, 27.1492f},
             Case{{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
             Case{{22.7233f, 20.0904f, -46.694f}, {23.0331f, 14.973f, -42.5619f}, 2.0373f},
             Case{{2.0776f, 0.0795f, -1.135f}, {0.9033f, -0.0636f, -0.5514f}, 0.9082f},
         }) {
        EXPECT_NEAR(DeltaE2000(c.x, c.y), c.delta, 2e-3f);
        EXPECT_NEAR(DeltaE2000(c.y, c.x), c.delta, 2e-3f);
    }
    const Lab white = ToLab({1, 1, 1});
    EXPECT_NEAR(white.l, 100.f, 0.01f);
    EXPECT_NEAR(white.a, 0.f, 0.01f);
    EXPECT_NEAR(white.b, 0.f, 0.01f);
}

TEST(ColourCheck, SimulationsKeepGreysAndMergeWhatEachKindLoses) {
    for (Vision v : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia})
        for (float g : {0.f, 0.5f, 1.f}) {
            const Rgb s = Simulate({g, g, g}, v);
            EXPECT_NEAR(s.r, g, 0.01f) << VisionName(v);
            EXPECT_NEAR(s.g, g, 0.01f) << VisionName(v);
            EXPECT_NEAR(s.b, g, 0.01f) << VisionName(v);
        }
    auto apart = [](unsigned a, unsigned b, Vision v) {
        return DeltaE2000(ToLab(Simulate(Hex(a), v)), ToLab(Simulate(Hex(b), v)));
    };
    // The old green found ring and the red miss cross: far apart in normal vision, close for
    // red-blind eyes.
    EXPECT_GT(apart(0x3DDC84, 0xE8534A, Vision::Normal), 50.f);
    EXPECT_LT(apart(0x3DDC84, 0xE8534A, Vision::Protanopia),
              apart(0x3DDC84, 0xE8534A, Vision::Normal) / 2);
    // Blue and green merge for blue-blind eyes, not for red-blind ones.
    EXPECT_LT(apart(0x00A0A0, 0x40A0FF, Vision::Tritanopia),
              apart(0x00A0A0, 0x40A0FF, Vision::Protanopia));
}

// A frame of one colour, with a block of another over the pixels [x0, x1) x [y0, y1).
Frame Plain(int w, int h, unsigned ground, unsigned block = 0, int x0 = 0, int y0 = 0, int x1 = 0,
            int y1 = 0) {
    Frame f{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            const unsigned v = in ? block : ground;
            std::uint8_t* p = &f.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = (v >> 16) & 0xff, p[1] = (v >> 8) & 0xff, p[2] = v & 0xff, p[3] = 255;
        }
    return f;
}

TEST(ColourCheck, ALabelsContrastIsReadFromItsLettersAndWhatTheyStandOn) {
    engine::DrawList list;
    engine::DrawText& t = std::get<engine::DrawText>(
        list.commands.emplace_back(std::in_place_type<engine::DrawText>));
    t.text = "PLAY";
    t.fontSize = 20;
    // A box from (10, 10) to (60, 30) in screen pixels, y up, on a 100 x 50 screen: rows 20..40
    // of the frame, top row first.
    t.corners[0] = {10, 10}, t.corners[1] = {10, 30}, t.corners[2] = {60, 30},
    t.corners[3] = {60, 10};
    const Frame orange = Plain(100, 50, 0xF4993B);
    const Frame white = Plain(100, 50, 0xF4993B, 0xFFFFFF, 20, 24, 50, 36);
    const std::string low = Contrast(list, white, orange, 100, 50, 4.5f);
    EXPECT_NE(low.find("\"PLAY\" 2.22:1"), std::string::npos) << low;
    const Frame ink = Plain(100, 50, 0xF4993B, 0x2F2A3D, 20, 24, 50, 36);
    EXPECT_EQ(Contrast(list, ink, orange, 100, 50, 4.5f), "");
    // Letters outside their box's margin are another label's; a label drawn nowhere is skipped.
    const Frame far = Plain(100, 50, 0xF4993B, 0xFFFFFF, 80, 0, 100, 8);
    EXPECT_EQ(Contrast(list, far, orange, 100, 50, 4.5f), "");
    EXPECT_NE(Contrast(list, white, Plain(50, 50, 0), 100, 50, 4.5f), "");
}

TEST(ColourCheck, EveryBackgroundColourCarriesWhiteTitles) {
    std::ifstream in(std::filesystem::path(SPOT_SOURCE_DIR) / "assets/scenes/main.json");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string scene = text.str();
    const auto at = scene.find("\"BackgroundColors\"");
    ASSERT_NE(at, std::string::npos);
    const auto end = scene.find(']', at);
    int count = 0;
    for (auto hash = scene.find('#', at); hash < end; hash = scene.find('#', hash + 1)) {
        const unsigned v = std::stoul(scene.substr(hash + 1, 6), nullptr, 16);
        ++count;
        EXPECT_GE(ContrastRatio(Luminance(Hex(v)), 1.f), 4.5f)
            << "white on " << scene.substr(hash, 7);
    }
    EXPECT_GE(count, 30);
}

}  // namespace
}  // namespace spotfive
