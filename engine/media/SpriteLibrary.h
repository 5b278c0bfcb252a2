// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/Sprite.h"

namespace engine {

class Log;

// Sprites by name, decoded on first use and cached. A sprite covers its whole picture; its
// 9-slice borders may come from the sidecar resource "borders" (assets/sprites/borders.json:
// {"panel": [left, bottom, right, top]} in pixels). An unknown or undecodable name is logged
// once (naming its file, when `locate` tells it) and answered with a 1x1 magenta placeholder:
// Get never returns null.
class SpriteLibrary {
public:
    using ByteLoader =
        std::function<std::optional<std::vector<std::uint8_t>>(std::string_view name)>;
    // The file that holds a name, for messages; nothing when none does.
    using Locator = std::function<std::optional<std::string>(std::string_view name)>;

    SpriteLibrary(ByteLoader loader, Log& log, Locator locate = {});

    std::shared_ptr<const Sprite> Get(std::string_view name);
    // True when `name` resolves to a real picture (loads it if needed).
    bool Has(std::string_view name);
    // Registers a sprite made in code (a generated picture); replaces any cached one.
    void Add(Sprite sprite);
    // Forgets cached sprites, so the next Get loads them again.
    void Clear();

    const std::shared_ptr<Texture>& PlaceholderTexture() const { return placeholder; }

private:
    struct Entry {
        std::shared_ptr<const Sprite> sprite;
        bool real = false;
    };
    const Entry& Load(std::string_view name);
    void LoadBorders();

    ByteLoader loader;
    Log* log;
    Locator locate;
    std::shared_ptr<Texture> placeholder;
    std::map<std::string, Entry, std::less<>> cache;
    bool bordersLoaded = false;
    std::map<std::string, std::array<float, 4>, std::less<>> borders;
};

}  // namespace engine
