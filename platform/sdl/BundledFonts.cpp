// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/BundledFonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A face's code points as its own character map has them: asked of the font, opened once.
class GlyphCoverage : public FontCoverage {
public:
    // Takes ownership of `font` and closes it on destruction, so the last face sharing this object
    // must be gone before SDL_ttf quits.
    explicit GlyphCoverage(TTF_Font* font) : font(font) {}
    ~GlyphCoverage() override { TTF_CloseFont(font); }
    GlyphCoverage(const GlyphCoverage&) = delete;
    GlyphCoverage& operator=(const GlyphCoverage&) = delete;
    bool Has(char32_t codePoint) const override {
        return TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
    }

private:
    TTF_Font* font;
};

// Any size does to read the character map and the style.
constexpr int kProbeSize = 16;

}  // namespace

// With both flags false the file has not been seen on disk yet; `Look` sets at most one of them,
// and neither is cleared afterwards.
struct BundledFonts::File {
    std::string path;
    FontFace face;
    bool opened = false;
    bool failed = false;  // there, but not a font: said once, never tried again
};

BundledFonts::BundledFonts(std::vector<std::string> paths, Log& log) : log(log) {
    for (auto& p : paths) {
        auto f = std::make_unique<File>();
        f->path = std::move(p);
        files.push_back(std::move(f));
    }
}

BundledFonts::~BundledFonts() = default;

// Leaves both flags alone while the file is missing, so each later call checks the disk again. An
// opened or failed file is answered from its flag without touching the disk.
const FontFace* BundledFonts::Look(File& file) {
    if (file.opened) return &file.face;
    if (file.failed) return nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file.path, ec)) return nullptr;  // not there yet
    TTF_Font* font = TTF_OpenFont(file.path.c_str(), kProbeSize);
    if (!font) {
        file.failed = true;
        log.Error("cannot open the bundled font " + file.path + ": " + TTF_GetError());
        return nullptr;
    }
    const char* style = TTF_FontFaceStyleName(font);
    file.face.file = file.path;
    file.face.index = 0;
    // The style name may be null, and the search is case-sensitive: "Bold Italic" and "SemiBold"
    // count as bold, "Semibold" does not.
    file.face.bold = style && std::string(style).find("Bold") != std::string::npos;
    // The probe font stays open inside the coverage, which copies of the face share.
    file.face.coverage = std::make_shared<GlyphCoverage>(font);
    file.opened = true;
    return &file.face;
}

std::vector<FontFace> BundledFonts::Faces(const std::string&, bool bold) {
    std::vector<FontFace> faces;
    // Two passes over the files put the asked weight first and keep the given order within each
    // pass. With A regular, B bold and C regular, asking for bold gives B, A, C.
    for (const bool sameWeight : {true, false})
        for (auto& f : files)
            if (const FontFace* face = Look(*f); face && (face->bold == bold) == sameWeight)
                faces.push_back(*face);
    if (faces.empty() && !said) {
        said = true;
        std::string names;
        for (const auto& f : files) names += (names.empty() ? "" : ", ") + f->path;
        log.Error("none of the bundled fonts can be used (" + names + ")");
    }
    return faces;
}

// `Faces` has already returned each file that was usable when the chain was built, so what this
// can add is a file that turned up since.
bool BundledFonts::AddFaceFor(char32_t codePoint, bool, std::vector<FontFace>& faces) {
    for (auto& f : files) {
        const FontFace* face = Look(*f);
        if (!face || !face->Has(codePoint)) continue;
        const bool inChain = std::any_of(faces.begin(), faces.end(),
                                         [&](const FontFace& g) { return g.file == face->file; });
        if (inChain) continue;
        faces.push_back(*face);
        return true;
    }
    return false;
}

}  // namespace engine
