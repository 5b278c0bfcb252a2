/*
 * Builds the browser's font library from three fixed paths under /fonts/, one of which is filled
 * only after the start. FetchLateFonts downloads that face to the very path the library was given,
 * then tells the library that its fonts changed. If the download fails, the library is not told
 * and a warning is logged.
 */
#include "platform/web/WebFonts.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/sdl/BundledFonts.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/web/WebFetch.h"

namespace engine {

namespace {
const char* const kFolder = "/fonts/";
// Beside the page, fetched late: the one face of the game's Chinese.
const char* const kLateFont = "DroidSansFallbackFull.ttf";
}  // namespace

// The browser's own fonts (the desktop's build links fontconfig's instead).
FontLibrary::FontLibrary(Log& log)
    : FontLibrary(log, std::make_unique<BundledFonts>(
                           std::vector<std::string>{std::string(kFolder) + "DejaVuSans.ttf",
                                                    std::string(kFolder) + "DejaVuSans-Bold.ttf",
                                                    std::string(kFolder) + kLateFont},
                           log)) {}

void FetchLateFonts(FontLibrary& fonts, Log& log) {
    // The callback runs after this function has returned, so it holds pointers to the caller's
    // objects: the library and the log must both outlive the fetch.
    FontLibrary* library = &fonts;
    Log* said = &log;
    FetchFile(std::string("fonts/") + kLateFont, std::string(kFolder) + kLateFont,
              [library, said](bool ok, int status) {
                  if (!ok) {
                      said->Warning(std::string("the Chinese font ") + kLateFont +
                                    " could not be fetched (" +
                                    (status ? "HTTP " + std::to_string(status) : "no reply") +
                                    "): its text shows boxes");
                      return;
                  }
                  said->Trace("fetch", std::string("font ") + kLateFont);
                  // Reached only when the file is fully in place, so the library can find it.
                  library->FontsChanged();
              });
}

}  // namespace engine
