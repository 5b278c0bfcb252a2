// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ui/DrawList.h"

namespace engine {

class FontLibrary;

// Measures text exactly as SdlRenderer lays it out (same fonts, fallback and wrapping).
// Works without a window or renderer.
class SdlFontMetrics : public FontMetrics {
public:
    explicit SdlFontMetrics(FontLibrary& fonts) : fonts(fonts) {}
    Vec2 Measure(const std::string& text, const std::string& font, float fontSize,
                 float wrapWidth) override;
    // Also counts the code points that no font has (tests, diagnostics).
    Vec2 Measure(const std::string& text, const std::string& font, float fontSize, float wrapWidth,
                 bool bold, int* missing);

private:
    FontLibrary& fonts;
    struct Measured {
        Vec2 size;
        int missing = 0;
    };
    std::unordered_map<std::string, Measured> memo;  // layout passes ask again every frame
    std::uint64_t generation = 0;                    // of the fonts the memo was measured with
};

}  // namespace engine
