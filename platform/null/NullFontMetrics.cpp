#include "platform/null/NullFontMetrics.h"

namespace engine {

int NullFontMetrics::CountCodePoints(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

Vec2 NullFontMetrics::Measure(const std::string& text, const std::string&, float fontSize,
                              float /*wrapWidth*/) {
    return {CountCodePoints(text) * advance * fontSize, lineHeight * fontSize};
}

}  // namespace engine
