// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/SdlFontMetrics.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextLayout.h"

namespace engine {

namespace {
// Lays text out at a whole pixel size, keeps that size in a memo and scales it to the asked one on
// return. The memo is emptied when the fonts' generation changes or it holds kMaxMemo entries.
constexpr std::size_t kMaxMemo = 4096;
}

Vec2 SdlFontMetrics::Measure(const std::string& text, const std::string& font, float fontSize,
                             float wrapWidth) {
    return Measure(text, font, fontSize, wrapWidth, false, nullptr);
}

Vec2 SdlFontMetrics::Measure(const std::string& text, const std::string& font, float fontSize,
                             float wrapWidth, bool bold, int* missing) {
    // Laid out at a whole pixel size, then scaled to the asked size: the renderer does the same.
    const int pixelSize = TextLayout::PixelSizeFor(fontSize);
    if (pixelSize == 0 || text.empty()) {
        if (missing) *missing = 0;
        return {};
    }
    const float k = fontSize / pixelSize;
    // The wrap width in layout pixels: 100 at k = 1.25 gives 80. The small addend saves a quotient
    // that rounding left just under a whole number; the minimum of 1 keeps a narrow width from
    // becoming 0, no wrapping.
    const int wrap =
        wrapWidth > 0.f ? std::max(1, static_cast<int>(std::floor(wrapWidth / k + 1e-3f))) : 0;
    // k is not in the key: sizes that share a pixel size and wrap share an entry.
    std::string key = font;
    key += '\x1f';
    key += std::to_string(pixelSize) + '\x1f' + std::to_string(wrap) + (bold ? "b" : "r");
    key += '\x1f';
    key += text;
    if (generation != fonts.Generation()) {
        memo.clear();
        generation = fonts.Generation();
    }
    if (auto it = memo.find(key); it != memo.end()) {
        if (missing) *missing = it->second.missing;
        return it->second.size * k;
    }
    TextBlock block = TextLayout::Lay(fonts, fonts.Chain(font, bold), pixelSize, bold, text, wrap);
    if (memo.size() >= kMaxMemo) memo.clear();
    Measured m{Vec2(static_cast<float>(block.width), static_cast<float>(block.height)),
               block.missing};
    memo.emplace(std::move(key), m);
    if (missing) *missing = m.missing;
    return m.size * k;
}

}  // namespace engine
