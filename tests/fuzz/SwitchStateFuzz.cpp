// SPDX-License-Identifier: GPL-3.0-or-later
// The switch-state server's reply: the body of the HTTPS answer, read by the bridge's request
// routine like a real reply.
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/NativeHost.h"
#include "promo/AdsManagerInfo.h"
#include "promo/Const.h"
#include "tests/fuzz/FuzzSupport.h"

using spotfive::AdsManagerInfo;
using spotfive::Const;

namespace {

class SilentHost : public engine::NativeHost {
public:
    void Call(std::string_view, std::string_view) override {}
    void SetListener(std::string_view, Listener) override {}
    void Deliver(std::uint64_t) override {}
};

// Answers every request at once with the body under test and status 200.
class CannedHttp : public engine::HttpClient {
public:
    std::string body;
    std::shared_ptr<engine::HttpRequest> PostForm(std::string, engine::FormFields) override {
        return Answer();
    }
    std::shared_ptr<engine::HttpRequest> Get(std::string) override { return Answer(); }

private:
    std::shared_ptr<engine::HttpRequest> Answer() {
        auto request = std::make_shared<engine::HttpRequest>();
        request->Finish(200, body, "");
        return request;
    }
};

struct World {
    SilentHost host;
    CannedHttp http;
    engine::Engine engine;
    AdsManagerInfo* bridge = nullptr;
    World() {
        engine.services.Provide<engine::NativeHost>(&host);
        engine.services.Provide<engine::HttpClient>(&http);
        engine.resources.AddMemoryText(
            "promo", nlohmann::json{{"switchStateServer", "https://switches.invalid"}}.dump());
        bridge = &engine.CreateObject("AdsManagerInfo").AddComponent<AdsManagerInfo>();
    }
};

World& TheWorld() {
    static World world;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = TheWorld();
    world.engine.log.Clear();
    Const::ResetSwitches();
    world.http.body.assign(reinterpret_cast<const char*>(data), size);
    world.bridge->StartRequestServer();
    for (int frame = 0; frame < 3 && world.engine.RoutineCount() > 0; ++frame)
        world.engine.Step(1.f / 60.f);
    FUZZ_CHECK(world.engine.RoutineCount() == 0, "the request routine did not end on a reply");
    // Switches other than the ad switch move only when the reply turned ads on.
    if (!Const::adShow)
        FUZZ_CHECK(!Const::permanent_banner && !Const::autoVedio,
                   "a switch moved although the reply's status was not 1");
    return 0;
}
