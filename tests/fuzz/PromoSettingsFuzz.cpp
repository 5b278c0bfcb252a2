// SPDX-License-Identifier: GPL-3.0-or-later
// The promotion settings file (assets/config/promo.json).
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "promo/PromoSettings.h"
#include "tests/fuzz/FuzzSupport.h"

using spotfive::PromoSettings;

namespace {

PromoSettings Load(std::string_view text, engine::Log& log) {
    engine::Resources resources(log);
    resources.AddMemoryText(PromoSettings::kResourceName, text);
    return PromoSettings::Load(resources, log);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    {
        engine::Log log;
        const PromoSettings s = Load(text, log);
        (void)PromoSettings::ServerAddressAllowed(s.switchStateServer);
    }
    // Values are configuration the player never sees: none may reach the log. The same file
    // with every string value replaced by a marker that no key holds must log no marker.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return 0;
    constexpr char kMark = '\x01';
    int n = 0;
    for (auto& [key, value] : doc.items()) {
        if (key.find(kMark) != std::string::npos) return 0;
        if (value.is_string()) value = std::string(1, kMark) + "value " + std::to_string(n++);
    }
    engine::Log log;
    (void)Load(doc.dump(), log);
    for (const auto& entry : log.Entries())
        FUZZ_CHECK(entry.text.find(kMark) == std::string::npos,
                   "a settings value was logged: " + entry.text);
    return 0;
}
