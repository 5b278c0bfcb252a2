#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Libraries alive: fontconfig's configuration is released with the last one.
int fontconfigUsers = 0;

constexpr std::size_t kMaxOpenFonts = 48;
constexpr std::size_t kMaxChainFaces = 64;

// The face fontconfig prefers for one code point, in the chain's weight.
bool AddFaceFor(char32_t codePoint, bool bold, std::vector<FontFace>& faces) {
    if (codePoint < 0x20 || faces.size() >= 4 * kMaxChainFaces) return false;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    bool added = false;
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    if (font && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
        FcCharSetHasChar(charset, codePoint)) {
        FontFace face;
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        face.file = reinterpret_cast<const char*>(file);
        face.bold = weight >= FC_WEIGHT_DEMIBOLD;
        face.charset = FcCharSetCopy(charset);
        faces.push_back(std::move(face));
        added = true;
    }
    if (font) FcPatternDestroy(font);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return added;
}
}  // namespace

int FontChain::FaceFor(char32_t codePoint) const {
    if (auto it = memo.find(codePoint); it != memo.end()) return it->second;
    int found = 0;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].charset && FcCharSetHasChar(faces[i].charset, codePoint)) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (found == 0 && !faces.empty() && !FcCharSetHasChar(faces[0].charset, codePoint) && extend &&
        extend(codePoint, faces))
        found = static_cast<int>(faces.size()) - 1;
    memo[codePoint] = found;
    return found;
}

FontLibrary::FontLibrary(Log& log) : log(&log) {
    if (TTF_Init() != 0) {  // counted: every library pairs it with TTF_Quit
        log.Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    ttfInit = true;
    if (fontconfigUsers++ == 0 && !FcInit())
        log.Error("fontconfig cannot start: no fonts for text");
}

FontLibrary::~FontLibrary() {
    for (auto& [key, f] : open) TTF_CloseFont(f.font);
    for (auto& [key, chain] : chains)
        for (auto& face : chain.faces) FcCharSetDestroy(face.charset);
    if (ttfInit) {
        if (--fontconfigUsers == 0) FcFini();
        TTF_Quit();
    }
}

bool FontLibrary::Ok() const {
    return ttfInit && !const_cast<FontLibrary*>(this)->Chain("", false).faces.empty();
}

const FontChain& FontLibrary::Chain(const std::string& family, bool bold) {
    auto key = std::make_pair(family, bold);
    auto it = chains.find(key);
    if (it == chains.end()) it = chains.emplace(key, Build(family, bold)).first;
    return it->second;
}

FontChain FontLibrary::Build(const std::string& family, bool bold) {
    FontChain chain;
    FcPattern* pattern = FcNameParse(
        reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
    if (!pattern) return chain;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont && chain.faces.size() < kMaxChainFaces; ++i) {
            FcPattern* font = FcFontRenderPrepare(nullptr, pattern, set->fonts[i]);
            if (!font) continue;
            FcChar8* file = nullptr;
            FcBool scalable = FcFalse;
            FcCharSet* charset = nullptr;
            int index = 0, weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
            FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
            if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && scalable &&
                FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch) {
                FontFace face;
                face.file = reinterpret_cast<const char*>(file);
                face.index = index;
                face.bold = weight >= FC_WEIGHT_DEMIBOLD;
                face.charset = FcCharSetCopy(charset);
                chain.faces.push_back(std::move(face));
            }
            FcPatternDestroy(font);
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    chain.extend = [bold](char32_t c, std::vector<FontFace>& faces) {
        return AddFaceFor(c, bold, faces);
    };
    if (chain.faces.empty())
        log->Error("no font found for \"" + (family.empty() ? std::string("sans-serif") : family) +
                   "\"; text stays invisible");
    return chain;
}

TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize, bool bold) {
    if (!ttfInit) return nullptr;
    const bool synthesize = bold && !face.bold;
    OpenKey key{face.file, face.index, pixelSize, synthesize};
    if (auto it = open.find(key); it != open.end()) {
        useOrder.splice(useOrder.begin(), useOrder, it->second.use);
        return it->second.font;
    }
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        if (!failed[face.file]) log->Error("cannot open font " + face.file + ": " + TTF_GetError());
        failed[face.file] = true;
        return nullptr;
    }
    if (synthesize) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (open.size() >= kMaxOpenFonts) {
        auto& last = useOrder.back();
        TTF_CloseFont(open[last].font);
        open.erase(last);
        useOrder.pop_back();
    }
    useOrder.push_front(key);
    open[key] = OpenFont{font, useOrder.begin()};
    return font;
}

}  // namespace engine
