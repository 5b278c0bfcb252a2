// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "tools/levelkit/Canvas.h"
#include "tools/levelkit/DiffDetector.h"
#include "tools/levelkit/ImageCodec.h"
#include "tools/levelkit/LevelGenerator.h"
#include "tools/levelkit/ObjectLibrary.h"
#include "tools/levelkit/PackBuilder.h"
#include "tools/levelkit/Scene.h"
#include "tools/levelkit/ThemeLibrary.h"

namespace spotfive::levelkit {
namespace {

TEST(LevelGenerator, TheSameSeedMakesTheSameBytes) {
    const Theme& theme = ThemeLibrary::ByName("kitchen");
    const GeneratedLevel first = LevelGenerator::Generate(42, theme);
    const GeneratedLevel second = LevelGenerator::Generate(42, theme);
    EXPECT_EQ(first.jpegA, second.jpegA);
    EXPECT_EQ(first.jpegB, second.jpegB);
    // Without this, a generator that ignored its seed would pass the two checks above.
    const GeneratedLevel other = LevelGenerator::Generate(43, theme);
    EXPECT_NE(first.jpegA, other.jpegA);
}

TEST(LevelGenerator, EveryThemeMakesFiveFairSpreadDifferences) {
    ASSERT_GE(ThemeLibrary::All().size(), 8u);
    for (const Theme& theme : ThemeLibrary::All()) {
        SCOPED_TRACE(theme.name);
        const GeneratedLevel level = LevelGenerator::Generate(PackBuilder::LevelSeed(7, 1), theme);
        ASSERT_EQ(level.differences.size(), 5u);
        ASSERT_EQ(level.changes.size(), 5u);
        // Both pictures keep the theme's rules, also as the pack's checks read them back.
        EXPECT_TRUE(SceneProblems(level.scene).empty())
            << ::testing::PrintToString(SceneProblems(level.scene));
        const SceneRecord back = SceneRecord::Parse(level.scene.ToText());
        EXPECT_EQ(back.theme, theme.name);
        ASSERT_EQ(back.b.size(), level.scene.b.size());
        EXPECT_EQ(back.ToText(), level.scene.ToText());
        EXPECT_EQ(level.a.Width(), 720);
        EXPECT_EQ(level.a.Height(), 510);
        for (size_t i = 0; i < 5; ++i) {
            const Difference& d = level.differences[i];
            EXPECT_GE(d.r, kMinRadius);
            EXPECT_LE(std::abs(d.x), 360.0 - 20);  // none at the very edge
            EXPECT_LE(std::abs(d.y), 255.0 - 20);
            for (size_t j = i + 1; j < 5; ++j) {
                const Difference& e = level.differences[j];
                EXPECT_GT(std::hypot(d.x - e.x, d.y - e.y), d.r + e.r)
                    << "targets " << i << " and " << j << " touch";
            }
        }
        // The differences are in the pictures, not in the compression: detection on the decoded
        // files finds exactly the listed five.
        const auto regions =
            DiffDetector::Detect(ImageCodec::Decode(level.jpegA), ImageCodec::Decode(level.jpegB));
        ASSERT_EQ(regions.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(regions[i].ToDifference().x, level.differences[i].x, 0.01);
            EXPECT_NEAR(regions[i].ToDifference().y, level.differences[i].y, 0.01);
        }
    }
}

// A hard level mixes in changes to parts of objects; every pixel that a change touches lies in
// the touch target of its difference, which detection on the pictures finds where it is listed.
TEST(LevelGenerator, PartChangesAreWholeInsideTheirTargets) {
    int partChanges = 0;
    for (const char* name : {"kitchen", "town street", "garden"}) {
        SCOPED_TRACE(name);
        const GeneratedLevel level =
            LevelGenerator::Generate(PackBuilder::LevelSeed(5, 2), ThemeLibrary::ByName(name), 62);
        for (const std::string& change : level.changes)
            partChanges += change.find(" of the ") != std::string::npos;
        int outside = 0, differing = 0;
        for (int y = 0; y < level.a.Height(); ++y) {
            for (int x = 0; x < level.a.Width(); ++x) {
                if (!DiffDetector::Differs(level.a, level.b, x, y, 40)) continue;
                ++differing;
                bool covered = false;
                for (const Difference& d : level.differences)
                    covered =
                        covered || std::hypot(x + 0.5 - d.PixelX(), y + 0.5 - d.PixelY()) <= d.r;
                outside += !covered;
            }
        }
        EXPECT_GT(differing, 5 * 280);
        EXPECT_EQ(outside, 0) << "pixels of a change outside every touch target";
    }
    EXPECT_GE(partChanges, 3) << "hard levels change parts of objects";
}

// Each object of the library paints inside its box (plus its outline), so the generator's
// layout and spread rules hold for what is really drawn.
TEST(ObjectLibrary, EveryKindPaintsInsideItsBox) {
    ASSERT_GE(ObjectLibrary::KindCount(), 120);
    ASSERT_GE(ThemeLibrary::All().size(), 12u);
    for (int k = 0; k < static_cast<int>(ObjectKind::Count); ++k) {
        Item item;
        item.kind = static_cast<ObjectKind>(k);
        item.height = 100;
        item.x = 200;
        item.y = 250;
        SCOPED_TRACE(ObjectLibrary::Info(item.kind).name);
        Canvas canvas(400, 300);
        ObjectLibrary::Draw(canvas.Context(), item);
        const Image image = canvas.ToImage();
        const Box box = ObjectLibrary::Bounds(item);
        int inside = 0, outside = 0;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                if (image.Pixel(x, y)[3] < 128) continue;
                const bool in =
                    x >= box.x0 - 6 && x <= box.x1 + 6 && y >= box.y0 - 6 && y <= box.y1 + 6;
                (in ? inside : outside)++;
            }
        }
        EXPECT_GT(inside, 1500);
        EXPECT_LT(outside, inside / 50);
    }
}

}  // namespace
}  // namespace spotfive::levelkit
