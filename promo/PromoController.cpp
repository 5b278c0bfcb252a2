// SPDX-License-Identifier: GPL-3.0-or-later
#include "promo/PromoController.h"

#include "data/DataController.h"
#include "engine/core/Engine.h"

namespace spotfive {

// Keeps the countdown and the answer counts behind the rating prompts, and stores them through the
// DataController that Awake looks up. Start reads the stored rated flag and loads the counts with
// InitRateData only if it is not set. ModalLikeResponse restarts the countdown and counts the
// answer towards a limit, while ModalRateResponse records the answer to the rating question
// itself. Both write their results to the stored data at once.
void PromoController::Describe(engine::TypeInfo<PromoController>& type) {
    type.Field("androidFirstRateInLevel", &PromoController::androidFirstRateInLevel)
        .Field("androidRepeatRateInLevels", &PromoController::androidRepeatRateInLevels)
        .Field("androidRateTimeRatio", &PromoController::androidRateTimeRatio)
        .Field("androidMaxDislikes", &PromoController::androidMaxDislikes)
        .Field("androidMaxRateMsgs", &PromoController::androidMaxRateMsgs)
        .Field("iosFirstRateInLevels", &PromoController::iosFirstRateInLevels)
        .Field("iosRepeatRateInLevels", &PromoController::iosRepeatRateInLevels)
        .Field("iosRateTimeRatio", &PromoController::iosRateTimeRatio)
        .Field("iosMaxDislikes", &PromoController::iosMaxDislikes)
        .Field("iosMaxRateMsgs", &PromoController::iosMaxRateMsgs)
        .Field("iosMaxRateMsgsV13", &PromoController::iosMaxRateMsgsV13)
        .Field("timeOut", &PromoController::timeOut)
        .Field("loadingOverlay", &PromoController::loadingOverlay)
        .Field("iosId", &PromoController::iosId)
        .Field("promoUrl", &PromoController::promoUrl)
        .Op("ModalLikeResponse", &PromoController::ModalLikeResponse)
        .Op("ModalRateResponse", &PromoController::ModalRateResponse)
        .Op("RateApp", &PromoController::RateApp)
        .Op("ShowMoreGames", &PromoController::ShowMoreGames)
        .Op("ShowFullScreen", &PromoController::ShowFullScreen)
        .Op("OpenPromoUrl", &PromoController::OpenPromoUrl)
        .Op("WebViewCancelLoad", &PromoController::WebViewCancelLoad)
        .Op("WebViewDestroy", &PromoController::WebViewDestroy)
        .DelayedCalls({"WebViewCancelLoad"});  // the time-out of a page that does not load
}

void PromoController::Awake() {
    dataController = GetComponent<DataController>();
}

void PromoController::Start() {
    flagRated = dataController->GetDataFlagRate();
    if (!flagRated) InitRateData();
    StartRoutine(CheckForFullscreen(), "CheckForFullscreen");
}

engine::Routine PromoController::CheckForFullscreen() {
    flagShowFull = true;
    co_return;
}

// Depends on targetTimeRatio, so InitRateData must have set it first. Three levels at a ratio of 2
// give 3 * 2 * 60 = 360.
float PromoController::GetLeftTimeTrigger(int levels) const {
    return static_cast<float>(levels) * targetTimeRatio * 60.f;
}

void PromoController::InitRateData() {
    targetFirstLevelsTrigger = androidFirstRateInLevel;
    targetRepeatLevelsTrigger = androidRepeatRateInLevels;
    targetTimeRatio = androidRateTimeRatio;
    maxDislikes = androidMaxDislikes;
    maxRateMsgs = androidMaxRateMsgs;
    // Tells ModalLikeResponse that targets and counts are loaded, so it does not load them again.
    flagModalRate = true;

    DataController& data = *dataController;
    currentDislikes = data.GetDataRateCurrentDislikes();
    currentRateMsgs = data.GetDataRateCurrentRateMsgs();
    leftLevelsTrigger = data.GetDataRateLeftLevels();
    leftTimeTrigger = data.GetDataRateLeftTime();

    // dataEmptyValue in place of a level count means no countdown is stored yet, so the target for
    // the first prompt applies instead of the repeat one.
    if (leftLevelsTrigger == dataEmptyValue) {
        leftLevelsTrigger = targetFirstLevelsTrigger;
        leftTimeTrigger = GetLeftTimeTrigger(leftLevelsTrigger);
    } else if (leftLevelsTrigger > targetRepeatLevelsTrigger) {
        // Lowers a stored countdown that exceeds the repeat target: with a target of 5, a stored 8
        // becomes 5. The time is worked out again to match the new level count. A smaller stored
        // countdown continues with its own time.
        leftLevelsTrigger = targetRepeatLevelsTrigger;
        leftTimeTrigger = GetLeftTimeTrigger(leftLevelsTrigger);
    }
}

void PromoController::ModalLikeResponse(bool response) {
    // Counting from zero targets and counters would overwrite the stored counts; load them
    // first when the player had already rated at start.
    if (!flagModalRate) InitRateData();
    DataController& data = *dataController;

    leftLevelsTrigger = targetRepeatLevelsTrigger;
    leftTimeTrigger = GetLeftTimeTrigger(leftLevelsTrigger);
    // Saved before the limits are tested, so the early returns below also leave a fresh countdown
    // in the stored data.
    data.SaveDataRateLeft(leftLevelsTrigger, leftTimeTrigger);

    std::string record;
    if (response) {
        ++currentRateMsgs;
        data.SaveDataRateCurrentRateMsgs(currentRateMsgs);
        // Below the limit the player can be asked again. With a maximum of 2, the first such
        // answer returns here and the second goes on to set the rated flag.
        if (currentRateMsgs < maxRateMsgs) return;
        record = "false > ratemsgs";
    } else {
        ++currentDislikes;
        data.SaveDataCurrentDislikes(currentDislikes);
        if (currentDislikes < maxDislikes) return;
        record = "false > dislike";
    }
    // Reached only when one of the two limits is met. The flag is then set although no rating was
    // given, so the next Start skips InitRateData; the record keeps which limit it was.
    flagRated = true;
    data.SaveDataFlagRate(true);
    data.SaveDataRateResponse(record);
}

void PromoController::ModalRateResponse(bool response) {
    DataController& data = *dataController;
    // A refusal stores only this record and leaves the rated flag as it was.
    std::string record = "false";
    if (response) {
        flagRated = true;
        data.SaveDataFlagRate(true);
        record = "true";
    }
    data.SaveDataRateResponse(record);
}

}  // namespace spotfive
