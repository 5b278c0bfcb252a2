// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace spotfive {

// Addresses and identifiers that are configuration, not code: the resource "promo"
// (assets/config/promo.json), a JSON object of strings. Every value is empty by default; an
// empty server address means no switch-state request is made. Values are never logged.
class PromoSettings {
public:
    // "https://host[:port]" of the switch-state server; the path is Const::SERVER_PATH.
    // Plain http is accepted only for a loopback host (tests).
    std::string switchStateServer;
    // Start the switch-state request when the bridge is created ("1" to start).
    bool switchStateAtStart = false;
    // Ad network identifiers and the devices that get test ads.
    std::string admobAppId;
    std::string adBannerUnitId;
    std::string adLevelUnitId;
    std::string vungleAppId;
    std::string vunglePlacementId;
    std::string testDeviceId1;
    std::string testDeviceId2;
    std::string testDeviceId3;

    static constexpr const char* kResourceName = "promo";

    // Reads the resource "promo". Absent: the defaults, silently. Not JSON, not an object, a
    // member that is not a string: a logged error naming the resource and the key; the other
    // keys are still read. Unknown keys are logged warnings.
    static PromoSettings Load(const engine::Resources& resources, engine::Log& log);

    // True when `base` is an https address, or http to 127.0.0.1, [::1] or localhost.
    static bool ServerAddressAllowed(const std::string& base);
};

}  // namespace spotfive
