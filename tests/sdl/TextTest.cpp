// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextLayout.h"
#include "tests/sdl/SdlTestEnv.h"

using namespace engine;

namespace {

// The game's own strings in its languages.
const char* const kStrings[] = {"恭喜成功！",      "真的要离开吗？",  "УРОВЕНЬ",          "NÍVEL",
                                "Nível concluído", "Уровень пройден", "¿Salir del juego?"};

// Base fixture for the text tests. GoogleTest builds a fresh object for each test, so fonts and
// log start new every time, and both members are constructed before SetUp runs.
class TextTest : public testing::Test {
protected:
    // The driver variables are set without overwriting, so a value already in the environment wins
    // over "dummy".
    void SetUp() override { UseHeadlessSdl(); }
    // Must stay declared above fonts: members are initialised in declaration order, and fonts is
    // built from log.
    Log log;
    FontLibrary fonts{log};
};

TEST_F(TextTest, EveryCodePointOfTheGamesLanguagesHasAGlyphInTheChain) {
    ASSERT_TRUE(fonts.Ok()) << "install the fonts of scripts/deps.sh";
    for (bool bold : {false, true}) {
        const FontChain& chain = fonts.Chain("", bold);
        for (const char* s : kStrings) {
            // Works on code points, not bytes, because a Cyrillic letter takes two UTF-8 bytes and
            // a Chinese character three. For each one the chain picks a face index, and the opened
            // font itself is then asked whether it has the glyph.
            for (char32_t c : TextLayout::Decode(s)) {
                if (c == U' ') continue;
                const FontFace& face = chain.faces[chain.FaceFor(c)];
                TTF_Font* font = fonts.Open(face, 32, bold);
                ASSERT_NE(font, nullptr) << face.file;
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, c))
                    << s << ": U+" << std::hex << static_cast<unsigned>(c) << " in " << face.file;
            }
            SdlFontMetrics metrics(fonts);
            // Starts at -1 so that the 0 expected below can only have been written by Measure.
            int missing = -1;
            const Vec2 size = metrics.Measure(s, "", 32, 0, bold, &missing);
            EXPECT_EQ(missing, 0) << s;
            // Each string has at least five characters, so a width of no more than one 32 px font
            // size would mean that most of the text was not measured.
            EXPECT_GT(size.x, 32.f) << s;
        }
    }
}

// A chain that lacks a script (a short fontconfig list) asks fontconfig for a face that has it.
TEST_F(TextTest, ACodePointNoFaceHasAddsAFaceThatHasIt) {
    const FontChain& full = fonts.Chain("", false);
    ASSERT_FALSE(full.faces.empty());
    // Built by hand with just the first face but the real chain's extend, so a lookup that fails
    // in the face list has to go through extend.
    FontChain latinOnly;
    const FontFace first = full.faces[0];
    latinOnly.faces.push_back(first);
    latinOnly.extend = full.extend;
    ASSERT_FALSE(first.Has(U'恭')) << "the primary face has no Chinese";
    const int face = latinOnly.FaceFor(U'恭');
    // Index 0 is the face put in above, so 1 means exactly one face was appended. The fatal assert
    // also guards the faces[1] access that follows.
    ASSERT_EQ(face, 1);
    EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.Open(latinOnly.faces[1], 24, false), U'恭'));
    // Still 1 for a second Chinese character: the face added for the first is found again in the
    // list instead of another one being appended. Latin text stays with face 0.
    EXPECT_EQ(latinOnly.FaceFor(U'喜'), 1) << "the added face serves its script";
    EXPECT_EQ(latinOnly.FaceFor(U'A'), 0);
}

TEST_F(TextTest, UnknownFamilyFallsBackToTheDefaultChain) {
    SdlFontMetrics metrics(fonts);
    int missing = -1;
    EXPECT_GT(metrics.Measure("恭喜成功！", "No Such Family 42", 24, 0, false, &missing).x, 0.f);
    EXPECT_EQ(missing, 0);
}

// One row of the wrapping table. A wrap of 0 sets no width limit, so only explicit newlines break
// the text. minLines is a lower bound, since the exact count depends on the installed font.
struct WrapCase {
    const char* text;
    float wrap;
    int minLines;
};

TEST_F(TextTest, WrapsAtSpacesAndBetweenChineseCharactersWithinTheWidth) {
    SdlFontMetrics metrics(fonts);
    // The height of a single unwrapped line is the unit for the line counts below.
    const float line = metrics.Measure("Ag", "", 20, 0).y;
    ASSERT_GT(line, 0.f);
    const WrapCase cases[] = {
        {"Find the five differences between the two pictures", 120, 3},
        {"真的要离开吗？真的要离开吗？真的要离开吗？", 100, 3},
        {"Supercalifragilisticexpialidocious", 60, 3},  // one word wider than the box
        {"line one\nline two", 0, 2},
    };
    for (const WrapCase& c : cases) {
        const Vec2 size = metrics.Measure(c.text, "", 20, c.wrap);
        // Height stands in for the number of lines, with half a pixel of slack for rounding. If a
        // line were 24 px high, three lines would need at least 71.5.
        EXPECT_GE(size.y, c.minLines * line - 0.5f) << c.text;
        if (c.wrap > 0) {
            EXPECT_LE(size.x, c.wrap) << c.text;
        }
    }
    // Closing punctuation never starts a line.
    const FontChain& chain = fonts.Chain("", false);
    const int oneChar = static_cast<int>(metrics.Measure("真", "", 20, 0).x);
    // The string has seven characters and the width holds six plus 2 px. With a 20 px advance that
    // is 122 of the 140 needed. A plain break would leave the question mark alone on line two, so
    // the character before it has to move down with it.
    TextBlock block = TextLayout::Lay(fonts, chain, 20, false, "真的要离开吗？", oneChar * 6 + 2);
    ASSERT_EQ(block.lines.size(), 2u);
    // Three bytes are compared because this character is three bytes long in UTF-8.
    EXPECT_EQ(block.lines[1].runs.front().utf8.substr(0, 3), "吗");
    EXPECT_EQ(metrics.Measure("", "", 20, 100), Vec2(0, 0));
}

TEST_F(TextTest, MeasureScalesWithTheFontSize) {
    SdlFontMetrics metrics(fonts);
    const Vec2 small = metrics.Measure("УРОВЕНЬ", "", 16, 0);
    const Vec2 large = metrics.Measure("УРОВЕНЬ", "", 32, 0);
    // The ratio is only near 2 because glyph advances need not scale exactly between pixel sizes.
    EXPECT_NEAR(large.x / small.x, 2.f, 0.15f);
    const Vec2 at17 = metrics.Measure("УРОВЕНЬ", "", 17, 0);
    const Vec2 fractional = metrics.Measure("УРОВЕНЬ", "", 16.5f, 0);
    // A fractional size is laid out at the next whole pixel size and the result multiplied by 16.5
    // / 17, hence the much tighter tolerance than above.
    EXPECT_NEAR(fractional.x, at17.x * 16.5f / 17.f, 0.01f) << "laid out at 17 px, scaled";
    const Vec2 huge = metrics.Measure("УРОВЕНЬ", "", 2048, 0);
    const Vec2 capped = metrics.Measure("УРОВЕНЬ", "", TextLayout::maxPixelSize, 0);
    EXPECT_NEAR(huge.x, capped.x * 2048.f / TextLayout::maxPixelSize, 0.5f)
        << "scaled up, not rendered huge";
    EXPECT_EQ(metrics.Measure("УРОВЕНЬ", "", 0, 0), Vec2()) << "no size, no text";
    EXPECT_EQ(metrics.Measure("УРОВЕНЬ", "", -3, 0), Vec2());
}

// Adds an offscreen 360 by 640 window and a renderer to the text fixture, so tests can draw a list
// and inspect the pixels. Ink has these dimensions built in, so changing the window size means
// changing Ink too.
class RenderedTextTest : public TextTest {
protected:
    void SetUp() override {
        // Runs first because the driver variables must be set before SDL opens a window.
        TextTest::SetUp();
        std::string error;
        window = SdlWindow::OpenOffscreen(360, 640, error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // renderer without a null check.
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<SdlRenderer>(*window, fonts, log);
    }
    static DrawText Label(const char* text, Rect box, Color color, TextAlign align) {
        DrawText t;
        t.text = text;
        t.fontSize = 36;
        t.color = color;
        t.align = align;
        // Corner order is bottom left, top left, top right, bottom right, with y pointing up.
        t.corners[0] = {box.XMin(), box.YMin()};
        t.corners[1] = {box.XMin(), box.YMax()};
        t.corners[2] = {box.XMax(), box.YMax()};
        t.corners[3] = {box.XMax(), box.YMin()};
        return t;
    }
    // Pixels of the box (screen coordinates, y up) that are not the background, and their
    // horizontal extent.
    int Ink(const std::vector<std::uint8_t>& px, Rect box, int* minX = nullptr,
            int* maxX = nullptr) {
        // With no ink found, lo stays at 1 << 30 and hi at -1, so the extent means something only
        // when the returned count is above zero.
        int n = 0, lo = 1 << 30, hi = -1;
        for (int y = static_cast<int>(box.YMin()); y < static_cast<int>(box.YMax()); ++y)
            for (int x = static_cast<int>(box.XMin()); x < static_cast<int>(box.XMax()); ++x) {
                // Flips y, since the pixel rows run from the top down, at four bytes per pixel.
                // Screen point (10, 639) is byte 40, while (0, 0) starts the last row at 639 * 360
                // * 4 = 920160. Nothing is clamped, so the box must lie within the window.
                const std::size_t i = (static_cast<std::size_t>(639 - y) * 360 + x) * 4;
                // One bright channel is enough, so pure red or green text counts. Faint
                // antialiased edges do not, and the background must stay at 128 or below in these
                // channels.
                if (px[i] > 128 || px[i + 1] > 128 || px[i + 2] > 128) {
                    ++n;
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        if (minX) *minX = lo;
        if (maxX) *maxX = hi;
        return n;
    }
    // Declared before renderer so that it is destroyed after it; the renderer is created on this
    // window.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(RenderedTextTest, StringsOfEveryScriptShowInkInsideTheirBox) {
    DrawList list;
    const Rect boxes[4] = {
        {0, 540, 360, 80}, {0, 440, 360, 80}, {0, 340, 360, 80}, {0, 240, 360, 80}};
    for (int i = 0; i < 4; ++i)
        list.commands.push_back(
            Label(kStrings[i], boxes[i], Color::White(), TextAlign::MiddleCenter));
    renderer->Draw(list);
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(renderer->ReadPixels(w, h, px));
    for (int i = 0; i < 4; ++i) {
        int lo = 0, hi = 0;
        EXPECT_GT(Ink(px, boxes[i], &lo, &hi), 150) << kStrings[i];
        // Full-width punctuation inks the left of its advance: centred by advance, not ink.
        EXPECT_NEAR((lo + hi) / 2.0, 180.0, 12.0) << kStrings[i] << " is centred";
    }
    // The lowest box starts at y 240, so this strip ends 10 px below it.
    EXPECT_EQ(Ink(px, {0, 0, 360, 230}), 0) << "nothing outside the boxes";
}

TEST_F(RenderedTextTest, AlignmentPlacesTheTextAndColourTintsIt) {
    DrawList list;
    list.commands.push_back(
        Label("NÍVEL", {0, 500, 360, 100}, Color(1, 0, 0, 1), TextAlign::UpperLeft));
    list.commands.push_back(
        Label("NÍVEL", {0, 300, 360, 100}, Color(0, 1, 0, 1), TextAlign::LowerRight));
    renderer->Draw(list);
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(renderer->ReadPixels(w, h, px));
    int lo = 0, hi = 0;
    // The box spans y 500 to 600. Looking only at its top half and left half means that centred or
    // lower text would not put enough ink here.
    EXPECT_GT(Ink(px, {0, 550, 180, 50}, &lo, &hi), 100) << "upper left";
    EXPECT_LT(lo, 10);
    EXPECT_EQ(Ink(px, {0, 500, 360, 40}), 0) << "lower part of the upper-left box is empty";
    EXPECT_GT(Ink(px, {180, 300, 180, 50}, &lo, &hi), 100) << "lower right";
    EXPECT_GT(hi, 345);
    bool sawRed = false, sawGreen = false;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // Needs a strong channel together with a nearly absent other one, which white or untinted
        // text cannot satisfy.
        sawRed |= px[i] > 200 && px[i + 1] < 30;
        sawGreen |= px[i + 1] > 200 && px[i] < 30;
    }
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawGreen);
}

TEST_F(RenderedTextTest, RenderedStringsAreCachedAcrossFramesAndColours) {
    DrawList list;
    list.commands.push_back(
        Label("УРОВЕНЬ", {0, 0, 360, 100}, Color::White(), TextAlign::MiddleCenter));
    renderer->Draw(list);
    const auto first = renderer->GetTextStats();
    EXPECT_EQ(first.misses, 1u);
    // Edits the command in place through the variant, so the next draws differ from the first in
    // colour alone. Ten of them must give ten hits and no new miss.
    std::get<DrawText>(list.commands[0]).color = Color(1, 0, 0, 0.5f);  // a fading label
    for (int i = 0; i < 10; ++i) renderer->Draw(list);
    EXPECT_EQ(renderer->GetTextStats().misses, 1u);
    EXPECT_EQ(renderer->GetTextStats().hits, 10u);
    std::get<DrawText>(list.commands[0]).text = "NÍVEL";
    renderer->Draw(list);
    EXPECT_EQ(renderer->GetTextStats().misses, 2u);
}

// Not a check: leaves a picture of the four strings, a few quads and a clip for a person to
// look at (the path is printed).
TEST_F(RenderedTextTest, ShowcaseScreenshot) {
    DrawList list;
    list.background = Color(0.12f, 0.16f, 0.22f, 1);
    DrawQuad panel;
    const Rect p{20, 180, 320, 440};
    panel.corners[0] = {p.XMin(), p.YMin()};
    panel.corners[1] = {p.XMin(), p.YMax()};
    panel.corners[2] = {p.XMax(), p.YMax()};
    panel.corners[3] = {p.XMax(), p.YMin()};
    panel.color = Color(0.95f, 0.75f, 0.2f, 0.35f);
    list.commands.push_back(panel);
    DrawQuad turned;
    for (int i = 0; i < 4; ++i) {
        // Steps back a quarter turn per corner from 270 degrees, giving bottom, left, top, right
        // in the same order as the panel's corners. The extra 0.3 radians tilts the square by
        // about 17 degrees.
        const float a = 3.14159f * (1.5f - 0.5f * i) + 0.3f;
        turned.corners[i] = Vec2(180, 100) + Vec2(std::cos(a), std::sin(a)) * 60.f;
    }
    turned.color = Color(0.3f, 0.8f, 0.4f, 1);
    // The turned square reaches from about y 43 to y 157, so this band from 60 to 130 visibly cuts
    // off its top and bottom. The pop must follow before the labels, which lie outside the band.
    list.commands.push_back(DrawClipPush{{0, 60, 360, 70}});
    list.commands.push_back(turned);
    list.commands.push_back(DrawClipPop{});
    const Rect boxes[4] = {
        {20, 520, 320, 90}, {20, 420, 320, 90}, {20, 320, 320, 90}, {20, 220, 320, 90}};
    const Color colours[4] = {Color::White(), Color(1, 0.9f, 0.5f, 1), Color(0.6f, 0.9f, 1, 1),
                              Color(1, 0.6f, 0.6f, 1)};
    for (int i = 0; i < 4; ++i) {
        DrawText t = Label(kStrings[i], boxes[i], colours[i], TextAlign::MiddleCenter);
        t.bold = i % 2 == 1;
        list.commands.push_back(t);
    }
    DrawText wrapped =
        Label("Find the five differences between the two pictures before the clock runs out.",
              {20, 130, 320, 50}, Color::White(), TextAlign::UpperLeft);
    wrapped.fontSize = 16;
    list.commands.push_back(wrapped);
    renderer->Draw(list);
    const auto file = std::filesystem::path(testing::TempDir()) / "spot_sdl_showcase.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file.string()));
    std::printf("showcase: %s\n", file.string().c_str());
}

// Uses no fixture, so it has to select the headless drivers itself before opening the window.
TEST(TextCacheTest, DropsTheLeastRecentlyUsedBeyondItsCapacity) {
    UseHeadlessSdl();
    Log log;
    FontLibrary fonts(log);
    std::string error;
    auto window = SdlWindow::OpenOffscreen(64, 64, error);
    ASSERT_TRUE(window) << error;
    TextCache cache(window->Renderer(), fonts, 2);
    // Only the text varies between keys, so each distinct string is one entry.
    auto key = [](const char* s) { return TextCache::Key{s, "", 20, 0, 0, false}; };
    cache.Get(key("a"));
    cache.Get(key("b"));
    cache.Get(key("a"));  // a is now the most recent
    cache.Get(key("c"));  // evicts b
    // Checked before b is requested again, because that lookup finds the cache full and pushes out
    // c as well.
    EXPECT_EQ(cache.GetStats().evictions, 1u);
    cache.Get(key("a"));
    EXPECT_EQ(cache.GetStats().hits, 2u);
    cache.Get(key("b"));
    // The misses are a, b, c and then b once more after its eviction; the two hits were both on a.
    EXPECT_EQ(cache.GetStats().misses, 4u);
    EXPECT_EQ(cache.GetStats().entries, 2u);
}

}  // namespace
