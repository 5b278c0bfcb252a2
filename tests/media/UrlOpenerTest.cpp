// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/null/NullUrlOpener.h"
#include "tests/media/MediaTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks which web addresses are accepted and what the two openers do with them. NullUrlOpener
// only keeps an accepted address, while DesktopUrlOpener starts a program with it; both trace it
// under "url", and both answer a refused one with false and an error in the log. The desktop tests
// put a small script in place of the system's opener. It writes its arguments to a file, so a test
// waits for the script to end before it reads them.
TEST(SafeWebAddress, TakesPlainHttpAndHttpsAddressesOnly) {
    struct Case {
        const char* url;
        bool safe;
    };
    // The accepted rows show how much is allowed: a scheme in capitals, a port, a query, an IPv6
    // host in brackets. Parentheses pass in the third row, so in the row with "$(reboot)" it is
    // the dollar sign that counts.
    const Case cases[] = {
        {"https://spotfive.example/license", true},
        {"http://spotfive.example", true},
        {"HTTPS://Spotfive.Example:8443/levels?id=7&x=(1)#top", true},
        {"https://[2001:db8::1]/a", true},
        {"https://creativecommons.org/licenses/by-sa/4.0/", true},
        {"", false},
        {"spotfive.example/license", false},
        {"ftp://spotfive.example/x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://-spotfive.example", false},    // reads as an option
        {"https://user@evil.example/", false},   // user information before the host
        {"https://a.example/$(reboot)", false},  // a shell would expand it
        {"https://a.example/`id`", false},
        {"https://a.example/it's", false},
        {"https://a.example/a b", false},
        {"https://a.example/a\nb", false},
        {"https://a.example/\"q\"", false},
        {"https://a.example/é", false},
        {" https://a.example", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSafeWebAddress(c.url), c.safe) << c.url;
    // 18 characters stand before the repeated letters, so the two addresses are 2018 and 1918 long
    // and the limit lies between them.
    EXPECT_FALSE(IsSafeWebAddress("https://a.example/" + std::string(2000, 'a')));
    EXPECT_TRUE(IsSafeWebAddress("https://a.example/" + std::string(1900, 'a')));
}

TEST(NullUrlOpener, KeepsAndTracesWhatItWouldOpenAndRefusesTheRest) {
    Log log;
    NullUrlOpener opener(log);
    EXPECT_TRUE(opener.Open("https://spotfive.example/license"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    // The refused address is not kept. The assertion also guards the index below.
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened()[0], "https://spotfive.example/license");
    // The whole trace is compared, so a line for the refused address would fail the test.
    EXPECT_EQ(log.TraceOf("url"),
              std::vector<std::string>{"open https://spotfive.example/license"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    // A stand-in for xdg-open that writes how many arguments it got and the first one.
    void SetUp() override {
        program = temp.Path() / "fake-opener";
        out = temp.Path() / "args.txt";
        // The script writes the number of arguments on one line and the first argument on the
        // next. An address split in two would give a 2, or a shortened second line.
        mediatest::WriteFile(
            program, "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"$SPOT_OPENER_OUT\"\n");
        // A newly written file may not be run; without this the opener could not start it.
        fs::permissions(program, fs::perms::owner_all);
        // The script learns from the environment where to write, so its arguments are just what
        // the opener passed.
        setenv("SPOT_OPENER_OUT", out.c_str(), 1);
    }
    // The variable belongs to the whole process and would otherwise reach later tests.
    void TearDown() override { unsetenv("SPOT_OPENER_OUT"); }

    // Waits for the opener to finish (generously: this is not a measure of speed).
    static void WaitFor(DesktopUrlOpener& opener) {
        // Waits at most 1000 times 10 ms, about ten seconds, and then returns without a failure.
        // The caller checks Running itself.
        for (int i = 0; i < 1000 && opener.Running() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    mediatest::TempDir temp;
    fs::path program;
    fs::path out;
    Log log;
};

TEST_F(DesktopUrlOpenerTest, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    DesktopUrlOpener opener(log, program.string());
    // A shell would end the command at ';' and run the rest, or fork at '&'.
    const std::string url = "https://spotfive.example/levels?a=1&b=2;touch=x";
    ASSERT_TRUE(opener.Open(url));
    // Open may return while the script is still at work, and its output is complete only when it
    // has ended.
    WaitFor(opener);
    EXPECT_EQ(opener.Running(), 0u) << "the finished opener is reaped";
    const auto bytes = mediatest::ReadFile(out);
    // One argument, with everything after '&' and ';' still in it.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "1\n" + url + "\n");
    EXPECT_EQ(log.TraceOf("url"), std::vector<std::string>{"open " + url});
}

TEST_F(DesktopUrlOpenerTest, RefusesUnsafeAddressesAndReportsAMissingOpener) {
    DesktopUrlOpener opener(log, program.string());
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    // Apart from the hyphen this is a good address; a program could read such an argument as an
    // option.
    EXPECT_FALSE(opener.Open("-https://spotfive.example"));
    EXPECT_FALSE(fs::exists(out)) << "nothing was started";
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    // The address is acceptable here, so the false comes from the program that is not there. Open
    // itself reports that, and the log names the program.
    DesktopUrlOpener missing(log, (temp.Path() / "no-such-opener").string());
    EXPECT_FALSE(missing.Open("https://spotfive.example"));
    EXPECT_TRUE(log.Contains("no-such-opener"));
}

}  // namespace
}  // namespace engine
