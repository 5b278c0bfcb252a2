// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "tests/media/MediaTestSupport.h"

namespace engine {
namespace {

using mediatest::Gradient;

// Follows a texture through filling, replacing, releasing and restoring. Those who share a texture
// see its new size and pixels at once, and the version tells a renderer whether its copy is still
// current. So the version must grow when the picture changes, and stand still through a failed
// load, a release and a restore. Order matters: a texture gives up its pixels only once it is
// marked releasable, and gets them back only if an encoded picture was kept after the last fill.
TEST(Texture, StartsZeroFilledAtItsSize) {
    Texture t(3, 2);
    EXPECT_EQ(t.Width(), 3);
    EXPECT_EQ(t.Height(), 2);
    EXPECT_EQ(t.Format(), PixelFormat::RGBA8);
    ASSERT_EQ(t.Pixels().size(), 3u * 2 * 4);
    for (std::uint8_t b : t.Pixels()) EXPECT_EQ(b, 0);
    // A negative side gives no pixels; -4 * 2 * 4 taken as an unsigned size would be enormous.
    EXPECT_EQ(Texture(-4, 2).Pixels().size(), 0u);
}

TEST(Texture, LoadImageReplacesSizeAndPixelsForEveryHolder) {
    Log log;
    // The first size differs from both pictures, so a load that kept the old size would be
    // noticed.
    auto texture = std::make_shared<Texture>(720, 510);
    std::shared_ptr<const Texture> shownByPreview = texture;  // another image showing it
    auto rgba = Gradient(50, 20);
    auto png = ImageCodec::EncodePng(50, 20, rgba);
    ASSERT_TRUE(texture->LoadImage(png, log, "level_7_a"));
    EXPECT_EQ(shownByPreview->Width(), 50);
    EXPECT_EQ(shownByPreview->Height(), 20);
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), shownByPreview->Pixels().begin(),
                           shownByPreview->Pixels().end()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    auto jpeg = ImageCodec::EncodeJpeg(64, 40, Gradient(64, 40), 92);
    // The same call takes a JPEG after a PNG: the kind is told from the bytes, as the name passed
    // along has no ending.
    ASSERT_TRUE(texture->LoadImage(jpeg, log, "level_7_b"));
    EXPECT_EQ(shownByPreview->Width(), 64);
    EXPECT_EQ(shownByPreview->Height(), 40);
    // The last pixel of the last row, at (39 * 64 + 63) * 4 = 10236. Red reaches 255 at the right
    // edge, and 8 is the room left for JPEG's loss.
    EXPECT_NEAR(shownByPreview->Pixels()[(39 * 64 + 63) * 4 + 0], 255, 8);
}

TEST(Texture, VersionGrowsOnEveryChange) {
    Log log;
    Texture t(2, 2);
    std::uint64_t seen = t.Version();
    auto expectGrew = [&](const char* what) {
        EXPECT_GT(t.Version(), seen) << what;
        // Moved up after each check, so every change is measured against the one before it and not
        // against the start.
        seen = t.Version();
    };
    std::vector<std::uint8_t> four(2 * 2 * 4, 7);
    // The explicit span picks this overload; the next call hands over a vector and goes through
    // the other one.
    t.SetPixels(2, 2, std::span<const std::uint8_t>(four));
    expectGrew("SetPixels");
    t.SetPixels(1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
    expectGrew("SetPixels by move");
    ASSERT_TRUE(t.LoadImage(ImageCodec::EncodePng(3, 3, Gradient(3, 3)), log, "p"));
    expectGrew("LoadImage");
    Texture other(5, 5);
    t.CopyFrom(other);
    expectGrew("CopyFrom");
    EXPECT_EQ(t.Width(), 5);
    // Both are new and alike in size and content, so the numbers are drawn from one sequence for
    // all textures. A renderer can then not take one texture for another.
    EXPECT_NE(Texture(1, 1).Version(), Texture(1, 1).Version())
        << "versions never repeat across textures";
}

TEST(Texture, FailedLoadLeavesTheTextureExactlyAsItWasAndNamesThePicture) {
    auto png = ImageCodec::EncodePng(40, 40, Gradient(40, 40));
    auto jpeg = ImageCodec::EncodeJpeg(40, 40, Gradient(40, 40), 90);
    // Nothing at all, a signature of another format, and a PNG and a JPEG cut at two thirds. The
    // last two begin correctly, so a loader that wrote into the texture while decoding would be
    // caught.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'G', 'I', 'F', '8', '9', 'a'},
        std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() * 2 / 3),
        std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() * 2 / 3),
    };
    Log log;
    Texture t(1, 1);
    // A good picture first, of a size that neither the constructor nor the bad pictures have, so
    // that any trace of a failed load shows.
    ASSERT_TRUE(t.LoadImage(ImageCodec::EncodePng(6, 4, Gradient(6, 4)), log, "good"));
    const std::vector<std::uint8_t> before(t.Pixels().begin(), t.Pixels().end());
    const std::uint64_t version = t.Version();
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        log.Clear();
        EXPECT_FALSE(t.LoadImage(bad[i], log, "level_3_b"));
        EXPECT_EQ(t.Width(), 6);
        EXPECT_EQ(t.Height(), 4);
        EXPECT_EQ(t.Version(), version);
        // With both ends given, std::equal compares the lengths as well as the bytes.
        EXPECT_TRUE(std::equal(before.begin(), before.end(), t.Pixels().begin(), t.Pixels().end()));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("level_3_b"));
    }
}

TEST(Texture, SetPixelsRefusesABufferOfTheWrongSize) {
    Texture t(2, 2);
    std::vector<std::uint8_t> three(3);
    // One pixel needs four bytes, not three.
    EXPECT_THROW(t.SetPixels(1, 1, std::span<const std::uint8_t>(three)), std::invalid_argument);
    // The empty buffer does not excuse the negative side.
    EXPECT_THROW(t.SetPixels(-1, 1, std::vector<std::uint8_t>{}), std::invalid_argument);
    EXPECT_EQ(t.Width(), 2);
    EXPECT_EQ(t.Pixels().size(), 16u);
}

// Only a texture marked releasable gives its pixels up; it keeps its size and version, cannot
// be copied from, and a refill brings pixels back.
TEST(Texture, ReleasingPixelsKeepsSizeAndVersionAndARefillBringsThemBack) {
    Texture kept(3, 2);
    // Without the mark this is a quiet no-op, not an error.
    kept.ReleasePixels();
    EXPECT_FALSE(kept.Released());
    EXPECT_EQ(kept.Pixels().size(), 24u);

    Texture sprite(3, 2);
    sprite.SetReleasable(true);
    const auto version = sprite.Version();
    sprite.ReleasePixels();
    EXPECT_TRUE(sprite.Released());
    EXPECT_TRUE(sprite.Pixels().empty());
    EXPECT_EQ(sprite.Width(), 3);
    EXPECT_EQ(sprite.Height(), 2);
    EXPECT_EQ(sprite.Version(), version) << "what a renderer copied is still what it shows";
    Texture copy(1, 1);
    EXPECT_THROW(copy.CopyFrom(sprite), std::invalid_argument);
    // The refused copy left its target alone: still 1 x 1 and four bytes.
    EXPECT_EQ(copy.Pixels().size(), 4u);

    sprite.SetPixels(1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
    EXPECT_FALSE(sprite.Released());
    EXPECT_GT(sprite.Version(), version);
    EXPECT_EQ(sprite.Pixels()[2], 3);
}

// A released sprite whose encoded picture is kept decodes it again (a renderer that lost its
// copy): the same pixels, size and version. A refill forgets the picture; without one, or with
// one of another size, the texture stays released.
TEST(Texture, AReleasedTextureComesBackFromItsKeptPicture) {
    std::vector<std::uint8_t> px;
    // Red steps through 0, 40, 80 up to 200, so no two pixels are alike and a wrong order would
    // show.
    for (int i = 0; i < 6; ++i)
        px.insert(px.end(), {static_cast<std::uint8_t>(40 * i), 7, 200, 255});
    const std::vector<std::uint8_t> png = ImageCodec::EncodePng(3, 2, px);

    Texture sprite(0, 0);
    sprite.SetPixels(3, 2, px);
    sprite.SetReleasable(true);
    // Comes after SetPixels, because a fill drops the picture kept before it.
    sprite.KeepEncoded(png);
    const auto version = sprite.Version();
    sprite.ReleasePixels();
    ASSERT_TRUE(sprite.Released());
    ASSERT_TRUE(sprite.RestorePixels());
    EXPECT_FALSE(sprite.Released());
    EXPECT_TRUE(std::equal(px.begin(), px.end(), sprite.Pixels().begin()));
    // The pixels are the same as before the release, so a renderer's copy from that time still
    // counts as current.
    EXPECT_EQ(sprite.Version(), version);
    EXPECT_TRUE(sprite.RestorePixels()) << "pixels already there";

    sprite.SetPixels(3, 2, px);  // a refill: the kept picture is no longer what it shows
    // The mark outlives the refill, so the pixels do go, and this time nothing is left to bring
    // them back.
    sprite.ReleasePixels();
    EXPECT_FALSE(sprite.RestorePixels());
    EXPECT_TRUE(sprite.Released());

    Texture other(0, 0);
    other.SetPixels(2, 2, std::vector<std::uint8_t>(16, 9));
    other.SetReleasable(true);
    other.KeepEncoded(png);  // 3 x 2, not 2 x 2
    other.ReleasePixels();
    // Restoring keeps size and version, and the 24 bytes of a 3 x 2 picture do not fit the 16 of
    // this texture.
    EXPECT_FALSE(other.RestorePixels());
    EXPECT_TRUE(other.Released());
}

}  // namespace
}  // namespace engine
