// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "promo/AdLevelSource.h"

namespace spotfive {

// Decides when a between-level ad is due: the game controller reports each level that starts
// loading (AdLevelCheck) and asks for the level ad when the player moves on from a finished
// game (AdLevelShow). Showing one resets the count and logs its source; the ads the player
// sees are the host's interstitials (AdsManagerInfo). The banner operations do nothing.
class AdsController : public engine::Component {
    SPOT_COMPONENT(AdsController)
public:
    // Editor-set.
    bool testAds = true;
    int adLevelTriggerLevelsAndroid = 3;
    float adLevelTriggerTimeAndroid = 300.f;  // engine seconds since start
    int adLevelTriggerLevelsIOS = 5;          // carried, not read
    float adLevelTriggerTimeIOS = 480.f;      // carried, not read
    AdLevelSource adLevelFirstSource = AdLevelSource::Admob;

    static constexpr bool enableAdBanner = true;
    static constexpr bool enableAdLevel = true;

    // Ad network identifiers, from the promo settings (empty by default); nothing reads them.
    std::string admobAppId;
    std::string adBannerUnitId;
    std::string adLevelUnitId;
    std::string vungleAppId;
    std::string vunglePlacementId;
    std::string testDeviceId1;
    std::string testDeviceId2;
    std::string testDeviceId3;

    // Called for each level the loading view loads: counts it and marks a level ad due by
    // count or by engine time. Never clears a due ad.
    void AdLevelCheck();
    // Shows the due level ad, if any: clears it, resets the count, logs "S: ADMOB" or
    // "S: VUNGLE".
    void AdLevelShow();
    bool IsBannerEnabled() const { return false; }

    // Do nothing on this platform.
    void AdLevelRequest() {}
    void AdBannerRequest() {}
    void AdBannerShow() {}
    void AdBannerHide() {}
    void AdBannerDestroy() {}
    void HandleOnAdClosed() {}

    // State, for the game controller and tests.
    bool GetAdLevelShow() const { return adLevelShow; }
    int GetAdLevelPlayedLevels() const { return adLevelPlayedLevels; }
    int GetAdLevelShowCount() const { return adLevelShowCount; }
    float GetAdLevelTargetTime() const { return adLevelTargetTime; }
    bool GetAdLevelAdmobRequested() const { return adLevelAdmobRequested; }
    AdLevelSource GetAdLevelSource() const { return adLevelSource; }

protected:
    void Awake() override;

private:
    bool adBannerRequested = false;
    int adLevelTriggerLevels = 0;
    float adLevelTriggerTime = 0.f;
    int adLevelPlayedLevels = 0;
    float adLevelTargetTime = 0.f;
    bool adLevelShow = false;
    int adLevelShowCount = 0;
    bool adLevelAdmobRequested = false;
    AdLevelSource adLevelSource = AdLevelSource::Admob;
};

}  // namespace spotfive
