// SPDX-License-Identifier: GPL-3.0-or-later
// The log, the host's inbox and the host bridge belong to the main thread: workers hand their
// lines over, and debug builds stop at a direct call from another thread.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/HostInbox.h"
#include "platform/desktop/DesktopNativeHost.h"

namespace {

// A loopback port that nothing listens on: connections to it are refused at once.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so the system assigns one. The socket is bound but never listens,
    // which is why connections are refused.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    // Reads the assigned port back while the socket is still open.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Four threads post 50 lines each, and the main thread writes them with one frame step. Lines of
// different workers may mix freely, so the order is checked for each worker by itself.
TEST(MainThread, LinesPostedByWorkersAreWrittenByTheMainThreadInOrder) {
    engine::Engine world;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&world, t] {
            for (int i = 0; i < 50; ++i)
                world.log.Post(engine::LogLevel::Info,
                               "worker " + std::to_string(t) + " line " + std::to_string(i));
        });
    // With every worker joined, all 200 lines are posted before the log is examined.
    for (auto& w : workers) w.join();
    EXPECT_FALSE(world.log.Contains("worker")) << "nothing is written off the main thread";
    world.Step(1.f / 60.f);  // a frame step begins by writing what was posted
    EXPECT_EQ(world.log.Entries().size(), 200u);
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (const auto& e : world.log.Entries()) {
            const std::string prefix = "worker " + std::to_string(t) + " line ";
            // Searching backwards from position 0 can match only at the start, which makes this a
            // "starts with" test.
            if (e.text.rfind(prefix, 0) != 0) continue;
            const int i = std::stoi(e.text.substr(prefix.size()));
            EXPECT_EQ(i, last + 1);
            last = i;
        }
        EXPECT_EQ(last, 49);
    }
    // WritePosted returns how many lines it wrote; 0 shows that the step left none behind.
    EXPECT_EQ(world.log.WritePosted(), 0u);
}

TEST(MainThread, TheHttpWorkerHandsItsFailureToTheMainThread) {
    engine::Engine world;
    engine::CurlHttpClient::Options options;
    // The client keeps a pointer to this log. The engine is declared first and so outlives the
    // client.
    options.log = &world.log;
    engine::CurlHttpClient http(options);
    const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/switch";
    auto request = http.PostForm(url, {{"a", "1"}});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Error().empty());
    // The request is already done here, yet its line is still only posted. Checking before the
    // step is what tells the two apart.
    EXPECT_FALSE(world.log.Contains("http: POST")) << "the worker did not write the log itself";
    world.Step(1.f / 60.f);
    EXPECT_TRUE(world.log.Contains("http: POST " + url + ": ")) << "written at the next step";
    // The failure is logged once, as a warning.
    EXPECT_EQ(world.log.Count(engine::LogLevel::Warning), 1u);
}

#ifdef NDEBUG
// Release builds define NDEBUG. The test keeps its name there and reports itself as skipped, so
// both kinds of build list the same tests.
TEST(MainThreadDeathTest, CallsFromAnotherThreadStopDebugBuilds) {
    GTEST_SKIP() << "the check is in debug builds only";
}
#else
TEST(MainThreadDeathTest, CallsFromAnotherThreadStopDebugBuilds) {
    // This style starts the test program afresh for each death check instead of only forking it,
    // which matters in a process that has used threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Joins before returning, so the objects captured by reference outlive the call.
    const auto fromAThread = [](auto&& call) { std::thread(call).join(); };
    // The block runs in a child process, which must die with this text on its error output. The
    // log is created on the child's main thread, so only the call itself is out of place.
    EXPECT_DEATH(
        {
            engine::Log log;
            fromAThread([&] { log.Info("from a worker"); });
        },
        "Log::Write called from a thread other than the main thread");
    EXPECT_DEATH(
        {
            engine::HostInbox inbox;
            fromAThread([&] { inbox.SetListener([](const std::string&) {}); });
        },
        "HostInbox::SetListener called from a thread other than the main thread");
    EXPECT_DEATH(
        {
            engine::HostInbox inbox;
            fromAThread([&] { inbox.Deliver(1); });
        },
        "HostInbox::Deliver called from a thread other than the main thread");
    // Engine and host are both built on the main thread, which leaves the call as the only step on
    // another thread.
    EXPECT_DEATH(
        {
            engine::Engine world;
            engine::DesktopNativeHost host(world);
            fromAThread([&] { host.Call("receiveZorvaMessage", R"({"cmd":"7"})"); });
        },
        "NativeHost::Call called from a thread other than the main thread");
    // Posting is for any thread, and the main thread itself passes every check.
    engine::Engine world;
    engine::HostInbox inbox;
    fromAThread([&] {
        world.log.Post(engine::LogLevel::Info, "posted");
        inbox.Post("message");
    });
    // The message was posted before any listener was set. It waits in the inbox until Deliver,
    // which returns the number handed over.
    inbox.SetListener([](const std::string&) {});
    EXPECT_EQ(inbox.Deliver(1), 1u);
    EXPECT_EQ(world.log.WritePosted(), 1u);
}
#endif

}  // namespace
