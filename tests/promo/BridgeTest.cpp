// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/HostInbox.h"
#include "engine/services/NativeHost.h"
#include "engine/services/NativeHostSystem.h"
#include "engine/services/Notices.h"
#include "platform/desktop/DesktopNativeHost.h"
#include "platform/null/NullClock.h"
#include "promo/AdsManagerInfo.h"
#include "promo/Const.h"
#include "promo/PromoComponents.h"

using spotfive::AdsManagerInfo;
using spotfive::Const;

namespace {

// A host that records every call; its messages go through the real inbox.
class RecordingHost : public engine::NativeHost {
public:
    // Method and argument of each call, in the order sent. Tests clear it to leave the init
    // command out of what they compare.
    std::vector<std::pair<std::string, std::string>> calls;
    std::vector<std::string> listenerMethods;
    engine::HostInbox inbox;

    void Call(std::string_view method, std::string_view argument) override {
        calls.emplace_back(method, argument);
    }
    // The name is kept for the tests to check, while the listener goes to the real inbox. Messages
    // posted there reach the bridge only through Deliver, under the same timing rules as any other
    // inbox user.
    void SetListener(std::string_view method, Listener listener) override {
        listenerMethods.emplace_back(method);
        inbox.SetListener(std::move(listener));
    }
    void Deliver(std::uint64_t frame) override { inbox.Deliver(frame); }
    // Joins each method and argument with one space, so a whole exchange can be compared with a
    // list of plain strings.
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        for (auto& [m, a] : calls) out.push_back(m + " " + a);
        return out;
    }
};

// One world with a recording host in place of a real one. The switches in Const are static and
// would carry over from test to test, so they are reset both before and after each one. The host
// is provided as a plain pointer, so the fixture keeps ownership of it.
struct Bridge : ::testing::Test {
    RecordingHost host;  // outlives the world
    engine::Engine engine;
    engine::NullClock clock;

    void SetUp() override {
        Const::ResetSwitches();
        engine.services.Provide<engine::NativeHost>(&host);
        engine.AddSystem(std::make_unique<engine::NativeHostSystem>());
    }
    void TearDown() override { Const::ResetSwitches(); }

    // The gate is set while the object is inactive, because set-up depends on it: a bridge
    // activated with isOpen false registers no listener and sends no init.
    AdsManagerInfo& MakeBridge(bool isOpen = true) {
        auto& object = engine.CreateObject("AdsManagerInfo");
        object.SetActive(false);
        auto& bridge = object.AddComponent<AdsManagerInfo>();
        bridge.isOpen = isOpen;
        object.SetActive(true);
        return bridge;
    }
    // A message from the host, as its listener receives it.
    void FromHost(const std::string& text) {
        host.inbox.Post(text);
        // Posting only queues the text. The tick runs the host system, which delivers it, so
        // callbacks have run by the time this returns.
        clock.Tick(engine);
    }
};

}  // namespace

TEST_F(Bridge, CreationRegistersTheListenerAndSendsInitOnce) {
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force);
        // Both rounds share one host and one log, so what the first round left must go before the
        // second is checked.
        host.calls.clear();
        host.listenerMethods.clear();
        engine.log.Clear();
        // Set before the bridge is made, because init carries it: false is sent as "exit":"0" and
        // true as "exit":"1".
        Const::forceToExit = force;
        auto& bridge = MakeBridge();
        EXPECT_EQ(AdsManagerInfo::Instance(), &bridge);
        EXPECT_TRUE(bridge.Object().persistent);
        EXPECT_TRUE(bridge.HasInit());
        EXPECT_EQ(host.listenerMethods, std::vector<std::string>{"setListener"});
        const std::string init = force ? R"({"cmd":"2","exit":"1"})" : R"({"cmd":"2","exit":"0"})";
        EXPECT_EQ(host.Commands(), std::vector<std::string>{"receiveZorvaMessage " + init});
        EXPECT_TRUE(engine.log.Contains("==================================checkInit False"));
        // Destruction is put off to the end of the step. Without the tick the old bridge would
        // still be the instance, and the one made in the next round would count as a duplicate.
        engine.Destroy(bridge.Object());
        clock.Tick(engine);  // torn down at the step's end
        EXPECT_EQ(AdsManagerInfo::Instance(), nullptr);
    }
}

TEST_F(Bridge, EachCommandSendsItsCodeAlone) {
    auto& bridge = MakeBridge();
    host.calls.clear();
    bridge.PlayAdsVideo();
    bridge.AddInsertScreenAds();
    bridge.ShowBanner();
    bridge.HideBanner();
    bridge.Click_Yinsi();
    EXPECT_EQ(host.Commands(), (std::vector<std::string>{
                                   R"(receiveZorvaMessage {"cmd":"6"})",
                                   R"(receiveZorvaMessage {"cmd":"7"})",
                                   R"(receiveZorvaMessage {"cmd":"10"})",
                                   R"(receiveZorvaMessage {"cmd":"11"})",
                                   R"(receiveZorvaMessage {"cmd":"30"})",
                               }));
}

TEST_F(Bridge, EachCommandReplacesThePendingCallbackWhichASuccessReplyRunsOnce) {
    auto& bridge = MakeBridge();
    int first = 0, second = 0;
    // There is one slot for both kinds of request. The video command replaces the interstitial's
    // callback, and the reply with code 9 then runs the video's callback, although a video is
    // answered with code 8: replies are not matched to the request.
    bridge.AddInsertScreenAds([&] { ++first; });
    bridge.PlayAdsVideo([&] { ++second; });
    FromHost(R"({"cmd":"9","flag":"1"})");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    FromHost(R"({"cmd":"8","flag":"1"})");  // the slot was cleared
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(engine.log.Contains(R"(=============={"cmd":"9","flag":"1"})"));

    // Replies that run nothing, and leave the callback pending.
    int third = 0;
    bridge.AddInsertScreenAds([&] { ++third; });
    // Each reply misses in one way: a code other than 8 or 9, a flag that is not "1", or a field
    // left out. The comparison is exact, so " 9" and "1 " with their spaces do not count either.
    for (const char* reply :
         {R"({"cmd":"7","flag":"1"})", R"({"cmd":"9","flag":"0"})", R"({"cmd":"9"})",
          R"({"cmd":"9","flag":"true"})", R"({"cmd":" 9","flag":"1"})",
          R"({"cmd":"nine","flag":"1"})", R"({"flag":"1"})", R"({"cmd":"9","flag":"1 "})"}) {
        FromHost(reply);
        EXPECT_EQ(third, 0) << reply;
        EXPECT_TRUE(bridge.HasPendingCallback()) << reply;
    }
    // The callback has stayed pending through all the replies above and runs now. A field the
    // bridge does not know does no harm.
    FromHost(R"({"cmd":"8","flag":"1","extra":"ignored"})");
    EXPECT_EQ(third, 1);
    EXPECT_FALSE(bridge.HasPendingCallback());
    // A command without a callback empties the slot too.
    bridge.AddInsertScreenAds([&] { ++third; });
    bridge.Click_Yinsi();
    EXPECT_FALSE(bridge.HasPendingCallback());
    // Called directly, without a host message. The slot is empty, so nothing runs and the count
    // stays at 1.
    bridge.ReceiveVideoReward();
    EXPECT_EQ(third, 1);
}

TEST_F(Bridge, ACallbackMaySendTheNextCommandAndAThrowingOneIsLogged) {
    auto& bridge = MakeBridge();
    int later = 0;
    // The slot has to be emptied before the callback runs. Emptied afterwards, it would lose the
    // callback that the inner PlayAdsVideo has just stored, and the reply with code 8 would find
    // nothing to run.
    bridge.AddInsertScreenAds([&] { bridge.PlayAdsVideo([&] { ++later; }); });
    FromHost(R"({"cmd":"9","flag":"1"})");
    EXPECT_TRUE(bridge.HasPendingCallback());  // the new command's callback stays
    FromHost(R"({"cmd":"8","flag":"1"})");
    EXPECT_EQ(later, 1);

    // The exception must not leave the tick. It becomes one log entry, and the slot is empty
    // afterwards, so a later reply cannot run the failing callback again.
    bridge.AddInsertScreenAds([] { throw std::runtime_error("boom"); });
    FromHost(R"({"cmd":"9","flag":"1"})");
    EXPECT_EQ(engine.log.Count(engine::LogLevel::Exception), 1u);
    EXPECT_FALSE(bridge.HasPendingCallback());
}

TEST_F(Bridge, TheGateStopsSetUpAndCommands) {
    auto& bridge = MakeBridge(false);
    EXPECT_EQ(AdsManagerInfo::Instance(), &bridge);
    EXPECT_FALSE(bridge.HasInit());
    EXPECT_TRUE(host.listenerMethods.empty());
    int added = 0, given = 0;
    // Storing a callback this way is not stopped by the gate, unlike the two commands after it.
    // Those leave the slot as it was, and do not keep their own callbacks either.
    bridge.AddRewardedSuccessful([&] { ++added; });
    bridge.AddInsertScreenAds([&] { ++given; });
    bridge.Click_Yinsi([&] { ++given; });
    EXPECT_TRUE(host.calls.empty());
    bridge.ReceiveVideoReward();
    EXPECT_EQ(added, 1);  // the command did not replace it
    EXPECT_EQ(given, 0);
}

TEST_F(Bridge, MalformedHostMessagesAreLoggedAndChangeNothing) {
    auto& bridge = MakeBridge();
    int ran = 0;
    bridge.AddInsertScreenAds([&] { ++ran; });
    // Both fields must be JSON strings, so a bare 9 or 1 is refused, as is an object. Also refused
    // are a string that merely contains an object, an object left unclosed, a key given twice even
    // with equal values, and a message that is well formed but far too long.
    const std::string cases[] = {
        "",
        "null",
        "[]",
        "\"{\\\"cmd\\\":\\\"9\\\",\\\"flag\\\":\\\"1\\\"}\"",
        R"({"cmd":9,"flag":"1"})",
        R"({"cmd":"9","flag":1})",
        R"({"cmd":"9","flag":{"v":"1"}})",
        R"({"cmd":"9","flag":"1")",
        R"({"cmd":"9","cmd":"9","flag":"1"})",
        "{\"cmd\":\"9\",\"flag\":\"1\",\"pad\":\"" + std::string(200000, 'x') + "\"}",
    };
    for (const auto& text : cases) {
        engine.log.Clear();
        // Handed straight to the bridge, so no tick is needed and the error is in the log at once.
        bridge.ReceiveJavaMessage(text);
        EXPECT_EQ(engine.log.Count(engine::LogLevel::Error), 1u) << text.substr(0, 40);
        EXPECT_TRUE(engine.log.Contains("======================ReceiveJavaMessage erro "));
        // The logged text is cut, not the whole huge input.
        for (const auto& e : engine.log.Entries()) EXPECT_LT(e.text.size(), 400u);
        EXPECT_EQ(ran, 0);
        EXPECT_TRUE(bridge.HasPendingCallback());
    }
    EXPECT_FALSE(Const::adShow);
    EXPECT_FALSE(Const::forceToExit);
}

TEST_F(Bridge, SurvivesSceneLoadsAndADuplicateStaysInert) {
    // The scene below names the component by its type, so the type must be registered before the
    // scene is loaded.
    engine.types.Register<AdsManagerInfo>();
    auto& bridge = MakeBridge();
    engine.resources.AddMemoryText("next", R"({"objects":[{"name":"Other"},
        {"name":"Second","components":[{"type":"AdsManagerInfo"}]}]})");
    // The first bridge's object is persistent and outlives the load. The scene's own bridge
    // therefore finds the instance taken and must leave it alone.
    engine.LoadScene("next");
    EXPECT_EQ(AdsManagerInfo::Instance(), &bridge);
    EXPECT_TRUE(engine.log.Contains("a bridge already exists"));
    ASSERT_NE(engine.Find("Second"), nullptr);
    // The duplicate is not removed: its object and component exist and can be called, but its
    // commands reach no host.
    auto* second = engine.Find("Second")->GetComponent<AdsManagerInfo>();
    ASSERT_NE(second, nullptr);
    second->AddInsertScreenAds();
    clock.Tick(engine);
    EXPECT_EQ(host.calls.size(), 1u);  // one init only, nothing from the inert one
}

TEST_F(Bridge, HostMessagesFromAnotherThreadArriveOnTheMainThreadNextFrame) {
    auto& bridge = MakeBridge();
    int ran = 0;
    std::thread::id ranOn;
    bridge.AddInsertScreenAds([&] {
        ++ran;
        ranOn = std::this_thread::get_id();
    });
    clock.Tick(engine);
    // Joined before anything is checked, so the message is certainly queued by then. A count of 0
    // afterwards means it is waiting for a step, not that the thread was slow.
    std::thread([&] { host.inbox.Post(R"({"cmd":"9","flag":"1"})"); }).join();
    EXPECT_EQ(ran, 0);  // queued, not run on the host's thread
    clock.Tick(engine);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

namespace {

// Asks for an interstitial from inside a frame, as the game controller does.
class AsksInFrame : public engine::Component {
    SPOT_COMPONENT(AsksInFrame)
public:
    // Frame numbers, with 0 meaning not yet. A non-zero askedAt is what keeps Update from asking
    // again on later frames.
    std::uint64_t askedAt = 0, answeredAt = 0;

protected:
    void Update() override {
        if (askedAt) return;
        askedAt = GetEngine().time.frameCount;
        AdsManagerInfo::Instance()->AddInsertScreenAds(
            [this] { answeredAt = GetEngine().time.frameCount; });
    }
};
void AsksInFrame::Describe(engine::TypeInfo<AsksInFrame>&) {}

}  // namespace

TEST(DesktopHost, AnswersAnInterstitialOnALaterFrameAndTracesEverything) {
    Const::ResetSwitches();
    engine::Engine engine;
    // The desktop host works on this engine, so the engine is made first. Here the services share
    // ownership of the host, where the recording host is only lent to them.
    engine.services.Own<engine::NativeHost>(std::make_shared<engine::DesktopNativeHost>(engine));
    engine.AddSystem(std::make_unique<engine::NativeHostSystem>());
    engine::NullClock clock;
    auto& root = engine.CreateObject("AdsManagerInfo");
    root.AddComponent<AdsManagerInfo>();
    auto& asker = engine.CreateObject("asker").AddComponent<AsksInFrame>();
    clock.Frames(engine, 3);
    ASSERT_NE(asker.askedAt, 0u);
    // Strictly later: a reply within the same frame would run the callback while the asking Update
    // was still under way.
    EXPECT_GT(asker.answeredAt, asker.askedAt);

    AdsManagerInfo::Instance()->Click_Yinsi();
    clock.Tick(engine);
    // The trace holds both directions in order. The privacy text itself appears in it because this
    // world has no notices to show it.
    EXPECT_EQ(engine.log.TraceOf("host"), (std::vector<std::string>{
                                              "setListener",
                                              R"(receiveZorvaMessage {"cmd":"2","exit":"0"})",
                                              "init (exit 0)",
                                              R"(receiveZorvaMessage {"cmd":"7"})",
                                              R"(reply {"cmd":"9","flag":"1"})",
                                              R"(receiveZorvaMessage {"cmd":"30"})",
                                              engine::DesktopNativeHost::kPrivacyNotice,
                                          }));
    EXPECT_TRUE(engine.log.Contains(R"(=============={"cmd":"9","flag":"1"})"));
}

// The privacy page of a phone host is a notice the desktop host asks the game to show.
TEST(DesktopHost, ThePrivacyCommandShowsThePrivacyNotice) {
    struct Shown : engine::Notices {
        std::vector<std::string> terms;
        void ShowNotice(std::string_view term) override { terms.emplace_back(term); }
    } shown;
    engine::Engine engine;
    engine::DesktopNativeHost host(engine);
    host.Call("receiveZorvaMessage", R"({"cmd":"30"})");  // no notices in this world: traced
    engine.services.Provide<engine::Notices>(&shown);
    host.Call("receiveZorvaMessage", R"({"cmd":"30"})");
    // An interstitial request adds no term, so the list still holds the one entry from the privacy
    // command sent after the notices were provided.
    host.Call("receiveZorvaMessage", R"({"cmd":"7"})");
    EXPECT_EQ(shown.terms, (std::vector<std::string>{"modal_msg_privacy"}));
    EXPECT_EQ(engine.log.TraceOf("host").size(), 5u);
}

TEST(DesktopHost, AnswersAVideoAndRefusesUnknownMethodsAndBadCommands) {
    engine::Engine engine;
    engine::DesktopNativeHost host(engine);
    std::vector<std::string> got;
    host.SetListener("setListener", [&](const std::string& m) { got.push_back(m); });
    host.Call("receiveZorvaMessage", R"({"cmd":"6"})");
    // No engine step runs in this test. The frame number is passed by hand, and one more than the
    // current count stands for the next frame.
    host.Deliver(engine.time.frameCount);  // same frame: not yet
    EXPECT_TRUE(got.empty());
    host.Deliver(engine.time.frameCount + 1);
    EXPECT_EQ(got, std::vector<std::string>{R"({"cmd":"8","flag":"1"})"});

    // Three refusals, each one error in the log: an unknown method, an unknown listener name and
    // an argument that is not JSON. None of them queues a reply.
    host.Call("showAds", "{}");
    host.SetListener("addListener", [](const std::string&) {});
    host.Call("receiveZorvaMessage", "not json");
    EXPECT_EQ(engine.log.Count(engine::LogLevel::Error), 3u);
    EXPECT_EQ(host.PendingReplies(), 0u);
}

TEST(DesktopHost, EveryInterstitialRequestOfAGameIsTracedWithItsReply) {
    // The game controller asks on each change into main, pause, win and lose.
    Const::ResetSwitches();
    engine::Engine engine;
    engine.services.Own<engine::NativeHost>(std::make_shared<engine::DesktopNativeHost>(engine));
    engine.AddSystem(std::make_unique<engine::NativeHostSystem>());
    engine::NullClock clock;
    engine.CreateObject("AdsManagerInfo").AddComponent<AdsManagerInfo>();
    clock.Tick(engine);
    // Drops the lines from registering and init, so that the trace holds requests and replies
    // alone.
    engine.log.Clear();
    for (int change = 0; change < 4; ++change) {
        AdsManagerInfo::Instance()->AddInsertScreenAds();
        // Enough frames for each reply to arrive before the next request, which is why requests
        // and replies alternate in the expected trace. No callback is given, and the reply comes
        // all the same.
        clock.Frames(engine, 30);
    }
    std::vector<std::string> expected;
    for (int change = 0; change < 4; ++change) {
        expected.push_back(R"(receiveZorvaMessage {"cmd":"7"})");
        expected.push_back(R"(reply {"cmd":"9","flag":"1"})");
    }
    EXPECT_EQ(engine.log.TraceOf("host"), expected);
    EXPECT_EQ(engine.log.Count(engine::LogLevel::Error), 0u);
}

TEST(HostInbox, DeliversInOrderSurvivesAThrowingListenerAndDropsWithoutOne) {
    engine::Log log;
    engine::HostInbox inbox;
    inbox.Post("dropped", 1);
    EXPECT_EQ(inbox.Deliver(2, &log), 0u);  // no listener yet: dropped
    EXPECT_EQ(inbox.QueuedCount(), 0u);
    std::vector<std::string> got;
    inbox.SetListener([&](const std::string& m) {
        // Deliver has to catch this and go on, or "b" would never arrive. The failed message still
        // counts as handed over, which makes 3 in step 6 although only two texts were kept.
        if (m == "bad") throw std::runtime_error("listener failed");
        got.push_back(m);
    });
    inbox.Post("a", 5);
    inbox.Post("bad", 5);
    inbox.Post("b", 5);
    inbox.Post("later", 6);
    // A message is due only in a step after its stamp. Step 6 takes the three stamped 5 and leaves
    // "later", stamped 6. Step 7 then takes that one and the one posted without a stamp, 2 in all.
    EXPECT_EQ(inbox.Deliver(5, &log), 0u);  // posted during step 5: not in step 5
    EXPECT_EQ(inbox.Deliver(6, &log), 3u);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    EXPECT_EQ(inbox.QueuedCount(), 1u);
    inbox.Post("from a thread");  // stamped with the last step delivered: due at the next
    EXPECT_EQ(inbox.Deliver(7, &log), 2u);
    EXPECT_EQ(got.back(), "from a thread");
}

TEST(HostInbox, AListenerThatRemovesItselfLeavesTheRestForTheNextOne) {
    // The bridge's listener goes when its object does, which a message may bring about.
    engine::HostInbox inbox;
    std::vector<std::string> first, second;
    inbox.SetListener([&](const std::string& m) {
        first.push_back(m);
        // The listener is replaced during its own call, so the inbox must look again before each
        // message. After "b" there is none, and "c" and "d" stay queued. This differs from a
        // delivery that starts without a listener, which drops what is due.
        if (m == "b") inbox.SetListener(nullptr);
    });
    for (const char* m : {"a", "b", "c", "d"}) inbox.Post(m, 1);
    EXPECT_EQ(inbox.Deliver(2), 2u) << "the count handed over";
    EXPECT_EQ(first, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(inbox.QueuedCount(), 2u);
    // Posted while no listener is set, yet kept, because no delivery runs before the next one is
    // in place. It comes after the two left over, so the order of posting holds.
    inbox.Post("e", 2);
    inbox.SetListener([&](const std::string& m) { second.push_back(m); });
    EXPECT_EQ(inbox.Deliver(3), 3u);
    EXPECT_EQ(second, (std::vector<std::string>{"c", "d", "e"}));
}

// Two worlds in one process, each with its host and its bridge: each world's requests and
// replies stay with its own. The second bridge took over the one static instance, and the
// first world's host replies ran the second world's callbacks.
TEST(BridgeWorlds, EachWorldsBridgeTalksToItsOwnHost) {
    // A complete world of its own, with the host declared before the engine so that it is
    // destroyed after it. The constructor ticks once to get set-up done and then forgets the init
    // command, so calls holds only what the test asks for.
    struct World {
        RecordingHost host;
        engine::Engine engine;
        engine::NullClock clock;
        AdsManagerInfo* bridge = nullptr;
        int paid = 0;
        World() {
            engine.services.Provide<engine::NativeHost>(&host);
            engine.AddSystem(std::make_unique<engine::NativeHostSystem>());
            auto& object = engine.CreateObject("AdsManagerInfo");
            bridge = &object.AddComponent<AdsManagerInfo>();
            clock.Tick(engine);
            host.calls.clear();
        }
    };
    // There is no fixture here to reset the static switches, so the test does it itself at both
    // ends.
    Const::ResetSwitches();
    World a, b;
    // Looked up by engine, since with two live worlds a single shared instance could answer for
    // only one of them.
    EXPECT_EQ(AdsManagerInfo::Instance(a.engine), a.bridge);
    EXPECT_EQ(AdsManagerInfo::Instance(b.engine), b.bridge);
    AdsManagerInfo::Instance(a.engine)->AddInsertScreenAds([&] { ++a.paid; });
    AdsManagerInfo::Instance(b.engine)->AddInsertScreenAds([&] { ++b.paid; });
    EXPECT_EQ(a.host.Commands(), std::vector<std::string>{R"(receiveZorvaMessage {"cmd":"7"})"});
    EXPECT_EQ(b.host.Commands(), std::vector<std::string>{R"(receiveZorvaMessage {"cmd":"7"})"});
    // Only the first world gets a reply, but both are ticked, so a reply that strayed into the
    // second would show up in its count.
    a.host.inbox.Post(R"({"cmd":"9","flag":"1"})");
    a.clock.Tick(a.engine);
    b.clock.Tick(b.engine);
    EXPECT_EQ(a.paid, 1);
    EXPECT_EQ(b.paid, 0);
    Const::ResetSwitches();
}
