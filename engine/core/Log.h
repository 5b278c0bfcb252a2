// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ThreadAffinity.h"

namespace engine {

// Debug entries are a developer's notes (what the game did, step by step); like traces they are
// kept in memory and reach the sinks only when tracing is on.
enum class LogLevel { Info, Warning, Error, Exception, Trace, Debug };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string
        channel;  // trace channel ("screen", "sound", "host", "store", ...); empty otherwise
    std::string text;
};

// The console of one engine world. Keeps the most recent entries in memory (tests and QA
// scripts read them) and forwards every entry to its sinks (stderr, a log file).
// Trace and debug entries are always kept in memory; they reach the sinks only when tracing is
// on.
//
// Threads: the log belongs to the thread that made it (the world's main thread); debug
// builds stop at a write from any other. A worker hands its lines over with Post, and the
// main thread writes them at its next WritePosted (each frame step begins with one).
class Log {
public:
    explicit Log(std::size_t keep = 4096);

    void Info(std::string_view text);
    void Warning(std::string_view text);
    void Error(std::string_view text);
    // A caught exception: `where` names the component and operation, `what` the failure.
    void Exception(std::string_view where, std::string_view what);
    void Trace(std::string_view channel, std::string_view text);
    void Debug(std::string_view text);

    void Write(LogLevel level, std::string_view channel, std::string_view text);

    // Any thread: keeps the entry for the main thread.
    void Post(LogLevel level, std::string text, std::string channel = {});
    // Main thread: writes the posted entries in the order they came. Returns how many.
    std::size_t WritePosted();
    const ThreadAffinity& Affinity() const { return affinity; }
    // The world moved to another thread before its first frame.
    void RebindThread() { affinity.Rebind(); }

    using Sink = std::function<void(const LogEntry&)>;
    void AddSink(Sink sink);
    void SetEchoToStderr(bool on) { echo = on; }
    void SetTraceEnabled(bool on) { traceEnabled = on; }
    bool TraceEnabled() const { return traceEnabled; }

    const std::deque<LogEntry>& Entries() const { return entries; }
    // True when some kept entry's text contains `text`.
    bool Contains(std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    // Texts of the kept trace entries of one channel, oldest first.
    std::vector<std::string> TraceOf(std::string_view channel) const;
    void Clear() { entries.clear(); }

private:
    std::size_t keep;
    bool echo = false;
    bool traceEnabled = false;
    std::deque<LogEntry> entries;
    std::vector<Sink> sinks;
    ThreadAffinity affinity;
    std::mutex postedMutex;
    std::vector<LogEntry> posted;
};

}  // namespace engine
