// SPDX-License-Identifier: GPL-3.0-or-later
#include "promo/AdsController.h"

#include "engine/core/Engine.h"
#include "promo/PromoSettings.h"

namespace spotfive {

// Works out when a level ad is due and clears that mark once the ad is shown. Awake copies the
// Android trigger values into the working fields, so it has to run before the first check.
// AdLevelCheck then raises adLevelShow by count or by engine time, and AdLevelShow consumes the
// flag and starts the count again. Describe publishes the editable fields and the operations by
// name.
void AdsController::Describe(engine::TypeInfo<AdsController>& type) {
    type.Field("testAds", &AdsController::testAds)
        .Field("adLevelTriggerLevelsAndroid", &AdsController::adLevelTriggerLevelsAndroid)
        .Field("adLevelTriggerTimeAndroid", &AdsController::adLevelTriggerTimeAndroid)
        .Field("adLevelTriggerLevelsIOS", &AdsController::adLevelTriggerLevelsIOS)
        .Field("adLevelTriggerTimeIOS", &AdsController::adLevelTriggerTimeIOS)
        .Field("adLevelFirstSource", &AdsController::adLevelFirstSource)
        .Op("AdLevelCheck", &AdsController::AdLevelCheck)
        .Op("AdLevelShow", &AdsController::AdLevelShow)
        .Op("AdLevelRequest", &AdsController::AdLevelRequest)
        .Op("AdBannerRequest", &AdsController::AdBannerRequest)
        .Op("AdBannerShow", &AdsController::AdBannerShow)
        .Op("AdBannerHide", &AdsController::AdBannerHide)
        .Op("AdBannerDestroy", &AdsController::AdBannerDestroy);
}

void AdsController::Awake() {
    const PromoSettings s = PromoSettings::Load(GetEngine().resources, GetLog());
    admobAppId = s.admobAppId;
    adBannerUnitId = s.adBannerUnitId;
    adLevelUnitId = s.adLevelUnitId;
    vungleAppId = s.vungleAppId;
    vunglePlacementId = s.vunglePlacementId;
    testDeviceId1 = s.testDeviceId1;
    testDeviceId2 = s.testDeviceId2;
    testDeviceId3 = s.testDeviceId3;

    adLevelTriggerLevels = adLevelTriggerLevelsAndroid;
    adLevelTriggerTime = adLevelTriggerTimeAndroid;
    // So that the very first check already finds a level ad due.
    adLevelPlayedLevels = adLevelTriggerLevelsAndroid;
    // An absolute engine time, not an interval: with the default of 300, checks made from second
    // 300 on find an ad due whatever the count.
    adLevelTargetTime = adLevelTriggerTimeAndroid;
    adLevelSource = adLevelFirstSource;
}

void AdsController::AdLevelCheck() {
    // Counted before the comparison. With the default trigger of 3 the count starts at 3, so the
    // first check sees 4; after a show puts it at 0, the third check is due by count.
    ++adLevelPlayedLevels;
    if (adLevelPlayedLevels >= adLevelTriggerLevels) {
        adLevelShow = true;
    } else if (GetEngine().time.time >= adLevelTargetTime) {
        adLevelShow = true;
    }
}

void AdsController::AdLevelShow() {
    // With no ad due, the count and the show total stay as they are.
    if (!adLevelShow) return;
    adLevelShow = false;
    adLevelPlayedLevels = 0;
    ++adLevelShowCount;
    if (adLevelSource == AdLevelSource::Vungle) {
        GetLog().Debug("S: VUNGLE");
    } else if (adLevelSource == AdLevelSource::Admob) {
        GetLog().Debug("S: ADMOB");
        adLevelAdmobRequested = false;
    }
}

}  // namespace spotfive
