// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/NullFontMetrics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Measures text without a font by giving every code point the same width. Measure counts in whole
// units, wraps paragraph by paragraph, and converts to a size only at the end.
int NullFontMetrics::CountCodePoints(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;  // every byte but continuation bytes starts a code point
    return n;
}

Vec2 NullFontMetrics::Measure(const std::string& text, const std::string&, float fontSize,
                              float wrapWidth) {
    if (text.empty() || fontSize <= 0.f) return {};
    const float unit = advance * fontSize;
    long maxUnits = std::numeric_limits<long>::max();
    // With wrapWidth 100 and a unit of 10, a line holds 10 code points. At least 1 is kept, since
    // the word-breaking loop below would never end with 0.
    if (wrapWidth > 0.f && unit > 0.f)
        maxUnits = std::max(1L, static_cast<long>(std::floor(wrapWidth / unit + 1e-4f)));

    long lines = 0;
    long widest = 0;
    std::size_t start = 0;
    // The <= gives a final newline its own empty line: "a\n" counts two lines.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        // Greedy wrapping at spaces; a word longer than a line breaks between code points.
        ++lines;
        long line = 0;
        std::size_t w = 0;
        bool first = true;
        while (w <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', w);
            if (space == std::string::npos) space = paragraph.size();
            long word = CountCodePoints(paragraph.substr(w, space - w));
            // The 1 is the space before the word. With a limit of 5, "aa bb cc" puts "aa bb" on
            // one line and "cc" on the next.
            if (!first && line + 1 + word <= maxUnits) {
                line += 1 + word;
            } else {
                if (!first) {
                    ++lines;
                    line = 0;
                }
                // With a limit of 3, a word of 8 fills two lines and leaves 2 on a third, where
                // following words may join it.
                while (word > maxUnits) {
                    widest = std::max(widest, maxUnits);
                    ++lines;
                    word -= maxUnits;
                }
                line = word;
            }
            first = false;
            widest = std::max(widest, line);
            w = space + 1;
        }
        start = end + 1;
    }
    return {static_cast<float>(widest) * unit, static_cast<float>(lines) * lineHeight * fontSize};
}

}  // namespace engine
