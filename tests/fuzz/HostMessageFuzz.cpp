// SPDX-License-Identifier: GPL-3.0-or-later
// Messages of the host bridge: the text the host's native code hands to the game's listener.
#include <charconv>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/HostMessage.h"
#include "engine/services/NativeHost.h"
#include "promo/AdsManagerInfo.h"
#include "promo/Const.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::HostMessage;
using spotfive::AdsManagerInfo;
using spotfive::Const;

namespace {

// A host that keeps the game's listener, so that the target talks to the game as a host does.
class ListeningHost : public engine::NativeHost {
public:
    // Empty until the bridge registers; the target checks this before calling it.
    Listener listener;
    void Call(std::string_view, std::string_view) override {}
    void SetListener(std::string_view, Listener l) override { listener = std::move(l); }
    void Deliver(std::uint64_t) override {}
};

// The host is declared before the engine and so destroyed after it, which keeps the pointer given
// to the services valid for the engine's whole life.
struct World {
    ListeningHost host;
    engine::Engine engine;
    AdsManagerInfo* bridge = nullptr;
    World() {
        // The host must be provided before the bridge is added, so that the bridge finds it when
        // it registers its listener.
        engine.services.Provide<engine::NativeHost>(&host);
        bridge = &engine.CreateObject("AdsManagerInfo").AddComponent<AdsManagerInfo>();
    }
};

World& TheWorld() {
    static World world;
    return world;
}

// States the reward rule apart from the game's own code, to compare the two: both members present,
// the flag equal to FLAG_TRUE, and a command that is one of the two close codes.
bool RewardsThePlayer(const std::optional<HostMessage>& m) {
    if (!m) return false;
    const std::string* cmd = m->Find(Const::CMD);
    const std::string* flag = m->Find(Const::FLAG);
    if (!cmd || !flag || *flag != Const::FLAG_TRUE) return false;
    int code = 0;
    const auto [end, ec] = std::from_chars(cmd->data(), cmd->data() + cmd->size(), code);
    // from_chars stops at the first character that is no digit and still reports success, so "12x"
    // would pass as 12 without the check on end. A number too large for int is caught by ec.
    if (cmd->empty() || ec != std::errc() || end != cmd->data() + cmd->size()) return false;
    return code == Const::CMD_CLOSE_VIEDO || code == Const::CMD_CLOSE_INTERSTITIAL;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    const auto message = HostMessage::Parse(text);
    if (message) {
        // What the game writes, it reads back the same.
        const std::string json = message->ToJson();
        const auto again = HostMessage::Parse(json);
        FUZZ_CHECK(again.has_value(), "a message written by the game does not parse: " + json);
        FUZZ_CHECK(again->Members() == message->Members(), "a message changed on its way back");
        FUZZ_CHECK(again->ToJson() == json, "writing a message twice differs");
    }
    (void)HostMessage::ForLog(text, size % 300);

    World& world = TheWorld();
    world.engine.log.Clear();
    FUZZ_CHECK(world.host.listener != nullptr, "the bridge registered no listener");
    int rewarded = 0;
    // The callback holds a reference to a local variable, so it must not stay pending after this
    // call returns; the last step before the return sees to that.
    world.bridge->PlayAdsVideo([&rewarded] { ++rewarded; });
    world.host.listener(text);
    // Text that does not parse is delivered as well and must give no reward; a rewarding message
    // must give exactly one.
    FUZZ_CHECK(rewarded == (RewardsThePlayer(message) ? 1 : 0),
               "the reward ran when it should not, or not when it should");
    world.bridge->ReceiveVideoReward();  // clears what is left
    return 0;
}
