// SPDX-License-Identifier: GPL-3.0-or-later
#include "qa/LogRecorder.h"

namespace spotfive {

void LogRecorder::Attach(engine::Log& log) {
    log.SetTraceEnabled(true);
    // Capturing the shared state instead of this keeps the sink valid after the recorder dies.
    log.AddSink([s = state](const engine::LogEntry& entry) { s->entries.push_back(entry); });
}

}  // namespace spotfive
