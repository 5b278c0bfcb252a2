#include "engine/ui/SpriteField.h"

#include <cstdint>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/SceneContext.h"
#include "engine/media/SpriteLibrary.h"

namespace engine {

namespace {

// Copies of a subtree (Engine::Instantiate) go through the scene format within one call. A sprite
// made in code has no name the library knows, so a copy refers to the very sprite through this
// table instead of its name.
std::unordered_map<std::uint64_t, std::weak_ptr<const Sprite>>& CopyTable() {
    thread_local std::unordered_map<std::uint64_t, std::weak_ptr<const Sprite>> table;
    return table;
}

std::uint64_t Remember(const std::shared_ptr<const Sprite>& sprite) {
    thread_local std::uint64_t next = 1;
    auto& table = CopyTable();
    if (table.size() > 512) std::erase_if(table, [](const auto& e) { return e.second.expired(); });
    table[next] = sprite;
    return next++;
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
        auto& table = CopyTable();
        auto it = table.find(j["copyOf"].get<std::uint64_t>());
        if (it != table.end())
            if (auto alive = it->second.lock()) {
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
