// SPDX-License-Identifier: GPL-3.0-or-later
#include "promo/AdsManagerInfo.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/services/HostMessage.h"
#include "engine/services/HttpClient.h"
#include "engine/services/NativeHost.h"
#include "promo/Const.h"
#include "promo/ExActivityListener.h"

namespace spotfive {

namespace {

// A decimal integer and nothing else.
std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading space or plus sign and reports a value too big for int through
    // ec. It also stops at the first character that is not a digit, so "8x" gives 8 with p short
    // of end; the comparison below rejects that. "-1" is accepted.
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return value;
}

// A JSON string holding a decimal integer.
std::optional<int> ReadStatus(const nlohmann::json& object) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find("status");
    // Tested before get, which would throw on another type. A status sent as the number 1 instead
    // of the text "1" therefore counts as missing.
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return ParseDecimal(it->get<std::string>());
}

}  // namespace

// Pointers that own nothing: Awake adds a bridge, and both OnDestroy and the destructor take it
// out, so that no entry outlives its object.
std::vector<AdsManagerInfo*> AdsManagerInfo::bridges;

void AdsManagerInfo::Describe(engine::TypeInfo<AdsManagerInfo>& type) {
    type.Field("isOpen", &AdsManagerInfo::isOpen)
        .Op("StartRequestServer", &AdsManagerInfo::StartRequestServer);
}

AdsManagerInfo::AdsManagerInfo() = default;

AdsManagerInfo::~AdsManagerInfo() {
    // Finds nothing to erase when OnDestroy has already run, or when the bridge was left inert and
    // never listed.
    std::erase(bridges, this);
}

AdsManagerInfo* AdsManagerInfo::Instance(const engine::Engine& world) {
    // Worlds are compared by address. A bridge already marked destroyed may still be listed, so it
    // is passed over.
    for (AdsManagerInfo* b : bridges)
        if (&b->GetEngine() == &world && !b->IsDestroyed()) return b;
    return nullptr;
}

AdsManagerInfo* AdsManagerInfo::Instance() {
    AdsManagerInfo* found = nullptr;
    for (AdsManagerInfo* b : bridges) {
        if (b->IsDestroyed()) continue;
        // A second live bridge makes the choice ambiguous, so the caller gets nullptr rather than
        // whichever was listed first.
        if (found) return nullptr;
        found = b;
    }
    return found;
}

void AdsManagerInfo::Awake() {
    if (AdsManagerInfo* other = Instance(GetEngine()); other && other != this) {
        // Left inert (no host, so it sends nothing) rather than destroyed from inside its own
        // creation.
        GetLog().Warning("AdsManagerInfo: a bridge already exists; the one on " + Object().Path() +
                         " stays inert");
        return;
    }
    // Listed before the isOpen test below, so a closed bridge is still found by Instance and still
    // makes a later one in its world inert.
    bridges.push_back(this);
    if (Object().Parent())
        GetLog().Warning("AdsManagerInfo: " + Object().Path() +
                         " is not a root object and will not survive scene loads");
    Object().persistent = true;
    settings = PromoSettings::Load(GetEngine().resources, GetLog());
    if (!isOpen) return;
    host = GetEngine().services.Get<engine::NativeHost>();
    if (!host) {
        GetLog().Error("AdsManagerInfo: no native host in this world; host commands are dropped");
    } else {
        listener = std::make_shared<ExActivityListener>(this);
        // The callback given to the host holds only a weak reference, so it does not keep the
        // listener alive; a message that comes after OnDestroy has released the listener is
        // dropped.
        std::weak_ptr<ExActivityListener> weak = listener;
        host->SetListener(Const::HOST_SET_LISTENER, [weak](const std::string& message) {
            if (auto l = weak.lock()) l->sendToZorva(message);
        });
    }
    // Comes after the listener is registered, so that an answer to the init command has somewhere
    // to go.
    checkInit();
    if (settings.switchStateAtStart) StartRequestServer();
}

void AdsManagerInfo::OnDestroy() {
    // An inert bridge has no host, so destroying it does not unregister the listener of the
    // world's active bridge.
    if (host) host->SetListener(Const::HOST_SET_LISTENER, nullptr);
    host = nullptr;
    listener.reset();
    std::erase(bridges, this);
}

void AdsManagerInfo::checkInit() {
    GetLog().Debug(std::string("==================================checkInit ") +
                   (hasInit ? "True" : "False"));
    if (hasInit) return;
    // Set even when there is no host and the message is dropped, so the init command is attempted
    // once per bridge.
    hasInit = true;
    // The exit flag is read now, before this bridge's own switch-state request starts, so that
    // reply cannot change it. With the default switches the members are cmd "2" and exit "0".
    sendToNative(engine::HostMessage{
        {Const::CMD, std::to_string(Const::NATIVE_CMD_INIT_AD)},
        {Const::EXIT, Const::forceToExit ? Const::FLAG_TRUE : Const::FLAG_FALSE}});
}

void AdsManagerInfo::sendToNative(const engine::HostMessage& message) {
    if (!host) return;
    host->Call(Const::HOST_RECEIVE_MESSAGE, message.ToJson());
}

void AdsManagerInfo::SendCommand(int code, Callback onSuccessful) {
    if (!isOpen) return;
    // Cleared even when the new command brings no callback; otherwise a later reply would run the
    // callback of an earlier command.
    onRewardedSuccessful.clear();
    // Ids are not reused after a clear, so an id kept from a replaced handler cannot remove a
    // newer one.
    if (onSuccessful) onRewardedSuccessful.emplace(nextCallbackId++, std::move(onSuccessful));
    sendToNative(engine::HostMessage{{Const::CMD, std::to_string(code)}});
}

void AdsManagerInfo::PlayAdsVideo(Callback c) {
    SendCommand(Const::CMD_SHOW_VIEDO, std::move(c));
}
void AdsManagerInfo::AddInsertScreenAds(Callback c) {
    SendCommand(Const::CMD_SHOW_INTERSTITIAL, std::move(c));
}
void AdsManagerInfo::ShowBanner(Callback c) {
    SendCommand(Const::CMD_SHOW_BANNER, std::move(c));
}
void AdsManagerInfo::HideBanner(Callback c) {
    SendCommand(Const::CMD_HIDE_BANNER, std::move(c));
}
void AdsManagerInfo::Click_Yinsi(Callback c) {
    SendCommand(Const::CMD_CLICK_YINSI, std::move(c));
}

int AdsManagerInfo::AddRewardedSuccessful(Callback handler) {
    // Ids start at 1, so 0 tells the caller that nothing was added, and passing it to
    // RemoveRewardedSuccessful has no effect.
    if (!handler) return 0;
    const int id = nextCallbackId++;
    onRewardedSuccessful.emplace(id, std::move(handler));
    return id;
}

void AdsManagerInfo::RemoveRewardedSuccessful(int id) {
    onRewardedSuccessful.erase(id);
}

void AdsManagerInfo::RunPending() {
    // Cleared before running, so a callback that sends a new command keeps that command's
    // callback pending.
    auto pending = std::move(onRewardedSuccessful);
    // A moved-from map is valid but its content is unspecified; the clear makes it certainly
    // empty.
    onRewardedSuccessful.clear();
    // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
    for (auto& entry : pending) {
        // Runs in ascending id, which is the order added. A handler that an earlier one removes
        // during this pass still runs, because it is already in pending.
        Callback& callback = entry.second;
        GetEngine().Guard(this, "onRewardedSuccessful", [&] { callback(); });
    }
}

void AdsManagerInfo::ReceiveVideoReward() {
    // Unlike ReceiveJavaMessage, this path looks at no code or flag: the call itself is the
    // success.
    RunPending();
}

void AdsManagerInfo::ReceiveJavaMessage(const std::string& mes) {
    const auto message = engine::HostMessage::Parse(mes);
    if (!message) {
        GetLog().Error("======================ReceiveJavaMessage erro " +
                       engine::HostMessage::ForLog(mes));
        return;
    }
    const std::string* cmd = message->Find(Const::CMD);
    if (!cmd) return;
    // A code that is not a plain decimal is ignored without a log line, like a missing one or one
    // other than the two close codes.
    const auto code = ParseDecimal(*cmd);
    if (!code || (*code != Const::CMD_CLOSE_INTERSTITIAL && *code != Const::CMD_CLOSE_VIEDO))
        return;
    const std::string* flag = message->Find(Const::FLAG);
    // For example, cmd "8" with flag "1" runs the handlers. With flag "0" or no flag they stay
    // pending until a later success runs them or the next command replaces them.
    if (flag && *flag == Const::FLAG_TRUE) RunPending();
}

void AdsManagerInfo::StartRequestServer() {
    StartRoutine(RequestServer(), "RequestServer");
}

engine::Routine AdsManagerInfo::RequestServer() {
    engine::Log& log = GetLog();
    // A copy, because the trailing slashes are trimmed from it below while the settings stay as
    // loaded.
    std::string base = settings.switchStateServer;
    if (base.empty()) {
        log.Info("RequestServer: no switch-state server in the promo settings; no request made");
        co_return;
    }
    if (!PromoSettings::ServerAddressAllowed(base)) {
        log.Error("RequestServer: promo settings 'switchStateServer' must be an https address");
        co_return;
    }
    auto* http = GetEngine().services.Get<engine::HttpClient>();
    if (!http) {
        log.Error("RequestServer: no HTTP client in this world");
        co_return;
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    // SERVER_PATH begins with a slash, so the base must have lost its own by now for the two to
    // join with a single one.
    auto request = http->PostForm(base + Const::SERVER_PATH,
                                  {{"gameid", std::to_string(Const::GAME_ID)},
                                   {"platid", std::to_string(Const::PLAT_ID)},
                                   {"versionnumber", std::to_string(Const::VERSION_CODE)}});
    // The routine is suspended here until the request ends. The checks that follow go from
    // transport error to HTTP status to body, and the first failure leaves the switches untouched.
    co_await request;

    if (!request->Error().empty()) {
        log.Error("RequestServer: " + request->Error());
        co_return;
    }
    if (request->Status() < 200 || request->Status() >= 300) {
        log.Error("RequestServer: the server answered with HTTP status " +
                  std::to_string(request->Status()));
        co_return;
    }
    log.Debug("===================" + engine::HostMessage::ForLog(request->Body(), 1024));

    // The body is a JSON string whose content is the JSON text of the reply object.
    const nlohmann::json outer = nlohmann::json::parse(request->Body(), nullptr, false);
    // Parsing runs with exceptions off, so malformed text arrives as a discarded value. A bare
    // object is refused too: the object must come as quoted, escaped text, which the second parse
    // reads.
    if (outer.is_discarded() || !outer.is_string()) {
        log.Error("RequestServer: the reply is not a JSON string");
        co_return;
    }
    const nlohmann::json reply = nlohmann::json::parse(outer.get<std::string>(), nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        log.Error("RequestServer: the reply's content is not a JSON object");
        co_return;
    }
    // An empty optional also differs from 1, so a reply with a missing or malformed status ends
    // here as well, and adShow keeps its earlier value.
    if (ReadStatus(reply) != 1) co_return;
    Const::adShow = true;

    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) co_return;
    const std::pair<const char*, bool*> entries[] = {{"1002", &Const::permanent_banner},
                                                     {"1011", &Const::forceToExit},
                                                     {"1014", &Const::autoVedio}};
    // Entries are applied one at a time. An absent one leaves its switch alone, and status "1"
    // turns a switch on while another number turns it off. A malformed one ends the loop without
    // undoing earlier ones: if "1011" is bad, "1002" has been applied and "1014" is not read.
    for (const auto& [id, target] : entries) {
        const auto entry = data->find(id);
        if (entry == data->end()) continue;
        const auto status = ReadStatus(*entry);
        if (!status) {
            log.Error(std::string("RequestServer: entry ") + id + " has no decimal \"status\"");
            co_return;
        }
        *target = *status == 1;
    }
}

}  // namespace spotfive
