// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "promo/PromoSettings.h"

namespace engine {
class HostMessage;
class NativeHost;
}  // namespace engine

namespace spotfive {

class ExActivityListener;

// The game's end of the channel to the host's native code (ads, banners, privacy page). One
// bridge per process, on a root scene object of its own that survives scene loads, reached
// through Instance().
//
// Commands are flat JSON objects of strings sent to the host's "receiveZorvaMessage"; the
// host answers through the ExActivityListener registered with "setListener". Each command
// replaces the one pending callback; a reply with cmd 8 or 9 and flag "1" runs it once.
class AdsManagerInfo : public engine::Component {
    SPOT_COMPONENT(AdsManagerInfo)
public:
    using Callback = std::function<void()>;

    // Editor-set gate: when false, creation skips the host set-up and every command
    // operation returns without sending or storing its callback.
    bool isOpen = true;

    AdsManagerInfo();
    ~AdsManagerInfo() override;

    // The bridge of `world`, or nullptr before one is created there (and after it is
    // destroyed). Each world's requests go through its own bridge to its own host.
    static AdsManagerInfo* Instance(const engine::Engine& world);
    // The bridge of the one world that has one; nullptr when none or several have.
    static AdsManagerInfo* Instance();

    void PlayAdsVideo(Callback onSuccessful = {});        // cmd 6
    void AddInsertScreenAds(Callback onSuccessful = {});  // cmd 7
    void ShowBanner(Callback onSuccessful = {});          // cmd 10
    void HideBanner(Callback onSuccessful = {});          // cmd 11
    void Click_Yinsi(Callback onSuccessful = {});         // cmd 30

    // One host message. Not a flat JSON object of strings: the error line
    // "======================ReceiveJavaMessage erro <text>" and nothing changes.
    void ReceiveJavaMessage(const std::string& mes);
    // Runs the pending callback, if any, and clears it.
    void ReceiveVideoReward();

    // The pending callback as an event: Add appends a handler and returns its id for Remove.
    // A command replaces every handler with its own callback.
    int AddRewardedSuccessful(Callback handler);
    void RemoveRewardedSuccessful(int id);
    bool HasPendingCallback() const { return !onRewardedSuccessful.empty(); }

    bool HasInit() const { return hasInit; }

    // Fetches the process-wide switches from the switch-state server (promo settings).
    engine::Routine RequestServer();
    // Starts RequestServer as a routine of this bridge.
    void StartRequestServer();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void checkInit();
    void sendToNative(const engine::HostMessage& message);
    void SendCommand(int code, Callback onSuccessful);
    void RunPending();

    // The bridges that took the part, one per world; another in the same world stays inert.
    static std::vector<AdsManagerInfo*> bridges;

    engine::NativeHost* host = nullptr;  // a service of this world; null when absent
    std::shared_ptr<ExActivityListener> listener;
    bool hasInit = false;
    std::map<int, Callback> onRewardedSuccessful;  // by id, in order added
    int nextCallbackId = 1;
    PromoSettings settings;
};

}  // namespace spotfive
