// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DesktopNativeHost.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/services/HostMessage.h"
#include "engine/services/Notices.h"

namespace engine {

// Plays the native side of the host message exchange inside the process. Call checks the method
// name, parses the JSON command and passes it to Answer, which traces it, shows a notice or queues
// a canned reply. Replies wait in the inbox, stamped with the current frame, until Deliver passes
// them to the listener set through SetListener. Bad methods and malformed commands are logged and
// dropped, with no reply.
DesktopNativeHost::DesktopNativeHost(Engine& engine) : engine(engine) {}

void DesktopNativeHost::SetListener(std::string_view method, Listener listener) {
    engine.log.Affinity().Check("NativeHost::SetListener");
    // A wrong method name returns before the inbox is touched, so a listener set earlier stays in
    // place.
    if (method != "setListener") {
        engine.log.Error("desktop host: no method '" + std::string(method) + "'");
        return;
    }
    engine.log.Trace("host", listener ? "setListener" : "setListener (none)");
    if (!listener) {
        inbox.SetListener(nullptr);
        return;
    }
    // Trace each reply as it reaches the game.
    inbox.SetListener([this, listener = std::move(listener)](const std::string& message) {
        engine.log.Trace("host", "reply " + HostMessage::ForLog(message));
        listener(message);
    });
}

void DesktopNativeHost::Call(std::string_view method, std::string_view argument) {
    engine.log.Affinity().Check("NativeHost::Call");
    if (method != "receiveZorvaMessage") {
        engine.log.Error("desktop host: no method '" + std::string(method) + "'");
        return;
    }
    engine.log.Trace("host", "receiveZorvaMessage " + HostMessage::ForLog(argument));
    const auto command = HostMessage::Parse(argument);
    if (!command) {
        engine.log.Error("desktop host: a command that is not a flat JSON object of strings: " +
                         HostMessage::ForLog(argument));
        return;
    }
    Answer(*command);
}

void DesktopNativeHost::Answer(const HostMessage& command) {
    const std::string* cmd = command.Find("cmd");
    int code = -1;
    if (cmd) {
        const char* end = cmd->data() + cmd->size();
        auto [p, ec] = std::from_chars(cmd->data(), end, code);
        // The whole text must be a number: "6" gives 6, while "6x" stops before the end and
        // becomes -1. No case uses -1, so such commands, like those without "cmd", reach the
        // default branch and are only traced.
        if (ec != std::errc() || p != end) code = -1;
    }
    switch (code) {
        case 2: {
            const std::string* exit = command.Find("exit");
            engine.log.Trace("host", "init (exit " + (exit ? *exit : std::string("absent")) + ")");
            break;
        }
        case 6:
            Reply({{"cmd", "8"}, {"flag", "1"}});
            break;
        case 7:
            Reply({{"cmd", "9"}, {"flag", "1"}});
            break;
        case 10:
            engine.log.Trace("host", "banner shown (no banner on desktop)");
            break;
        case 11:
            engine.log.Trace("host", "banner hidden (no banner on desktop)");
            break;
        case 30:
            engine.log.Trace("host", kPrivacyNotice);
            // The Notices service is optional; without it the notice appears in the trace alone.
            if (auto* notices = engine.services.Get<Notices>())
                notices->ShowNotice(kPrivacyNoticeTerm);
            break;
        default:
            engine.log.Trace(
                "host", "command not handled on desktop: " + (cmd ? *cmd : std::string("no cmd")));
    }
}

void DesktopNativeHost::Reply(const HostMessage& reply) {
    // The frame stamp lets the inbox hold the reply back until a later step, so the game is not
    // called back from inside its own Call.
    inbox.Post(reply.ToJson(), engine.time.frameCount);
}

void DesktopNativeHost::Deliver(std::uint64_t frame) {
    inbox.Deliver(frame, &engine.log);
}

}  // namespace engine
