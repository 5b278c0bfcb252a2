// SPDX-License-Identifier: GPL-3.0-or-later
// The scene file loader, with every component type the game registers, and the first frames
// of what it built: wake-up, layout, particles, render.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "app/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/QuitRequest.h"
#include "engine/core/SceneContext.h"
#include "engine/localization/Localization.h"
#include "engine/media/SpriteLibrary.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/NativeHost.h"
#include "platform/null/NullUrlOpener.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr const char* kSceneName = "fuzz";
constexpr int kFrames = 4;

class SilentHost : public engine::NativeHost {
public:
    void Call(std::string_view, std::string_view) override {}
    void SetListener(std::string_view, Listener) override {}
    void Deliver(std::uint64_t) override {}
};

// A small catalogue: the data store's creation reads it.
constexpr const char* kCatalogue =
    R"(<levels><level id="1" author="a" license_url="l" source_url="s">)"
    R"(<diff x="1" y="2"/><diff x="3" y="4"/><diff x="5" y="6"/><diff x="7" y="8"/>)"
    R"(<diff x="9" y="10"/></level></levels>)";

// What lives across inputs: the services that are slow to make (sprites decoded from the
// bundled assets, the translations) and hold no state of one input.
struct Shared {
    engine::Log log;
    engine::Resources assets{log};
    std::unique_ptr<engine::SpriteLibrary> sprites;
    std::unique_ptr<engine::Localization> localization;
    std::unique_ptr<engine::Preferences> prefs;
    SilentHost host;
    engine::NullUrlOpener urls{log};
    Shared() {
        assets.SetRoot(std::filesystem::path(SPOT_SOURCE_DIR) / "assets");
        sprites = std::make_unique<engine::SpriteLibrary>(
            [this](std::string_view name) { return assets.LoadBytes(name); }, log);
        localization = std::make_unique<engine::Localization>(log);
        if (auto terms = assets.LoadText("terms")) localization->LoadTable(*terms, "terms");
        prefs = std::make_unique<engine::Preferences>(fuzz::ScratchDir() / "scene-prefs.db", log);
    }
};

Shared& TheShared() {
    static Shared shared;
    return shared;
}

void Furnish(engine::Engine& world, Shared& shared) {
    spotfive::RegisterGameTypes(world);
    world.services.Provide<engine::SpriteLibrary>(shared.sprites.get());
    world.services.Provide<engine::Localization>(shared.localization.get());
    world.services.Provide<engine::Preferences>(shared.prefs.get());
    world.services.Provide<engine::NativeHost>(&shared.host);
    world.services.Provide<engine::UrlOpener>(&shared.urls);
    world.services.Own(std::make_shared<engine::QuitRequest>());
    world.resources.AddMemoryText("data", kCatalogue);
}

// With SPOT_FUZZ_WRITE_SCENE_SEEDS=DIR, writes one seed per registered type (an object with
// that component and every field at its default) into DIR and exits: how the committed seeds
// of the types were made.
void WriteTypeSeeds(const char* dir) {
    engine::Engine world;
    Furnish(world, TheShared());
    for (const std::string& name : world.types.Names()) {
        const engine::TypeInfoBase* type = world.types.Find(name);
        auto component = type->Create();
        if (!component) continue;
        engine::SaveContext save(nullptr);
        engine::Json c{{"type", name}};
        for (const auto& f : type->Fields()) {
            try {
                c[f.name] = f.write(*component, save);
            } catch (const std::exception&) {
            }
        }
        const engine::Json scene{{"objects",
                                  {{{"name", "Canvas"},
                                    {"components", {{{"type", "Canvas"}}}},
                                    {"children", {{{"name", "item"}, {"components", {c}}}}}}}}};
        std::ofstream(std::filesystem::path(dir) / ("type-" + name + ".json"))
            << scene.dump() << '\n';
    }
    std::exit(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("SPOT_FUZZ_WRITE_SCENE_SEEDS")) WriteTypeSeeds(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Shared& shared = TheShared();
    shared.log.Clear();
    shared.prefs->DeleteAll();
    engine::Engine world;
    Furnish(world, shared);
    spotfive::HeadlessBackend backend(world, 720, 1280);
    world.resources.AddMemoryText(kSceneName, fuzz::AsText(data, size));
    try {
        world.LoadScene(kSceneName);
    } catch (const engine::SceneError& e) {
        // Bad input is refused with an error that names the file.
        const std::string what = e.what();
        if (std::getenv("SPOT_FUZZ_VERBOSE")) std::fprintf(stderr, "refused: %s\n", what.c_str());
        FUZZ_CHECK(what.find(kSceneName) != std::string::npos,
                   "a scene error that does not name the file: " + what);
        world.Shutdown();
        return 0;
    }
    for (int frame = 0; frame < kFrames; ++frame) backend.Frame(world);
    world.Shutdown();
    return 0;
}
