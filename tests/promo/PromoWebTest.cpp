// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <random>
#include <thread>

#include "data/DataController.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/WebViewComponent.h"
#include "engine/services/WebViewFactory.h"
#include "game/LogicController.h"
#include "platform/desktop/DesktopWebView.h"
#include "platform/null/NullClock.h"
#include "promo/PromoController.h"
#include "tests/promo/LoopbackHttpServer.h"

using spotfive::PromoController;

namespace {

// What the fake web views did, kept beyond their lifetime.
struct WebRecord {
    // One line per call in the order made, so tests can compare whole sequences.
    std::vector<std::string> calls;
    std::deque<std::function<void(engine::WebView&)>> events;  // raised one per Poll
    // Counts the views that exist now: the constructor raises it and the destructor lowers it, so
    // a leaked or doubled view shows.
    int alive = 0;
};

// Stands in for a real web view: it writes each call into the shared record and raises queued
// events from Poll. It holds only a reference to the record, which has to outlive it.
class FakeWebView : public engine::WebView {
public:
    explicit FakeWebView(WebRecord& r) : record(r) { ++record.alive; }
    ~FakeWebView() override { --record.alive; }
    void Load() override { record.calls.push_back("load " + Url()); }
    void Stop() override { record.calls.push_back("stop"); }
    void Show(bool fade, engine::WebViewEdge edge, float duration, std::function<void()>) override {
        // Only the first three characters of the duration are kept, so 0.5, printed as "0.500000",
        // gives "show fade 0.5". The completion callback is not used.
        record.calls.push_back(std::string("show") + (fade ? " fade" : "") +
                               (edge == engine::WebViewEdge::None ? "" : " slide") + " " +
                               std::to_string(duration).substr(0, 3));
    }
    void CleanCache() override { record.calls.push_back("clean cache"); }
    void Poll() override {
        if (record.events.empty()) return;
        // The event is moved out and removed from the queue before it runs, because it may destroy
        // this view.
        auto event = std::move(record.events.front());
        record.events.pop_front();
        event(*this);  // may destroy the owner; nothing after this
    }

private:
    WebRecord& record;
};

// Hands out views that all write to the same record, so a test sees the calls of successive views
// in one list.
class FakeFactory : public engine::WebViewFactory {
public:
    explicit FakeFactory(WebRecord& r) : record(r) {}
    std::unique_ptr<engine::WebView> Create() override {
        return std::make_unique<FakeWebView>(record);
    }

private:
    WebRecord& record;
};

// Builds an engine with a promo controller, a fake web view factory and preferences in a temporary
// directory. Members are destroyed in reverse order, so the record and the factory outlive the
// engine that uses them. Tests act through Raise, Message and Loaded, each of which queues one
// event and runs one frame.
struct PromoWeb : ::testing::Test {
    // A random suffix keeps runs that happen side by side out of each other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("spotfive-web-" + std::to_string(std::random_device{}()));
    WebRecord record;
    FakeFactory factory{record};
    engine::Engine engine;
    std::unique_ptr<engine::Preferences> prefs;
    engine::NullClock clock{0.1f};
    PromoController* promo = nullptr;
    engine::SceneObject* overlay = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(dir);
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.sqlite", engine.log);
        // Services and resources are put in place before the components that may look them up are
        // added.
        engine.services.Provide<engine::Preferences>(prefs.get());
        engine.services.Provide<engine::WebViewFactory>(&factory);
        engine.resources.AddMemoryText("data", "<levels/>");
        overlay = &engine.CreateObject("overlay");
        // Starts hidden, so an active overlay later on is the controller's doing.
        overlay->SetActive(false);
        auto& logic = engine.CreateObject("logic");
        logic.AddComponent<spotfive::LogicController>();
        logic.AddComponent<spotfive::DataController>();
        promo = &logic.AddComponent<PromoController>();
        promo->loadingOverlay = overlay;
        // Lets the new components go through a first frame. The log is then cleared so that tests
        // count only their own lines.
        clock.Tick(engine);
        engine.log.Clear();
    }
    void TearDown() override {
        // The components go first, while the preferences they may use still exist. The preferences
        // are then released before the directory with their database is deleted.
        engine.Destroy(*engine.Find("logic"));
        prefs.reset();
        std::filesystem::remove_all(dir);
    }

    // The controller keeps its view on an object of this name, so finding the object means that a
    // page is open.
    bool Open() const { return engine.Find("webview") != nullptr; }
    // Queues an event of the page and lets a frame raise it.
    void Raise(std::function<void(engine::WebView&)> event) {
        // The frame polls the open view, which takes one event from the queue. Without an open
        // view the event would stay there for the next one.
        record.events.push_back(std::move(event));
        clock.Tick(engine);
    }
    void Message(std::string path, std::map<std::string, std::string> args = {}) {
        // Path and arguments are captured by value, so the queued event does not depend on the
        // caller's variables.
        Raise([path, args](engine::WebView& v) { v.onMessageReceived(v, {path, args}); });
    }
    void Loaded(bool ok) {
        Raise([ok](engine::WebView& v) { v.onLoadComplete(v, ok, ok ? "" : "unreachable"); });
    }
};

}  // namespace

TEST_F(PromoWeb, APageThatLoadsInTimeIsShownAndStaysOpen) {
    promo->OpenPromoUrl("https://promo.example/games");
    ASSERT_TRUE(Open());
    // The cache is cleaned before the page is loaded, and nothing is shown yet.
    EXPECT_EQ(record.calls,
              (std::vector<std::string>{"clean cache", "load https://promo.example/games"}));
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_TRUE(promo->FlagLoading());
    // The time-out is a pending invocation under this name. A successful load has to cancel it.
    EXPECT_TRUE(promo->IsInvoking("WebViewCancelLoad"));

    promo->OpenPromoUrl("https://promo.example/other");  // ignored while loading
    // Still one view: the second address neither replaced the first nor opened another.
    EXPECT_EQ(record.alive, 1);

    Loaded(true);
    EXPECT_FALSE(promo->FlagLoading());
    EXPECT_FALSE(promo->IsInvoking("WebViewCancelLoad"));
    EXPECT_EQ(record.calls.back(), "show fade 0.5");
    // Ten seconds is well past the time-out, so this would catch one that was not really
    // cancelled.
    clock.Advance(engine, 10.f);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(record.calls.size(), 3u);
}

TEST_F(PromoWeb, ThePagesMessagesCloseItOrNot) {
    struct Case {
        const char* path;
        std::map<std::string, std::string> args;
        bool closes;
    };
    // A "goto" closes the page when the "close" argument is present, even with an empty value.
    // Under an unknown path the same argument has no effect, and a "goto" without arguments is
    // harmless.
    const Case cases[] = {
        {"close", {}, true},
        {"goto", {{"type", "app"}, {"id", "42"}, {"close", ""}}, true},
        {"goto", {{"type", "app"}, {"id", "42"}}, false},
        {"goto", {}, false},
        {"other", {{"close", "1"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        promo->OpenPromoUrl("https://promo.example/");
        Loaded(true);
        Message(c.path, c.args);
        // Allows one more frame, so a close completed after the message's own frame is seen too.
        clock.Tick(engine);
        EXPECT_EQ(Open(), !c.closes);
        EXPECT_EQ(record.alive, c.closes ? 0 : 1);
        EXPECT_EQ(overlay->ActiveSelf(), !c.closes);
        // A page that stayed open is closed here, because the next round expects to start without
        // one.
        if (!c.closes) {
            Message("close");
            clock.Tick(engine);
            EXPECT_FALSE(Open());
        }
    }
    // A second "close" has nothing left to close.
    promo->OpenPromoUrl("https://promo.example/");
    Loaded(true);
    // Both messages are raised in one event, so the second reaches the same view before another
    // frame has run.
    Raise([](engine::WebView& v) {
        v.onMessageReceived(v, {"close", {}});
        v.onMessageReceived(v, {"close", {}});
    });
    clock.Tick(engine);
    EXPECT_FALSE(Open());
    EXPECT_EQ(engine.log.Count(engine::LogLevel::Exception), 0u);
    EXPECT_EQ(engine.log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PromoWeb, APageThatDoesNotLoadIsClosedByTheTimeOut) {
    // The first round never reports a result, the second reports a failure. Both must end in the
    // same state.
    for (const bool failsFirst : {false, true}) {
        SCOPED_TRACE(failsFirst);
        record.calls.clear();
        promo->OpenPromoUrl("https://promo.example/");
        if (failsFirst) {
            // A failed load ends the loading state at once but leaves the time-out running, and it
            // is the time-out that removes the page and the overlay.
            Loaded(false);
            EXPECT_FALSE(promo->FlagLoading());
            EXPECT_TRUE(Open());
            EXPECT_TRUE(overlay->ActiveSelf());  // until the time-out
        }
        // The checks enclose the time-out: still open after about 4.5 seconds, closed after about
        // 5.1.
        clock.Advance(engine, 4.5f);
        EXPECT_TRUE(Open());
        clock.Advance(engine, 0.6f);
        EXPECT_FALSE(Open());
        // Loading is stopped as the last call on the view before it goes away.
        EXPECT_EQ(record.calls.back(), "stop");
        EXPECT_FALSE(overlay->ActiveSelf());
        EXPECT_FALSE(promo->FlagLoading());
    }
}

TEST_F(PromoWeb, AskingToCloseDestroysAtOnceAndTheTimeOutStillClearsTheLoad) {
    promo->OpenPromoUrl("https://promo.example/");
    // Starts as true, so the false checked below must come from the handler.
    bool answer = true;
    Raise([&](engine::WebView& v) { answer = v.onShouldClose(v); });
    EXPECT_FALSE(answer);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(overlay->ActiveSelf());
    // Closing this way leaves the loading state set, and OpenPromoUrl ignores requests as long as
    // it is. Only the pending time-out clears it, after which the same address opens.
    EXPECT_TRUE(promo->FlagLoading());
    promo->OpenPromoUrl("https://promo.example/again");  // still ignored
    EXPECT_FALSE(Open());
    clock.Advance(engine, 5.1f);
    EXPECT_FALSE(promo->FlagLoading());
    EXPECT_FALSE(overlay->ActiveSelf());
    promo->OpenPromoUrl("https://promo.example/again");
    EXPECT_TRUE(Open());
}

TEST_F(PromoWeb, WithoutAWebViewNothingOpens) {
    // Simulates a platform without web views. The controller must log this and leave both its
    // loading state and the overlay untouched, or the overlay would cover the game with nothing to
    // remove it.
    engine.services.Remove<engine::WebViewFactory>();
    promo->OpenPromoUrl("https://promo.example/");
    EXPECT_FALSE(Open());
    EXPECT_FALSE(promo->FlagLoading());
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_TRUE(engine.log.Contains("no web view on this platform"));
}

TEST(WebViewMessage, LinksOfTheViewsSchemeBecomeMessages) {
    using engine::WebViewMessage;
    // "4%202" is the digit 4, an encoded space and the digit 2. An argument without "=" is kept
    // with an empty value.
    auto m = WebViewMessage::FromLink("spotfive://goto?type=app&id=4%202&close", "spotfive");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->path, "goto");
    EXPECT_EQ(m->args,
              (std::map<std::string, std::string>{{"type", "app"}, {"id", "4 2"}, {"close", ""}}));
    m = WebViewMessage::FromLink("spotfive://close/", "spotfive");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->path, "close");
    EXPECT_TRUE(m->args.empty());
    // The first of two equal keys wins, the empty piece between "&&" is skipped, "+" becomes a
    // space and the fragment after "#" is cut off.
    m = WebViewMessage::FromLink("spotfive://goto?id=1&id=2&&x=a+b#frag", "spotfive");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->args, (std::map<std::string, std::string>{{"id", "1"}, {"x", "a b"}}));
    // Covers foreign schemes, a missing "//", and percent signs not followed by two hex digits.
    // One bad escape rejects the whole link, not just its argument.
    for (const char* bad : {"https://close", "spotfive:close", "spotfive://goto?id=%4",
                            "spotfive://goto?id=%zz", "spotfive://%", "", "spotfiv://close"})
        EXPECT_FALSE(WebViewMessage::FromLink(bad, "spotfive")) << bad;
}

// Loads pages from the loopback server through the real HTTP client and checks the single report
// each load produces. Only "/ok" answers 200, so any other path serves as a missing page. The row
// without a client must still report a failure, or whoever waits for the result would wait in
// vain.
TEST(DesktopWebView, ReportsWhetherThePageLoaded) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Exchange& ex) {
        return LoopbackHttpServer::Reply{ex.path == "/ok" ? 200 : 404, "<html></html>"};
    });
    engine::Log log;
    engine::CurlHttpClient http;
    struct Case {
        engine::HttpClient* client;
        std::string url;
        bool ok;
        std::string error;
    };
    const Case cases[] = {
        {&http, server.BaseUrl() + "/ok", true, ""},
        {&http, server.BaseUrl() + "/gone", false, "HTTP status 404"},
        {nullptr, server.BaseUrl() + "/ok", false, "no HTTP client on this platform"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        engine::DesktopWebView::Factory factory(c.client, log);
        auto view = factory.Create();
        int reports = 0;
        bool ok = false;
        std::string error;
        // Set before Load, so a report cannot come too early to be noticed. It counts its calls,
        // which lets the test detect a repeat.
        view->onLoadComplete = [&](engine::WebView&, bool success, const std::string& e) {
            ++reports;
            ok = success;
            error = e;
        };
        view->SetUrl(c.url);
        view->Load();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The report is delivered from Poll, so the view has to be polled until it arrives or ten
        // seconds have passed.
        while (reports == 0 && std::chrono::steady_clock::now() < deadline) {
            view->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more poll after the report shows that it is not raised a second time.
        view->Poll();
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(error, c.error);
    }
}
