// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "data/LevelMaker.h"
#include "engine/services/AssetFetch.h"
#include "platform/web/WebWorker.h"

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace spotfive {

// The browser's level maker (LevelMaker.h): the levels are made by the build's level maker
// program (app/WebLevelWorker.cpp) in a Web Worker of the page, so no frame waits for one and
// the game's wasm carries no generator; the worker starts, and its program is downloaded, when
// the first level past the pack or the first daily puzzle is asked for. A level is kept in
// `folder` (the saved data's levels/) as the desktop keeps it: each message to the worker
// carries the files the level's making may read there (its own, those of the levels before it
// in its block), and the files the worker wrote come back and are written into the folder,
// then out to the browser's storage. As the world's AssetFetch it answers for the made
// levels' pictures and hands every other asset to `inner` (the page's own fetch).
class WebLevelMaker : public LevelMaker, public engine::AssetFetch {
public:
    WebLevelMaker(engine::Resources& resources, engine::Log& log, std::filesystem::path folder,
                  engine::AssetFetch& inner);

    void SetLevels(int packLevels, int lastId) override;
    std::optional<Differences> Made(int id) const override;
    std::string Failure(int id) const override;

    void Request(const std::string& name) override;
    bool Pending(const std::string& name) const override;

private:
    bool Ours(int id) const;
    void Expect(int id);
    // Takes in the worker's answers (between frames).
    void Harvest() const;
    void Answered(int id, bool ok, const std::string& bytes);

    engine::Resources& resources;
    engine::Log& log;
    std::filesystem::path folder;
    engine::AssetFetch& inner;
    mutable engine::WebWorker worker;

    int packLevels = 0;
    int lastId = 0;
    std::set<int> expected;
    mutable std::map<int, int> jobs;  // job -> level
    mutable std::map<int, Differences> made;
    mutable std::map<int, std::string> failures;
};

}  // namespace spotfive
