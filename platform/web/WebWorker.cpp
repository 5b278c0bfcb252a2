// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebWorker.h"

#include <emscripten.h>

namespace {

// clang-format off
// The page's side: workers by handle, each with the answers it queued. A worker's failure
// answers what it holds and drops it; the game's next message makes a new one.
EM_JS(int, spot_worker_start, (const char* module), {
    const name = UTF8ToString(module);
    const files = (typeof window !== 'undefined' && window.spotfiveFiles) || {};
    const script = files[name + '.js'];
    const wasm = files[name + '.wasm'];
    const workers = Module.spotWorkers || (Module.spotWorkers = {next: 1});
    const handle = workers.next++;
    const entry = {answers: [], jobs: new Set(), worker: null};
    workers[handle] = entry;
    const fail = (why) => {
        for (const job of entry.jobs) entry.answers.push({job: job, ok: false, data: why});
        entry.jobs.clear();
        entry.failed = why;
        if (entry.worker) entry.worker.terminate();
        entry.worker = null;
    };
    if (!script || !wasm) {
        // A handle is returned even so: the failure stays in the entry, and each message posted to
        // it is answered with this reason.
        entry.failed = 'the page lists no files of ' + name;
        return handle;
    }
    try {
        entry.worker = new Worker('module-worker.js?script=' + encodeURIComponent(script) +
                                  '&wasm=' + encodeURIComponent(wasm));
    } catch (e) {
        entry.failed = 'no worker: ' + e;
        return handle;
    }
    entry.worker.onmessage = (e) => {
        const m = e.data;
        if (m.failed) return fail(m.failed);
        entry.jobs.delete(m.job);
        entry.answers.push({job: m.job, ok: m.ok, data: m.ok ? m.data : m.error});
    };
    entry.worker.onerror = (e) => {
        e.preventDefault();
        fail('the worker stopped: ' + (e.message || 'an error'));
    };
    return handle;
});

// The message is copied out of the program's memory because a posted buffer is transferred, which
// takes it from the sender; the copy can be given away. The job is noted before posting, so that a
// failure of the worker can answer it.
EM_JS(int, spot_worker_post, (int handle, int job, const char* data, int size), {
    const entry = Module.spotWorkers && Module.spotWorkers[handle];
    if (!entry) return 0;
    if (entry.failed || !entry.worker) {
        // The refused job is answered through the same queue, so the caller hears of it from Take
        // like any other.
        entry.answers.push({job: job, ok: false, data: entry.failed || 'no worker'});
        return 0;
    }
    const copy = HEAPU8.slice(data, data + size);
    entry.jobs.add(job);
    entry.worker.postMessage({job: job, data: copy}, [copy.buffer]);
    return 1;
});

// The size of the next answer (its job and whether it is one in `job` and `ok`), or -1.
EM_JS(int, spot_worker_peek, (int handle, int* job, int* ok), {
    const entry = Module.spotWorkers && Module.spotWorkers[handle];
    if (!entry || !entry.answers.length) return -1;
    const a = entry.answers[0];
    if (typeof a.data === 'string') a.data = new TextEncoder().encode(a.data);
    HEAP32[job >> 2] = a.job;
    HEAP32[ok >> 2] = a.ok ? 1 : 0;
    return a.data.length;
});

// Call it only after a peek that gave a size, with room for that many bytes at `out`. The peek
// also turned text into UTF-8 bytes, whose number may differ from the text's length: "é" is one
// character but two bytes.
EM_JS(void, spot_worker_pop, (int handle, char* out), {
    const entry = Module.spotWorkers[handle];
    const a = entry.answers.shift();
    HEAPU8.set(a.data, out);
});

// An unknown handle counts as failed.
EM_JS(int, spot_worker_failed, (int handle), {
    const entry = Module.spotWorkers && Module.spotWorkers[handle];
    return !entry || entry.failed ? 1 : 0;
});

// Answers still queued go with the entry, so take them first if they matter.
EM_JS(void, spot_worker_stop, (int handle), {
    const entry = Module.spotWorkers && Module.spotWorkers[handle];
    if (!entry) return;
    if (entry.worker) entry.worker.terminate();
    delete Module.spotWorkers[handle];
});
// clang-format on

}  // namespace

namespace engine {

// No worker is started here; the first Post does that.
WebWorker::WebWorker(std::string module, std::chrono::milliseconds timeout)
    : module(std::move(module)), timeout(timeout) {}

WebWorker::~WebWorker() {
    // Handle 0 means no worker, which works because the page numbers them from 1.
    if (handle) spot_worker_stop(handle);
}

// Starts a worker when there is none, be it the first or one after a failure. Job numbers run on
// across workers, so an old job and a new one never share a number.
int WebWorker::Post(const std::string& message) {
    if (!handle) handle = spot_worker_start(module.c_str());
    const int job = nextJob++;
    // Noted before posting, so that even a job refused at once has its entry here for Take to
    // erase.
    sent[job] = std::chrono::steady_clock::now();
    // The result is not needed: a refused message has already queued its failed answer.
    spot_worker_post(handle, job, message.data(), static_cast<int>(message.size()));
    return job;
}

// Collects the queued answers first, then looks for overdue jobs, then lets go of a failed worker.
// In that order an answer that has already come is not reported as late. It never waits; with
// nothing ready the list is empty.
std::vector<WebWorker::Answer> WebWorker::Take() {
    std::vector<Answer> answers;
    if (!handle) return answers;
    int job = 0, ok = 0, size = 0;
    // An answer of no bytes is still an answer, so only -1 ends the loop.
    while ((size = spot_worker_peek(handle, &job, &ok)) >= 0) {
        Answer a;
        a.job = job;
        a.ok = ok != 0;
        a.bytes.resize(static_cast<std::size_t>(size));
        spot_worker_pop(handle, a.bytes.data());
        sent.erase(job);
        answers.push_back(std::move(a));
    }
    // A worker that keeps a message too long is given up, with what it holds.
    const auto now = std::chrono::steady_clock::now();
    bool late = false;
    // One overdue job is enough to give up all. With a limit of 30 s, job 4 sent 31 s ago and job
    // 5 sent 2 s ago both get a failed answer.
    for (const auto& [id, when] : sent) late = late || now - when > timeout;
    if (late) {
        for (const auto& [id, when] : sent)
            answers.push_back(
                {id, false,
                 "no answer from the worker in " + std::to_string(timeout.count() / 1000) + " s"});
        // Cleared so that these jobs are not answered again by a later Take or held against the
        // next worker.
        sent.clear();
        spot_worker_stop(handle);
        handle = 0;
    } else if (spot_worker_failed(handle) && sent.empty()) {
        // Done only when no job is open, since stopping throws away the queue. With the handle at
        // 0 the next Post starts afresh.
        spot_worker_stop(handle);
        handle = 0;
    }
    return answers;
}

}  // namespace engine
