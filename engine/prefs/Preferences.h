// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class Log;

// The key-value preference store: ints, floats and strings under arbitrary string keys, kept in
// one SQLite file (table `prefs`, see docs/preferences.md).
//
// Contract:
// - Every value lives in memory; reads never touch the disk and see pending writes.
// - Writes and deletes are pending until Save(), which writes them all in one transaction
//   (rollback journal, synchronous=FULL): a crash or kill leaves the state before or after a
//   flush, never a mix.
// - A file that is not a usable store (not a database, damaged, foreign schema) is renamed to
//   `<name>.corrupt-<timestamp>` with a logged error and the store starts empty. So is a
//   journal, `-wal` or `-shm` beside it that is not a regular file (a FIFO would block SQLite's
//   open for good).
// - A file that cannot be read at start (locked by another program, a folder not yet readable)
//   is waited for, a bounded time; if it stays unavailable, the game plays from memory and the
//   file is read at the first save that can open it. Nothing is known of its values until
//   then, so only the changes made meanwhile are written over them (see SetStandIn).
// - A failed open or write is a logged error, never an exception; the pending changes stay in
//   memory and the next Save() tries again (reopening the file when needed). An outage (a full
//   disk, a read-only folder) is logged once, when it begins, with what is kept; the saves
//   that fail after it are only traced, and the first one that succeeds again says so.
// - A file removed or replaced while the game runs (its folder deleted) is never written
//   blindly: the next Save() makes the folder and a fresh file again and writes everything
//   the store holds into it.
// - The destructor saves pending changes, so an orderly shutdown loses nothing; what it cannot
//   write is named in a logged error.
// Main thread only.
class Preferences {
public:
    // How long the start waits for a file that cannot be read at once (locked, say).
    static constexpr std::chrono::milliseconds kStartWait{2000};

    // `readable`, when given, says why the file cannot be read yet ("" when it can): asked
    // before each open, for a platform whose files are a copy in memory of a lasting storage
    // (the browser's) that must be filled from it first. While it says no, the store plays
    // from memory as for a file that cannot be read, without waiting at the start.
    explicit Preferences(std::filesystem::path file, Log& log,
                         std::chrono::milliseconds startWait = kStartWait,
                         std::function<std::string()> readable = {});
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A key holds one kind; reading it as another kind returns the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    // NaN cannot be stored (SQLite would turn it into NULL); it is a logged error and the key
    // keeps its value.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // True once the file's values are in memory: at start, or at the first save that could
    // open a file that was unavailable at start.
    bool FileRead() const { return fileRead; }
    // A value to play with while the file has not been read (FileRead false): reads see it,
    // but it is no change of the player's. When the file is read, its own values count and the
    // stand-ins go, unless the file turns out to hold nothing (a new store): then they are
    // written, under the changes made meanwhile. Does nothing once the file has been read, or
    // for a key changed meanwhile.
    void SetStandIn(const std::string& key, int value);
    void SetStandIn(const std::string& key, const std::string& value);

    // What the player should be told of, on screen: each is also in the log.
    enum class Problem {
        FromMemory,  // the file could not be read at start: the game plays from memory
        CannotSave,  // saving fails (said once an outage, when it begins)
        MovedAside,  // the saved data was damaged and moved aside before it could be read
    };
    // The problems met since the last call, oldest first.
    std::vector<Problem> TakeProblems();

    // Flushes every pending change in one transaction. False (and a logged error) when the
    // write failed; the changes are then kept for the next Save. Cheap when nothing is pending.
    bool Save();

    // Called after every flush that wrote changes, once they are committed to the file: a
    // platform whose files are a copy in memory (the browser's) writes them out to lasting
    // storage here. Not called for a flush with nothing to write, nor for one that failed.
    std::function<void()> afterFlush;
    // What became of the write-out that afterFlush started. A failure is said as a failed save
    // is (once an outage, in the log and as a problem for the screen), and the next Save writes
    // out again, even with nothing new to flush; the first write-out that works says so.
    void WriteOutFailed(const std::string& reason);
    void WriteOutWorked();

    // Number of changes waiting for Save (a DeleteAll counts as one).
    std::size_t PendingCount() const;
    const std::filesystem::path& File() const { return file; }

private:
    using Value = std::variant<int, float, std::string>;

    enum class Health { Usable, Damaged, Unavailable };
    struct Check {
        Health health = Health::Usable;
        std::string reason;
    };

    // Opens the file, checks it and merges its values under the pending changes.
    bool Open();
    // Moves aside a journal, -wal or -shm that is not a regular file. False (openError set)
    // when one is there and cannot be moved.
    bool ClearCompanions();
    // The file's values read at last: merged under the pending changes, the stand-ins settled.
    void TakeStored(std::map<std::string, Value>& stored);
    void Close();
    Check CheckStore();
    Check LoadStored(std::map<std::string, Value>& stored);
    void MoveAside(const std::string& reason);
    // Runs the flush transaction; returns the SQLite result code of the first failure.
    int Write(std::string& error);
    // The open file is no longer the one at `file` (deleted, or its folder deleted or replaced).
    bool FileMoved() const;
    // Everything in memory becomes pending, over a DeleteAll: for a fresh file.
    void PendAll();
    // A failed save: an error at the start of an outage, a trace while it lasts.
    void ReportFailure(const std::string& what);
    // What is pending, with a few of its keys, for messages: "3 changes (a, b, c)".
    std::string PendingText() const;
    Check Classify(int rc, const std::string& what) const;

    std::filesystem::path file;
    Log& log;
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;                  // what reads see (stored + pending)
    std::map<std::string, std::optional<Value>> pending;  // nullopt: delete
    bool pendingDeleteAll = false;
    bool rewriting = false;  // pending is everything in memory, for a fresh file (PendAll)
    bool failing = false;    // the last open or save failed, and was said
    bool fileRead = false;   // the file's values are in memory
    std::map<std::string, Value> standIns;  // see SetStandIn
    std::function<std::string()> readable;  // see the constructor
    bool unreadable = false;                // the last open was refused by `readable`
    bool writeOutOwed = false;              // the last write-out failed
    bool writeOutFailing = false;           // ... and that was said
    std::vector<Problem> problems;          // not yet taken
    // The error of the failed open, kept for the save that reports the outage.
    std::string openError;
};

}  // namespace engine
