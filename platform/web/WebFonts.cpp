// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/BundledFonts.h"
#include "platform/sdl/FontLibrary.h"

namespace engine {

namespace {
const char* const kFolder = "/fonts/";
}  // namespace

// The browser's own fonts, in the data package and cut down to the game's characters by the
// build (the desktop's build links fontconfig's instead): Latin and Cyrillic, then the Chinese
// fallback.
FontLibrary::FontLibrary(Log& log)
    : FontLibrary(log,
                  std::make_unique<BundledFonts>(
                      std::vector<std::string>{std::string(kFolder) + "DejaVuSans.ttf",
                                               std::string(kFolder) + "DejaVuSans-Bold.ttf",
                                               std::string(kFolder) + "DroidSansFallbackFull.ttf"},
                      log)) {}

}  // namespace engine
