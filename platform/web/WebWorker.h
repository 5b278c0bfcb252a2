// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A Web Worker of the page that runs another program of the build, a module (its script and
// wasm lie beside the page under the names the page lists, page/module-worker.js hosts it):
// messages of bytes in, an answer of bytes for each, worked out off the page's frames. The
// worker starts at the first message, so nothing of the module is downloaded before it is
// needed. A worker that fails (its files cannot be fetched, the module aborts, an answer takes
// longer than `timeout`) answers every message it holds with its failure, and the next message
// starts a new one.
class WebWorker {
public:
    struct Answer {
        int job = 0;
        bool ok = false;
        std::string bytes;  // the answer, or why there is none
    };

    // `module`: the program's base name ("spotfive-maker").
    WebWorker(std::string module, std::chrono::milliseconds timeout);
    ~WebWorker();
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    // Sends a message; returns its job number, which its answer carries.
    int Post(const std::string& message);
    // The answers that came since the last call (between frames: the page queues them).
    std::vector<Answer> Take();
    // Messages sent and not answered yet.
    std::size_t Waiting() const { return sent.size(); }

private:
    std::string module;
    std::chrono::milliseconds timeout;
    int handle = 0;  // the page's worker; 0 before the first message and after a failure
    int nextJob = 1;
    std::map<int, std::chrono::steady_clock::time_point> sent;
};

}  // namespace engine
