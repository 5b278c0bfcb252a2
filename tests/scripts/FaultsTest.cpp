// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the disk under the whole game: a full disk, a read-only data folder, the folder
// deleted during play. The real game plays the scripts of tests/scripts/qa/faults in a child
// process of its own (its file size limit, its signals, a crash stay there), and the test
// counts what it wrote to stderr and looks at the store at the next start.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "platform/desktop/DiskFaults.h"
#include "tests/support/StoreLock.h"
#include "tests/support/TextFiles.h"

namespace spotfive {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = SPOT_SOURCE_DIR;
const fs::path kScripts = kSource / "tests/scripts/qa/faults";
const fs::path kAssets = kSource / "assets";

fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::path(SPOT_BINARY_DIR) / "tests/scripts/work/faults" / name;
    engine::DiskFaults::ClearReadOnly(dir);  // what a run that died in the middle left
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

using testfiles::Occurrences;
using testfiles::ReadText;
using testfiles::WriteText;

struct Ended {
    int exitCode = -1;
    int signal = 0;  // the signal that ended it, if one did
    std::string err;
};

// Runs the game headless on `script` in a child process; `inChild` runs there first.
Ended RunGame(const fs::path& script, const fs::path& dataDir,
              const std::function<void()>& inChild = {}) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        close(pipeFds[0]);
        dup2(pipeFds[1], STDERR_FILENO);
        dup2(pipeFds[1], STDOUT_FILENO);
        if (inChild) inChild();
        Options o;
        o.headless = true;
        o.assets = kAssets;
        o.dataDir = dataDir;
        o.script = script;
        o.logFile = dataDir.parent_path() / "run.log";
        o.lang = "en";
        int rc = 1;
        {
            GameApp app(o);
            rc = app.Run();
        }
        std::fflush(nullptr);
        _exit(rc);
    }
    close(pipeFds[1]);
    Ended ended;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        ended.err.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) ended.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    return ended;
}

// The played-to-a-win script with `faultLine` where the fault strikes ("" for none).
fs::path WinScript(const fs::path& dir, const std::string& faultLine) {
    std::string text = ReadText(kScripts / "disk_fault_win.qa.in");
    const std::string marker = "disk @FAULT@\n";
    text.replace(text.find(marker), marker.size(), faultLine.empty() ? "" : faultLine + "\n");
    const fs::path script = dir / "win.qa";
    WriteText(script, text);
    return script;
}

struct DiskFault {
    const char* name;
    const char* line;      // the script line that makes it
    std::size_t outages;   // "cannot save to" lines expected
    const char* saidOnce;  // a text the run says exactly once
};
void PrintTo(const DiskFault& f, std::ostream* out) {
    *out << f.name;
}

const DiskFault kDiskFaults[] = {
    {"Full", "disk full", 1, "works again"},
    {"ReadOnly", "disk readonly", 1, "works again"},
    // The store makes the folder again at the next save: no outage at all.
    {"Removed", "disk remove", 0, "removed or replaced while the game ran"},
};

class DiskFaultDuringPlay : public ::testing::TestWithParam<DiskFault> {};

}  // namespace

TEST_P(DiskFaultDuringPlay, TheGameGoesOnSaysItOnceAndTheValuesLandWhenTheDiskWorks) {
    const DiskFault& fault = GetParam();
    const fs::path dir = FreshDir(std::string("during_") + fault.name);
    const Ended won = RunGame(WinScript(dir, fault.line), dir / "data");
    if (won.err.find("read-only here") != std::string::npos)
        GTEST_SKIP() << "this machine cannot make a folder read-only for this user: " << won.err;
    ASSERT_EQ(won.signal, 0) << won.err;
    ASSERT_EQ(won.exitCode, 0) << won.err;
    EXPECT_EQ(Occurrences(won.err, "cannot save to"), fault.outages) << won.err;
    EXPECT_EQ(Occurrences(won.err, fault.saidOnce), 1u) << won.err;
    EXPECT_EQ(Occurrences(won.err, "lost:"), 0u) << won.err;
    if (fault.outages > 0) {
        // Said at the first failed save, naming the file and what it kept.
        const auto at = won.err.find("cannot save to");
        const std::string line = won.err.substr(at, won.err.find('\n', at) - at);
        EXPECT_NE(line.find((dir / "data" / "prefs.db").string()), std::string::npos) << line;
        EXPECT_NE(line.find("data_flag_help"), std::string::npos) << line;
        // ... and before the disk came back.
        EXPECT_LT(at, won.err.find("script: disk ok"));
        EXPECT_GT(won.err.find("works again"), won.err.find("script: disk ok"));
    }

    // The log file goes on after the outage too (the disk full of a file size limit stops its
    // writes as well).
    EXPECT_NE(ReadText(dir / "run.log").find("script passed"), std::string::npos);

    const Ended restarted = RunGame(kScripts / "disk_fault_restart.qa", dir / "data");
    EXPECT_EQ(restarted.signal, 0);
    EXPECT_EQ(restarted.exitCode, 0) << restarted.err;
}

INSTANTIATE_TEST_SUITE_P(Faults, DiskFaultDuringPlay, ::testing::ValuesIn(kDiskFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiskFaults, AGameStartedUnderAFileSizeLimitPlaysAndSavesOnceTheLimitIsLifted) {
    // Before: the first write past the limit killed the game with SIGXFSZ.
    const fs::path dir = FreshDir("file_size_limit");
    const Ended won = RunGame(WinScript(dir, ""), dir / "data", [] {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_EQ(won.signal, 0) << "ended by signal " << won.signal << "\n" << won.err;
    ASSERT_EQ(won.exitCode, 0) << won.err;
    // The store cannot even be made: said when the game starts and at the first save.
    EXPECT_EQ(Occurrences(won.err, "cannot open"), 1u) << won.err;
    EXPECT_EQ(Occurrences(won.err, "cannot save to"), 1u) << won.err;
    EXPECT_EQ(Occurrences(won.err, "works again"), 1u) << won.err;

    const Ended restarted = RunGame(kScripts / "disk_fault_restart.qa", dir / "data");
    EXPECT_EQ(restarted.exitCode, 0) << restarted.err;
}

TEST(StoreAtStart, AStoreLockedThroughTheStartIsPlayedFromMemorySaidOnScreenAndKept) {
    const fs::path dir = FreshDir("locked_start");
    const Ended won = RunGame(WinScript(dir, ""), dir / "data");
    ASSERT_EQ(won.exitCode, 0) << won.err;
    {
        // Another copy of the game holds the lock through this whole run.
        testchild::LockHeldElsewhere lock(dir / "data" / "prefs.db", std::chrono::seconds(120));
        ASSERT_TRUE(lock.held);
        const Ended locked = RunGame(kScripts / "store_locked_start.qa", dir / "data");
        EXPECT_EQ(locked.exitCode, 0) << locked.err;
        EXPECT_EQ(Occurrences(locked.err, "plays from memory"), 1u) << locked.err;
    }
    // What the first game saved is all there.
    const Ended restarted = RunGame(kScripts / "disk_fault_restart.qa", dir / "data");
    EXPECT_EQ(restarted.exitCode, 0) << restarted.err;
}

}  // namespace spotfive
