// SPDX-License-Identifier: GPL-3.0-or-later
// Scenes loaded in the background: read and parsed off the frame, built in slices outside the
// tree, activated in one frame step.
#include "engine/core/SceneLoad.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/SceneLoadJob.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Shares of the raw progress below SceneLoadOperation::kLoadedProgress.
constexpr float kParseShare = 0.25f;
constexpr float kBuildShare = SceneLoadOperation::kLoadedProgress - kParseShare;
// Bytes read between two looks at the clock when the main thread reads the file.
constexpr std::size_t kReadChunk = 64 * 1024;

std::string NotFound(const std::string& name) {
    return "scene '" + name + "' not found in the assets";
}

// Names the file too: a damaged scene file is what the player has to find.
std::string NotJson(const std::string& name, const std::optional<std::filesystem::path>& path,
                    const std::string& what) {
    return "scene '" + name + "'" + (path ? " (" + path->string() + ")" : std::string()) +
           " is not valid JSON: " + what;
}

// The worker: reads the file (unless its text came from memory) and parses it. It touches
// nothing of the world and writes no log; what it finds waits in `out` for the main thread.
void ReadAndParse(std::string name, std::optional<std::filesystem::path> path, std::string text,
                  std::shared_ptr<SceneLoadJob::Parsed> out) {
    std::optional<Json> doc;
    std::string error;
    if (path) {
        std::ifstream in(*path, std::ios::binary);
        if (in)
            text.assign(std::istreambuf_iterator<char>(in), {});
        else
            error = "cannot read the scene file " + path->string();
    }
    if (error.empty()) {
        try {
            doc = Json::parse(text);
        } catch (const std::exception& e) {
            error = NotJson(name, path, e.what());
        }
    }
    std::lock_guard lock(out->mutex);
    out->doc = std::move(doc);
    out->error = std::move(error);
    out->ready = true;
}

}  // namespace

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(std::string name) {
    auto job = std::make_unique<SceneLoadJob>(name);
    auto op = job->op;
    // Where the text is, found here: the resources are the main thread's.
    if (resources.InMemory(name)) {
        if (auto text = resources.LoadText(name)) job->text = std::move(*text);
    } else {
        job->path = resources.PathOf(name);
    }
    if (!job->path && !resources.InMemory(name)) {
        op->error = NotFound(name);
        op->done = true;
        log.Error("scene '" + name + "' could not be loaded: " + op->error);
        NotifySceneFailure(name, op->error);
        return op;
    }
    if (sceneLoadSettings.useThreads) {
        job->parsed = std::make_shared<SceneLoadJob::Parsed>();
        // The text stays the job's until a thread exists to take it: moved into the thread's
        // arguments, it was gone when making the thread failed, and the main thread parsed an
        // empty text.
        auto text = std::make_shared<std::string>(std::move(job->text));
        std::function<void()> work = [name, path = job->path, text, parsed = job->parsed] {
            ReadAndParse(name, path, std::move(*text), parsed);
        };
        try {
            job->worker = sceneLoadSettings.startWorker
                              ? sceneLoadSettings.startWorker(std::move(work))
                              : std::thread(std::move(work));
        } catch (const std::system_error&) {
            job->text = std::move(*text);
            job->parsed.reset();  // no thread to be had: the main thread reads it in slices
        }
    }
    loads.push_back(std::move(job));
    return op;
}

void Engine::NotifySceneFailure(const std::string& scene, const std::string& error) noexcept {
    if (!sceneLoadFailed) return;
    try {
        sceneLoadFailed(scene, error);
    } catch (const std::exception& e) {
        ReportException(nullptr, "sceneLoadFailed", e.what());
    } catch (...) {
        ReportException(nullptr, "sceneLoadFailed", "unknown exception");
    }
}

void Engine::AbandonSceneLoads(const std::string& why) {
    for (auto& job : loads) {
        job->op->error = "scene '" + job->name + "': " + why;
        job->op->done = true;
    }
    loads.clear();  // joins the workers; what was built goes without hooks
}

namespace {

// The parse of a job, as far as `deadline` allows. True once `job.doc` holds the document;
// throws SceneError for a file that cannot be read or parsed.
bool AdvanceParse(SceneLoadJob& job, Clock::time_point deadline, bool wait, float& fraction) {
    if (job.parsed) {
        if (wait && job.worker.joinable()) job.worker.join();
        std::lock_guard lock(job.parsed->mutex);
        if (!job.parsed->ready) {
            fraction = 0.f;
            return false;
        }
        if (!job.parsed->error.empty()) throw SceneError(job.parsed->error);
        job.doc = std::make_unique<Json>(std::move(*job.parsed->doc));
        return true;
    }
    if (job.path && !job.fileRead) {
        if (!job.file.is_open()) {
            job.file.open(*job.path, std::ios::binary | std::ios::ate);
            if (!job.file) throw SceneError("cannot read the scene file " + job.path->string());
            job.fileSize = static_cast<std::size_t>(std::max<std::streamoff>(0, job.file.tellg()));
            job.file.seekg(0);
            job.text.reserve(job.fileSize);
        }
        char chunk[kReadChunk];
        do {
            job.file.read(chunk, sizeof chunk);
            job.text.append(chunk, static_cast<std::size_t>(job.file.gcount()));
        } while (job.file && Clock::now() < deadline);
        if (job.file.bad()) throw SceneError("cannot read the scene file " + job.path->string());
        if (job.file) {
            fraction = job.fileSize ? 0.5f * static_cast<float>(job.text.size()) /
                                          static_cast<float>(job.fileSize)
                                    : 0.f;
            return false;
        }
        job.fileRead = true;
        job.file.close();
        if (Clock::now() >= deadline) {
            fraction = 0.5f;
            return false;
        }
    }
    if (!job.slices) job.slices = std::make_unique<JsonSlices>(std::move(job.text));
    if (!job.slices->Step(deadline)) {
        fraction = 0.5f + 0.5f * std::min(job.slices->Fraction(), 0.999f);
        return false;
    }
    if (job.slices->Failed()) throw SceneError(NotJson(job.name, job.path, job.slices->Error()));
    job.doc = std::make_unique<Json>(job.slices->Take());
    job.slices.reset();
    return true;
}

}  // namespace

void Engine::RunSceneLoads() {
    if (loads.empty()) return;
    SceneLoadJob& job = *loads.front();
    const auto slice = std::chrono::duration<float, std::milli>(
        std::max(0.f, sceneLoadSettings.sliceMilliseconds));
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(slice);
    // Never quite the loaded mark while something is left to do.
    const float below = std::nextafter(SceneLoadOperation::kLoadedProgress, 0.f);
    try {
        if (!job.build) {
            float parsed = 0.f;
            if (!AdvanceParse(job, deadline, sceneLoadSettings.waitForWorker, parsed)) {
                job.op->progress = std::min(below, kParseShare * parsed);
                return;
            }
            job.build = std::make_unique<SceneBuild>(*this, *job.doc, job.name, nullptr, true);
            job.op->progress = kParseShare;
            if (Clock::now() >= deadline) return;
        }
        if (!job.build->Done() && !job.build->Step(deadline)) {
            job.op->progress = std::min(below, kParseShare + kBuildShare * job.build->Fraction());
            return;
        }
    } catch (const std::exception& e) {
        std::unique_ptr<SceneLoadJob> failed = std::move(loads.front());
        loads.pop_front();
        failed->op->error = e.what();
        failed->op->done = true;
        log.Error("scene '" + failed->name + "' could not be loaded: " + failed->op->error);
        NotifySceneFailure(failed->name, failed->op->error);
        return;
    }
    job.op->progress = SceneLoadOperation::kLoadedProgress;
    if (job.op->allowSceneActivation) ActivateLoadedScene();
}

void Engine::ActivateLoadedScene() {
    std::unique_ptr<SceneLoadJob> job = std::move(loads.front());
    loads.pop_front();
    Hold hold(*this);
    for (std::size_t i = roots.size(); i-- > 0;) {
        if (i >= roots.size()) continue;
        if (!roots[i]->persistent) DestroyNow(*roots[i]);
    }
    const std::vector<SceneObject*> tops = job->build->Tops();
    for (auto& root : job->build->Keep()) roots.push_back(std::move(root));
    ++hierarchyVersion;
    sceneName = job->name;
    job->op->progress = 1.f;
    job->op->done = true;
    for (SceneObject* top : tops)
        if (!top->IsDestroyed() && top->ActiveInHierarchy()) WakeSubtree(*top);
}

}  // namespace engine
