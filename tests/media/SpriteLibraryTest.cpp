// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/SpriteLibrary.h"
#include "tests/media/MediaTestSupport.h"

namespace engine {
namespace {

// Tests SpriteLibrary on pictures held in memory. The fixture's loader looks a name up in `files`
// and counts the request in `loads`, which lets a test tell a remembered sprite from one loaded
// again. Pictures that are missing or cannot be decoded must end in a placeholder and a log line,
// and borders come from an entry of `files` named "borders". A test changes `files` before the
// library first asks for the name, since what was loaded is kept.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

class SpriteLibraryTest : public ::testing::Test {
protected:
    // Each call gives a library that has loaded nothing yet, but they all share the fixture's
    // counts and log. The loader keeps `this`, so a library must not outlive the fixture.
    SpriteLibrary MakeLibrary() {
        return SpriteLibrary(
            [this](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
                // Counted before the lookup, so requests for names that are not there count too.
                ++loads[std::string(name)];
                auto it = files.find(std::string(name));
                if (it == files.end()) return std::nullopt;
                return it->second;
            },
            log);
    }

    Log log;
    // "broken" is there but is no picture, which is a different failure from a name the loader
    // answers with nothing.
    std::map<std::string, std::vector<std::uint8_t>> files{
        {"button", ImageCodec::EncodePng(30, 10, mediatest::Gradient(30, 10))},
        {"panel", ImageCodec::EncodePng(64, 64, mediatest::Gradient(64, 64))},
        {"broken", Bytes("not a picture")},
    };
    std::map<std::string, int> loads;
};

TEST_F(SpriteLibraryTest, LoadsOnceAndCoversTheWholePicture) {
    SpriteLibrary library = MakeLibrary();
    auto sprite = library.Get("button");
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(sprite->name, "button");
    EXPECT_EQ(sprite->texture->Width(), 30);
    EXPECT_EQ(sprite->w, 30);
    EXPECT_EQ(sprite->h, 10);
    EXPECT_FALSE(sprite->Sliced());
    EXPECT_EQ(library.Get("button"), sprite);
    // One load for two calls: the second Get was answered from what the first had read.
    EXPECT_EQ(loads["button"], 1);
    EXPECT_TRUE(library.Has("button"));
    EXPECT_TRUE(sprite->texture->Releasable()) << "a renderer's copy may stand for its pixels";
    // Given up, the pixels come back from the file's bytes (a renderer that lost its copy).
    const std::vector<std::uint8_t> pixels(sprite->texture->Pixels().begin(),
                                           sprite->texture->Pixels().end());
    // The sprite gives out its texture as const, and releasing changes it. The pixels were copied
    // beforehand because a released texture has none left to compare with.
    auto texture = std::const_pointer_cast<Texture>(sprite->texture);
    texture->ReleasePixels();
    ASSERT_TRUE(texture->RestorePixels());
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), texture->Pixels().begin()));
    EXPECT_EQ(loads["button"], 1) << "without loading the file again";
}

TEST_F(SpriteLibraryTest, UnknownOrBrokenNamesGiveAMagentaPlaceholderLoggedOnce) {
    SpriteLibrary library = MakeLibrary();
    for (const char* name : {"missing", "broken"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the count of one below belongs to this name alone.
        log.Clear();
        auto first = library.Get(name);
        // The second Get shows that the failure is remembered: it gives the same sprite and adds
        // no further error.
        auto second = library.Get(name);
        ASSERT_TRUE(first && first->texture);
        EXPECT_EQ(first, second);
        EXPECT_EQ(first->texture->Width(), 1);
        EXPECT_EQ(first->texture->Height(), 1);
        const auto px = first->texture->Pixels();
        EXPECT_EQ(std::vector<std::uint8_t>(px.begin(), px.end()),
                  (std::vector<std::uint8_t>{255, 0, 255, 255}));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(name));
        // Has stays false although Get has just answered with a sprite, so it tells a real picture
        // from a placeholder.
        EXPECT_FALSE(library.Has(name));
    }
}

TEST_F(SpriteLibraryTest, AnUndecodableSpriteIsLoggedNamingItsFile) {
    // A PNG cut short: its signature is right, its pixels are not all there.
    auto png = ImageCodec::EncodePng(30, 10, mediatest::Gradient(30, 10));
    png.resize(png.size() / 2);
    files["cut"] = png;
    // Built by hand because MakeLibrary passes no third function. That function turns a name into
    // a path for the log message; the loader still looks up the bare name.
    SpriteLibrary library(
        [this](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
            auto it = files.find(std::string(name));
            if (it == files.end()) return std::nullopt;
            return it->second;
        },
        log,
        [](std::string_view name) -> std::optional<std::string> {
            return "sprites/" + std::string(name) + ".png";
        });
    // Comparing with PlaceholderTexture shows that the failed sprite uses the library's own
    // placeholder and not a texture made for it.
    EXPECT_EQ(library.Get("cut")->texture, library.PlaceholderTexture());
    EXPECT_EQ(library.Get("cut")->texture, library.PlaceholderTexture());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("sprite 'cut' (sprites/cut.png) cannot be decoded"));
    EXPECT_TRUE(log.Contains("showing a placeholder"));
}

TEST_F(SpriteLibraryTest, BordersComeFromTheSidecarAndBadEntriesAreLogged) {
    // Four numbers a name, in the order left, bottom, right, top. "button" has only two and "x" a
    // negative one, so both are refused while "panel" keeps its borders.
    files["borders"] = Bytes(R"({"panel": [4, 5, 6, 7], "button": [1, 2], "x": [-1, 0, 0, 0]})");
    SpriteLibrary library = MakeLibrary();
    auto panel = library.Get("panel");
    EXPECT_EQ(panel->borderLeft, 4);
    EXPECT_EQ(panel->borderBottom, 5);
    EXPECT_EQ(panel->borderRight, 6);
    EXPECT_EQ(panel->borderTop, 7);
    EXPECT_TRUE(panel->Sliced());
    EXPECT_FALSE(library.Get("button")->Sliced());
    // Two sprites were asked for but the borders were read once.
    EXPECT_EQ(loads["borders"], 1);
    EXPECT_TRUE(log.Contains("'button'"));
    // No test step asks for "x", so entries are checked when the borders are read and not when
    // their sprite is wanted.
    EXPECT_TRUE(log.Contains("'x'"));

    files["borders"] = Bytes("{ not json");
    log.Clear();
    // A new library is needed, since the first one has already read its borders and would not look
    // at the changed entry.
    SpriteLibrary other = MakeLibrary();
    EXPECT_FALSE(other.Get("panel")->Sliced());
    EXPECT_TRUE(log.Contains("borders"));
}

TEST_F(SpriteLibraryTest, AddedSpritesAreServedAndAWholeTextureRegionFollowsItsSize) {
    SpriteLibrary library = MakeLibrary();
    auto texture = std::make_shared<Texture>(720, 510);
    // Only the texture and the name are set. With no region given, RegionWidth answers with the
    // texture's present width: 720 now and 2 after the refill below.
    library.Add(Sprite{.texture = texture, .name = "picture_a"});
    auto sprite = library.Get("picture_a");
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->RegionWidth(), 720);
    // 2 x 1 pixels of four bytes make the 8 bytes. The sprite is not told of the change; it shares
    // the texture.
    texture->SetPixels(2, 1, std::vector<std::uint8_t>(8));
    EXPECT_EQ(sprite->RegionWidth(), 2);
    EXPECT_EQ(sprite->RegionHeight(), 1);
    // The loader was never asked, because an added sprite is found first.
    EXPECT_EQ(loads.count("picture_a"), 0u);
}

}  // namespace
}  // namespace engine
