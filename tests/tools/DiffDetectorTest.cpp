// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/ToolsFixtures.h"
#include "tools/levelkit/DiffDetector.h"
#include "tools/levelkit/ImageCodec.h"

namespace spotfive::levelkit {
namespace {

using testing::FiveSpots;
using testing::MakePair;
using testing::Spot;

// Every spot is recovered by a region whose centre lies within `tolerance` pixels of it.
void ExpectRecovered(const std::vector<Spot>& spots,
                     const std::vector<DiffDetector::Region>& regions, double tolerance) {
    // A failed ASSERT returns from this helper alone. It still guards the loop below: with as many
    // regions as spots, there is a region to find whenever there is a spot.
    ASSERT_EQ(regions.size(), spots.size());
    for (const Spot& s : spots) {
        // Farther than two points of a 720 x 510 picture can be, so the first region always
        // replaces it and `nearest` is set before it is read.
        double best = 1e9;
        const DiffDetector::Region* nearest = nullptr;
        for (const auto& r : regions) {
            const double d = std::hypot(r.CentreX() - s.px, r.CentreY() - s.py);
            if (d < best) {
                best = d;
                nearest = &r;
            }
        }
        EXPECT_LE(best, tolerance) << "spot at " << s.px << "," << s.py;
        // The target covers the drawn disc (radius plus its outline) and never falls below 24.
        EXPECT_GE(nearest->Radius(), std::max(kMinRadius, s.radius));
        // The upper bound keeps a target from swelling far past its disc. Together with the lower
        // one it needs spots of radius 12 or more: a radius of 10 would ask for at least 24 and at
        // most 22.
        EXPECT_LE(nearest->Radius(), s.radius + 12);
    }
}

struct DetectCase {
    const char* name;
    bool throughJpeg;
    int quality;
};

class DetectKnownPairs : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectKnownPairs, RecoversTheFiveCentres) {
    Image a, b;
    MakePair(FiveSpots(), a, b);
    // The two pictures are compressed separately, as a pack's files are, so their compression
    // noise differs. The lossless case skips this and its quality of 0 is unused.
    if (GetParam().throughJpeg) {
        a = ImageCodec::Decode(ImageCodec::EncodeJpeg(a, GetParam().quality));
        b = ImageCodec::Decode(ImageCodec::EncodeJpeg(b, GetParam().quality));
    }
    ExpectRecovered(FiveSpots(), DiffDetector::Detect(a, b), 2.0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DetectKnownPairs,
                         ::testing::Values(DetectCase{"lossless", false, 0},
                                           DetectCase{"jpeg_q92", true, 92},
                                           DetectCase{"jpeg_q75", true, 75}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiffDetector, ReportsFewerAndMoreRegions) {
    Image a, b;
    auto spots = FiveSpots();
    spots.pop_back();
    MakePair(spots, a, b);
    // Detection reports what it finds and does not insist on five; the rule of five belongs to its
    // callers.
    EXPECT_EQ(DiffDetector::Detect(a, b).size(), 4u);
    spots = FiveSpots();
    spots.push_back({360, 60, 25});
    MakePair(spots, a, b);
    EXPECT_EQ(DiffDetector::Detect(a, b).size(), 6u);
}

TEST(DiffDetector, IdenticalPicturesHaveNoRegionsAndSpecklesAreIgnored) {
    Image a, b;
    MakePair({}, a, b);
    EXPECT_TRUE(DiffDetector::Detect(a, b).empty());
    // Lone changed pixels, as compression leaves them, are no difference.
    for (int i = 0; i < 40; ++i) b.Pixel(17 * i % 720, 13 * i % 510)[0] ^= 0xFF;
    // The changed pixels stand 17 across and 13 down from one another, about 21 pixels apart, so
    // none has a changed neighbour to form a region with.
    EXPECT_TRUE(DiffDetector::Detect(a, b).empty());
}

TEST(DiffDetector, NearbyPiecesOfOneChangeFormOneRegion) {
    Image a, b;
    MakePair({{300, 200, 20}, {345, 200, 20}}, a, b);  // 5 px apart: one object in two pieces
    EXPECT_EQ(DiffDetector::Detect(a, b).size(), 1u);
}

TEST(DiffDetector, RegionsConvertToCatalogueUnits) {
    // The corners are inclusive: 350 to 369 is 20 pixels wide, and its centre is (350 + 370) / 2 =
    // 360. That is the picture's middle, where the catalogue has its origin.
    DiffDetector::Region r{350, 240, 369, 269, 400};  // a 20 x 30 box centred on (360, 255)
    const Difference d = r.ToDifference();
    EXPECT_DOUBLE_EQ(d.x, 0);
    EXPECT_DOUBLE_EQ(d.y, 0);
    EXPECT_DOUBLE_EQ(d.r, kMinRadius);
    DiffDetector::Region top{0, 0, 99, 59, 400};
    EXPECT_DOUBLE_EQ(top.ToDifference().x, -310);
    EXPECT_DOUBLE_EQ(top.ToDifference().y, 225);  // y points up
    // The box is 100 pixels wide, and 54 is half of that plus 4. For the 20 x 30 box above the
    // same sum gives 19, so the minimum radius takes over.
    EXPECT_DOUBLE_EQ(top.ToDifference().r, 54);
}

TEST(DiffDetector, PicturesOfDifferentSizesAreAnError) {
    // One differing dimension is enough: the widths agree here, and the common part is not
    // compared instead.
    EXPECT_THROW(DiffDetector::Detect(Image(720, 510), Image(720, 500)), std::invalid_argument);
}

}  // namespace
}  // namespace spotfive::levelkit
