// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/ui/DrawList.h"

namespace engine {

// Text measurement for headless runs: every code point advances `advance * fontSize`, lines are
// `lineHeight * fontSize` tall; wrapping breaks at spaces (a word longer than the line is broken
// between code points) and at '\n'.
class NullFontMetrics : public FontMetrics {
public:
    explicit NullFontMetrics(float advance = 0.5f, float lineHeight = 1.2f)
        : advance(advance), lineHeight(lineHeight) {}

    Vec2 Measure(const std::string& text, const std::string& font, float fontSize,
                 float wrapWidth) override;

    // Code points of a UTF-8 string (a malformed byte counts as one).
    static int CountCodePoints(const std::string& text);

private:
    float advance;
    float lineHeight;
};

}  // namespace engine
