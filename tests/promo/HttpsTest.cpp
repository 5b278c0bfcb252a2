// SPDX-License-Identifier: GPL-3.0-or-later
// HTTPS against a loopback server with test certificates: the client verifies the chain and the
// host name, and trusts a private authority only when told to.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/NativeHost.h"
#include "platform/null/NullClock.h"
#include "promo/AdsManagerInfo.h"
#include "promo/Const.h"
#include "tests/promo/LoopbackHttpServer.h"

namespace {

const std::string certs = SPOT_SOURCE_DIR "/tests/promo/certs/";

// Polls once a millisecond for at most ten seconds and hands the request back even if it is still
// running. Callers therefore check IsDone() before they read the result.
std::shared_ptr<engine::HttpRequest> Wait(std::shared_ptr<engine::HttpRequest> r) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r->IsDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return r;
}

LoopbackHttpServer::Reply Hello(const LoopbackHttpServer::Exchange&) {
    return {200, "hello"};
}

}  // namespace

TEST(Https, CertificatesAndHostNamesAreVerified) {
    struct Case {
        const char* name;
        const char* serverCert;
        bool trustTestAuthority;
        bool ok;
    };
    // Each refused case breaks one condition only: the second drops the trust in the authority,
    // the third keeps it but presents a certificate for another host. A failure thus points at the
    // check that went wrong.
    const Case cases[] = {
        {"trusted chain for 127.0.0.1", "loopback", true, true},
        {"unknown authority", "loopback", false, false},
        {"trusted chain for another host", "otherhost", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server(Hello, certs + c.serverCert + ".pem",
                                  certs + c.serverCert + ".key");
        engine::CurlHttpClient::Options options;
        if (c.trustTestAuthority) options.extraCaFile = certs + "ca.pem";
        engine::CurlHttpClient http(options);
        auto r = Wait(http.Get(server.BaseUrl() + "/"));
        ASSERT_TRUE(r->IsDone());
        // The error text doubles as the outcome: it is empty exactly when the request succeeded,
        // and it is printed if the expectation fails.
        EXPECT_EQ(r->Error().empty(), c.ok) << r->Error();
        EXPECT_EQ(r->Body(), c.ok ? "hello" : "");
        // The server records an exchange only after a complete handshake and request, and before
        // it replies. A client that has its answer therefore finds a count of 1.
        EXPECT_EQ(server.Received().size(), c.ok ? 1u : 0u);  // nothing sent over a bad channel
    }
}

TEST(Https, TheSwitchStateRequestWorksOverHttps) {
    // Gives the engine a NativeHost that ignores calls, listeners and deliveries, so the test
    // depends on the HTTP answer alone.
    class SilentHost : public engine::NativeHost {
    public:
        void Call(std::string_view, std::string_view) override {}
        void SetListener(std::string_view, Listener) override {}
        void Deliver(std::uint64_t) override {}
    } host;
    // The switches are static and outlive a single test, so they are reset here and again at the
    // end.
    spotfive::Const::ResetSwitches();
    LoopbackHttpServer server(
        [](const auto&) {
            // The body is a JSON string that itself holds JSON text, hence the outer quotes and
            // the escaped inner ones. The receiver has to decode twice to reach entry 1014.
            return LoopbackHttpServer::Reply{
                200, R"("{\"status\":\"1\",\"data\":{\"1014\":{\"status\":\"1\"}}}")"};
        },
        certs + "loopback.pem", certs + "loopback.key");
    engine::Engine engine;
    engine.services.Provide<engine::NativeHost>(&host);
    engine::CurlHttpClient::Options options;
    options.extraCaFile = certs + "ca.pem";
    engine.services.Own<engine::HttpClient>(std::make_shared<engine::CurlHttpClient>(options));
    // The address contains the port chosen at run time, so the settings are built here, after the
    // server and before the component is added.
    engine.resources.AddMemoryText("promo", "{\"switchStateServer\":\"" + server.BaseUrl() +
                                                "\",\"switchStateAtStart\":\"1\"}");
    engine.CreateObject("AdsManagerInfo").AddComponent<spotfive::AdsManagerInfo>();
    engine::NullClock clock;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The request spans several frames, so frames are ticked until no routine is left. The
    // deadline turns a request that never ends into a failed expectation instead of a hang.
    while (engine.RoutineCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        clock.Tick(engine);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(spotfive::Const::adShow);
    EXPECT_TRUE(spotfive::Const::autoVedio);
    EXPECT_FALSE(spotfive::Const::forceToExit);
    spotfive::Const::ResetSwitches();
}
