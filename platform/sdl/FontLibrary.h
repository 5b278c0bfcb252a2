// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

class Log;

// The code points a face has glyphs for.
class FontCoverage {
public:
    virtual ~FontCoverage() = default;
    virtual bool Has(char32_t codePoint) const = 0;
};

// One font file of a fallback chain.
struct FontFace {
    std::string file;
    int index = 0;      // face inside the file (collections)
    bool bold = false;  // the face itself is bold (else bold is synthesized)
    std::shared_ptr<const FontCoverage> coverage;
    bool Has(char32_t codePoint) const { return coverage && coverage->Has(codePoint); }
};

// Fonts for a family hint and weight, best first. A code point is drawn with the first face
// that has it.
struct FontChain {
    // Mutable: a code point that no face has makes the finder look for one more face.
    mutable std::vector<FontFace> faces;
    // Index of the face for `codePoint`; 0 (the primary, which shows a box) when none has it.
    int FaceFor(char32_t codePoint) const;
    mutable std::unordered_map<char32_t, int> memo;
    std::function<bool(char32_t, std::vector<FontFace>&)> extend;  // adds a face that has it
};

// Where a library's faces come from: the desktop's fonts through fontconfig
// (FontconfigFinder.cpp), or font files shipped with the game (BundledFonts).
class FontFinder {
public:
    virtual ~FontFinder() = default;
    // The faces for a family hint ("DejaVu Sans"; empty: sans-serif) and weight, best first;
    // none when nothing fits.
    virtual std::vector<FontFace> Faces(const std::string& family, bool bold) = 0;
    // Appends a face that has `codePoint` to a chain whose faces lack it; false when none.
    virtual bool AddFaceFor(char32_t codePoint, bool bold, std::vector<FontFace>& faces) = 0;
};

// Fonts found by a finder and opened with SDL_ttf at pixel sizes, shared by the renderer and
// the text measurement so that both lay text out the same way.
class FontLibrary {
public:
    // The platform's own fonts: fontconfig's on the desktop (FontconfigFinder.cpp), those
    // shipped with the page in the browser (platform/web). Each build links one of them.
    explicit FontLibrary(Log& log);
    FontLibrary(Log& log, std::unique_ptr<FontFinder> finder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // At least one usable font was found.
    bool Ok() const;
    // `family` is a family hint ("DejaVu Sans"); empty means sans-serif.
    const FontChain& Chain(const std::string& family, bool bold);
    // The face opened at `pixelSize` (em size in pixels), bold synthesized when asked and the
    // face is not bold itself. Null (logged once) when the file cannot be opened.
    _TTF_Font* Open(const FontFace& face, int pixelSize, bool bold);
    int OpenCount() const { return static_cast<int>(open.size()); }

    // The fonts changed while the game runs (a fallback font that arrived late): the chains
    // are found again, and what was laid out with the old ones is laid out again (the text
    // measurement and the renderer's cache compare Generation).
    void FontsChanged();
    std::uint64_t Generation() const { return generation; }

private:
    FontChain Build(const std::string& family, bool bold);
    void CloseAll();

    Log* log;
    bool ttfInit = false;
    std::unique_ptr<FontFinder> finder;  // before the chains: it outlives their faces
    std::map<std::pair<std::string, bool>, FontChain> chains;
    using OpenKey = std::tuple<std::string, int, int, bool>;  // file, index, size, bold
    struct OpenFont {
        _TTF_Font* font = nullptr;
        std::list<OpenKey>::iterator use;
    };
    std::map<OpenKey, OpenFont> open;
    std::list<OpenKey> useOrder;  // most recent first
    std::map<std::string, bool> failed;
    std::uint64_t generation = 0;
};

}  // namespace engine
