// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "tools/levelkit/Difficulty.h"
#include "tools/levelkit/ImageCodec.h"
#include "tools/levelkit/LevelGenerator.h"
#include "tools/levelkit/ThemeLibrary.h"

namespace spotfive::levelkit {
namespace {

// A plain grey pair, optionally striped in both, and a square drawn in B only.
struct Pair {
    Image a{200, 200}, b{200, 200};
    // `side` is the square's edge in pixels and `shift` what B's red channel gains there. On the
    // plain ground of 120 a shift above 135 would wrap around in the 8-bit channel; the largest
    // used here is 130, giving 250.
    Pair(bool striped, int side, int shift) {
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Stripes are four pixels wide: columns 0 to 3 are 120, 4 to 7 are 40, and so on.
                const uint8_t v = striped && (x / 4) % 2 ? 40 : 120;
                for (int c = 0; c < 3; ++c) a.Pixel(x, y)[c] = b.Pixel(x, y)[c] = v;
                a.Pixel(x, y)[3] = b.Pixel(x, y)[3] = 255;
            }
        }
        for (int y = 100 - side / 2; y < 100 - side / 2 + side; ++y)
            for (int x = 100 - side / 2; x < 100 - side / 2 + side; ++x)
                b.Pixel(x, y)[0] = static_cast<uint8_t>(b.Pixel(x, y)[0] + shift);
    }
    // Pass the side the pair was built with. The region is written by hand instead of detected, so
    // a fault in detection cannot disturb these scores; its far corner is inclusive, so a side of
    // 40 runs from 80 to 119.
    DifferenceScore Measure(int side) const {
        DiffDetector::Region r;
        r.x0 = r.y0 = 100 - side / 2;
        r.x1 = r.y1 = 100 - side / 2 + side - 1;
        return Difficulty::Measure(a, b, r);
    }
};

TEST(Difficulty, TheFormulaOnAKnownSquare) {
    // 1,600 pixels that differ by 100 on a plain ground:
    // 50 ln(8000/1600)/ln(20) + 25 (200 - 100)/150 + 25 * 0 = 26.86 + 16.67.
    const DifferenceScore s = Pair(false, 40, 100).Measure(40);
    EXPECT_EQ(s.pixels, 1600);
    // Only red changed, yet the contrast is the full 100; an average over the three channels would
    // give 33.3.
    EXPECT_NEAR(s.contrast, 100, 1e-9);
    EXPECT_NEAR(s.clutter, 0, 1e-9);
    EXPECT_NEAR(s.score, 43.53, 0.01);
    // 400 pixels give 50 ln(20)/ln(20) = 50, a contrast of 50 gives 25 * 150/150 = 25, and the
    // clutter term adds its full 25.
    EXPECT_NEAR(Difficulty::Score(400, 50, 0.3), 100, 1e-9) << "each term tops out";
    EXPECT_NEAR(Difficulty::Score(8000, 200, 0), 0, 1e-9);
    // Unclamped, both the size and the contrast term would be negative here: 100,000 is above
    // 8,000 pixels and 255 above 200.
    EXPECT_NEAR(Difficulty::Score(100000, 255, 0), 0, 1e-9) << "and bottoms out";
}

TEST(Difficulty, SmallerFainterAndBusierIsHarder) {
    // From one pair to the next a single thing changes: the side from 90 to 24, then the shift
    // from 130 to 60, then the stripes. Each comparison below therefore tests one term.
    const double bigBold = Pair(false, 90, 130).Measure(90).score;
    const double smallBold = Pair(false, 24, 130).Measure(24).score;
    const double smallFaint = Pair(false, 24, 60).Measure(24).score;
    const double smallFaintBusy = Pair(true, 24, 60).Measure(24).score;
    EXPECT_LT(bigBold, smallBold);
    EXPECT_LT(smallBold, smallFaint);
    EXPECT_LT(smallFaint, smallFaintBusy);
    // A level's score is the mean of its differences, (10 + 20 + 60) / 3 = 30; the median would be
    // 20.
    EXPECT_NEAR(Difficulty::Level({{0, 0, 0, 10}, {0, 0, 0, 20}, {0, 0, 0, 60}}), 30, 1e-9);
}

TEST(Difficulty, RankCorrelationAndTheCurve) {
    EXPECT_NEAR(Difficulty::RankCorrelation({1, 2, 3, 4}), 1, 1e-9);
    EXPECT_NEAR(Difficulty::RankCorrelation({9, 5, 3, 1}), -1, 1e-9);
    // One swapped pair among four: 1 - 6 * (1 + 1) / (4 * 15) = 0.8.
    EXPECT_NEAR(Difficulty::RankCorrelation({1, 3, 2, 4}), 0.8, 1e-9);
    // Tied values share the mean of their ranks, here 1.5, 1.5, 3.5, 3.5, and the correlation
    // becomes 4 / sqrt(4 * 5), the root of 0.8.
    EXPECT_NEAR(Difficulty::RankCorrelation({1, 1, 2, 2}), std::sqrt(0.8), 1e-9) << "ties";
    EXPECT_EQ(Difficulty::Target(1, 200), Difficulty::kFirstTarget);
    EXPECT_EQ(Difficulty::Target(200, 200), Difficulty::kLastTarget);
    EXPECT_LT(Difficulty::Target(99, 200), Difficulty::Target(100, 200));
}

// The generator comes near the difficulty it is asked for, and the score it reports is the one
// measured on its encoded pictures.
TEST(Difficulty, TheGeneratorAimsAtItsTarget) {
    const Theme& theme = ThemeLibrary::ByName("forest");
    const GeneratedLevel easy = LevelGenerator::Generate(11, theme, 25);
    const GeneratedLevel hard = LevelGenerator::Generate(11, theme, 55);
    EXPECT_NEAR(easy.score, 25, 6);
    EXPECT_NEAR(hard.score, 55, 6);
    ASSERT_EQ(hard.scores.size(), 5u);
    // `scores` runs parallel to `differences`. The tight tolerance holds because decoding the same
    // bytes gives the same pixels; a score taken before encoding would be off by the compression's
    // changes.
    EXPECT_NEAR(Difficulty::Measure(ImageCodec::Decode(hard.jpegA), ImageCodec::Decode(hard.jpegB),
                                    hard.differences[2])
                    .score,
                hard.scores[2].score, 1e-9);
}

}  // namespace
}  // namespace spotfive::levelkit
