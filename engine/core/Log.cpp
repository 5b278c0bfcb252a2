// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Log.h"

#include <iostream>

namespace engine {

// Gathers log lines on the owning thread and answers questions about them. The named methods end
// in Write, which shows an entry to stderr and the sinks before storing it. Lines handed to Post
// wait in `posted` until WritePosted passes them to Write. Contains, Count and TraceOf see only
// what `entries` still holds, so lines pushed out by newer ones are gone for them.
const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
        case LogLevel::Trace:
            return "trace";
        case LogLevel::Debug:
            return "debug";
    }
    return "?";
}

// At least one entry is kept, so the line just written can be read back.
Log::Log(std::size_t keep) : keep(keep == 0 ? 1 : keep) {}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, {}, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, {}, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, {}, text);
}

void Log::Exception(std::string_view where, std::string_view what) {
    std::string text(where);
    text += ": ";
    text += what;
    Write(LogLevel::Exception, {}, text);
}

void Log::Trace(std::string_view channel, std::string_view text) {
    Write(LogLevel::Trace, channel, text);
}

void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, {}, text);
}

void Log::Write(LogLevel level, std::string_view channel, std::string_view text) {
    affinity.Check("Log::Write");
    LogEntry entry{level, std::string(channel), std::string(text)};
    const bool forward = (level != LogLevel::Trace && level != LogLevel::Debug) || traceEnabled;
    if (forward) {
        if (echo) {
            std::cerr << '[' << LogLevelName(level);
            if (!entry.channel.empty()) std::cerr << ' ' << entry.channel;
            std::cerr << "] " << entry.text << '\n';
        }
        // Runs before the entry is stored, so a sink that searches the log doesn't find the line
        // it was given.
        for (auto& sink : sinks) sink(entry);
    }
    entries.push_back(std::move(entry));
    while (entries.size() > keep) entries.pop_front();
}

void Log::Post(LogLevel level, std::string text, std::string channel) {
    // There is no thread check here, since the mutex is what guards `posted`.
    std::lock_guard lock(postedMutex);
    posted.push_back(LogEntry{level, std::move(channel), std::move(text)});
}

std::size_t Log::WritePosted() {
    affinity.Check("Log::WritePosted");
    std::vector<LogEntry> due;
    {
        std::lock_guard lock(postedMutex);
        // Takes the batch and lets go of the lock before writing. A sink may then call Post
        // without deadlock; its line waits for the next WritePosted.
        due.swap(posted);
    }
    for (const auto& e : due) Write(e.level, e.channel, e.text);
    return due.size();
}

void Log::AddSink(Sink sink) {
    sinks.push_back(std::move(sink));
}

bool Log::Contains(std::string_view text) const {
    // An empty `text` matches as soon as one entry is kept.
    for (const auto& e : entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t Log::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& e : entries)
        if (e.level == level) ++n;
    return n;
}

std::vector<std::string> Log::TraceOf(std::string_view channel) const {
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (e.level == LogLevel::Trace && e.channel == channel) out.push_back(e.text);
    return out;
}

}  // namespace engine
