// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/FontconfigFinder.h"

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Finders alive: fontconfig's configuration is released with the last one.
int fontconfigUsers = 0;

// Limit for the sorted list; faces added later for single code points may take a chain up to four
// times this, 256.
constexpr std::size_t kMaxChainFaces = 64;

// A face's code points, as fontconfig knows them.
class CharSetCoverage : public FontCoverage {
public:
    // `FcCharSetCopy` takes a reference of its own, so the set outlives the pattern it was read
    // from.
    explicit CharSetCoverage(FcCharSet* charset) : charset(FcCharSetCopy(charset)) {}
    ~CharSetCoverage() override { FcCharSetDestroy(charset); }
    CharSetCoverage(const CharSetCoverage&) = delete;
    CharSetCoverage& operator=(const CharSetCoverage&) = delete;
    bool Has(char32_t codePoint) const override { return FcCharSetHasChar(charset, codePoint); }

private:
    FcCharSet* charset;
};

}  // namespace

// The desktop's own fonts (the browser's build links its platform's instead).
FontLibrary::FontLibrary(Log& log) : FontLibrary(log, std::make_unique<FontconfigFinder>(log)) {}

FontconfigFinder::FontconfigFinder(Log& log) {
    // `FcInit` runs when no other finder is alive; otherwise the running configuration is shared.
    started = fontconfigUsers > 0 || FcInit();
    if (!started) {
        log.Error("fontconfig cannot start: no fonts for text");
        return;
    }
    ++fontconfigUsers;
}

// A finder that failed to start was not counted, so it must not lower the count. Character sets
// held by faces should be released before the last finder goes; `FontLibrary` clears its chains
// first for that reason.
FontconfigFinder::~FontconfigFinder() {
    if (started && --fontconfigUsers == 0) FcFini();
}

// The face fontconfig prefers for one code point, in the chain's weight.
bool FontconfigFinder::AddFaceFor(char32_t codePoint, bool bold, std::vector<FontFace>& faces) {
    // Control characters below 0x20 get no face, and the size limit keeps a text full of rare
    // characters from growing the chain without end.
    if (!started || codePoint < 0x20 || faces.size() >= 4 * kMaxChainFaces) return false;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Fontconfig expects the configuration's substitutions and then the defaults to be applied to
    // a pattern before matching; without them aliases and unset properties would not be resolved.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    bool added = false;
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    // `FcFontMatch` returns the closest font even when it lacks the character, so the coverage is
    // tested before the face is accepted.
    if (font && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
        FcCharSetHasChar(charset, codePoint)) {
        FontFace face;
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        // `file` and `charset` belong to `font`, so both are copied or referenced before the
        // pattern is destroyed below.
        face.file = reinterpret_cast<const char*>(file);
        // Demibold and heavier count as bold, which keeps `FontLibrary::Open` from thickening them
        // again.
        face.bold = weight >= FC_WEIGHT_DEMIBOLD;
        face.coverage = std::make_shared<CharSetCoverage>(charset);
        faces.push_back(std::move(face));
        added = true;
    }
    if (font) FcPatternDestroy(font);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return added;
}

// Asks fontconfig for its sorted list and keeps up to `kMaxChainFaces` usable entries in that
// order. It returns an empty list if fontconfig did not start or the name cannot be parsed.
std::vector<FontFace> FontconfigFinder::Faces(const std::string& family, bool bold) {
    std::vector<FontFace> faces;
    if (!started) return faces;
    FcPattern* pattern = FcNameParse(
        reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
    if (!pattern) return faces;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The `FcTrue` asks for trimming: fonts that add no characters beyond those earlier in the
    // list are dropped.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont && faces.size() < kMaxChainFaces; ++i) {
            // Returns a new pattern combining the request with the font, which has to be destroyed
            // in each round, whether or not the face is kept.
            FcPattern* font = FcFontRenderPrepare(nullptr, pattern, set->fonts[i]);
            if (!font) continue;
            FcChar8* file = nullptr;
            FcBool scalable = FcFalse;
            FcCharSet* charset = nullptr;
            int index = 0, weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
            FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
            // Scalability in the request is a preference, not a filter, so bitmap fonts can still
            // appear in the list and are skipped here.
            if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && scalable &&
                FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch) {
                FontFace face;
                face.file = reinterpret_cast<const char*>(file);
                face.index = index;
                face.bold = weight >= FC_WEIGHT_DEMIBOLD;
                face.coverage = std::make_shared<CharSetCoverage>(charset);
                faces.push_back(std::move(face));
            }
            FcPatternDestroy(font);
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return faces;
}

}  // namespace engine
