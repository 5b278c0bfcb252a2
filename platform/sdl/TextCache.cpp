// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextLayout.h"

namespace engine {

// Turns strings into white textures and keeps them for reuse. A lookup first drops everything if
// the fonts' generation has moved, then either moves a hit to the front of the use list or lays
// the text out, composes it on a surface in memory and uploads that as a texture. The map and the
// use list hold the same keys, so an insertion or removal must touch both, and the byte count with
// them. The cache owns its textures and destroys them on eviction, on clearing and in the
// destructor.
std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    auto mix = [&](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>()(k.font));
    mix(static_cast<std::size_t>(k.pixelSize));
    mix(static_cast<std::size_t>(k.wrapWidth));
    // Alignment and weight share one number without colliding: centred bold gives 1 * 2 + 1 = 3,
    // centred regular 2, right-aligned regular 4.
    mix(static_cast<std::size_t>(k.align) * 2 + (k.bold ? 1 : 0));
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t maxEntries,
                     std::size_t maxBytes)
    : renderer(renderer),
      fonts(fonts),
      maxEntries(std::max<std::size_t>(1, maxEntries)),
      maxBytes(maxBytes) {
    // When the renderer reports 0 for either side, the default maxSide stays. Otherwise the
    // smallest value wins: limits of 2048 x 8192 bring 4096 down to 2048.
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        maxSide = std::min({maxSide, info.max_texture_width, info.max_texture_height});
}

// The renderer must still be alive here, because the textures were made with it.
TextCache::~TextCache() {
    Clear();
}

// Ends the life of every Entry reference handed out by Get. Hits, misses and evictions count on
// across a clear; only the totals describing the present contents return to zero.
void TextCache::Clear() {
    for (auto& [key, slot] : slots)
        if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
    slots.clear();
    useOrder.clear();
    stats.entries = stats.bytes = 0;
}

// The returned reference, and the texture in it, last only until a later Get or Clear erases the
// entry, so use them before asking for another text.
const TextCache::Entry& TextCache::Get(const Key& key) {
    // Fonts that changed (a late fallback) draw every text again.
    if (generation != fonts.Generation()) {
        Clear();
        generation = fonts.Generation();
    }
    if (auto it = slots.find(key); it != slots.end()) {
        ++stats.hits;
        // Splicing moves the list node itself, so no key is copied and the iterator kept in the
        // slot stays valid.
        useOrder.splice(useOrder.begin(), useOrder, it->second.use);
        return it->second.entry;
    }
    ++stats.misses;
    Entry entry = Render(key);
    // The key goes to the front first, since the slot stores the iterator to that node.
    useOrder.push_front(key);
    auto& slot = slots[key];
    slot = Slot{entry, useOrder.begin()};
    stats.entries = slots.size();
    // Four bytes a pixel: a 200 x 50 texture counts 40000. Evict must subtract by the same
    // formula. An entry without a texture is 0 x 0 and adds nothing here, yet still takes a place
    // among maxEntries.
    stats.bytes += static_cast<std::size_t>(entry.width) * entry.height * 4;
    Evict();
    return slots.find(key)->second.entry;
}

// Drops from the back of the use list until both limits hold. The last entry is kept even when it
// alone exceeds maxBytes, so the one Get has just put in front survives and its final lookup
// succeeds.
void TextCache::Evict() {
    while (slots.size() > 1 && (slots.size() > maxEntries || stats.bytes > maxBytes)) {
        auto it = slots.find(useOrder.back());
        stats.bytes -=
            static_cast<std::size_t>(it->second.entry.width) * it->second.entry.height * 4;
        if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
        slots.erase(it);
        useOrder.pop_back();
        ++stats.evictions;
    }
    stats.entries = slots.size();
}

namespace {

// The start of `utf8` that reaches `width` pixels: the characters that fit in it and one more
// (whose ink may show at the edge), whole characters only.
std::string_view Reaching(TTF_Font* font, std::string_view utf8, int width) {
    // The count holds the characters that fit, and the loop stops at the lead byte of the second
    // one after them. With "abcd" and a count of 2 it stops at "d" and returns "abc". A failed
    // measurement keeps the whole text.
    int extent = 0, count = 0;
    const std::string text(utf8);
    if (TTF_MeasureUTF8(font, text.c_str(), std::max(0, width), &extent, &count) != 0) return utf8;
    std::size_t end = 0;
    for (int seen = -1; end < utf8.size(); ++end)
        if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 && ++seen > count) break;
    return utf8.substr(0, end);
}

}  // namespace

// A failure on the way returns an entry with no texture and zero size, but with the missing count
// already set. Get stores that result like any other, so the text is not tried again while the
// entry stays.
TextCache::Entry TextCache::Render(const Key& key) {
    Entry entry;
    const FontChain& chain = fonts.Chain(key.font, key.bold);
    TextBlock block =
        TextLayout::Lay(fonts, chain, key.pixelSize, key.bold, key.text, key.wrapWidth);
    entry.missing = block.missing;
    if (block.width <= 0 || block.height <= 0) return entry;

    // A block beyond a texture's side is cut there: its first lines, each from its start.
    const int canvasW = std::min(block.width, maxSide);
    const int canvasH = std::min(block.height, maxSide);
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, canvasW, canvasH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return entry;
    SDL_FillRect(canvas, nullptr, 0x00FFFFFF);  // transparent white: edges stay white
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t li = 0; li < block.lines.size(); ++li) {
        const TextLine& line = block.lines[li];
        const int lineX = key.align == 1   ? (block.width - line.width) / 2
                          : key.align == 2 ? block.width - line.width
                                           : 0;
        const int lineY = static_cast<int>(li) * block.lineHeight;
        if (lineY >= canvasH) break;
        for (const TextRun& run : line.runs) {
            TTF_Font* font = fonts.Open(chain.faces[run.face], key.pixelSize, key.bold);
            if (!font || run.utf8.empty() || lineX + run.x >= canvasW) continue;
            // Only as much of a run as reaches the canvas's edge is drawn.
            std::string_view drawn = run.utf8;
            if (lineX + run.x + run.width > canvasW)
                drawn = Reaching(font, drawn, canvasW - lineX - run.x);
            const std::string piece(drawn);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.c_str(), white);
            if (!glyphs) continue;
            SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? glyphs
                                    : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                // Runs of different fonts share the baseline. Coverage is merged by maximum,
                // so a glyph's overhang into its neighbour's box is not cut off.
                const int ox = lineX + run.x;
                // A smaller font is pushed down to meet the common baseline: with a block ascent
                // of 20 and a font ascent of 16, its glyphs start 4 pixels below the line's top.
                const int oy = lineY + block.ascent - TTF_FontAscent(font);
                SDL_LockSurface(canvas);
                SDL_LockSurface(argb);
                for (int y = 0; y < argb->h; ++y) {
                    const int dy = oy + y;
                    if (dy < 0 || dy >= canvas->h) continue;
                    const auto* src = reinterpret_cast<const Uint32*>(
                        static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas->pixels) +
                                                          dy * canvas->pitch);
                    for (int x = 0; x < argb->w; ++x) {
                        const int dx = ox + x;
                        if (dx < 0 || dx >= canvas->w) continue;
                        const Uint32 a = src[x] >> 24;
                        // Alpha 90 over 200 leaves 200, and 200 over 90 replaces it. The colour
                        // stays white, so only coverage differs between pixels.
                        if (a > (dst[dx] >> 24)) dst[dx] = (a << 24) | 0x00FFFFFF;
                    }
                }
                SDL_UnlockSurface(argb);
                SDL_UnlockSurface(canvas);
                // Without a conversion both pointers name the same surface, which is freed once
                // below.
                if (argb != glyphs) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(glyphs);
        }
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer, canvas);
    SDL_FreeSurface(canvas);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.width = canvasW;
        entry.height = canvasH;
    }
    return entry;
}

}  // namespace engine
