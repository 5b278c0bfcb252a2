// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/media/SpriteLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"

namespace engine {

// Turns names into cached sprites by running the caller's loader and ImageCodec on first request.
// Get and Has both go through Load, which answers from the cache, or else makes sure the border
// table has been read, fetches and decodes the picture, and stores the result. Failures are cached
// too, showing the one shared placeholder texture, so a bad name is not tried again until Clear,
// or until Add supplies a sprite for it. The class takes no lock, so callers on several threads
// must synchronise.
SpriteLibrary::SpriteLibrary(ByteLoader loader, Log& log, Locator locate)
    : loader(std::move(loader)),
      log(&log),
      locate(std::move(locate)),
      placeholder(std::make_shared<Texture>(1, 1)) {
    const std::uint8_t magenta[4] = {255, 0, 255, 255};
    placeholder->SetPixels(1, 1, std::span<const std::uint8_t>(magenta));
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(std::string_view name) {
    return Load(name).sprite;
}

bool SpriteLibrary::Has(std::string_view name) {
    return Load(name).real;
}

void SpriteLibrary::Add(Sprite sprite) {
    // Copied before the sprite is moved from. The sidecar's borders are not applied here: an added
    // sprite keeps the ones it came with.
    std::string key = sprite.name;
    cache[key] = Entry{std::make_shared<const Sprite>(std::move(sprite)), true};
}

// The borders go with the sprites, so a changed sidecar is read again. Sprites registered with Add
// are forgotten as well; those already handed out live on through their shared_ptr.
void SpriteLibrary::Clear() {
    cache.clear();
    bordersLoaded = false;
    borders.clear();
}

const SpriteLibrary::Entry& SpriteLibrary::Load(std::string_view name) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    LoadBorders();

    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(name);
    bool real = false;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        if (loader) bytes = loader(name);
    } catch (const std::exception& e) {
        log->Error("sprite '" + std::string(name) + "': " + e.what());
    }
    if (!bytes) {
        log->Error("sprite '" + std::string(name) + "' not found; showing a placeholder");
    } else {
        try {
            DecodedImage image = ImageCodec::Decode(*bytes);
            auto texture = std::make_shared<Texture>(0, 0);
            texture->SetPixels(image.width, image.height, std::move(image.pixels));
            texture->SetReleasable(true);  // the library's sprites never change
            // Must follow SetPixels, whose Touch discards any kept encoded bytes.
            texture->KeepEncoded(std::move(*bytes));
            sprite->texture = std::move(texture);
            real = true;
        } catch (const std::exception& e) {
            std::optional<std::string> file;
            if (locate) file = locate(name);
            log->Error("sprite '" + std::string(name) + "'" + (file ? " (" + *file + ")" : "") +
                       " cannot be decoded: " + e.what() + "; showing a placeholder");
        }
    }
    if (real) {
        sprite->w = static_cast<float>(sprite->texture->Width());
        sprite->h = static_cast<float>(sprite->texture->Height());
        if (auto b = borders.find(name); b != borders.end()) {
            sprite->borderLeft = b->second[0];
            sprite->borderBottom = b->second[1];
            sprite->borderRight = b->second[2];
            sprite->borderTop = b->second[3];
        }
    } else {
        sprite->texture = placeholder;
        sprite->w = sprite->h = 1;
    }
    auto [it, inserted] = cache.emplace(std::string(name), Entry{std::move(sprite), real});
    return it->second;
}

void SpriteLibrary::LoadBorders() {
    if (bordersLoaded) return;
    // Set before the attempt, so a missing or broken sidecar is tried once, not on every cache
    // miss.
    bordersLoaded = true;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        if (loader) bytes = loader("borders");
    } catch (const std::exception& e) {
        log->Error(std::string("sprite borders 'borders': ") + e.what());
    }
    if (!bytes) return;  // optional: no sidecar means no 9-slice sprites
    // With exceptions turned off, a syntax error yields a discarded value, which the object test
    // below rejects.
    nlohmann::json doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!doc.is_object()) {
        log->Error("sprite borders 'borders': not a JSON object of name -> [l, b, r, t]");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        bool ok = value.is_array() && value.size() == 4;
        std::array<float, 4> b{};
        for (std::size_t i = 0; ok && i < 4; ++i) {
            // The type test comes first because get<double> throws on a string. For [4, -1, 4, 4]
            // the loop ends after i = 1 and the whole entry is skipped, while other names still
            // load.
            ok = value[i].is_number() && value[i].get<double>() >= 0;
            if (ok) b[i] = value[i].get<float>();
        }
        if (!ok) {
            log->Error("sprite borders 'borders': entry '" + key +
                       "' must be [left, bottom, right, top], numbers >= 0");
            continue;
        }
        borders[key] = b;
    }
}

}  // namespace engine
