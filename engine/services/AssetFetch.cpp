// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/AssetFetch.h"

#include "engine/core/Services.h"

namespace engine {

// Both helpers look up the world's AssetFetch service anew at each call; without one a request is
// dropped and nothing counts as pending.
void RequestAsset(const Services& services, const std::string& name) {
    if (auto* fetch = services.Get<AssetFetch>()) fetch->Request(name);
}

bool AssetPending(const Services& services, const std::string& name) {
    const auto* fetch = services.Get<AssetFetch>();
    return fetch && fetch->Pending(name);
}

}  // namespace engine
