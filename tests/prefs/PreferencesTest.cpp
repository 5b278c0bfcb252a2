// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Preferences;

namespace {

// A fresh folder per test; the store lives one level below it so that its folder is created.
class PrefsFolder : public ::testing::Test {
protected:
    // Only names the store's path. The data folder is left for the store to create, so a test that
    // writes the file by other means first has to create it itself.
    void SetUp() override {
        root = testfolder::Fresh("spot_prefs");
        file = root / "data" / "prefs.db";
    }
    // One test takes write permission from the data folder, which would block deleting its
    // contents, so permissions are restored first. The error codes keep a missing folder from
    // throwing.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root / "data", fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }

    // Lists the refused files, which the store renames beside itself with this prefix; rfind with
    // position 0 tests for a name that starts with it. The folder must exist, or the iterator
    // throws.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }

    fs::path root;
    fs::path file;
};

// Reads one value with plain SQL, the way a tester does with the sqlite3 shell.
std::string QueryText(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result = "<none>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Comes before the close, because SQLite refuses to close a connection with an unfinalized
        // statement. On a null statement it does nothing.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// Creates the file if needed but not its folder. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void ExecSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Joined from pieces because a plain literal would end at the NUL when turned into a string.
// Pasted into SQL text, this key would break the statement or lose its tail.
const std::string oddKey = std::string("it's \"odd\"; DROP TABLE prefs; --") + '\0' + "tail";

}  // namespace

// ---- values -------------------------------------------------------------------------------

TEST_F(PrefsFolder, ValuesOfEveryKindSurviveReopen) {
    {
        // The inner scope closes the first store, so the second one below can get its values from
        // the file alone.
        Log log;
        Preferences prefs(file, log);
        EXPECT_TRUE(fs::is_directory(file.parent_path()));
        prefs.SetInt("data_total_hints", 9);
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        prefs.SetFloat("data_rate_left_time", 111111.0f);
        // These floats sit at the edges of the type: the smallest normal value (here negative),
        // the smallest denormal, the largest finite value and infinity. 1/3 and 0.1 have no exact
        // binary form, so any rounding on the way to the file and back would show in the exact
        // comparisons below.
        prefs.SetFloat("tiny", -1.17549435e-38f);
        prefs.SetFloat("third", 1.0f / 3.0f);
        prefs.SetFloat("tenth", 0.1f);
        prefs.SetFloat("denormal", 1e-45f);
        prefs.SetFloat("largest", 3.4028235e38f);
        prefs.SetFloat("inf", std::numeric_limits<float>::infinity());
        prefs.SetString("setting_language", "ru");
        prefs.SetString("empty", "");
        prefs.SetString("unicode", "Привет, 你好 ✓");
        prefs.SetString(oddKey, "value with '; quotes");
        prefs.SetString("ключ 键", "x");
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
    Log log;
    Preferences prefs(file, log);
    EXPECT_EQ(prefs.GetInt("data_total_hints"), 9);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    EXPECT_EQ(prefs.GetFloat("data_rate_left_time"), 111111.0f);
    EXPECT_EQ(prefs.GetFloat("tiny"), -1.17549435e-38f);
    EXPECT_EQ(prefs.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(prefs.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("denormal"), 1e-45f);
    EXPECT_EQ(prefs.GetFloat("largest"), 3.4028235e38f);
    EXPECT_EQ(prefs.GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetString("setting_language"), "ru");
    EXPECT_TRUE(prefs.HasKey("empty"));
    // A stored empty string is a value of its own and must not be mistaken for an absent key.
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("unicode"), "Привет, 你好 ✓");
    EXPECT_EQ(prefs.GetString(oddKey), "value with '; quotes");
    EXPECT_FALSE(prefs.HasKey("it's \"odd\"; DROP TABLE prefs; --"));  // the key is not cut at NUL
    EXPECT_EQ(prefs.GetString("ключ 键"), "x");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PrefsFolder, AbsentKeysAndOtherKindsReadAsTheDefault) {
    Log log;
    // The optional lets the test destroy the store and open it again under the same name.
    std::optional<Preferences> prefs(std::in_place, file, log);
    prefs->SetInt("i", 5);
    prefs->SetFloat("f", 2.5f);
    prefs->SetString("s", "7");
    prefs->SetInt("changes", 1);
    prefs->SetString("changes", "now a string");  // a write replaces the kind too

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Kinds are never converted. "i" holds 5 but reads as a float only through the default, and
    // the string "7" does not become the int 7.
    const Case cases[] = {
        {"absent", -1, -1.5f, "dflt"},
        {"i", 5, -1.5f, "dflt"},
        {"f", -1, 2.5f, "dflt"},
        {"s", -1, -1.5f, "7"},
        {"changes", -1, -1.5f, "now a string"},
    };
    // The first round reads values still waiting to be saved, the second the same values after a
    // save and a reopen. Both must give the same answers.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (round ? " after reopen" : " pending"));
            EXPECT_EQ(prefs->GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(prefs->GetFloat(c.key, -1.5f), c.asFloat);
            EXPECT_EQ(prefs->GetString(c.key, "dflt"), c.asString);
            EXPECT_EQ(prefs->HasKey(c.key), std::string(c.key) != "absent");
        }
        ASSERT_TRUE(prefs->Save());
        prefs.reset();
        prefs.emplace(file, log);
    }
    EXPECT_EQ(prefs->GetInt("absent"), 0);
    EXPECT_EQ(prefs->GetFloat("absent"), 0.f);
    EXPECT_EQ(prefs->GetString("absent"), "");
}

TEST_F(PrefsFolder, NanIsRefusedWithAnErrorAndTheOldValueStays) {
    Log log;
    Preferences prefs(file, log);
    prefs.SetFloat("volume", 0.5f);
    // The refused write leaves the earlier 0.5 pending, so the save below still has a proper value
    // to store.
    prefs.SetFloat("volume", std::nanf(""));
    EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
    EXPECT_TRUE(log.Contains("'volume'"));
    EXPECT_TRUE(prefs.Save());
}

TEST_F(PrefsFolder, PendingWritesAreSeenAtOnceAndReachTheFileOnlyWhenSaved) {
    Log log;
    Preferences prefs(file, log);
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("a", 2);
    prefs.SetInt("b", 3);
    EXPECT_EQ(prefs.GetInt("a"), 2);
    // Counts keys with unsaved changes: "a" was rewritten and "b" is new.
    EXPECT_EQ(prefs.PendingCount(), 2u);
    {
        // A second store on the same file sees the saved state alone, as another program would.
        Preferences other(file, log);
        EXPECT_EQ(other.GetInt("a"), 1);
        EXPECT_FALSE(other.HasKey("b"));
    }
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.PendingCount(), 0u);
    Preferences other(file, log);
    EXPECT_EQ(other.GetInt("a"), 2);
    EXPECT_EQ(other.GetInt("b"), 3);
}

TEST_F(PrefsFolder, DestroyingTheStoreSavesWhatIsPending) {
    Log log;
    { Preferences(file, log).SetInt("kept", 4); }
    // The temporary store above was destroyed without a call to Save, so its destructor must have
    // written the value.
    EXPECT_EQ(Preferences(file, log).GetInt("kept"), 4);
}

TEST_F(PrefsFolder, DeletedKeysGoAwayBeforeAndAfterTheFlush) {
    Log log;
    Preferences prefs(file, log);
    prefs.SetInt("flushed", 1);
    prefs.SetInt("other", 2);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("pending", 3);
    prefs.DeleteKey("pending");  // never stored
    prefs.DeleteKey("flushed");  // stored
    prefs.DeleteKey("never");    // harmless
    EXPECT_FALSE(prefs.HasKey("pending"));
    EXPECT_FALSE(prefs.HasKey("flushed"));
    EXPECT_EQ(prefs.GetInt("flushed", -1), -1);
    // A delete is a pending change like any other, so another reader still finds the key until the
    // save.
    EXPECT_TRUE(Preferences(file, log).HasKey("flushed"));  // not saved yet
    ASSERT_TRUE(prefs.Save());
    Preferences reopened(file, log);
    EXPECT_FALSE(reopened.HasKey("flushed"));
    EXPECT_FALSE(reopened.HasKey("pending"));
    EXPECT_EQ(reopened.GetInt("other"), 2);
}

TEST_F(PrefsFolder, DeleteAllThenNewWritesKeepsOnlyTheNewWrites) {
    Log log;
    Preferences prefs(file, log);
    for (int i = 0; i < 50; ++i) prefs.SetInt("old_" + std::to_string(i), i);
    ASSERT_TRUE(prefs.Save());
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("old_3"));
    prefs.SetString("new", "n");
    // DeleteAll already covers the stored old_7, so writing it again and deleting it leaves
    // nothing to do. That is why the count below is 2 and not 3.
    prefs.SetInt("old_7", 70);
    prefs.DeleteKey("old_7");
    EXPECT_EQ(prefs.PendingCount(), 2u);  // the DeleteAll and "new"
    ASSERT_TRUE(prefs.Save());
    // Counts the rows in the file itself, so that nothing the store keeps in memory can hide a
    // leftover.
    EXPECT_EQ(QueryText(file, "select count(*) from prefs"), "1");
    Preferences reopened(file, log);
    EXPECT_EQ(reopened.GetString("new"), "n");
    EXPECT_FALSE(reopened.HasKey("old_3"));
    EXPECT_FALSE(reopened.HasKey("old_7"));
}

TEST_F(PrefsFolder, EachFlushIsTracedWithItsNumberOfChanges) {
    Log log;
    Preferences prefs(file, log);
    // Saving with nothing pending succeeds and still leaves its trace line.
    EXPECT_TRUE(prefs.Save());
    prefs.SetInt("a", 1);
    prefs.SetInt("a", 2);
    prefs.SetFloat("b", 1.f);
    // Counted even though "c" was never stored. With "a", written twice but counted once, and "b",
    // that makes three changes.
    prefs.DeleteKey("c");
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(log.TraceOf("store"),
              (std::vector<std::string>{"flush 0 changes", "flush 3 changes"}));
}

TEST_F(PrefsFolder, TheDocumentedQueriesReadSavedValues) {
    Log log;
    Preferences prefs(file, log);
    prefs.SetInt("data_total_hints", 9);
    prefs.SetFloat("data_rate_left_time", 12.5f);
    prefs.SetFloat("volume", 0.1f);
    prefs.SetString("setting_language", "de");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(QueryText(file, "select value from prefs where key='data_total_hints'"), "9");
    EXPECT_EQ(QueryText(file, "select value from prefs where key='data_rate_left_time'"), "12.5");
    EXPECT_EQ(QueryText(file, "select value from prefs where key='setting_language'"), "de");
    // Widened to a double, 0.1f would read as 0.1000000014..., so the store has to write the short
    // decimal that still reads back as the same float.
    EXPECT_EQ(QueryText(file, "select value from prefs where key='volume'"), "0.1");
    EXPECT_EQ(QueryText(file, "select kind from prefs where key='data_rate_left_time'"), "float");
    // In this mode SQLite keeps a rollback journal beside the file during a write and deletes it
    // on commit. The kill test looks for that journal to recognize an interrupted flush.
    EXPECT_EQ(QueryText(file, "pragma journal_mode"), "delete");
}

TEST_F(PrefsFolder, RowsEditedByHandIntoTheWrongKindAreSkippedWithAWarning) {
    Log log;
    { Preferences(file, log).SetInt("good", 1); }
    // The first value does not fit an int and the second is no number, so both rows are skipped.
    // The third is accepted, because an SQL integer is a fine value for a float.
    ExecSql(file,
            "insert into prefs values ('big', 'int', 5000000000), ('text', 'int', 'abc'),"
            " ('typed', 'float', 3)");
    Preferences prefs(file, log);
    EXPECT_EQ(prefs.GetInt("good"), 1);
    EXPECT_FALSE(prefs.HasKey("big"));
    EXPECT_FALSE(prefs.HasKey("text"));
    EXPECT_EQ(prefs.GetFloat("typed"), 3.f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("'big'"));
    // Bad rows alone do not condemn the file: they are warnings, and the good row stays in use.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// ---- crash safety ---------------------------------------------------------------------------

// A child flushes whole "generations" (every key equal to the generation number) in a loop,
// going on from the generation it finds, and reports through a pipe that it is ready and each
// completed flush. It is killed at a random moment after it is ready (every other round, after
// its first flush). After every kill the store must hold exactly one generation: the last one
// reported or the one being flushed at the kill.
TEST_F(PrefsFolder, KillDuringFlushesLeavesOneWholeGeneration) {
    constexpr int keys = 120;
    constexpr int kills = 25;
    // A fixed seed repeats the same delays in every run, though the scheduler still decides where
    // each kill lands.
    std::mt19937 random(20240607);
    // Carries the generation found after one kill into the next round, where the new child must
    // start from it.
    int stored = 0;
    int flushes = 0;
    int midFlushKills = 0;  // kills that left a journal: a flush was under way
    for (int round = 0; round < kills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Log log;
            Preferences prefs(file, log);
            int generation = prefs.GetInt("generation");
            // The first report is the generation found in the file. It tells the parent that the
            // store is open and lets it check that nothing was lost since the last round.
            if (write(fds[1], &generation, sizeof generation) != sizeof generation) _exit(4);
            // The child never leaves this loop normally. It ends by the kill or through _exit,
            // which skips destructors, so no store is saved on the way out and the test runner's
            // copy in the child does not go on.
            for (;;) {
                ++generation;
                for (int k = 0; k < keys; ++k) prefs.SetInt("key_" + std::to_string(k), generation);
                prefs.SetFloat("float", static_cast<float>(generation));
                prefs.SetString("string", std::to_string(generation));
                // The key exists in odd generations only, so flushes contain deletions as well as
                // writes and a half-applied delete would be noticed.
                if (generation % 2)
                    prefs.SetInt("odd", 1);
                else
                    prefs.DeleteKey("odd");
                prefs.SetInt("generation", generation);
                if (!prefs.Save()) _exit(3);
                // Reported only after Save has returned. A kill between the two leaves the file
                // one generation ahead of the last report, which the check below allows.
                if (write(fds[1], &generation, sizeof generation) != sizeof generation) _exit(4);
            }
        }
        // The parent must drop its copy of the write end. Otherwise the loop that drains the pipe
        // would wait for ever after the child is dead, as the pipe would never reach its end.
        close(fds[1]);
        int last = -1;
        ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
        ASSERT_EQ(last, stored);  // the child found what the last round left
        if (round % 2) {          // every other round the kill comes after a completed flush
            ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
            ++flushes;
        }
        usleep(random() % 8000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that failed by itself exits with 3 for a failed save or 4 for a failed report,
        // and either must not pass for a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended on its own: " << status;
        // Has to be checked before the store is opened below, since opening rolls the unfinished
        // flush back and removes the journal.
        if (fs::exists(file.string() + "-journal")) ++midFlushKills;
        // Empties the pipe of reports the child sent before it died, so that last is the newest
        // flush it completed.
        for (int generation; read(fds[0], &generation, sizeof generation) == sizeof generation;
             ++flushes)
            last = generation;
        close(fds[0]);

        Log log;
        Preferences prefs(file, log);
        ASSERT_EQ(log.Count(LogLevel::Error), 0u) << log.Entries().back().text;
        stored = prefs.GetInt("generation", 0);
        SCOPED_TRACE("round " + std::to_string(round) + ", stored generation " +
                     std::to_string(stored));
        ASSERT_GE(stored, last);      // nothing flushed is lost, and never empty after a flush
        ASSERT_LE(stored, last + 1);  // at most the flush that was running at the kill
        // One key with another number would mean that a flush was applied in part. Before the
        // first flush stored is 0, and the defaults of 0 make an empty store pass as well.
        for (int k = 0; k < keys; ++k)
            ASSERT_EQ(prefs.GetInt("key_" + std::to_string(k), 0), stored) << k;
        EXPECT_EQ(prefs.GetFloat("float", 0.f), static_cast<float>(stored));
        EXPECT_EQ(prefs.GetString("string", "0"), std::to_string(stored));
        EXPECT_EQ(prefs.HasKey("odd"), stored % 2 == 1);
    }
    RecordProperty("kills_during_a_flush", midFlushKills);
    RecordProperty("flushes", flushes);
    // The odd rounds alone ensure this: 12 of the 25 rounds wait for one completed flush, and 25 /
    // 2 is 12.
    EXPECT_GE(flushes, kills / 2);
    // At least 7 of the 25 kills must have left a journal. With fewer, the loop would say little
    // about interrupted flushes.
    EXPECT_GT(midFlushKills, kills / 4);  // the kills really landed while the child was flushing
    // An interrupted flush must be recovered in place and never treated as damage.
    EXPECT_TRUE(MovedAside().empty());
}

// ---- damaged files --------------------------------------------------------------------------

namespace {

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // Truncates and rewrites the existing file instead of replacing it, so a connection that is
    // already open sees the new bytes. The temporary stream is closed at the end of the statement.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes key_0, key_1 and so on with 40-byte values, and closes the store on return. 3000 keys
// hold at least 120000 bytes and so spread over many pages, which the page damage needs.
void MakeStore(const fs::path& file, int keys) {
    Log log;
    Preferences prefs(file, log);
    for (int i = 0; i < keys; ++i)
        prefs.SetString("key_" + std::to_string(i), std::string(40, 'v'));
    prefs.Save();
}

// A named way to leave an unusable file at the given path. The folder may not exist yet when make
// is called, so each entry that does not go through a helper creating it must do so itself.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Damage. Failures then show the name instead of raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// Each entry must lead to exactly one error on opening and must not let a key_1 be read. The names
// become part of the test names, so they have to be unique and purely alphanumeric.
const Damage damages[] = {
    {"Garbage",
     [](const fs::path& f) {
         std::string bytes;
         std::mt19937 random(7);
         for (int i = 0; i < 9000; ++i) bytes += static_cast<char>(random());
         WriteBytes(f, bytes);
     }},
    {"TextFile", [](const fs::path& f) { WriteBytes(f, "setting_language=de\n"); }},
    {"TruncatedToHalf",
     [](const fs::path& f) {
         MakeStore(f, 3000);
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"TruncatedInsideTheHeader",
     [](const fs::path& f) {
         MakeStore(f, 10);
         // SQLite's file header takes 100 bytes, so the cut falls inside it.
         fs::resize_file(f, 60);
     }},
    {"DamagedPages",
     [](const fs::path& f) {
         MakeStore(f, 3000);
         std::string bytes = ReadBytes(f);
         // Leaves the first two pages whole, so the file still looks like a database at its start,
         // and overwrites the first 64 bytes of each later page, where its b-tree header lies.
         // This counts on 4096-byte pages.
         for (std::size_t i = 4096 * 2; i < bytes.size(); i += 4096)
             for (std::size_t j = 0; j < 64; ++j) bytes[i + j] = '\x5a';
         WriteBytes(f, bytes);
     }},
    {"ForeignDatabase",
     [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         // A sound SQLite database, but with somebody else's table. It is refused for what it
         // contains.
         ExecSql(f,
                 "create table scores (name text, points int); insert into scores values ('a', 1)");
     }},
    {"OtherColumns",
     [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         ExecSql(f, "create table prefs (key text primary key, value)");
     }},
    // Passes a quick check; a save would then add a second row for a key.
    {"RowsOutOfKeyOrder",
     [](const fs::path& f) {
         {
             // The inner scope closes the store before its bytes are read and changed.
             Log log;
             Preferences prefs(f, log);
             for (const char* key : {"key_a", "key_b", "key_c"}) prefs.SetInt(key, 1);
             prefs.Save();
         }
         std::string bytes = ReadBytes(f);
         const auto a = bytes.find("key_a"), c = bytes.find("key_c");
         ASSERT_NE(a, std::string::npos);
         ASSERT_NE(c, std::string::npos);
         // Position 4 is the letter after "key_", so the swap turns the stored order a, b, c into
         // c, b, a. The pages stay well formed, but a search by key now goes the wrong way.
         std::swap(bytes[a + 4], bytes[c + 4]);
         WriteBytes(f, bytes);
     }},
    // No table yet, but damaged: a fresh table written into it lost the next save (found by
    // the fuzzer; its input).
    {"DamagedWithoutATable",
     [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         fs::copy_file(fs::path(SPOT_SOURCE_DIR) /
                           "tests/fuzz/corpus/prefs/regress-damaged-without-schema-1.db",
                       f);
     }},
    // Saves would fail, vanish silently or pile up rows in these.
    {"PrefsIsAView",
     [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         ExecSql(f,
                 "create table t (key, kind, value);"
                 "create view prefs as select key, kind, value from t");
     }},
    {"WithATrigger",
     [](const fs::path& f) {
         MakeStore(f, 3);
         // The table itself is the store's own. The trigger removes each row just after it is
         // inserted, so a save would report success and keep nothing.
         ExecSql(f,
                 "create trigger forget after insert on prefs begin "
                 "delete from prefs where key = new.key; end");
     }},
    {"NoPrimaryKey",
     [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         ExecSql(f,
                 "create table prefs (key TEXT NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
                 "insert into prefs values ('key_1', 'int', 1)");
     }},
    {"AnExtraIndex",
     [](const fs::path& f) {
         MakeStore(f, 3);
         ExecSql(f, "create index by_value on prefs (value)");
     }},
    {"ARowidTable",
     [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         // Differs from the store's own table only in lacking WITHOUT ROWID, and that alone must
         // be enough to refuse it.
         ExecSql(f,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
                 "(kind IN ('int', 'float', 'string')), value NOT NULL)");
     }},
};

}  // namespace

// PrefsFolder is already a GoogleTest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class DamagedStore : public PrefsFolder, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsMovedAsideWithAnErrorAndTheGameStartsFresh) {
    GetParam().make(file);
    // Taken before the store touches the file, for the comparison with the copy moved aside.
    const std::string original = ReadBytes(file);
    Log log;
    {
        Preferences prefs(file, log);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(file.string()));
        // Some of the damaged files do hold a key_1, but nothing is salvaged from a refused file.
        EXPECT_FALSE(prefs.HasKey("key_1"));
        prefs.SetInt("data_total_hints", 9);
        EXPECT_TRUE(prefs.Save());
    }
    auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);  // kept for a bug report, byte for byte
    EXPECT_TRUE(log.Contains(aside[0].string()));

    // A second start with its own log shows that the replacement is a normal store: the value is
    // there and no error is reported again.
    Log again;
    Preferences prefs(file, again);
    EXPECT_EQ(prefs.GetInt("data_total_hints"), 9);
    EXPECT_EQ(again.Count(LogLevel::Error), 0u);
}

// Turns each entry's name into the test's suffix, so a failing case can be run by name.
INSTANTIATE_TEST_SUITE_P(Files, DamagedStore, ::testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFolder, TheDocumentedSchemaWrittenByHandIsTheStoresOwn) {
    fs::create_directories(file.parent_path());
    // Line breaks and spacing differ from a one-line statement, and ANALYZE adds SQLite's own
    // statistics table. Neither may make the file look foreign, while an index added by a user
    // does.
    ExecSql(file,
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,\n"
            "                    kind TEXT NOT NULL CHECK (kind IN ('int','float','string')),\n"
            "                    value NOT NULL) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES ('data_total_hints', 'int', 4);"
            "ANALYZE;");
    Log log;
    Preferences prefs(file, log);
    EXPECT_EQ(prefs.GetInt("data_total_hints"), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(PrefsFolder, NoJournalOfADamagedFileStaysBesideTheFreshOne) {
    WriteBytes(file, "not a database at all, but long enough to have a header.................");
    // SQLite looks for a rollback journal under exactly this name. Left behind, the old one would
    // stand beside the fresh database and could be taken for its own.
    WriteBytes(file.string() + "-journal", std::string(2048, 'j'));
    Log log;
    Preferences prefs(file, log);
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    EXPECT_FALSE(MovedAside().empty());
    prefs.SetInt("x", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(file, log).GetInt("x"), 1);
}

TEST_F(PrefsFolder, ASecondDamagedFileDoesNotOverwriteTheFirstOneMovedAside) {
    Log log;
    WriteBytes(file, std::string(5000, 'a'));
    { Preferences prefs(file, log); }
    WriteBytes(file, std::string(5000, 'b'));
    { Preferences prefs(file, log); }
    // The two files are refused one right after the other, so the name chosen for the second must
    // avoid the first.
    EXPECT_EQ(MovedAside().size(), 2u);
}

TEST_F(PrefsFolder, AFileThePlayerMayNotReadIsMovedAside) {
    MakeStore(file, 3);
    // Renaming needs write access to the folder and not to the file, so the store can still move
    // aside a file that it cannot read.
    fs::permissions(file, fs::perms::none);
    // As a player: root reads any file.
    testchild::Run(
        [&] {
            // Without this check a user who reads any file would make the test meaningless.
            ASSERT_FALSE(std::ifstream(file).good()) << "this user reads any file";
            Log log;
            Preferences prefs(file, log);
            EXPECT_EQ(log.Count(LogLevel::Error), 1u);
            EXPECT_EQ(MovedAside().size(), 1u);
            prefs.SetInt("x", 1);
            EXPECT_TRUE(prefs.Save());
        },
        {.unprivileged = true, .ownFolder = root});
}

TEST_F(PrefsFolder, AFileDamagedWhileTheGameRunsIsReplacedByEverythingInMemory) {
    Log log;
    Preferences prefs(file, log);
    prefs.SetInt("data_total_hints", 9);
    prefs.SetString("setting_language", "fr");
    ASSERT_TRUE(prefs.Save());
    WriteBytes(file, std::string(8192, '\x13'));  // same file, overwritten in place
    // Only this change is pending when the save meets the damage. The new file must nevertheless
    // hold the two values saved earlier, which now exist in memory alone.
    prefs.SetInt("setting_sfx", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(MovedAside().size(), 1u);
    Log other;
    Preferences reopened(file, other);
    EXPECT_EQ(reopened.GetInt("data_total_hints"), 9);
    EXPECT_EQ(reopened.GetString("setting_language"), "fr");
    EXPECT_EQ(reopened.GetInt("setting_sfx"), 1);
    EXPECT_EQ(other.Count(LogLevel::Error), 0u);
}

// ---- failed writes --------------------------------------------------------------------------

namespace {

// Makes writes to the store fail while alive, in one of several ways.
struct Blocker {
    // Each way of blocking is undone in its destructor. Tests hold blockers through this base
    // type, so the destructor must be virtual.
    virtual ~Blocker() = default;
    // False when the block has no effect for the current user, in which case the test could not
    // show anything.
    virtual bool Works() const { return true; }
};

// Another connection holds the write lock.
struct LockBlocker : Blocker {
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first
    // statement. In the store's journal mode it also keeps other connections from reading.
    explicit LockBlocker(const fs::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    ~LockBlocker() override {
        // The transaction changed nothing, so committing it only gives up the lock.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    sqlite3* db = nullptr;
};

// A full disk: the file size limit stops every write past the first bytes, also for root.
struct FullDiskBlocker : Blocker {
    FullDiskBlocker() {
        getrlimit(RLIMIT_FSIZE, &saved);
        // Crossing the size limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write returns an error instead, as it would on a full disk.
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        // Lowers the soft limit only. The hard one is kept from the saved copy, so the destructor
        // can raise the limit again without privileges.
        tight.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FullDiskBlocker() override {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
    }
    rlimit saved{};
    sighandler_t oldHandler{};
};

// A read-only folder. Root writes there anyway; then this way cannot show anything.
struct ReadOnlyFolderBlocker : Blocker {
    explicit ReadOnlyFolderBlocker(const fs::path& file) : folder(file.parent_path()) {
        // The store's file itself stays writable, but SQLite has to create its journal in this
        // folder before it changes the file, so the flush fails.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        // Permissions alone do not tell whether the block holds, so a real file is tried. If it
        // could be created, it is removed again and Works returns false.
        std::ofstream probe(folder / "probe");
        writable = probe.good();
        probe.close();
        std::error_code ec;
        fs::remove(folder / "probe", ec);
    }
    // Gives write permission back, so the next save can create its journal.
    ~ReadOnlyFolderBlocker() override { fs::permissions(folder, fs::perms::owner_all); }
    bool Works() const override { return !writable; }
    fs::path folder;
    bool writable = false;
};

struct Failure {
    const char* name;
    std::function<std::unique_ptr<Blocker>(const fs::path&)> make;
};
void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

const Failure failures[] = {
    {"Locked", [](const fs::path& f) { return std::unique_ptr<Blocker>(new LockBlocker(f)); }},
    {"DiskFull", [](const fs::path&) { return std::unique_ptr<Blocker>(new FullDiskBlocker()); }},
    {"ReadOnlyFolder",
     [](const fs::path& f) { return std::unique_ptr<Blocker>(new ReadOnlyFolderBlocker(f)); }},
};

}  // namespace

class FailedWrite : public PrefsFolder, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailedWrite, IsLoggedKeptInMemoryAndRetriedAtTheNextSave) {
    // As a player: root writes into read-only folders.
    testchild::Run(
        [&] {
            Log log;
            Preferences prefs(file, log);
            // Fills the file well past the 512 bytes of the full-disk limit, so the blocked save
            // really runs into it.
            for (int i = 0; i < 200; ++i)
                prefs.SetString("flushed_" + std::to_string(i), std::string(30, 'f'));
            prefs.SetInt("to_delete", 1);
            prefs.SetInt("to_change", 1);
            ASSERT_TRUE(prefs.Save());

            bool failed = false;
            {
                // The block lasts until the end of this scope, where the blocker is destroyed and
                // the store becomes writable again.
                auto blocker = GetParam().make(file);
                ASSERT_TRUE(blocker->Works()) << "this user writes into read-only folders";
                prefs.DeleteKey("to_delete");
                prefs.SetInt("to_change", 2);
                prefs.SetString("added", "a");
                failed = !prefs.Save();
                EXPECT_TRUE(failed);
                EXPECT_EQ(log.Count(LogLevel::Error), 1u);
                EXPECT_TRUE(log.Contains(file.string()));
                // A failed save keeps the delete, the change and the new key pending, while reads
                // already show the new state.
                EXPECT_EQ(prefs.PendingCount(), 3u);
                EXPECT_EQ(prefs.GetInt("to_change"), 2);
                EXPECT_EQ(prefs.GetString("added"), "a");
                EXPECT_FALSE(prefs.HasKey("to_delete"));
                // Changes made after a failure join those still waiting. A repeated save under the
                // same block fails too and must not lose any of them.
                prefs.SetInt("while_blocked", 5);
                EXPECT_FALSE(prefs.Save());
            }
            {
                Log other;  // what was flushed before is all still there
                // Another reader sees the state of the last good save, so the failed flush left
                // nothing half written.
                Preferences before(file, other);
                EXPECT_EQ(before.GetInt("to_change"), 1);
                EXPECT_TRUE(before.HasKey("flushed_199"));
                EXPECT_EQ(other.Count(LogLevel::Error), 0u);
            }
            // One successful save writes all four waiting changes, with no need to set any of them
            // again.
            EXPECT_TRUE(prefs.Save());
            EXPECT_EQ(prefs.PendingCount(), 0u);
            Log other;
            Preferences after(file, other);
            EXPECT_FALSE(after.HasKey("to_delete"));
            EXPECT_EQ(after.GetInt("to_change"), 2);
            EXPECT_EQ(after.GetString("added"), "a");
            EXPECT_EQ(after.GetInt("while_blocked"), 5);
            EXPECT_TRUE(after.HasKey("flushed_0"));
            EXPECT_EQ(other.Count(LogLevel::Error), 0u);
        },
        {.unprivileged = true, .ownFolder = root});
}

INSTANTIATE_TEST_SUITE_P(Ways, FailedWrite, ::testing::ValuesIn(failures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFolder, TheFlushHookRunsOnceTheChangesAreInTheFileAndNotForNothingOrAFailure) {
    Log log;
    Preferences prefs(file, log);
    // What another reader finds in the file at each call of the hook.
    std::vector<int> seen;
    // Opens the file as a second store, so a hook that ran before the commit would record the old
    // value or none.
    prefs.afterFlush = [&] {
        Log other;
        seen.push_back(Preferences(file, other).GetInt("data_total_hints", -1));
    };
    EXPECT_TRUE(prefs.Save());  // nothing pending
    prefs.SetInt("data_total_hints", 3);
    EXPECT_TRUE(prefs.Save());
    {
        LockBlocker lock(file);
        prefs.SetInt("data_total_hints", 4);
        EXPECT_FALSE(prefs.Save());
    }
    EXPECT_TRUE(prefs.Save());  // the retry writes what the failed flush kept
    // Four saves give two calls: the empty save and the locked one must not reach the hook.
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST_F(PrefsFolder, AFolderThatCannotBeMadeIsRetriedAtEachSave) {
    // A regular file where the folder should be stops root as well as anyone.
    WriteBytes(root / "data", "a file in the way");
    Log log;
    Preferences prefs(file, log, std::chrono::milliseconds(0));
    // The constructor reports the problem but does not throw, and the store then works from
    // memory.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains((root / "data").string()));
    prefs.SetInt("data_total_hints", 9);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("data_total_hints"), 9);

    fs::remove(root / "data");
    // The same object succeeds once the obstacle is gone, so it must try to create the folder
    // again at each save and not only when constructed.
    EXPECT_TRUE(prefs.Save());
    Log other;
    EXPECT_EQ(Preferences(file, other).GetInt("data_total_hints"), 9);
}

TEST_F(PrefsFolder, ValuesAlreadyStoredSurviveAnOpenThatFailedAtFirst) {
    // The store was locked when the game started: the file's values are merged in at the
    // first successful save, under the changes made meanwhile.
    {
        Log log;
        Preferences prefs(file, log);
        prefs.SetInt("kept", 1);
        prefs.SetInt("changed", 1);
        prefs.SetInt("deleted", 1);
    }
    Log log;
    // Taken before the store is opened, so the store starts without knowing what the file holds.
    auto lock = std::make_unique<LockBlocker>(file);
    Preferences prefs(file, log, std::chrono::milliseconds(0));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(MovedAside().empty());  // a locked store is not a damaged one
    // These changes are made blind. When the file is finally read, they must win over its values:
    // "changed" ends as 2 and not 1, and "deleted" does not come back.
    prefs.SetInt("changed", 2);
    prefs.DeleteKey("deleted");
    EXPECT_FALSE(prefs.Save());
    lock.reset();
    EXPECT_TRUE(prefs.Save());
    // The first successful save also brought the file's untouched values into memory, so the
    // running store sees them without being reopened.
    EXPECT_EQ(prefs.GetInt("kept"), 1);
    Preferences reopened(file, log);
    EXPECT_EQ(reopened.GetInt("kept"), 1);
    EXPECT_EQ(reopened.GetInt("changed"), 2);
    EXPECT_FALSE(reopened.HasKey("deleted"));
}
