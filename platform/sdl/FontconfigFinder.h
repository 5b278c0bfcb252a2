// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/sdl/FontLibrary.h"

namespace engine {

class Log;

// The desktop's fonts through fontconfig: for a family hint and weight, fontconfig's sorted
// list trimmed to scalable faces; a code point that none of them has makes fontconfig look for
// one more face that has it.
class FontconfigFinder : public FontFinder {
public:
    explicit FontconfigFinder(Log& log);
    ~FontconfigFinder() override;
    FontconfigFinder(const FontconfigFinder&) = delete;
    FontconfigFinder& operator=(const FontconfigFinder&) = delete;

    std::vector<FontFace> Faces(const std::string& family, bool bold) override;
    bool AddFaceFor(char32_t codePoint, bool bold, std::vector<FontFace>& faces) override;

private:
    bool started = false;
};

}  // namespace engine
