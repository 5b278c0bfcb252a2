// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace engine {

class Services;

// Brings assets that the platform keeps elsewhere into the assets folder before the game reads
// them: the browser's page leaves the level pictures out of its first download and fetches
// them from beside the page when a level needs them. On the desktop every asset is in the
// folder already and a world has no such service; the helpers below then do nothing.
//
// An asset kept elsewhere is known to Resources before it arrives (Resources::Expect), so it
// counts as existing; reading it fails while it is pending. One that cannot be fetched is given
// up for good: it is taken out of Resources (Resources::Forget), so the game meets it as a
// missing file.
class AssetFetch {
public:
    virtual ~AssetFetch() = default;
    // Starts bringing the resource `name` over and returns at once. Nothing happens for an
    // asset that is here already, on its way, given up, or not kept elsewhere.
    virtual void Request(const std::string& name) = 0;
    // Kept elsewhere and not here yet, whether requested or not: reading it now would fail.
    // False once it has arrived or been given up, and for every asset that is not kept
    // elsewhere.
    virtual bool Pending(const std::string& name) const = 0;
};

// The world's AssetFetch, when it has one.
void RequestAsset(const Services& services, const std::string& name);
bool AssetPending(const Services& services, const std::string& name);

}  // namespace engine
