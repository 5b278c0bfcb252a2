// SPDX-License-Identifier: GPL-3.0-or-later
// The store when the disk fails under it for a while: a full disk, a read-only folder, a folder
// deleted or replaced while the game runs. Each outage is said once, everything stays readable
// in memory, and the first save that works again writes all of it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Preferences;

namespace {

std::size_t CountContaining(const Log& log, LogLevel level, const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        log.Entries().begin(), log.Entries().end(),
        [&](const auto& e) { return e.level == level && e.text.find(text) != std::string::npos; }));
}

bool CanCreateIn(const fs::path& folder) {
    const fs::path probe = folder / ".probe";
    const bool made = std::ofstream(probe).good();
    std::error_code ec;
    fs::remove(probe, ec);
    return made;
}

// The immutable attribute: what keeps even root from writing (where the file system has it).
bool SetImmutable(const fs::path& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

// A fault of the disk under the store's folder, on from construction until Lift.
struct Fault {
    virtual ~Fault() = default;
    // False when this machine cannot show the fault (then the case is skipped).
    virtual bool Works() const { return true; }
    virtual void Lift() = 0;
};

// A full disk: the file size limit stops every write, also for root.
struct FullDisk : Fault {
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved);
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() override { Lift(); }
    void Lift() override {
        if (lifted) return;
        lifted = true;
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
    }
    rlimit saved{};
    sighandler_t oldHandler{};
    bool lifted = false;
};

// A read-only folder and file: their write permissions taken away, and for root, who writes
// anyway, the immutable attribute.
struct ReadOnlyFolder : Fault {
    explicit ReadOnlyFolder(const fs::path& file) : folder(file.parent_path()), file(file) {
        std::error_code ec;
        fs::permissions(file, fs::perms::owner_read, ec);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, ec);
        if (CanCreateIn(folder)) immutable = SetImmutable(file, true) && SetImmutable(folder, true);
        works = !CanCreateIn(folder);
    }
    ~ReadOnlyFolder() override { Lift(); }
    bool Works() const override { return works; }
    void Lift() override {
        if (lifted) return;
        lifted = true;
        if (immutable) {
            SetImmutable(folder, false);
            SetImmutable(file, false);
        }
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, ec);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ec);
    }
    fs::path folder, file;
    bool immutable = false;
    bool works = false;
    bool lifted = false;
};

// The folder deleted, and a file where it was, so that it cannot be made again.
struct FolderReplacedByAFile : Fault {
    explicit FolderReplacedByAFile(const fs::path& file) : folder(file.parent_path()) {
        fs::remove_all(folder);
        std::ofstream(folder) << "not a folder";
    }
    void Lift() override { fs::remove(folder); }
    fs::path folder;
};

struct Outage {
    const char* name;
    std::function<std::unique_ptr<Fault>(const fs::path& file)> make;
};
void PrintTo(const Outage& o, std::ostream* out) {
    *out << o.name;
}

const Outage outages[] = {
    {"FullDisk", [](const fs::path&) { return std::unique_ptr<Fault>(new FullDisk()); }},
    {"ReadOnlyFolder",
     [](const fs::path& f) { return std::unique_ptr<Fault>(new ReadOnlyFolder(f)); }},
    {"FolderReplacedByAFile",
     [](const fs::path& f) { return std::unique_ptr<Fault>(new FolderReplacedByAFile(f)); }},
};

class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = testfolder::Fresh("spot_outage");
        file = root / "data" / "prefs.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    fs::path file;
};

class StoreOutage : public StoreFolder, public ::testing::WithParamInterface<Outage> {};

}  // namespace

TEST_P(StoreOutage, IsSaidOnceKeptInMemoryAndAllWrittenWhenTheDiskWorksAgain) {
    Log log;
    Preferences prefs(file, log);
    prefs.SetInt("data_total_hints", 9);
    prefs.SetString("setting_language", "de");
    ASSERT_TRUE(prefs.Save());

    auto fault = GetParam().make(file);
    if (!fault->Works()) GTEST_SKIP() << "this user writes into read-only folders here";
    // A session of play: a save after every result, each failing.
    constexpr int kSaves = 12;
    for (int i = 1; i <= kSaves; ++i) {
        prefs.SetInt("data_level_result_lives_" + std::to_string(i), 3);
        EXPECT_FALSE(prefs.Save()) << "save " << i;
    }
    prefs.DeleteKey("setting_language");
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one line for the whole outage";
    EXPECT_EQ(CountContaining(log, LogLevel::Error, file.string()), 1u);
    EXPECT_EQ(CountContaining(log, LogLevel::Error, "data_level_result_lives_1"), 1u)
        << "the line names what is not saved";
    EXPECT_EQ(CountContaining(log, LogLevel::Trace, "flush failed"), std::size_t{kSaves})
        << "the later failures are traced";
    EXPECT_EQ(prefs.GetInt("data_level_result_lives_12"), 3) << "reads see what is kept";
    EXPECT_FALSE(prefs.HasKey("setting_language"));
    EXPECT_GE(prefs.PendingCount(), std::size_t{kSaves + 1});

    fault->Lift();
    prefs.SetInt("data_flag_help", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.PendingCount(), 0u);
    EXPECT_EQ(CountContaining(log, LogLevel::Info, "works again"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    Log other;
    Preferences reopened(file, other);
    EXPECT_EQ(reopened.GetInt("data_total_hints"), 9) << "saved before the outage";
    for (int i = 1; i <= kSaves; ++i)
        EXPECT_EQ(reopened.GetInt("data_level_result_lives_" + std::to_string(i)), 3) << i;
    EXPECT_FALSE(reopened.HasKey("setting_language"));
    EXPECT_EQ(reopened.GetInt("data_flag_help"), 1);
    EXPECT_EQ(other.Count(LogLevel::Error), 0u);

    // A second outage is said again.
    auto again = GetParam().make(file);
    prefs.SetInt("data_total_hints", 8);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    again->Lift();
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreOutage, ::testing::ValuesIn(outages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFolder, AFolderDeletedWhileTheGameRunsIsMadeAgainWithEverythingInIt) {
    // Before: the save failed for as long as the game ran (the open file's folder was gone),
    // and once someone made the folder again, saves reported success while writing into the
    // deleted file.
    for (bool madeAgainEmpty : {false, true}) {
        SCOPED_TRACE(madeAgainEmpty ? "the folder made again, empty" : "the folder gone");
        fs::remove_all(file.parent_path());
        Log log;
        Preferences prefs(file, log);
        prefs.SetInt("data_total_hints", 9);
        prefs.SetInt("data_level_unlocked_1", 1);
        ASSERT_TRUE(prefs.Save());

        fs::remove_all(file.parent_path());
        if (madeAgainEmpty) fs::create_directories(file.parent_path());
        prefs.SetInt("data_level_unlocked_2", 1);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(CountContaining(log, LogLevel::Warning, "removed or replaced"), 1u);
        ASSERT_TRUE(fs::exists(file));

        Log other;
        Preferences reopened(file, other);
        EXPECT_EQ(reopened.GetInt("data_total_hints"), 9) << "written again from memory";
        EXPECT_EQ(reopened.GetInt("data_level_unlocked_1"), 1);
        EXPECT_EQ(reopened.GetInt("data_level_unlocked_2"), 1);

        // The new file is the store's file from now on.
        prefs.SetInt("data_level_unlocked_3", 1);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(CountContaining(log, LogLevel::Warning, "removed or replaced"), 1u);
        Log third;
        EXPECT_EQ(Preferences(file, third).GetInt("data_level_unlocked_3"), 1);
    }
}

TEST_F(StoreFolder, AnOpenThatFailsAtStartIsSaidThenTheFirstFailedSaveNamesWhatIsKept) {
    fs::create_directories(root);
    std::ofstream(file.parent_path()) << "a file in the way";
    Log log;
    Preferences prefs(file, log, std::chrono::milliseconds(0));
    EXPECT_EQ(CountContaining(log, LogLevel::Error, "cannot open"), 1u);
    for (int i = 0; i < 5; ++i) {
        prefs.SetInt("data_total_hints", i);
        EXPECT_FALSE(prefs.Save());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(CountContaining(log, LogLevel::Error, "data_total_hints"), 1u);
    fs::remove(file.parent_path());
    EXPECT_TRUE(prefs.Save());
    Log other;
    EXPECT_EQ(Preferences(file, other).GetInt("data_total_hints"), 4);
}

TEST_F(StoreFolder, WhatTheLastSaveCannotWriteIsNamedAsLost) {
    Log log;
    {
        Preferences prefs(file, log);
        ASSERT_TRUE(prefs.Save());
        FolderReplacedByAFile fault(file);
        prefs.SetInt("data_level_prize_4", 1);
    }
    ASSERT_EQ(CountContaining(log, LogLevel::Error, "lost: "), 1u);
    EXPECT_NE(log.Entries().back().text.find("data_level_prize_4"), std::string::npos)
        << log.Entries().back().text;
}

// A disk really full (ENOSPC): a tiny tmpfs, mounted in a mount namespace of a child process
// of its own, so nothing outside the child sees it. Needs the right to mount (root in CI).
TEST_F(StoreFolder, ARealFullDiskIsSaidOnceAndTheValuesLandWhenThereIsRoomAgain) {
    const fs::path mountPoint = root / "disk";
    fs::create_directories(mountPoint);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
            mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0)
            _exit(77);
        auto check = [](bool ok, const char* what) {
            if (!ok) {
                std::cerr << "failed: " << what << std::endl;
                _exit(1);
            }
        };
        const fs::path store = mountPoint / "data" / "prefs.db";
        Log log;
        {
            Preferences prefs(store, log);
            prefs.SetInt("data_total_hints", 9);
            check(prefs.Save(), "the first save");
            // Fill the disk to the last byte.
            {
                std::ofstream filler(mountPoint / "filler", std::ios::binary);
                const std::string block(4096, 'x');
                while (filler.write(block.data(), block.size())) {
                }
            }
            {
                std::ofstream filler(mountPoint / "filler2", std::ios::binary);
                while (filler.put('x')) filler.flush();
            }
            for (int i = 1; i <= 6; ++i) {
                prefs.SetString("data_level_result_time_" + std::to_string(i),
                                std::string(2000, 't'));
                check(!prefs.Save(), "a save on a full disk fails");
            }
            check(log.Count(LogLevel::Error) == 1, "one error line for the outage");
            check(log.Contains("full"), "the line says the disk is full");
            fs::remove(mountPoint / "filler");
            fs::remove(mountPoint / "filler2");
            check(prefs.Save(), "the save once there is room");
        }
        Log other;
        Preferences reopened(store, other);
        for (int i = 1; i <= 6; ++i)
            check(reopened.GetString("data_level_result_time_" + std::to_string(i)).size() == 2000,
                  "every value kept in memory landed");
        check(reopened.GetInt("data_total_hints") == 9, "the value saved before");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no right to mount a tmpfs in a mount namespace of our own; the "
                        "file-size limit cases cover a full disk";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
