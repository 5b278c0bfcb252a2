// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/FontLibrary.h"

namespace engine {

class Log;

// Font files shipped with the game instead of the system's (the browser has no fontconfig).
// Every chain holds the files in the order given, those of the asked weight first (a file is
// bold when its face's style says so); family hints are not looked at. A file that is not
// there yet is left out and joins the chains once it is, after FontLibrary::FontsChanged.
// Files are opened lazily, after SDL_ttf has started.
class BundledFonts : public FontFinder {
public:
    BundledFonts(std::vector<std::string> files, Log& log);
    ~BundledFonts() override;
    BundledFonts(const BundledFonts&) = delete;
    BundledFonts& operator=(const BundledFonts&) = delete;

    std::vector<FontFace> Faces(const std::string& family, bool bold) override;
    bool AddFaceFor(char32_t codePoint, bool bold, std::vector<FontFace>& faces) override;

private:
    struct File;
    // The file's face, once the file is there and readable; null before (or when damaged).
    const FontFace* Look(File& file);

    std::vector<std::unique_ptr<File>> files;
    Log& log;
    bool said = false;  // that no file is usable
};

}  // namespace engine
