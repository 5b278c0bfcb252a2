// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/prefs/Preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Compat.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int busyTimeoutMs = 100;  // a locked store fails fast; the next Save retries
// Between two tries to open the file at start (each of which waits busyTimeoutMs on a lock).
constexpr std::chrono::milliseconds startRetryPause{100};

const char* const createTable =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// One prepared statement, finalized on scope exit.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt; }
    int rc = SQLITE_OK;

private:
    sqlite3_stmt* stmt = nullptr;
};

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// The double nearest the float's shortest decimal form: the sqlite3 shell then shows 0.1, not
// 0.100000001490116, and casting back to float gives the same float.
double ReadableDouble(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    auto end = ToChars(text, text + sizeof text, value).ptr;
    *end = '\0';
    double readable = std::strtod(text, nullptr);
    return static_cast<float>(readable) == value ? readable : value;
}

// A CREATE statement without its blanks and in lower case: the same schema whatever spacing
// wrote it.
std::string SchemaText(const std::string& sql) {
    std::string out;
    for (char c : sql)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::string Changes(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " change" : " changes");
}

// Files SQLite keeps beside the database; they belong to it and move with it.
const char* const companionSuffixes[] = {"-journal", "-wal", "-shm"};

// `base`, or `base-2`, `base-3`... whichever names nothing yet.
std::string FreeName(const std::string& base) {
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

const char* FileKind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, Log& log, std::chrono::milliseconds startWait,
                         std::function<std::string()> readable)
    : file(std::move(file)), log(log), readable(std::move(readable)) {
    // A store that cannot be read now (another copy of the game saving on a slow disk, a folder
    // not mounted yet) is no new one: it is waited for, for a while.
    const auto deadline = std::chrono::steady_clock::now() + startWait;
    bool opened = Open();
    // A platform that refuses has waited on its own.
    while (!opened && !unreadable && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(startRetryPause);
        opened = Open();
    }
    if (!opened) {
        problems.push_back(Problem::FromMemory);
        log.Error("preferences: cannot open " + this->file.string() + ": " + openError +
                  "; the game plays from memory, writes nothing over what the file holds, and "
                  "tries again at each save");
    }
}

Preferences::~Preferences() {
    if (PendingCount() > 0 && !Save())
        log.Error("preferences: the last save to " + file.string() +
                  " failed; lost: " + PendingText());
    Close();
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

bool Preferences::HasKey(const std::string& key) const {
    return values.count(key) > 0;
}

void Preferences::SetInt(const std::string& key, int value) {
    values[key] = value;
    pending[key] = Value(value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        log.Error("preferences: NaN cannot be stored under key '" + key +
                  "'; the key keeps its value");
        return;
    }
    values[key] = value;
    pending[key] = Value(value);
}

void Preferences::SetString(const std::string& key, std::string value) {
    values[key] = value;
    pending[key] = Value(std::move(value));
}

void Preferences::DeleteKey(const std::string& key) {
    values.erase(key);
    if (pendingDeleteAll)
        pending.erase(key);  // the pending DeleteAll already removes it from the file
    else
        pending[key] = std::nullopt;
}

void Preferences::DeleteAll() {
    values.clear();
    pending.clear();
    standIns.clear();
    pendingDeleteAll = true;
    rewriting = false;
}

void Preferences::SetStandIn(const std::string& key, int value) {
    if (fileRead || pending.count(key)) return;
    values[key] = value;
    standIns[key] = value;
}

void Preferences::SetStandIn(const std::string& key, const std::string& value) {
    if (fileRead || pending.count(key)) return;
    values[key] = value;
    standIns[key] = value;
}

std::vector<Preferences::Problem> Preferences::TakeProblems() {
    std::vector<Problem> taken;
    taken.swap(problems);
    return taken;
}

std::size_t Preferences::PendingCount() const {
    return pending.size() + (pendingDeleteAll ? 1 : 0);
}

bool Preferences::Save() {
    std::size_t changes = PendingCount();
    if (changes == 0) {
        log.Trace("store", "flush 0 changes");
        if (writeOutOwed && afterFlush) afterFlush();  // what did not go out, again
        return true;
    }
    if (db && FileMoved()) {
        // Writing on would go into a file nobody can open again: the data would be lost while
        // the save reported success. Memory holds the whole store; it all goes into a new file.
        log.Warning("preferences: " + file.string() +
                    " was removed or replaced while the game ran; everything the game holds is "
                    "written into a new file");
        Close();
        PendAll();
        changes = PendingCount();
    }
    if (!db) {
        if (!Open()) {
            ReportFailure(openError);
            return false;
        }
        changes = PendingCount();  // a new file read at last may take the stand-ins
    } else if (!ClearCompanions()) {
        ReportFailure(openError);
        return false;
    }
    std::string error;
    int rc = Write(error);
    if (rc != SQLITE_OK && Classify(rc, error).health == Health::Damaged) {
        // The file went bad under us. Memory holds the whole store: move the file aside and
        // write everything into a fresh one.
        MoveAside(error);
        PendAll();
        changes = PendingCount();
        rc = Open() ? Write(error) : SQLITE_CANTOPEN;
        if (!db) error = openError;
    }
    if (rc != SQLITE_OK) {
        ReportFailure(error);
        return false;
    }
    pending.clear();
    pendingDeleteAll = false;
    rewriting = false;
    if (failing) {
        failing = false;
        log.Info("preferences: saving to " + file.string() + " works again; " + Changes(changes) +
                 " kept in memory are written");
    }
    log.Trace("store", "flush " + std::to_string(changes) + " changes");
    if (afterFlush) afterFlush();
    return true;
}

void Preferences::WriteOutFailed(const std::string& reason) {
    writeOutOwed = true;
    if (writeOutFailing) {
        log.Trace("store", "write-out failed (" + reason + ")");
        return;
    }
    writeOutFailing = true;
    problems.push_back(Problem::CannotSave);
    log.Error("preferences: " + file.string() + " could not be written out to lasting storage (" +
              reason +
              "); kept in memory and written out again at the next save and when the page is "
              "hidden, with no more lines until it works");
}

void Preferences::WriteOutWorked() {
    writeOutOwed = false;
    if (!writeOutFailing) return;
    writeOutFailing = false;
    log.Info("preferences: writing " + file.string() + " out to lasting storage works again");
}

void Preferences::ReportFailure(const std::string& what) {
    if (failing) {
        // Said when the outage began: one line, not one per save.
        log.Trace("store",
                  "flush failed: " + Changes(PendingCount()) + " kept in memory (" + what + ")");
        return;
    }
    failing = true;
    // While the file has not been read the player was told already that the game plays from
    // memory.
    if (fileRead) problems.push_back(Problem::CannotSave);
    log.Error("preferences: cannot save to " + file.string() + " (" + what +
              "); kept in memory and written at the first save that works, with no more lines "
              "until then: " +
              PendingText());
}

std::string Preferences::PendingText() const {
    constexpr std::size_t kNamed = 4;
    std::string list = pendingDeleteAll && !rewriting ? "deleting every value" : "";
    std::size_t named = 0;
    for (const auto& [key, change] : pending) {
        if (named == kNamed) break;
        list += (list.empty() ? "" : ", ") + key + (change ? "" : " deleted");
        ++named;
    }
    if (pending.size() > named) list += " and " + std::to_string(pending.size() - named) + " more";
    if (rewriting)
        return "everything the game holds, " + std::to_string(pending.size()) + " values (" + list +
               ")";
    return Changes(PendingCount()) + " (" + list + ")";
}

bool Preferences::FileMoved() const {
    int moved = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
    return moved != 0;
}

void Preferences::PendAll() {
    pending.clear();
    for (const auto& [key, value] : values) pending[key] = value;
    pendingDeleteAll = true;
    rewriting = true;
}

int Preferences::Write(std::string& error) {
    auto fail = [&](int rc) {
        error = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    };
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return fail(rc);
    if (pendingDeleteAll && (rc = Exec(db, "DELETE FROM prefs")) != SQLITE_OK) return fail(rc);

    Statement upsert(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    if (upsert.rc != SQLITE_OK) return fail(upsert.rc);
    Statement erase(db, "DELETE FROM prefs WHERE key = ?1");
    if (erase.rc != SQLITE_OK) return fail(erase.rc);

    for (const auto& [key, change] : pending) {
        sqlite3_stmt* stmt = change ? upsert.get() : erase.get();
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        BindText(stmt, 1, key);
        if (change) {
            if (const int* i = std::get_if<int>(&*change)) {
                sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&*change)) {
                sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
                sqlite3_bind_double(stmt, 3, ReadableDouble(*f));
            } else {
                sqlite3_bind_text(stmt, 2, "string", -1, SQLITE_STATIC);
                BindText(stmt, 3, std::get<std::string>(*change));
            }
        }
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) return fail(rc);
    }
    sqlite3_reset(upsert.get());
    sqlite3_reset(erase.get());
    rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) return fail(rc);
    return SQLITE_OK;
}

Preferences::Check Preferences::Classify(int rc, const std::string& what) const {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return {Health::Damaged, what};
        default:
            return {Health::Unavailable, what};
    }
}

bool Preferences::Open() {
    unreadable = false;
    if (readable) {
        openError = readable();
        if (!openError.empty()) {
            unreadable = true;
            return false;
        }
    }
    const std::string path = file.string();
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            openError =
                "cannot create its folder " + file.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    if (!ClearCompanions()) return false;
    // Two rounds: the second one opens the fresh file after a damaged one was moved aside.
    for (int round = 0; round < 2; ++round) {
        int rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Check check;
        if (rc != SQLITE_OK) {
            check = {Health::Unavailable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
            // A file we may not even read is of no use to the game: treat it as damaged.
            if (std::filesystem::is_regular_file(file, ec) &&
                access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES)
                check.health = Health::Damaged;
        } else {
            sqlite3_extended_result_codes(db, 1);
            // The file may come from anywhere: its schema runs no functions of ours, and SQL
            // cannot write the file's raw structure.
            sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
            sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
            sqlite3_busy_timeout(db, busyTimeoutMs);
            check = CheckStore();
        }
        std::map<std::string, Value> stored;
        if (check.health == Health::Usable) check = LoadStored(stored);
        if (check.health == Health::Usable) {
            TakeStored(stored);
            return true;
        }
        if (check.health == Health::Unavailable) {
            Close();
            openError = check.reason;
            return false;
        }
        MoveAside(check.reason);
    }
    Close();
    openError = "no usable store could be made there";
    return false;
}

void Preferences::TakeStored(std::map<std::string, Value>& stored) {
    // Values the game played with while the file was unknown: a new file takes them as its
    // first values; one that holds anything keeps its own.
    const bool newFile = stored.empty();
    for (auto& [key, value] : standIns) {
        if (pending.count(key)) continue;
        if (newFile)
            pending[key] = value;
        else if (!stored.count(key))
            values.erase(key);
    }
    standIns.clear();
    if (!pendingDeleteAll) {
        for (auto& [key, value] : stored)
            if (!pending.count(key)) values[key] = std::move(value);
    }
    fileRead = true;
}

bool Preferences::ClearCompanions() {
    for (const char* suffix : companionSuffixes) {
        const std::string path = file.string() + suffix;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        // SQLite would take it for its own file: a FIFO blocks that open for good, a folder
        // fails it at every start. It is none of the store's data.
        const std::string target = FreeName(path + ".corrupt-" + Timestamp());
        std::error_code ec;
        std::filesystem::rename(path, target, ec);
        if (ec) {
            openError = path + " is " + FileKind(st.st_mode) +
                        ", not a file of the store, and could not be moved aside: " + ec.message();
            return false;
        }
        log.Error("preferences: " + path + " is " + FileKind(st.st_mode) +
                  ", not a file of the store; moved aside to " + target);
    }
    return true;
}

void Preferences::Close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

Preferences::Check Preferences::CheckStore() {
    // journal_mode reads the file header, so a foreign file fails here already.
    int rc = Exec(db, "PRAGMA journal_mode = DELETE");
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) return Classify(rc, sqlite3_errmsg(db));

    // The schema must be exactly the store's one table: a view, a trigger, an index or a table
    // of other columns or keys would make saves fail, vanish or pile up rows. Checked first, so
    // that nothing of a foreign schema is ever evaluated.
    std::vector<std::string> others;
    bool ours = false;
    {
        Statement schema(db, "SELECT type, name, sql FROM sqlite_master");
        if (schema.rc != SQLITE_OK) return Classify(schema.rc, sqlite3_errmsg(db));
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            const std::string type = ColumnText(schema.get(), 0);
            const std::string name = ColumnText(schema.get(), 1);
            if (type == "table" && name == "prefs" &&
                SchemaText(ColumnText(schema.get(), 2)) == SchemaText(createTable))
                ours = true;
            else if (type == "table" && name == "prefs")
                others.push_back("a table 'prefs' of other columns or keys");
            else if (type != "table" || name.rfind("sqlite_stat", 0) != 0)  // ANALYZE's own
                others.push_back(type + " '" + name + "'");
        }
        if (rc != SQLITE_DONE) return Classify(rc, sqlite3_errmsg(db));
    }
    if (!others.empty()) {
        std::string list;
        for (const auto& o : others) list += (list.empty() ? "" : ", ") + o;
        return {Health::Damaged, "not the store's schema (" + list + ")"};
    }
    {
        // The full check: quick_check passes a table whose rows are out of key order, and in
        // such a file a save adds a second row for a key instead of replacing it.
        Statement check(db, "PRAGMA integrity_check(1)");
        if (check.rc != SQLITE_OK) return Classify(check.rc, sqlite3_errmsg(db));
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return Classify(rc, sqlite3_errmsg(db));
        std::string verdict = ColumnText(check.get(), 0);
        if (verdict != "ok") return {Health::Damaged, "integrity check: " + verdict};
    }

    // An empty schema (a new file) gets the table; a damaged one was refused above, since
    // writing into it could lose what is saved next.
    if (!ours) {
        rc = Exec(db, createTable);
        if (rc != SQLITE_OK)
            return {Health::Unavailable, std::string("creating the table: ") + sqlite3_errmsg(db)};
        return {};
    }
    return {};
}

Preferences::Check Preferences::LoadStored(std::map<std::string, Value>& stored) {
    Statement select(db, "SELECT key, kind, value FROM prefs");
    if (select.rc != SQLITE_OK) return Classify(select.rc, sqlite3_errmsg(db));
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        const int keyType = sqlite3_column_type(row, 0);
        std::string key = ColumnText(row, 0);
        std::string kind = ColumnText(row, 1);
        int type = sqlite3_column_type(row, 2);
        // The store writes its keys as text. A key that is a blob or a number (a file written
        // by other hands) reads as the same string as a text key, but a save replaces only the
        // text row, and the other one came back over the saved value at the next start.
        if (keyType != SQLITE_TEXT) {
            log.Warning("preferences: " + file.string() + ": key '" + key +
                        "' is not stored as text; ignored");
            continue;
        }
        // Two rows that read as one key (a text encoding whose conversion folds them): which one
        // a save replaces is not known, so the file cannot be trusted with that key.
        if (stored.count(key)) return {Health::Damaged, "key '" + key + "' is stored twice"};
        // Rows edited by hand may not fit their kind; such a row is skipped, not fatal.
        if (kind == "int" && type == SQLITE_INTEGER) {
            sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value >= INT_MIN && value <= INT_MAX) {
                stored[key] = static_cast<int>(value);
                continue;
            }
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            stored[key] = static_cast<float>(sqlite3_column_double(row, 2));
            continue;
        } else if (kind == "string" && type != SQLITE_NULL && type != SQLITE_BLOB) {
            stored[key] = ColumnText(row, 2);
            continue;
        }
        log.Warning("preferences: " + file.string() + ": key '" + key +
                    "' has a value that is not a valid '" + kind + "'; ignored");
    }
    if (rc != SQLITE_DONE) return Classify(rc, sqlite3_errmsg(db));
    return {};
}

void Preferences::MoveAside(const std::string& reason) {
    Close();
    namespace fs = std::filesystem;
    const std::string target = FreeName(file.string() + ".corrupt-" + Timestamp());
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        log.Error("preferences: " + file.string() + " is not a usable store (" + reason +
                  ") and could not be moved aside: " + ec.message());
        return;
    }
    // A journal left beside the damaged file must never be played into the fresh one.
    for (const char* suffix : companionSuffixes) {
        fs::path companion = file.string() + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, target + suffix, ec);
    }
    // Once the file has been read, memory holds all of it and goes into the fresh file: the
    // player lost nothing.
    if (!fileRead) problems.push_back(Problem::MovedAside);
    log.Error("preferences: " + file.string() + " is not a usable store (" + reason +
              "); moved aside to " + target + "; starting empty");
}

}  // namespace engine
