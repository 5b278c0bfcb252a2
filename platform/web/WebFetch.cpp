// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebFetch.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

// Downloads assets into the page's file system and tracks how far each one has got. `FetchFile`
// starts an asynchronous GET and hands a heap-allocated job to it; `Landed` takes the job back on
// success or failure, writes the file and calls `done`. `WebAssetFetch` reads the manifest, then
// moves names through `waiting`, `asked`, `ended` and `failed`, so that an asset is fetched once
// unless its fetch failed.
struct FileFetch {
    std::filesystem::path file;
    std::function<void(bool, int)> done;
};

void Landed(emscripten_fetch_t* fetch, bool replied) {
    // Takes back ownership of the job allocated in `FetchFile`, so it is freed once `done` has
    // run.
    std::unique_ptr<FileFetch> job(static_cast<FileFetch*>(fetch->userData));
    // Copied out because `fetch` is gone after the close below, while `done` still needs the
    // status.
    const int status = fetch->status;
    bool ok = replied && status >= 200 && status < 300;
    if (ok) {
        std::error_code ec;
        std::filesystem::create_directories(job->file.parent_path(), ec);
        // Written beside and renamed: a reader never meets half a file.
        const std::filesystem::path part = job->file.string() + ".part";
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(fetch->data, static_cast<std::streamsize>(fetch->numBytes));
        out.close();
        // Closing flushes the stream first, so a write that fails late is seen here. A folder that
        // could not be made shows up here as well, since the file then fails to open.
        ok = out.good();
        if (ok) std::filesystem::rename(part, job->file, ec);
        ok = ok && !ec;
    }
    emscripten_fetch_close(fetch);
    if (job->done) job->done(ok, status);
}

}  // namespace

void FetchFile(const std::string& url, const std::filesystem::path& file,
               std::function<void(bool ok, int status)> done) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = 60000;
    attr.userData = new FileFetch{file, std::move(done)};
    attr.onsuccess = [](emscripten_fetch_t* f) { Landed(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { Landed(f, false); };
    emscripten_fetch(&attr, url.c_str());
}

WebAssetFetch::WebAssetFetch(Resources& resources, Log& log, const std::filesystem::path& manifest)
    : resources(resources), log(log) {
    std::ifstream in(manifest);
    if (!in) {
        log.Warning("no list of the assets kept beside the page (" + manifest.string() +
                    "): every asset is in the data package");
        return;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // Assets are keyed by bare file name: "levels/one.png" is requested as "one".
        const std::string name = std::filesystem::path(line).stem().string();
        kept[name] = line;
        resources.Expect(name, resources.Root() / line);
    }
}

void WebAssetFetch::Request(const std::string& name) {
    auto it = kept.find(name);
    if (it == kept.end()) return;
    const std::string path = it->second;
    const std::filesystem::path file = resources.Root() / path;
    // Clearing `asked` and `ended` lets the name pass the checks below like a new one. This comes
    // before the `held` check, so `Pending` is true again even while the request waits.
    if (failed.erase(name)) {
        // A network that failed once may work now: the asset is on its way again.
        asked.erase(name);
        ended.erase(name);
        resources.Expect(name, file);
        log.Info("the asset " + path + " is asked for again");
    }
    if (ended.count(name)) return;
    if (held) {
        if (std::find(waiting.begin(), waiting.end(), name) == waiting.end())
            waiting.push_back(name);
        return;
    }
    // A repeated request during a running fetch stops here.
    if (!asked.insert(name).second) return;
    log.Trace("fetch", "asset " + path);
    FetchFile("assets/" + path, file, [this, name, path](bool ok, int status) {
        ended.insert(name);
        // Counts failures too, and a retry counts again, so the number only grows.
        ++endings;
        if (ok) {
            log.Trace("fetch", "arrived " + path);
            return;
        }
        // Given up for now: the game meets it as a missing picture until it asks again.
        resources.Forget(name);
        failed.insert(name);
        log.Error("the asset " + path + " could not be fetched from beside the page (" +
                  (status ? "HTTP " + std::to_string(status) : std::string("no reply")) + ")");
    });
}

void WebAssetFetch::Release() {
    // Must be cleared first, or `Request` would put the names straight back into `waiting`.
    held = false;
    std::vector<std::string> names;
    names.swap(waiting);
    for (const std::string& name : names) Request(name);
}

void WebAssetFetch::RequestFolder(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& [name, path] : kept)
        if (path.compare(0, folder.size(), folder) == 0) names.push_back(name);
    for (const std::string& name : names) Request(name);
}

bool WebAssetFetch::Pending(const std::string& name) const {
    // Also true for a listed asset nobody has requested yet; false once its fetch has arrived or
    // failed.
    return kept.count(name) && !ended.count(name);
}

}  // namespace engine
