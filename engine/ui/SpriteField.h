// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/media/Sprite.h"

namespace engine {

class Engine;

// The sprite of that name from the world's SpriteLibrary. An unknown name is a logged error
// naming `where` and the sprite, answered with the library's placeholder; null when the world
// has no SpriteLibrary service (also logged).
std::shared_ptr<const Sprite> FindSprite(Engine& engine, const std::string& name,
                                         const std::string& where);
// The name a sprite is known by ("" for none).
std::string SpriteName(const Sprite* sprite);

// Scene files name a sprite by its name in the SpriteLibrary: "medal_gold"; null for none.
// An unknown name is logged naming the file, object and field (see FindSprite).
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static void Read(std::shared_ptr<const Sprite>& v, const Json& j, LoadContext& ctx);
    static Json Write(const std::shared_ptr<const Sprite>& v, SaveContext& ctx);
};

}  // namespace engine
