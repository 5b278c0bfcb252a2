// SPDX-License-Identifier: GPL-3.0-or-later
#include "promo/PromoSettings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace spotfive {

// Turns the "promo" resource into a PromoSettings and, separately, judges whether a server address
// may be used. Load goes from text to JSON to fields and falls back to the defaults when the
// document as a whole is unusable, while a bad member costs only itself. It stores
// switchStateServer as read; ServerAddressAllowed is a test of its own that Load does not run.
PromoSettings PromoSettings::Load(const engine::Resources& resources, engine::Log& log) {
    PromoSettings s;
    const auto text = resources.LoadText(kResourceName);
    if (!text) return s;
    const std::string where = "promo settings (resource 'promo')";
    // The last argument turns exceptions off: bad input gives a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        log.Error(where + ": not valid JSON; using empty defaults");
        return s;
    }
    if (!doc.is_object()) {
        log.Error(where + ": expected a JSON object; using empty defaults");
        return s;
    }
    // Maps each key to the field it fills. The pointers lead into the local s, which must stay in
    // place until the loop is done.
    const std::vector<std::pair<const char*, std::string*>> strings = {
        {"switchStateServer", &s.switchStateServer},
        {"admobAppId", &s.admobAppId},
        {"adBannerUnitId", &s.adBannerUnitId},
        {"adLevelUnitId", &s.adLevelUnitId},
        {"vungleAppId", &s.vungleAppId},
        {"vunglePlacementId", &s.vunglePlacementId},
        {"testDeviceId1", &s.testDeviceId1},
        {"testDeviceId2", &s.testDeviceId2},
        {"testDeviceId3", &s.testDeviceId3},
    };
    // Held as text until the loop ends, because its field is a bool and the string needs its own
    // check.
    std::string atStart;
    for (const auto& [key, value] : doc.items()) {
        std::string* target = nullptr;
        if (key == "switchStateAtStart") target = &atStart;
        for (const auto& [name, field] : strings)
            if (key == name) target = field;
        if (!target) {
            log.Warning(where + ": unknown key '" + key + "'");
            continue;
        }
        if (!value.is_string()) {
            log.Error(where + ": '" + key + "' must be a string; ignored");
            continue;
        }
        *target = value.get<std::string>();
    }
    if (!atStart.empty() && atStart != "0" && atStart != "1")
        log.Error(where + ": 'switchStateAtStart' must be \"0\" or \"1\"; ignored");
    // Only "1" starts the request; an absent key, "0" or a rejected value such as "yes" leaves it
    // off.
    s.switchStateAtStart = atStart == "1";
    return s;
}

bool PromoSettings::ServerAddressAllowed(const std::string& base) {
    // Gives what follows the prefix, or nullopt when base does not start with it. The comparison
    // is case-sensitive, and the view points into base.
    auto after = [&](std::string_view prefix) -> std::optional<std::string_view> {
        if (base.rfind(prefix, 0) != 0) return std::nullopt;
        return std::string_view(base).substr(prefix.size());
    };
    if (auto rest = after("https://")) return !rest->empty();
    auto rest = after("http://");
    if (!rest) return false;
    // The host part ends at a port, a path or the end.
    for (std::string_view host : {"127.0.0.1", "[::1]", "localhost"}) {
        if (rest->rfind(host, 0) != 0) continue;
        // Stops a longer name from passing as a loopback host: "localhosted" leaves the tail "ed"
        // and is refused, while "localhost:80" leaves ":80" and is accepted.
        const std::string_view tail = rest->substr(host.size());
        if (tail.empty() || tail.front() == ':' || tail.front() == '/') return true;
    }
    return false;
}

}  // namespace spotfive
