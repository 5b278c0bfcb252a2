// SPDX-License-Identifier: GPL-3.0-or-later
// Texts far longer than any label's: laid out whole and within their width, and drawn from a
// texture of bounded size that stays cached. How the time grows with the length is measured in
// bench/bench_text.cpp.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextLayout.h"
#include "tests/sdl/SdlTestEnv.h"

using namespace engine;

namespace {

std::string Repeat(std::size_t n, std::string_view piece) {
    std::string out;
    out.reserve(n * piece.size());
    for (std::size_t i = 0; i < n; ++i) out += piece;
    return out;
}

// Code points other than spaces and line breaks: what must show, whatever the lines.
std::size_t Ink(const std::u32string& text) {
    std::size_t n = 0;
    for (char32_t c : text) n += c != U' ' && c != U'\n';
    return n;
}

class LongText : public testing::Test {
protected:
    void SetUp() override { UseHeadlessSdl(); }
    Log log;
    FontLibrary fonts{log};
};

TEST_F(LongText, HugeTextsLayOutWholeWithinTheirWidth) {
    ASSERT_TRUE(fonts.Ok()) << "install the fonts of scripts/deps.sh";
    struct Case {
        const char* what;
        std::string text;
        int wrap;
        std::size_t minLines, maxLines;
    };
    const Case cases[] = {
        {"100,000 line breaks", Repeat(100000, "x\n"), 200, 100001, 100001},
        {"one word of 100,000 letters", Repeat(100000, "a"), 300, 100000 / 40, 100000 / 12},
        {"40,000 words", Repeat(40000, "word "), 300, 40000 / 12, 40000 / 3},
        {"40,000 words on one line", Repeat(40000, "word "), 0, 1, 1},
        {"Chinese without spaces", Repeat(5000, "真的要离开吗？"), 300, 5000 * 7 / 15,
         5000 * 7 / 5},
        {"a letter with 50,000 combining marks", "e" + Repeat(50000, "\u0301"), 100, 1, 1},
        {"20,000 letters with a mark each", Repeat(20000, "e\u0301 "), 120, 20000 / 10, 20000 / 3},
        {"letters with 200 marks each", Repeat(250, "o" + Repeat(200, "\u0308")), 100, 2, 250},
    };
    const FontChain& chain = fonts.Chain("", false);
    for (const Case& c : cases) {
        const TextBlock block = TextLayout::Lay(fonts, chain, 20, false, c.text, c.wrap);
        EXPECT_GE(block.lines.size(), c.minLines) << c.what;
        EXPECT_LE(block.lines.size(), c.maxLines) << c.what;
        ASSERT_GT(block.lineHeight, 0) << c.what;
        EXPECT_EQ(block.height, block.lineHeight * static_cast<int>(block.lines.size())) << c.what;
        std::u32string shown;
        int widest = 0;
        for (const TextLine& line : block.lines) {
            std::u32string text;
            int sum = 0;
            for (const TextRun& run : line.runs) {
                text += TextLayout::Decode(run.utf8);
                sum += run.width;
            }
            EXPECT_EQ(sum, line.width) << c.what;
            if (c.wrap > 0 && text.size() > 1) {
                // A break between characters never leaves more on a line than fits.
                ASSERT_LE(line.width, c.wrap) << c.what << ": " << TextLayout::Encode(text);
            }
            widest = std::max(widest, line.width);
            shown += text;
        }
        EXPECT_EQ(block.width, widest) << c.what;
        EXPECT_EQ(Ink(shown), Ink(TextLayout::Decode(c.text))) << c.what << ": nothing is lost";
    }
}

// A label of 100,000 lines and one of a line 100,000 letters long are drawn from textures of
// at most 4096 pixels a side (their first lines, from the start) that stay cached: drawing
// them again renders nothing anew.
TEST_F(LongText, HugeLabelsDrawTheirStartFromABoundedCachedTexture) {
    std::string error;
    auto window = SdlWindow::OpenOffscreen(360, 640, error);
    ASSERT_TRUE(window) << error;
    SdlRenderer renderer(*window, fonts, log);
    auto label = [](std::string text, Rect box, bool wrap) {
        DrawText t;
        t.text = std::move(text);
        t.fontSize = 24;
        t.color = Color::White();
        t.align = TextAlign::UpperLeft;
        t.wrap = wrap;
        t.corners[0] = {box.XMin(), box.YMin()};
        t.corners[1] = {box.XMin(), box.YMax()};
        t.corners[2] = {box.XMax(), box.YMax()};
        t.corners[3] = {box.XMax(), box.YMin()};
        return t;
    };
    DrawList list;
    list.commands.push_back(label(Repeat(100000, "Line\n"), {0, 440, 360, 200}, true));
    list.commands.push_back(label(Repeat(100000, "W"), {0, 240, 360, 100}, false));
    list.commands.push_back(label("e" + Repeat(50000, "\u0301") + " end", {0, 0, 360, 100}, true));
    renderer.Draw(list);
    renderer.Draw(list);
    const TextCache::Stats& stats = renderer.GetTextStats();
    EXPECT_EQ(stats.misses, 3u);
    EXPECT_EQ(stats.hits, 3u) << "the second frame draws from the cache";
    EXPECT_LE(stats.bytes, 3u * 4096 * 4096 * 4);
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(renderer.ReadPixels(w, h, px));
    auto inkIn = [&](int x0, int y0, int x1, int y1) {  // y up
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += px[((639 - y) * 360 + x) * 4] > 128;
        return n;
    };
    EXPECT_GT(inkIn(0, 600, 120, 640), 50) << "the first line of the many";
    EXPECT_GT(inkIn(0, 300, 360, 340), 500) << "the long line, across the whole box";
    EXPECT_GT(inkIn(0, 60, 360, 100), 20) << "the marks and the word after them";
}

}  // namespace
