// SPDX-License-Identifier: GPL-3.0-or-later
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/NativeHost.h"
#include "platform/null/NullClock.h"
#include "promo/AdsManagerInfo.h"
#include "promo/Const.h"
#include "tests/promo/LoopbackHttpServer.h"

using spotfive::AdsManagerInfo;
using spotfive::Const;

namespace {

// Runs the switch-state request and the HTTP client beneath it over real sockets, with a local
// server or a bare listening socket at the other end. Run puts a server address in the promo
// settings, creates a fresh AdsManagerInfo and ticks the engine until its routine ends; the tests
// then compare the switches, the log and what the server received. The switches are static members
// of Const shared by the whole process, so they are reset around each fixture test and before each
// table case. The CurlHttpClient tests need no engine and poll the request objects directly.
class SilentHost : public engine::NativeHost {
public:
    void Call(std::string_view, std::string_view) override {}
    void SetListener(std::string_view, Listener) override {}
    void Deliver(std::uint64_t) override {}
};

// The switches a reply may touch, to compare before and after.
struct Switches {
    // The tables fill these by position, so the order matters. A reply's own status drives adShow,
    // and its entries "1002", "1011" and "1014" drive the other three in turn.
    bool adShow, permanent_banner, forceToExit, autoVedio;
    static Switches Now() {
        return {Const::adShow, Const::permanent_banner, Const::forceToExit, Const::autoVedio};
    }
    bool operator==(const Switches&) const = default;
};

// Lets a failed comparison print the switches by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Switches& s) {
    return os << "adShow " << s.adShow << " permanent_banner " << s.permanent_banner
              << " forceToExit " << s.forceToExit << " autoVedio " << s.autoVedio;
}

// A reply body: the JSON string whose content is `object`.
std::string AsJsonString(const std::string& object) {
    // Building a json value from a std::string makes a JSON string and does not parse it, so dump
    // adds quotes and escapes: {"status":"1"} becomes "{\"status\":\"1\"}". A client has to decode
    // such a body twice.
    return nlohmann::json(object).dump();
}

struct SwitchState : ::testing::Test {
    // Registered with the engine by plain pointer, so it is declared first and outlives the
    // engine.
    SilentHost host;
    engine::Engine engine;
    engine::NullClock clock;

    void SetUp() override {
        Const::ResetSwitches();
        engine.services.Provide<engine::NativeHost>(&host);
        engine.services.Own<engine::HttpClient>(std::make_shared<engine::CurlHttpClient>());
    }
    void TearDown() override { Const::ResetSwitches(); }

    // Runs the request against `server` (a settings value) until the routine ends.
    void Run(const std::string& server) {
        // Must come before the bridge is created. A later Run in the same test replaces the text
        // under the same name.
        engine.resources.AddMemoryText("promo",
                                       nlohmann::json{{"switchStateServer", server}}.dump());
        // Settings are read when the bridge is created: make a fresh one.
        if (AdsManagerInfo* old = AdsManagerInfo::Instance()) engine.Destroy(old->Object());
        auto& bridge = engine.CreateObject("AdsManagerInfo").AddComponent<AdsManagerInfo>();
        // Drops whatever creating the bridge logged, so the error counts in the tests cover the
        // request alone.
        engine.log.Clear();
        bridge.StartRequestServer();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The ticks advance the routine, while the short sleep gives the transfer real time to
        // progress. The deadline turns a request that hangs into a failure instead of an endless
        // test.
        while (engine.RoutineCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            clock.Tick(engine);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion in a helper leaves only the helper; the calling test goes on to its
        // own checks.
        ASSERT_EQ(engine.RoutineCount(), 0u) << "the request did not end";
    }
};

}  // namespace

TEST_F(SwitchState, PostsTheFormInOrderAndSetsTheSwitchesFromTheReply) {
    const std::string object =
        R"({"gameid":"1020","status":"1","data":{"1011":{"status":"0"}},"Versionnumber":"1100"})";
    LoopbackHttpServer server([&](const auto&) {
        return LoopbackHttpServer::Reply{200, AsJsonString(object)};
    });
    // Both start on, so the reply has to turn one off through "1011" and leave the other as it
    // was.
    Const::forceToExit = true;
    Const::permanent_banner = true;
    Run(server.BaseUrl());

    const auto got = server.Received();
    // Fatal, because the lines below index the first exchange.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/s/SwitchingState.aspx");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(got[0].body, "gameid=1020&platid=1117&versionnumber=1100");
    // The log holds the body as it arrived, still quoted and escaped.
    EXPECT_TRUE(engine.log.Contains("===================" + AsJsonString(object)));
    // "1011" off; "1002" and "1014" absent, so unchanged.
    EXPECT_EQ(Switches::Now(), (Switches{true, true, false, false}));
}

// Switches are set as the reply is read, with no rollback: when "1011" has the status "yes",
// adShow and permanent_banner stay on and "1014" is not reached. A status of 0, or the number 1 in
// place of the string "1", counts as off without an error.
TEST_F(SwitchState, RepliesSetOnlyWhatTheyReachBeforeAnythingUnreadable) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        Switches expected;  // from all switches off
        bool errorLogged;
    };
    const Case cases[] = {
        {"all on",
         200,
         AsJsonString(
             R"({"status":"1","data":{"1002":{"status":"1"},"1011":{"status":"1"},"1014":{"status":"1"}}})"),
         {true, true, true, true},
         false},
        {"status 0 reads nothing else",
         200,
         AsJsonString(R"({"status":"0","data":{"1002":{"status":"1"},"1011":{"status":"1"}}})"),
         {false, false, false, false},
         false},
        {"status as a number",
         200,
         AsJsonString(R"({"status":1,"data":{"1002":{"status":"1"}}})"),
         {false, false, false, false},
         false},
        {"no data", 200, AsJsonString(R"({"status":"1"})"), {true, false, false, false}, false},
        {"entry status not digits stops there",
         200,
         AsJsonString(
             R"({"status":"1","data":{"1002":{"status":"1"},"1011":{"status":"yes"},"1014":{"status":"1"}}})"),
         {true, true, false, false},
         true},
        {"body is the object, not a string",
         200,
         R"({"status":"1"})",
         {false, false, false, false},
         true},
        {"string content is not JSON",
         200,
         AsJsonString("status=1"),
         {false, false, false, false},
         true},
        {"string content is not an object",
         200,
         AsJsonString(R"(["status","1"])"),
         {false, false, false, false},
         true},
        {"empty body", 200, "", {false, false, false, false}, true},
        {"server error",
         500,
         AsJsonString(R"({"status":"1"})"),
         {false, false, false, false},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each expectation starts from all switches off, and the previous case may have left some
        // on.
        Const::ResetSwitches();
        LoopbackHttpServer server([&](const auto&) {
            return LoopbackHttpServer::Reply{c.status, c.body};
        });
        Run(server.BaseUrl());
        EXPECT_EQ(Switches::Now(), c.expected);
        EXPECT_EQ(engine.log.Count(engine::LogLevel::Error), c.errorLogged ? 1u : 0u);
    }
}

// Covers a port with no listener, an empty setting and a plain http address. The last is refused
// here although the loopback servers above are reached over http, so the https rule spares
// loopback.
TEST_F(SwitchState, TransportErrorsAndMissingSettingsChangeNothing) {
    Run("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()));
    EXPECT_EQ(engine.log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(engine.log.Contains("RequestServer: "));
    EXPECT_EQ(Switches::Now(), (Switches{false, false, false, false}));

    Run("");
    EXPECT_TRUE(engine.log.Contains("no switch-state server in the promo settings"));
    Run("http://example.com");
    EXPECT_TRUE(engine.log.Contains("must be an https address"));
    EXPECT_EQ(Switches::Now(), (Switches{false, false, false, false}));
}

TEST(CurlHttpClient, FormsAreEncodedInOrder) {
    EXPECT_EQ(engine::HttpClient::EncodeForm({{"gameid", "1020"}, {"platid", "1117"}}),
              "gameid=1020&platid=1117");
    // A space becomes a plus, reserved characters become percent codes, and é becomes two codes
    // because its UTF-8 form has two bytes. The tilde passes unchanged.
    EXPECT_EQ(engine::HttpClient::EncodeForm({{"a b", "x&y=z/é~"}}), "a+b=x%26y%3Dz%2F%C3%A9~");
    EXPECT_EQ(engine::HttpClient::EncodeForm({}), "");
}

namespace {
// Gives up after ten seconds and returns the request even if it is unfinished, so callers still
// have to check the result.
std::shared_ptr<engine::HttpRequest> Wait(std::shared_ptr<engine::HttpRequest> r) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r->IsDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return r;
}
}  // namespace

TEST(CurlHttpClient, ReportsRepliesStatusesAndLimits) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Exchange& ex) {
        if (ex.path == "/big") return LoopbackHttpServer::Reply{200, std::string(5000, 'b')};
        if (ex.path == "/missing") return LoopbackHttpServer::Reply{404, "no"};
        return LoopbackHttpServer::Reply{200, "hello " + ex.method};
    });
    engine::CurlHttpClient::Options options;
    // Set below the 5000 bytes that "/big" sends, so that reply must fail; its body is then empty,
    // not cut to the limit.
    options.maxBodyBytes = 4096;
    engine::CurlHttpClient http(options);

    auto ok = Wait(http.Get(server.BaseUrl() + "/page"));
    EXPECT_EQ(ok->Status(), 200);
    EXPECT_EQ(ok->Body(), "hello GET");
    EXPECT_EQ(ok->Error(), "");

    auto missing = Wait(http.Get(server.BaseUrl() + "/missing"));
    EXPECT_EQ(missing->Status(), 404);  // a reply, not a transport error
    EXPECT_EQ(missing->Error(), "");

    auto big = Wait(http.Get(server.BaseUrl() + "/big"));
    EXPECT_EQ(big->Error(), "reply longer than 4096 bytes");
    EXPECT_EQ(big->Body(), "");

    // No Wait here: an address with a refused scheme is finished by the time Get returns.
    auto scheme = http.Get("file:///etc/passwd");
    EXPECT_TRUE(scheme->IsDone());
    EXPECT_NE(scheme->Error(), "");
}

TEST(CurlHttpClient, ShuttingDownGivesUpRunningAndWaitingRequests) {
    // A socket that takes connections into its backlog and never answers.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one, which getsockname then reads back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

    // Declared outside the block so that the requests can be examined after the client is
    // destroyed.
    std::shared_ptr<engine::HttpRequest> running, queued;
    {
        engine::CurlHttpClient http;
        running = http.Get(url);
        queued = http.Get(url);
        // Gives the first request time to connect. The system completes the connection from the
        // backlog, so the client is left waiting for a reply.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(running->IsDone());
    }
    ::close(fd);
    // Checked without Wait: the client's destructor must have finished both requests before it
    // returned. Their messages differ because the second was still waiting its turn.
    ASSERT_TRUE(running->IsDone());
    ASSERT_TRUE(queued->IsDone());
    EXPECT_EQ(running->Error(), "cancelled");
    EXPECT_EQ(queued->Error(), "cancelled: the HTTP client was shut down");

    // A request the game gives up on ends the same way.
    engine::CurlHttpClient http;
    const int fd2 = ::socket(AF_INET, SOCK_STREAM, 0);
    // The address still holds the first socket's port, so it is cleared to get a new one.
    addr.sin_port = 0;
    ::bind(fd2, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd2, 4);
    ::getsockname(fd2, reinterpret_cast<sockaddr*>(&addr), &len);
    auto abandoned = http.Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));
    abandoned->Cancel();
    // Cancel may take effect a little later, so the error is read only once the request is done.
    Wait(abandoned);
    ::close(fd2);
    EXPECT_EQ(abandoned->Error(), "cancelled");
}
