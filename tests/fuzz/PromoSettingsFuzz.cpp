// The promotion settings file (assets/config/promo.json).
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "promo/PromoSettings.h"
#include "tests/fuzz/FuzzSupport.h"

using spotfive::PromoSettings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log log;
    engine::Resources resources(log);
    resources.AddMemoryText(PromoSettings::kResourceName, fuzz::AsText(data, size));
    const PromoSettings s = PromoSettings::Load(resources, log);
    // Values are configuration the player never sees: none may reach the log.
    for (const std::string* value : {&s.switchStateServer, &s.admobAppId, &s.testDeviceId1}) {
        if (value->size() < 8) continue;
        for (const auto& entry : log.Entries())
            FUZZ_CHECK(entry.text.find(*value) == std::string::npos,
                       "a settings value was logged: " + entry.text);
    }
    (void)PromoSettings::ServerAddressAllowed(s.switchStateServer);
    return 0;
}
