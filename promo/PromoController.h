// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/WebView.h"
#include "engine/services/WebViewComponent.h"

namespace spotfive {

class DataController;

// Companion of the game controller. Its rating half keeps the numbers that govern asking
// the player to rate the game and records the answers of the Like and Rate dialogs in the
// data store; its web half opens a promotional page in a web view over a loading overlay,
// with a time-out, and closes it on the page's "close" and "goto" messages.
//
// No prompt is ever offered (ShouldRate and ShouldShowRateModal answer false) and no flow
// opens a page; the bookkeeping and the web view mechanics are complete all the same.
class PromoController : public engine::Component {
    SPOT_COMPONENT(PromoController)
public:
    // Marks that no rating trigger has been stored yet (default of the stored left levels
    // and left time).
    static constexpr int dataEmptyValue = 111111;

    // ---- editor-set; the Android set is in force, the iOS set is carried ----
    int androidFirstRateInLevel = 6;    // levels before the first prompt
    int androidRepeatRateInLevels = 8;  // levels between later prompts
    float androidRateTimeRatio = 1.5f;  // minutes of play per level
    int androidMaxDislikes = 2;
    int androidMaxRateMsgs = 3;
    int iosFirstRateInLevels = 10;
    int iosRepeatRateInLevels = 20;
    float iosRateTimeRatio = 1.5f;
    int iosMaxDislikes = 2;
    int iosMaxRateMsgs = 3;
    int iosMaxRateMsgsV13 = 2;

    float timeOut = 5.f;               // seconds to wait for a page
    engine::ObjectRef loadingOverlay;  // shown while a page loads and while it is open
    std::string iosId;                 // carried, not read
    std::string promoUrl;              // carried, not read

    // ---- rating ----
    // Whether the Like dialog is due at the next return to the levels screen: never.
    bool ShouldRate() const { return false; }
    // Whether the Rate dialog follows a positive Like answer: never.
    bool ShouldShowRateModal() const { return false; }
    // The player's answer to the Like dialog (true: likes the game).
    void ModalLikeResponse(bool response);
    // The player's answer to the Rate dialog (true: agrees to rate).
    void ModalRateResponse(bool response);
    // The rating action after a positive Like answer: nothing on this platform.
    void RateApp() {}
    // Seconds of play that belong to `levels` levels.
    float GetLeftTimeTrigger(int levels) const;

    // ---- promotional web view ----
    void ShowMoreGames() {}
    void ShowFullScreen() {}
    // Opens the page fullUrl + q over the loading overlay; ignored while a load is under way.
    // No flow of the game calls it.
    void OpenPromoUrl(const std::string& q);

    // ---- state, for the game controller and tests ----
    bool FlagRated() const { return flagRated; }
    bool FlagModalRate() const { return flagModalRate; }
    int LeftLevels() const { return leftLevelsTrigger; }
    float LeftTime() const { return leftTimeTrigger; }
    int CurrentDislikes() const { return currentDislikes; }
    int CurrentRateMsgs() const { return currentRateMsgs; }
    bool FlagLoading() const { return flagLoading; }
    bool FlagShowFull() const { return flagShowFull; }
    engine::WebViewComponent* OpenWebView() const { return webView.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void InitRateData();
    engine::Routine CheckForFullscreen();

    void WebViewCancelLoad();
    void WebViewDestroy();
    void GotoStore(const std::string& type, const std::string& id) {
        (void)type;
        (void)id;
    }
    void OnLoadComplete(bool success);
    void OnMessageReceived(const engine::WebViewMessage& message);
    bool OnShouldClose();
    void SetOverlay(bool active);

    engine::Ref<DataController> dataController;
    bool flagRated = false;
    bool flagModalRate = false;
    int targetFirstLevelsTrigger = 0;
    int targetRepeatLevelsTrigger = 0;
    float targetTimeRatio = 0.f;
    int maxDislikes = 0;
    int maxRateMsgs = 0;
    int leftLevelsTrigger = 0;
    float leftTimeTrigger = 0.f;
    int currentDislikes = 0;
    int currentRateMsgs = 0;

    bool flagLoading = false;
    bool flagShowFull = false;
    std::string fullUrl;  // put before OpenPromoUrl's argument; nothing sets it
    engine::Handle<engine::WebViewComponent> webView;
};

}  // namespace spotfive
