// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/LevelMaker.h"
#include "engine/services/AssetFetch.h"

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace spotfive {

// The game's level maker on the player's device (LevelMaker.h): the level generator
// (tools/levelkit, DeviceLevels) run on a worker thread of its own, one level at a time, so no
// frame waits for a level. A made level is kept in `folder` (the data folder's levels/):
// level_<id>_a.jpg, level_<id>_b.jpg and level_<id>.made, its fingerprint (the hashes and sizes
// of both files and its differences). A level whose files are gone or do not match their
// fingerprint is made again, byte for byte the same. As the world's AssetFetch it answers for
// the made levels' pictures; every other asset goes to `inner`, the platform's own (none on
// the desktop).
class DeviceLevelMaker : public LevelMaker, public engine::AssetFetch {
public:
    struct Settings {
        // Pending waits for the level (a run on a virtual clock, whose frames cost no time,
        // sees every level made at once, the same frames on every run).
        bool waitForWorker = false;
        // Without a thread (a platform that has none) the levels are made by RunNextJob.
        bool useThread = true;
    };

    DeviceLevelMaker(engine::Resources& resources, engine::Log& log, std::filesystem::path folder,
                     Settings settings, engine::AssetFetch* inner = nullptr);
    // Stops the worker once the level it is making is done.
    ~DeviceLevelMaker() override;
    DeviceLevelMaker(const DeviceLevelMaker&) = delete;
    DeviceLevelMaker& operator=(const DeviceLevelMaker&) = delete;

    void SetLevels(int packLevels, int lastId) override;
    std::optional<Differences> Made(int id) const override;
    std::string Failure(int id) const override;

    void Request(const std::string& name) override;
    bool Pending(const std::string& name) const override;

    // Makes the next level asked for on the calling thread; false when none waits.
    bool RunNextJob();
    // The level of a resource name level_<id>_a or level_<id>_b; 0 for any other name.
    static int LevelOfPicture(const std::string& name);
    static std::string MadeFileName(int id);

private:
    struct Result {
        int id = 0;
        std::optional<Differences> differences;
        std::string error;
        std::string note;  // how it was made, for the log
    };
    bool Ours(int id) const;
    void Expect(int id);
    void Forget(int id);
    // Takes in what the worker finished (main thread).
    void Harvest() const;
    void Work();
    Result MakeOne(int id, int packLevels) const;

    engine::Resources& resources;
    engine::Log& log;
    std::filesystem::path folder;
    Settings settings;
    engine::AssetFetch* inner;

    // The main thread's.
    int packLevels = 0;
    int lastId = 0;
    mutable std::map<int, Differences> made;
    mutable std::map<int, std::string> failures;
    mutable std::set<int> queued;
    std::set<int> expected;

    // Shared with the worker, under `mutex`.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<int> todo;
    mutable std::vector<Result> done;
    int sharedPackLevels = 0;
    bool stop = false;
    std::thread worker;
};

}  // namespace spotfive
