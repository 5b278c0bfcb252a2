// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace spotfive {

// Keeps every entry a world's log writes from the moment it is attached, however many the
// log itself keeps, so that scripts can look back over a whole run. Trace entries reach a
// log's sinks only while tracing is on: attach turns it on (the app filters what it echoes).
class LogRecorder {
public:
    // Adds a sink to `log`. The recorded entries live as long as this recorder or the log,
    // whichever is longer.
    void Attach(engine::Log& log);

    const std::vector<engine::LogEntry>& Entries() const { return state->entries; }
    std::size_t Size() const { return state->entries.size(); }

private:
    struct State {
        std::vector<engine::LogEntry> entries;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace spotfive
