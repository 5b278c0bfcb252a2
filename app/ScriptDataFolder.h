// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "platform/desktop/DiskFaults.h"
#include "qa/ScriptDisk.h"

namespace spotfive {

// The `disk` lines of a script, on the game's data folder: real faults of the disk
// (engine::DiskFaults), undone when the world ends.
class ScriptDataFolder : public ScriptDisk {
public:
    explicit ScriptDataFolder(std::filesystem::path folder) : faults(std::move(folder)) {}

    std::string Apply(const std::string& fault) override;
    std::string Folder() const override { return faults.Folder().string(); }

private:
    engine::DiskFaults faults;
};

}  // namespace spotfive
