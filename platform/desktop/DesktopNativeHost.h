// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/HostInbox.h"
#include "engine/services/NativeHost.h"

namespace engine {

class Engine;
class HostMessage;

// The phone host's stand-in on desktop. It offers the two methods a phone host offers,
// "setListener" and "receiveZorvaMessage", writes every command to the "host" trace and
// answers as a phone host would, always on a later frame step:
//   2  init              traced
//   6  rewarded video    {"cmd":"8","flag":"1"}  (the video closed with success)
//   7  interstitial      {"cmd":"9","flag":"1"}  (the interstitial closed with success)
//   10, 11 banner        traced (no banner on desktop)
//   30 privacy page      a short privacy notice: in the trace, and shown to the player
//                        through the world's Notices (the term "modal_msg_privacy")
// Replies are traced as "reply <json>" when they are delivered.
class DesktopNativeHost : public NativeHost {
public:
    static constexpr const char* kPrivacyNotice =
        "privacy: Spot Five on desktop keeps its progress and settings on this computer only, "
        "shows no ads and sends nothing anywhere unless a promotion server is set in its promo "
        "settings (and then only the game's version).";
    static constexpr const char* kPrivacyNoticeTerm = "modal_msg_privacy";

    // Answers are stamped with `engine`'s frame step, so they arrive at a later one.
    explicit DesktopNativeHost(Engine& engine);

    void Call(std::string_view method, std::string_view argument) override;
    void SetListener(std::string_view method, Listener listener) override;
    void Deliver(std::uint64_t frame) override;

    // Messages answered but not yet delivered.
    std::size_t PendingReplies() const { return inbox.QueuedCount(); }

private:
    void Answer(const HostMessage& command);
    void Reply(const HostMessage& reply);

    Engine& engine;
    HostInbox inbox;
};

}  // namespace engine
