// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/SpriteField.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/SceneContext.h"
#include "engine/media/SpriteLibrary.h"

namespace engine {

namespace {

// Copies of a subtree (Engine::Instantiate) go through the scene format within one call. A sprite
// made in code has no name the library knows, so a copy refers to the very sprite through this
// table instead of its name. Each sprite has one entry however often it is copied (a grid of
// 10,000 slots copies the same few), and entries of sprites gone are swept whenever the table
// has doubled since the last sweep, so remembering stays cheap.
struct CopyTable {
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        const Sprite* address;
    };
    std::unordered_map<std::uint64_t, Entry> byId;
    std::unordered_map<const Sprite*, std::uint64_t> idOf;
    std::size_t sweepAt = 512;
    std::uint64_t next = 1;
};

CopyTable& Table() {
    thread_local CopyTable table;
    return table;
}

std::uint64_t Remember(const std::shared_ptr<const Sprite>& sprite) {
    CopyTable& t = Table();
    if (auto known = t.idOf.find(sprite.get()); known != t.idOf.end()) {
        auto entry = t.byId.find(known->second);
        // The same address may be a new sprite where one that is gone stood.
        if (entry != t.byId.end() && entry->second.sprite.lock() == sprite) return known->second;
    }
    if (t.byId.size() >= t.sweepAt) {
        std::erase_if(t.byId, [&t](const auto& e) {
            if (!e.second.sprite.expired()) return false;
            if (auto it = t.idOf.find(e.second.address);
                it != t.idOf.end() && it->second == e.first)
                t.idOf.erase(it);
            return true;
        });
        t.sweepAt = std::max<std::size_t>(512, 2 * t.byId.size());
    }
    const std::uint64_t id = t.next++;
    t.byId[id] = {sprite, sprite.get()};
    t.idOf[sprite.get()] = id;
    return id;
}

}  // namespace

std::shared_ptr<const Sprite> FindSprite(Engine& engine, const std::string& name,
                                         const std::string& where) {
    auto* library = engine.services.Get<SpriteLibrary>();
    if (!library) {
        engine.log.Error(where + ": no sprite library for sprite '" + name + "'");
        return nullptr;
    }
    if (!library->Has(name)) engine.log.Error(where + ": unknown sprite '" + name + "'");
    return library->Get(name);
}

std::string SpriteName(const Sprite* sprite) {
    return sprite ? sprite->name : std::string();
}

void FieldCodec<std::shared_ptr<const Sprite>>::Read(std::shared_ptr<const Sprite>& v,
                                                     const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (j.is_object() && j.contains("copyOf")) {
        auto& table = Table().byId;
        auto it = table.find(j["copyOf"].get<std::uint64_t>());
        if (it != table.end())
            if (auto alive = it->second.sprite.lock()) {
                v = std::move(alive);
                return;
            }
        v.reset();
        return;
    }
    if (!j.is_string()) throw std::runtime_error("expected a sprite name or null");
    const std::string name = j.get<std::string>();
    if (name.empty()) {
        v.reset();
        return;
    }
    v = FindSprite(ctx.GetEngine(), name, ctx.Location());
}

Json FieldCodec<std::shared_ptr<const Sprite>>::Write(const std::shared_ptr<const Sprite>& v,
                                                      SaveContext&) {
    if (!v) return nullptr;
    return Json{{"copyOf", Remember(v)}, {"name", v->name}};
}

}  // namespace engine
