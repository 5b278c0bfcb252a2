// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/FontLibrary.h"

namespace engine {

namespace {

// Breaks UTF-8 text into lines and, within each line, into runs that one font face can draw, with
// their positions and sizes. The text is decoded to code points, each is given a face from the
// chain, and each paragraph is cut into tokens between which a line may break. Tokens are gathered
// greedily into index ranges up to the wrap width, and the ranges finally become encoded, measured
// runs. The decoded text, the face list and the ranges share the same indices, so the text must
// not change once faces are assigned.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces: a line may break before and after each character.
bool IsCjk(char32_t c) {
    // The first range also contains the wide space 0x3000, so callers test IsSpace before this.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line.
bool IsClosing(char32_t c) {
    // The ASCII marks lie outside the IsCjk ranges, but are listed so that they too stay with an
    // ideograph before them.
    static constexpr char32_t kClosing[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F,
                                            0xFF1A, 0xFF1B, 0xFF09, 0x300D, 0x300F, 0x3011,
                                            0x3015, 0x3009, 0x300B, 0x2026, U'!',   U'?',
                                            U'.',   U',',   U':',   U';',   U')'};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// A half-open range [start, end) of indices into the decoded text, with no spaces in it: the
// smallest piece that wrapping keeps whole unless it is wider than a line.
struct Token {
    std::size_t start = 0, end = 0;
};

// Holds references only, so the text and face list must outlive it and keep equal lengths.
struct Measurer {
    FontLibrary& fonts;
    const FontChain& chain;
    const std::u32string& text;
    const std::vector<int>& faceOf;
    int size;
    bool bold;

    // A font that cannot be opened or a failed measurement counts as zero width, so layout goes
    // on.
    int Width(const std::u32string& piece, int face) const {
        TTF_Font* font = fonts.Open(chain.faces[face], size, bold);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, TextLayout::Encode(piece).c_str(), &w, &h) != 0) return 0;
        return w;
    }
    // Runs of one face each, in order.
    template <class F>
    void ForRuns(std::size_t a, std::size_t b, F&& visit) const {
        std::size_t i = a;
        while (i < b) {
            std::size_t j = i + 1;
            while (j < b && faceOf[j] == faceOf[i]) ++j;
            visit(faceOf[i], text.substr(i, j - i));
            i = j;
        }
    }
    // Adds up the runs' widths, just as the final lines do. Kerning counts within a run but not
    // across a change of face.
    int Width(std::size_t a, std::size_t b) const {
        int w = 0;
        ForRuns(a, b, [&](int face, const std::u32string& piece) { w += Width(piece, face); });
        return w;
    }
    // The end of the longest piece from `a` (at least one character, at most to `b`) that is
    // no wider than `limit`, and its width. Doubling, then halving: the measured pieces are at
    // most twice the one that fits, never the whole rest of a long word.
    std::size_t Fit(std::size_t a, std::size_t b, int limit, int& width) const {
        // Needs a < b. With characters of 10 pixels and a limit of 35, lengths 1 and 2 fit and 4
        // does not; halving then tries 3, which fits, and a + 3 is returned with width 30.
        std::size_t lo = a + 1, hi = b + 1;  // [a, lo) fits; [a, hi) does not (b + 1: unknown)
        width = Width(a, lo);
        // One character is taken even when it is too wide; otherwise the caller breaking a word
        // would never advance.
        if (width > limit) return lo;
        for (std::size_t step = 1; lo < b;) {
            const std::size_t probe = std::min(b, lo + step);
            const int w = Width(a, probe);
            if (w > limit) {
                hi = probe;
                break;
            }
            lo = probe;
            width = w;
            step *= 2;
        }
        // If everything up to b fitted, hi is still b + 1 and there is nothing to halve.
        while (hi <= b && hi - lo > 1) {
            const std::size_t mid = lo + (hi - lo) / 2;
            const int w = Width(a, mid);
            if (w > limit) {
                hi = mid;
            } else {
                lo = mid;
                width = w;
            }
        }
        return lo;
    }
};

}  // namespace

int TextLayout::PixelSizeFor(float fontSize) {
    if (!(fontSize > 0.f)) return 0;
    return std::clamp(static_cast<int>(std::lround(fontSize)), 1, maxPixelSize);
}

std::u32string TextLayout::Decode(const std::string& utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // Checked before the continuation bytes are read, so a sequence cut off at the end of the
        // string is not read past it.
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);  // a broken byte shows as one replacement mark
            // Only one byte is skipped, so decoding picks up again at the next valid lead. E2 82
            // 41 gives two replacement marks and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The reverse of Decode, six bits to each continuation byte: U+20AC becomes E2 82 AC. Values are
// not checked here; Lay passes only what Decode produced.
std::string TextLayout::Encode(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

TextBlock TextLayout::Lay(FontLibrary& fonts, const FontChain& chain, int pixelSize, bool bold,
                          const std::string& utf8, int wrapWidth) {
    TextBlock block;
    if (chain.faces.empty() || utf8.empty()) return block;
    pixelSize = std::max(1, pixelSize);
    std::u32string text = Decode(utf8);
    // Removed before faces are assigned, so that CR LF acts as a plain line feed and the indices
    // stay aligned.
    std::erase(text, U'\r');
    std::replace(text.begin(), text.end(), U'\t', U' ');  // fonts draw a tab as a box
    std::vector<int> faceOf(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        faceOf[i] = chain.FaceFor(c);
        // Counts occurrences, not distinct characters. Spaces and control characters are left out,
        // as they need no glyph.
        if (c > U' ' && c != U'\n' && !chain.faces[faceOf[i]].Has(c)) ++block.missing;
    }
    Measurer m{fonts, chain, text, faceOf, pixelSize, bold};

    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t para = 0;
    // The bound is inclusive so that a final line feed yields an empty last line: "a\n" gives two
    // lines.
    while (para <= text.size()) {
        std::size_t paraEnd = text.find(U'\n', para);
        if (paraEnd == std::u32string::npos) paraEnd = text.size();
        std::vector<Token> tokens;
        for (std::size_t i = para; i < paraEnd;) {
            if (IsSpace(text[i])) {
                ++i;
                continue;
            }
            Token t{i, i + 1};
            // An ideograph stands alone with the closing marks after it; other characters run on
            // to a space or an ideograph. Closing marks never end a token, so no break falls
            // before them unless the token itself is split.
            if (!IsCjk(text[i]) || IsClosing(text[i])) {
                while (t.end < paraEnd && !IsSpace(text[t.end]) &&
                       (!IsCjk(text[t.end]) || IsClosing(text[t.end])))
                    ++t.end;
            } else {
                while (t.end < paraEnd && IsClosing(text[t.end])) ++t.end;
            }
            tokens.push_back(t);
            i = t.end;
        }
        // Each word is measured once with the gap before it, and the line's width is their
        // sum: time linear in the text's length, however long its lines. A sum can differ from
        // the whole line's width by a few pixels (kerning, marks): near the edge the line is
        // measured whole, a few times a line at most.
        constexpr int kWholeMeasuresPerLine = 8;
        std::size_t s = para, e = para;  // the line so far, [s, e)
        int lineWidth = 0, wholeMeasures = 0;
        bool hasWord = false;
        for (const Token& t : tokens) {
            // Without wrapping the line reaches to the last word's end: leading spaces stay and
            // trailing ones are dropped.
            if (wrapWidth <= 0) {
                e = t.end;
                hasWord = true;
                continue;
            }
            int piece = m.Width(e, t.end);
            if (hasWord) {
                int width = lineWidth + piece;
                // With size 16 and wrap width 200, a line of 150 plus a piece of 55 gives 205,
                // close enough to measure the whole line; if that gives 199, the word stays.
                if (std::abs(width - wrapWidth) <= pixelSize &&
                    wholeMeasures < kWholeMeasuresPerLine) {
                    ++wholeMeasures;
                    width = m.Width(s, t.end);
                }
                if (width <= wrapWidth) {
                    e = t.end;
                    lineWidth = width;
                    continue;
                }
                ranges.emplace_back(s, e);
                // The new line starts at the word itself, so the gap before it belongs to neither
                // line and the word is measured again without it.
                s = e = t.start;
                wholeMeasures = 0;
                piece = m.Width(s, t.end);
            }
            if (piece > wrapWidth) {
                // A word wider than the line is broken between characters.
                while (t.end - s > 1) {
                    // Ten characters of 10 pixels at wrap width 35 become pieces of 3, 3, 3 and 1.
                    // The last piece is not emitted here but stays open, so that following words
                    // can join it.
                    const std::size_t k = m.Fit(s, t.end, wrapWidth, piece);
                    if (k == t.end) break;
                    ranges.emplace_back(s, k);
                    s = k;
                }
                // When a single character is left, Fit has not measured it, and piece still holds
                // the width of the part before.
                if (t.end - s <= 1) piece = m.Width(s, t.end);
            }
            e = t.end;
            lineWidth = piece;
            hasWord = true;
        }
        // A paragraph that is empty or only spaces gives an empty range, which keeps its place as
        // a blank line.
        ranges.emplace_back(s, hasWord ? e : s);
        if (paraEnd == text.size()) break;
        para = paraEnd + 1;
    }

    std::vector<bool> used(chain.faces.size(), false);
    // The first face always counts, so text made only of blank lines still has a height.
    used[0] = true;
    for (const auto& [a, b] : ranges) {
        TextLine line;
        m.ForRuns(a, b, [&](int face, const std::u32string& piece) {
            // The run starts at the width gathered so far, so runs lie side by side from the
            // line's left edge; alignment is left to the caller.
            TextRun run{face, Encode(piece), line.width, m.Width(piece, face)};
            line.width += run.width;
            used[face] = true;
            line.runs.push_back(std::move(run));
        });
        block.width = std::max(block.width, line.width);
        block.lines.push_back(std::move(line));
    }
    // All lines share the largest skip and ascent among the faces used, so line tops are evenly
    // spaced. Skips of 19 and 24 over three lines give a height of 72.
    for (std::size_t f = 0; f < used.size(); ++f) {
        if (!used[f]) continue;
        if (TTF_Font* font = fonts.Open(chain.faces[f], pixelSize, bold)) {
            block.lineHeight = std::max(block.lineHeight, TTF_FontLineSkip(font));
            block.ascent = std::max(block.ascent, TTF_FontAscent(font));
        }
    }
    block.height = block.lineHeight * static_cast<int>(block.lines.size());
    return block;
}

}  // namespace engine
