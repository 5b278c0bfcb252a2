// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/AssetFetch.h"

namespace engine {

class Log;
class Resources;

// Fetches `url` (relative to the page) into the file `file` of the page's file system, folders
// made as needed, and then calls `done` with whether it is there, and the HTTP status (0: no
// reply). Between frames, never during one.
void FetchFile(const std::string& url, const std::filesystem::path& file,
               std::function<void(bool ok, int status)> done);

// The assets the page's data package leaves out (the level pictures, the sounds), fetched from
// beside the page when the game asks for them (or, for the sounds, once the main menu shows). The
// package lists them in `manifest`, one path a line, relative to the assets folder; they are
// fetched from "assets/<path>" beside the page into the same path under the assets folder. Each is
// known to Resources from the start. One that could not be fetched is missing to the game until
// it is asked for again (its level selected or played again), which fetches it again.
class WebAssetFetch : public AssetFetch {
public:
    WebAssetFetch(Resources& resources, Log& log, const std::filesystem::path& manifest);

    void Request(const std::string& name) override;
    bool Pending(const std::string& name) const override;
    // Requests every asset kept under `folder` ("sounds/"), as Request does each.
    void RequestFolder(const std::string& folder);
    // While held, requests are noted but nothing is fetched (the start downloads nothing but
    // what the first screens show); Release fetches what was asked, in the order asked.
    void Hold() { held = true; }
    void Release();
    std::size_t Kept() const { return kept.size(); }
    // How many fetches have ended (arrived or given up) so far: a change says something that
    // was on its way is no longer.
    std::size_t Endings() const { return endings; }

private:
    Resources& resources;
    Log& log;
    std::map<std::string, std::string> kept;  // name -> path relative to the assets folder
    std::set<std::string> asked, ended;
    bool held = false;
    std::vector<std::string> waiting;  // asked while held
    // Given up for now: asked for again, they are fetched again (the fetch may work now).
    std::set<std::string> failed;
    std::size_t endings = 0;
};

}  // namespace engine
