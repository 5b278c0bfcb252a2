// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace engine {

class FontLibrary;
struct FontChain;

// A piece of a line drawn with one face of the chain.
struct TextRun {
    int face = 0;  // index into the chain
    std::string utf8;
    int x = 0;  // pixels from the line's start
    int width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    int width = 0;
};

// Text broken into lines at a pixel size: word wrap at spaces and between CJK characters
// (closing punctuation stays with what it follows), a word longer than the width is broken
// between characters, '\n' always breaks. Sizes in pixels.
struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0;   // widest line
    int height = 0;  // lines * lineHeight
    int lineHeight = 0;
    int ascent = 0;   // baseline from a line's top
    int missing = 0;  // code points that no face of the chain has
};

class TextLayout {
public:
    // `wrapWidth` <= 0: no wrapping.
    static TextBlock Lay(FontLibrary& fonts, const FontChain& chain, int pixelSize, bool bold,
                         const std::string& utf8, int wrapWidth);
    // The whole pixel size text of `fontSize` is laid out at (then scaled by fontSize / it),
    // capped so a huge label cannot ask for a giant texture. 0 for sizes of 0 or less.
    static int PixelSizeFor(float fontSize);
    static constexpr int maxPixelSize = 256;
    static std::u32string Decode(const std::string& utf8);
    static std::string Encode(const std::u32string& text);
};

}  // namespace engine
