// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Turns a family hint and weight into a cached fallback chain, and a face of that chain into an
// SDL_ttf font at a pixel size. Chains come from the finder on first use and are kept by family
// and weight; a chain may still grow when a code point is missing from its faces. Opened fonts sit
// in a second cache, limited to this many entries, where the least recently used one is closed to
// make room. Both caches are emptied together when the fonts change.
constexpr std::size_t kMaxOpenFonts = 48;
}  // namespace

int FontChain::FaceFor(char32_t codePoint) const {
    // Misses are memoized too, so the finder is asked once per code point and chain. Stored
    // indices stay valid because faces are appended at the end.
    if (auto it = memo.find(codePoint); it != memo.end()) return it->second;
    int found = 0;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].Has(codePoint)) {
            found = static_cast<int>(i);
            break;
        }
    }
    // Index 0 can mean either a hit or a miss, hence the second look at face 0. An added face is
    // the last one, so its index is size - 1.
    if (found == 0 && !faces.empty() && !faces[0].Has(codePoint) && extend &&
        extend(codePoint, faces))
        found = static_cast<int>(faces.size()) - 1;
    memo[codePoint] = found;
    return found;
}

FontLibrary::FontLibrary(Log& log, std::unique_ptr<FontFinder> finder)
    : log(&log), finder(std::move(finder)) {
    if (TTF_Init() != 0) {  // counted: every library pairs it with TTF_Quit
        log.Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    ttfInit = true;
}

FontLibrary::~FontLibrary() {
    CloseAll();
    // Faces may hold fonts of their own (a bundled face's coverage): they go before SDL_ttf.
    chains.clear();
    finder.reset();
    if (ttfInit) TTF_Quit();
}

void FontLibrary::CloseAll() {
    for (auto& [key, f] : open) TTF_CloseFont(f.font);
    open.clear();
    useOrder.clear();
}

bool FontLibrary::Ok() const {
    return ttfInit && !const_cast<FontLibrary*>(this)->Chain("", false).faces.empty();
}

const FontChain& FontLibrary::Chain(const std::string& family, bool bold) {
    auto key = std::make_pair(family, bold);
    auto it = chains.find(key);
    // An empty chain is cached as well, so the error in `Build` is not repeated for the same key.
    // Map nodes do not move, so the returned reference lasts until `FontsChanged`.
    if (it == chains.end()) it = chains.emplace(key, Build(family, bold)).first;
    return it->second;
}

// Invalidates the chain references and font pointers handed out before. Clearing `failed` lets a
// file that could not be opened report an error again.
void FontLibrary::FontsChanged() {
    CloseAll();
    chains.clear();
    failed.clear();
    ++generation;
}

FontChain FontLibrary::Build(const std::string& family, bool bold) {
    FontChain chain;
    if (!ttfInit || !finder) return chain;
    chain.faces = finder->Faces(family, bold);
    FontFinder* f = finder.get();
    chain.extend = [f, bold](char32_t c, std::vector<FontFace>& faces) {
        return f->AddFaceFor(c, bold, faces);
    };
    if (chain.faces.empty())
        log->Error("no font found for \"" + (family.empty() ? std::string("sans-serif") : family) +
                   "\"; text stays invisible");
    return chain;
}

TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize, bool bold) {
    if (!ttfInit) return nullptr;
    // The key holds the synthesized flag rather than the asked weight, so a face that is bold
    // itself shares one entry for both weights.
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
        // `last` refers to the list's own element, so the map entry has to be erased before
        // `pop_back`. The closed font's pointer dies here, so callers should not keep one across
        // later calls.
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
