#pragma once

namespace engine {

class FontLibrary;
class Log;

// The page's fonts. The data package brings the Latin, Greek and Cyrillic faces the first
// screens need (/fonts/DejaVuSans*.ttf); the Chinese face is fetched from beside the page
// after the game has started (FetchLateFonts), and text drawn before it came is drawn again.
// FontLibrary(Log&), the platform's own fonts, opens these in the browser's build.
void FetchLateFonts(FontLibrary& fonts, Log& log);

}  // namespace engine
