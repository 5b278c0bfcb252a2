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
struct _FcCharSet;

namespace engine {

class Log;

// One font file of a fallback chain, as fontconfig found it.
struct FontFace {
    std::string file;
    int index = 0;                  // face inside the file (collections)
    bool bold = false;              // the face itself is bold (else bold is synthesized)
    _FcCharSet* charset = nullptr;  // owned by the library
};

// Fonts for a family hint and weight, best first: fontconfig's sorted list, trimmed to the
// faces that add code points. A code point is drawn with the first face that has it.
struct FontChain {
    // Mutable: a code point that no face has makes fontconfig look for one more face.
    mutable std::vector<FontFace> faces;
    // Index of the face for `codePoint`; 0 (the primary, which shows a box) when none has it.
    int FaceFor(char32_t codePoint) const;
    mutable std::unordered_map<char32_t, int> memo;
    std::function<bool(char32_t, std::vector<FontFace>&)> extend;  // adds a face that has it
};

// Fonts found through fontconfig and opened with SDL_ttf at pixel sizes, shared by the
// renderer and the text measurement so that both lay text out the same way.
class FontLibrary {
public:
    explicit FontLibrary(Log& log);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // At least one usable font was found.
    bool Ok() const;
    // `family` is a fontconfig family hint ("DejaVu Sans"); empty means sans-serif.
    const FontChain& Chain(const std::string& family, bool bold);
    // The face opened at `pixelSize` (em size in pixels), bold synthesized when asked and the
    // face is not bold itself. Null (logged once) when the file cannot be opened.
    _TTF_Font* Open(const FontFace& face, int pixelSize, bool bold);
    int OpenCount() const { return static_cast<int>(open.size()); }

private:
    FontChain Build(const std::string& family, bool bold);

    Log* log;
    bool ttfInit = false;
    std::map<std::pair<std::string, bool>, FontChain> chains;
    using OpenKey = std::tuple<std::string, int, int, bool>;  // file, index, size, bold
    struct OpenFont {
        _TTF_Font* font = nullptr;
        std::list<OpenKey>::iterator use;
    };
    std::map<OpenKey, OpenFont> open;
    std::list<OpenKey> useOrder;  // most recent first
    std::map<std::string, bool> failed;
};

}  // namespace engine
