// SPDX-License-Identifier: GPL-3.0-or-later
// The store at the start of a game, when its file cannot be read at once: locked by another
// copy of the game, in a folder not yet readable, with something beside it that is not a file
// of SQLite's. None of them is a new store, and none of them may stop the game.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/StoreLock.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Preferences;
using namespace std::chrono_literals;

namespace {

class StoreStart : public ::testing::Test {
protected:
    void SetUp() override {
        root = testfolder::Fresh("spot_start");
        fs::create_directories(root / "data");
        file = root / "data" / "prefs.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root / "data", fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }
    // What an earlier game saved.
    void SaveEarlierGame() {
        Log log;
        Preferences prefs(file, log);
        prefs.SetInt("data_total_hints", 2);
        prefs.SetString("setting_language", "es");
        prefs.SetInt("setting_sfx", 0);
        ASSERT_TRUE(prefs.Save());
    }
    std::vector<fs::path> Named(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path());
        return found;
    }
    fs::path root;
    fs::path file;
};

}  // namespace

TEST_F(StoreStart, ALockHeldForAMomentByAnotherCopyOfTheGameIsWaitedFor) {
    SaveEarlierGame();
    testchild::LockHeldElsewhere lock(file, 500ms);
    ASSERT_TRUE(lock.held);
    Log log;
    Preferences prefs(file, log);
    EXPECT_EQ(prefs.GetInt("data_total_hints"), 2);
    EXPECT_EQ(prefs.GetString("setting_language"), "es");
    EXPECT_TRUE(prefs.FileRead());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(prefs.TakeProblems().empty());
}

TEST_F(StoreStart, AStoreThatStaysLockedIsPlayedFromMemoryAndOnlyTheChangesGoOverIt) {
    SaveEarlierGame();
    testchild::LockHeldElsewhere lock(file, 60s);
    ASSERT_TRUE(lock.held);
    Log log;
    Preferences prefs(file, log, 300ms);
    EXPECT_FALSE(prefs.FileRead());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_EQ(prefs.TakeProblems(),
              std::vector<Preferences::Problem>{Preferences::Problem::FromMemory});

    // The game plays with stand-ins, and the player changes something.
    prefs.SetStandIn("data_total_hints", 9);
    prefs.SetStandIn("setting_language", "en-US");
    prefs.SetStandIn("setting_music", 1);
    prefs.SetInt("setting_sfx", 1);
    prefs.SetStandIn("setting_sfx", 0);  // the player's change stands
    EXPECT_EQ(prefs.GetInt("data_total_hints"), 9);
    EXPECT_EQ(prefs.GetInt("setting_sfx"), 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.TakeProblems().empty()) << "the player was told already";

    lock.Release();
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.FileRead());
    // Reads now see what the file holds, under the change.
    EXPECT_EQ(prefs.GetInt("data_total_hints"), 2);
    EXPECT_EQ(prefs.GetString("setting_language"), "es");
    EXPECT_FALSE(prefs.HasKey("setting_music"));
    EXPECT_EQ(prefs.GetInt("setting_sfx"), 1);
    prefs.SetStandIn("data_total_hints", 9);  // the file is read: nothing
    EXPECT_EQ(prefs.GetInt("data_total_hints"), 2);

    Log other;
    Preferences next(file, other);
    EXPECT_EQ(next.GetInt("data_total_hints"), 2);
    EXPECT_EQ(next.GetString("setting_language"), "es");
    EXPECT_FALSE(next.HasKey("setting_music"));
    EXPECT_EQ(next.GetInt("setting_sfx"), 1);
}

TEST_F(StoreStart, StandInsBecomeTheFirstValuesOfAFileThatTurnsOutNew) {
    // A file where the folder should be keeps root out as well.
    fs::remove(file.parent_path());
    std::ofstream(file.parent_path()) << "in the way";
    Log log;
    Preferences prefs(file, log, 0ms);
    ASSERT_FALSE(prefs.FileRead());
    prefs.SetStandIn("data_total_hints", 9);
    prefs.SetStandIn("setting_music", 1);
    prefs.SetInt("setting_music", 0);
    fs::remove(file.parent_path());
    EXPECT_TRUE(prefs.Save());
    Log other;
    Preferences next(file, other);
    EXPECT_EQ(next.GetInt("data_total_hints"), 9);
    EXPECT_EQ(next.GetInt("setting_music"), 0);
}

TEST_F(StoreStart, AFolderNotYetReadableIsWaitedFor) {
    SaveEarlierGame();
    testchild::Run(
        [&] {
            fs::permissions(file.parent_path(), fs::perms::none);
            std::thread mounted([&] {
                std::this_thread::sleep_for(500ms);
                fs::permissions(file.parent_path(), fs::perms::owner_all);
            });
            Log log;
            Preferences prefs(file, log);
            mounted.join();
            EXPECT_TRUE(prefs.FileRead());
            EXPECT_EQ(prefs.GetInt("data_total_hints"), 2);
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        },
        {.unprivileged = true, .ownFolder = root});
}

// ---- what SQLite finds beside the store ----------------------------------------------------

namespace {

struct Companion {
    const char* suffix;
    bool fifo;         // a FIFO, or a folder
    bool beforeASave;  // put there while the game runs, before a save; or before the start
};
void PrintTo(const Companion& c, std::ostream* out) {
    *out << c.suffix << (c.fifo ? " FIFO" : " folder") << (c.beforeASave ? " later" : "");
}

class NotAFile : public StoreStart, public ::testing::WithParamInterface<Companion> {};

std::vector<Companion> Companions() {
    std::vector<Companion> all;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        for (bool fifo : {true, false})
            for (bool later : {false, true}) all.push_back({suffix, fifo, later});
    return all;
}

}  // namespace

TEST_P(NotAFile, BesideTheStoreIsMovedAsideAndTheGameStartsAndSaves) {
    const Companion c = GetParam();
    SaveEarlierGame();
    const fs::path odd = file.string() + c.suffix;
    const auto make = [&] {
        if (c.fifo)
            ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
        else
            fs::create_directory(odd);
    };
    // In a child of its own: a blocked open(2) there ends with an alarm, not the suite.
    testchild::Run(
        [&] {
            if (!c.beforeASave) make();
            Log log;
            Preferences prefs(file, log);
            EXPECT_TRUE(prefs.FileRead());
            EXPECT_EQ(prefs.GetInt("data_total_hints"), 2);
            if (c.beforeASave) make();
            prefs.SetInt("data_total_hints", 3);
            EXPECT_TRUE(prefs.Save());
            EXPECT_EQ(log.Count(LogLevel::Error), 1u);
            EXPECT_TRUE(log.Contains(odd.string())) << "the message names it";
            EXPECT_TRUE(prefs.TakeProblems().empty()) << "no saved data was lost";
        },
        {.timeoutSeconds = 10, .unprivileged = false, .ownFolder = {}});
    if (HasFailure()) return;  // what hung there would hang here
    EXPECT_EQ(Named(odd.filename().string() + ".corrupt-").size(), 1u);
    std::error_code ec;
    EXPECT_FALSE(fs::exists(fs::symlink_status(odd, ec)));
    Log log;
    EXPECT_EQ(Preferences(file, log).GetInt("data_total_hints"), 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFile, ::testing::ValuesIn(Companions()), [](const auto& info) {
    std::string name = std::string(info.param.suffix + 1) + (info.param.fifo ? "Fifo" : "Folder") +
                       (info.param.beforeASave ? "BeforeASave" : "AtStart");
    return name;
});

TEST_F(StoreStart, ACompanionThatCannotBeMovedAsideLeavesTheGamePlayingFromMemory) {
    SaveEarlierGame();
    const fs::path odd = file.string() + "-journal";
    ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
    testchild::Run(
        [&] {
            fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
            Log log;
            Preferences prefs(file, log, 0ms);
            EXPECT_FALSE(prefs.FileRead());
            EXPECT_TRUE(log.Contains(odd.string()));
            EXPECT_EQ(prefs.TakeProblems(),
                      std::vector<Preferences::Problem>{Preferences::Problem::FromMemory});
            fs::permissions(file.parent_path(), fs::perms::owner_all);
        },
        {.timeoutSeconds = 10, .unprivileged = true, .ownFolder = root});
}

// ---- a store whose files are a copy of a lasting storage (the browser's) -------------------

TEST_F(StoreStart, AFolderWhoseLastingCopyCouldNotBeReadIsNoNewStore) {
    // The page could not fill the folder from the browser's storage: it is empty, and must
    // not be taken for a new store (nor written, which would be written out over the saved
    // data).
    std::string why = "the saved data could not be read from the browser's storage";
    int asked = 0;
    Log log;
    Preferences prefs(file, log, Preferences::kStartWait, [&] {
        ++asked;
        return why;
    });
    EXPECT_EQ(asked, 1) << "the page has waited already: no retries at the start";
    EXPECT_FALSE(prefs.FileRead());
    EXPECT_TRUE(log.Contains(why));
    EXPECT_EQ(prefs.TakeProblems(),
              std::vector<Preferences::Problem>{Preferences::Problem::FromMemory});
    prefs.SetStandIn("data_total_hints", 9);
    prefs.SetInt("setting_sfx", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(fs::exists(file)) << "nothing written into the empty folder";

    // A later read filled the folder.
    SaveEarlierGame();
    why.clear();
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("data_total_hints"), 2);
    Log other;
    Preferences next(file, other);
    EXPECT_EQ(next.GetInt("data_total_hints"), 2);
    EXPECT_EQ(next.GetString("setting_language"), "es");
    EXPECT_EQ(next.GetInt("setting_sfx"), 1);
}

TEST_F(StoreStart, AFailedWriteOutIsSaidOnceAndWrittenOutAgainAtTheNextSave) {
    Log log;
    Preferences prefs(file, log);
    int writeOuts = 0;
    prefs.afterFlush = [&] { ++writeOuts; };
    prefs.SetInt("data_level_unlocked_1", 1);
    ASSERT_TRUE(prefs.Save());
    ASSERT_EQ(writeOuts, 1);

    prefs.WriteOutFailed("QuotaExceededError");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("QuotaExceededError"));
    EXPECT_EQ(prefs.TakeProblems(),
              std::vector<Preferences::Problem>{Preferences::Problem::CannotSave});
    EXPECT_TRUE(prefs.Save()) << "nothing new to flush";
    EXPECT_EQ(writeOuts, 2) << "written out again";
    prefs.WriteOutFailed("QuotaExceededError");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once an outage";
    EXPECT_TRUE(prefs.TakeProblems().empty());

    prefs.SetInt("setting_music", 0);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(writeOuts, 3);
    prefs.WriteOutWorked();
    EXPECT_TRUE(log.Contains("works again"));
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(writeOuts, 3) << "nothing owed any more";
    prefs.WriteOutFailed("the browser's storage did not answer in 5 s");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "a new outage is said again";
}
