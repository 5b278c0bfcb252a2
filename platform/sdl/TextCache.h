// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;

// Rendered strings as textures, least recently used dropped first. Text is rendered white
// and tinted when drawn, so the colour is not part of the key and a fading or recoloured label
// reuses its texture.
class TextCache {
public:
    struct Key {
        std::string text;
        std::string font;
        int pixelSize = 0;
        int wrapWidth = 0;  // pixels at pixelSize; 0: no wrap
        int align = 0;      // 0 left, 1 centre, 2 right: lines inside the block
        bool bold = false;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;  // null for an empty block
        int width = 0;
        int height = 0;
        int missing = 0;  // code points without a glyph in any font
    };
    struct Stats {
        std::size_t hits = 0, misses = 0, evictions = 0, entries = 0, bytes = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t maxEntries = 512,
              std::size_t maxBytes = 48u << 20);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const Entry& Get(const Key& key);
    const Stats& GetStats() const { return stats; }
    void Clear();

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Slot {
        Entry entry;
        std::list<Key>::iterator use;
    };
    Entry Render(const Key& key);
    void Evict();

    SDL_Renderer* renderer;
    FontLibrary& fonts;
    std::size_t maxEntries, maxBytes;
    std::unordered_map<Key, Slot, KeyHash> slots;
    std::list<Key> useOrder;  // most recent first
    Stats stats;
    std::uint64_t generation = 0;  // of the fonts the entries were rendered with
    // The largest side of a text's texture: text beyond it is not drawn (a label of a hundred
    // thousand lines would otherwise ask for a texture of gigabytes).
    int maxSide = 4096;
};

}  // namespace engine
