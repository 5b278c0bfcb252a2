// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DeviceLevelMaker.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tools/levelkit/DeviceLevels.h"
#include "tools/levelkit/ImageCodec.h"

namespace spotfive {
namespace {

namespace fs = std::filesystem;
namespace lk = levelkit;

std::optional<std::vector<uint8_t>> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Written beside, then renamed over: a reader finds the old file, none, or the whole new one.
void WriteAtomic(const fs::path& file, const void* data, std::size_t size) {
    // The part file lies in the same folder, which keeps the rename within one file system.
    const fs::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closed before the test, so that a failure to flush the last buffered bytes, as on a full
        // disk, is noticed too.
        out.close();
        if (!out) throw std::runtime_error(part.string() + ": cannot be written");
    }
    std::error_code ec;
    fs::rename(part, file, ec);
    if (ec) throw std::runtime_error(file.string() + ": cannot be written (" + ec.message() + ")");
}

fs::path PictureFile(const fs::path& folder, int id, char picture) {
    return folder / ("level_" + std::to_string(id) + "_" + picture + ".jpg");
}

// Picture A is kept because MakeOne draws the outline of an earlier level from it; picture B is
// only checked.
struct Cached {
    std::vector<lk::Difference> differences;
    std::vector<uint8_t> jpegA;
};

// A made level kept in `folder`, when its files are whole: both pictures of the sizes and
// hashes its fingerprint gives, and five differences.
std::optional<Cached> LoadCached(const fs::path& folder, int id) {
    const auto text = ReadAll(folder / DeviceLevelMaker::MadeFileName(id));
    if (!text) return std::nullopt;
    std::istringstream lines(std::string(text->begin(), text->end()));
    Cached cached;
    std::string line;
    int picturesWhole = 0;
    // Lines with other keys are skipped, so the fingerprint may hold more than is read here.
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "jpeg_a" || key == "jpeg_b") {
            std::string hash;
            std::size_t size = 0;
            if (!(words >> hash >> size)) return std::nullopt;
            // The key's last letter names the picture: for level 7, jpeg_b leads to level_7_b.jpg.
            auto bytes = ReadAll(PictureFile(folder, id, key.back()));
            char hex[24];
            if (!bytes || bytes->size() != size) return std::nullopt;
            // The hashes are compared as text, so the padding matters: a value of 0xab must read
            // 00000000000000ab.
            std::snprintf(hex, sizeof hex, "%016llx",
                          static_cast<unsigned long long>(lk::DeviceLevels::Hash(*bytes)));
            if (hash != hex) return std::nullopt;
            if (key == "jpeg_a") cached.jpegA = std::move(*bytes);
            ++picturesWhole;
        } else if (key == "diff") {
            lk::Difference d;
            if (!(words >> d.x >> d.y >> d.r)) return std::nullopt;
            cached.differences.push_back(d);
        }
    }
    if (picturesWhole != 2 || cached.differences.size() != 5) return std::nullopt;
    return cached;
}

LevelMaker::Differences ToGame(const std::vector<lk::Difference>& differences) {
    LevelMaker::Differences out;
    for (const lk::Difference& d : differences) {
        out.positions.push_back({static_cast<float>(d.x), static_cast<float>(d.y)});
        out.radii.push_back(static_cast<float>(d.r));
    }
    return out;
}

// The fingerprint goes last. If the run ends between the writes, LoadCached finds no fingerprint
// or checks the pictures against the older one, and does not take a half-saved level for a new
// whole one. An error in making the folder is ignored here because the first write into it then
// throws.
void Save(const fs::path& folder, int id, const lk::MadeLevel& made) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const auto& level = made.level;
    WriteAtomic(PictureFile(folder, id, 'a'), level.jpegA.data(), level.jpegA.size());
    WriteAtomic(PictureFile(folder, id, 'b'), level.jpegB.data(), level.jpegB.size());
    const std::string fingerprint = lk::DeviceLevels::Fingerprint(made);
    WriteAtomic(folder / DeviceLevelMaker::MadeFileName(id), fingerprint.data(),
                fingerprint.size());
}

}  // namespace

DeviceLevelMaker::DeviceLevelMaker(engine::Resources& resources, engine::Log& log,
                                   std::filesystem::path folder, Settings settings,
                                   engine::AssetFetch* inner)
    : resources(resources), log(log), folder(std::move(folder)), settings(settings), inner(inner) {
    // Started in the body, when the members are all initialised, because Work uses them at once.
    if (settings.useThread) worker = std::thread([this] { Work(); });
}

// The flag is set under the mutex, so the worker cannot miss it between testing its condition and
// falling asleep. The join waits for a level in progress to be finished; numbers still queued are
// dropped.
DeviceLevelMaker::~DeviceLevelMaker() {
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
}

int DeviceLevelMaker::LevelOfPicture(const std::string& name) {
    return LevelMaker::LevelOfPicture(name);
}

std::string DeviceLevelMaker::MadeFileName(int id) {
    return "level_" + std::to_string(id) + ".made";
}

// With a pack of 100 and a last level of 105, levels 101 to 105 are made here, as is every number
// above kDailyIds. Until SetLevels gives a pack size, none are.
bool DeviceLevelMaker::Ours(int id) const {
    return packLevels > 0 && ((id > packLevels && id <= lastId) || id > kDailyIds);
}

// The insert tells whether the number is new, so repeated calls register its pictures once.
void DeviceLevelMaker::Expect(int id) {
    if (!expected.insert(id).second) return;
    for (char picture : {'a', 'b'})
        resources.Expect("level_" + std::to_string(id) + "_" + picture,
                         PictureFile(folder, id, picture));
}

void DeviceLevelMaker::Forget(int id) {
    expected.erase(id);
    for (char picture : {'a', 'b'}) resources.Forget("level_" + std::to_string(id) + "_" + picture);
}

// Registers only numbers not covered before: with a pack of 100, going from a last level of 103 to
// 105 adds 104 and 105. The worker reads the pack size from a copy under the mutex, as packLevels
// itself is not guarded.
void DeviceLevelMaker::SetLevels(int pack, int last) {
    packLevels = pack;
    if (pack > 0)
        for (int id = std::max(pack + 1, lastId + 1); id <= last; ++id) Expect(id);
    lastId = last;
    {
        std::lock_guard lock(mutex);
        sharedPackLevels = pack;
    }
}

// Harvests first, so that a level finished since the last call is seen.
std::optional<LevelMaker::Differences> DeviceLevelMaker::Made(int id) const {
    Harvest();
    const auto it = made.find(id);
    if (it == made.end()) return std::nullopt;
    return it->second;
}

std::string DeviceLevelMaker::Failure(int id) const {
    Harvest();
    const auto it = failures.find(id);
    return it == failures.end() ? std::string() : it->second;
}

void DeviceLevelMaker::Request(const std::string& name) {
    const int id = LevelOfPicture(name);
    if (!Ours(id)) {
        if (inner) inner->Request(name);
        return;
    }
    Harvest();
    // A number already made, failed or waiting is not queued again, so asking once more does not
    // retry a failure.
    if (made.count(id) || failures.count(id) || queued.count(id)) return;
    Expect(id);
    // Kept from an earlier run: a look at its files, no making.
    if (auto cached = LoadCached(folder, id)) {
        made[id] = ToGame(cached->differences);
        return;
    }
    queued.insert(id);
    {
        std::lock_guard lock(mutex);
        todo.push_back(id);
    }
    changed.notify_all();
}

bool DeviceLevelMaker::Pending(const std::string& name) const {
    const int id = LevelOfPicture(name);
    if (!Ours(id)) return inner && inner->Pending(name);
    Harvest();
    if (settings.waitForWorker && queued.count(id)) {
        // With a thread, sleeps until this number's result is in done; a result that arrived just
        // before the lock passes the test at once. Without one, makes the queued levels here,
        // oldest first, until this number has been harvested.
        if (settings.useThread) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] {
                for (const Result& r : done)
                    if (r.id == id) return true;
                return false;
            });
        } else {
            while (queued.count(id) && const_cast<DeviceLevelMaker*>(this)->RunNextJob()) Harvest();
        }
        Harvest();
    }
    return !made.count(id) && !failures.count(id);
}

// Holds the mutex only to take a number and to hand in the result. The slow making runs unlocked,
// so the calling thread can go on queuing and harvesting meanwhile.
bool DeviceLevelMaker::RunNextJob() {
    int id = 0, pack = 0;
    {
        std::lock_guard lock(mutex);
        if (todo.empty()) return false;
        id = todo.front();
        todo.pop_front();
        pack = sharedPackLevels;
    }
    Result result = MakeOne(id, pack);
    {
        std::lock_guard lock(mutex);
        done.push_back(std::move(result));
    }
    changed.notify_all();
    return true;
}

void DeviceLevelMaker::Work() {
    for (;;) {
        {
            std::unique_lock lock(mutex);
            // The condition also guards against spurious wakeups. Testing stop before taking a job
            // lets shutdown win over a filled queue.
            changed.wait(lock, [&] { return stop || !todo.empty(); });
            if (stop) return;
        }
        RunNextJob();
    }
}

// Swaps the results out under the mutex and sorts them without it, so the worker is not held up by
// logging or by the resources.
void DeviceLevelMaker::Harvest() const {
    std::vector<Result> finished;
    {
        std::lock_guard lock(mutex);
        finished.swap(done);
    }
    for (Result& r : finished) {
        queued.erase(r.id);
        if (r.differences) {
            made[r.id] = std::move(*r.differences);
            log.Info("level " + std::to_string(r.id) + " made: " + r.note);
        } else {
            failures[r.id] = r.error;
            // The pictures will not come, so the resources must stop expecting them.
            const_cast<DeviceLevelMaker*>(this)->Forget(r.id);
            log.Error("level " + std::to_string(r.id) + " could not be made: " + r.error);
        }
    }
}

// The worker's: it reads and writes files of `folder` and nothing of the world.
DeviceLevelMaker::Result DeviceLevelMaker::MakeOne(int id, int pack) const {
    Result result;
    result.id = id;
    const auto start = std::chrono::steady_clock::now();
    try {
        // Looked up again because the files may have appeared since Request: making a later
        // endless level can save earlier ones through keep.
        if (auto cached = LoadCached(folder, id)) {
            result.differences = ToGame(cached->differences);
            result.note = "kept from before";
            return result;
        }
        // Gives the maker the trace of an earlier level from its files, or nothing when they are
        // not whole.
        const auto known = [&](int n) -> std::optional<lk::LevelTrace> {
            auto cached = LoadCached(folder, n);
            if (!cached) return std::nullopt;
            return lk::LevelTrace{n, cached->differences,
                                  lk::OutlineMask::Of(lk::ImageCodec::Decode(cached->jpegA))};
        };
        // Saves earlier levels made along the way, so that later calls find them through known.
        const auto keep = [&](const lk::MadeLevel& earlier) {
            Save(folder, earlier.number, earlier);
        };
        // A daily number is kDailyIds plus a day number, so kDailyIds + 20000 makes the puzzle of
        // day 20000.
        const lk::MadeLevel level =
            id > kDailyIds ? lk::DeviceLevels::MakeDaily(lk::Date::FromDayNumber(id - kDailyIds))
                           : lk::DeviceLevels::MakeEndlessFromCache(id, pack, known, keep);
        Save(folder, id, level);
        result.differences = ToGame(level.level.differences);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        result.note = level.level.theme + ", seed " + std::to_string(level.seed) +
                      (level.retry ? " (remade " + std::to_string(level.retry) + " times)" : "") +
                      ", " + std::to_string(ms) + " ms";
    } catch (const std::exception& e) {
        // An exception leaving the worker thread would end the program. Here it becomes the
        // failure text, including those WriteAtomic throws, and Harvest files the level under
        // failures.
        result.error = e.what();
    }
    return result;
}

}  // namespace spotfive
