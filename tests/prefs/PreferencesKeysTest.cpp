// SPDX-License-Identifier: GPL-3.0-or-later
// Keys of a store written by other hands: rows that read as the same key as one the game saves.
// Whatever such a file held, the value a save reports written is the one the next start reads.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Preferences;

namespace {

const char* const kTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
    "('int', 'float', 'string')), value NOT NULL) WITHOUT ROWID;";

struct KeyCase {
    const char* name;
    const char* encoding;  // of the file, set before its table is made
    const char* rows;
    int hintsAtOpen;     // what GetInt("data_total_hints", -1) reads at the first open
    bool movedAside;     // the file is refused
    const char* logged;  // a part of the warning or error
};

const KeyCase keyCases[] = {
    // The key's bytes as a blob: it read as the text key and came back over each save of it.
    {"BlobBesideTheTextKey", "UTF-8",
     "INSERT INTO prefs VALUES ('data_total_hints', 'int', 9);"
     "INSERT INTO prefs VALUES (CAST('data_total_hints' AS BLOB), 'string', 'de');",
     9, false, "key 'data_total_hints' is not stored as text; ignored"},
    {"BlobAlone", "UTF-8", "INSERT INTO prefs VALUES (CAST('data_total_hints' AS BLOB), 'int', 5);",
     -1, false, "is not stored as text"},
    // SQLite reads a lone high surrogate with whatever follows it as one character, so these
    // two distinct UTF-16 keys read as the same UTF-8 key.
    {"TwoUtf16KeysThatReadAsOne", "UTF-16le",
     "INSERT INTO prefs VALUES ('data_total_hints', 'int', 9);"
     "INSERT INTO prefs VALUES (CAST(X'00D800DC' AS TEXT), 'int', 1);"
     "INSERT INTO prefs VALUES (CAST(X'00D80004' AS TEXT), 'int', 2);",
     -1, true, "is stored twice"},
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class ForeignKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("spot_prefs_keys_" + std::to_string(getpid()) + "_" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    bool AnyMovedAside() const {
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) return true;
        return false;
    }
    fs::path dir;
    fs::path file;
};

TEST_P(ForeignKeys, AreNeverReadOverTheSavedValue) {
    const KeyCase& c = GetParam();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string sql =
            std::string("PRAGMA encoding = '") + c.encoding + "';" + kTable + c.rows;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    {
        Log log;
        Preferences prefs(file, log);
        EXPECT_EQ(prefs.GetInt("data_total_hints", -1), c.hintsAtOpen);
        EXPECT_EQ(AnyMovedAside(), c.movedAside);
        EXPECT_TRUE(log.Contains(c.logged)) << "expected in the log: " << c.logged;
        prefs.SetInt("data_total_hints", 7);
        prefs.SetString("setting_language", "ru");
        ASSERT_TRUE(prefs.Save());
    }
    for (int start = 1; start <= 2; ++start) {
        Log log;
        Preferences again(file, log);
        EXPECT_EQ(again.GetInt("data_total_hints", -1), 7) << "start " << start;
        EXPECT_EQ(again.GetString("setting_language"), "ru") << "start " << start;
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ForeignKeys, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
