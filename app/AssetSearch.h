// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace spotfive {

// Where the game's assets are when `--assets` does not say. An installed game and a build
// folder are laid out alike: `PREFIX/games/spotfive` reads `PREFIX/share/spotfive`, and the
// build links `BUILD/share/spotfive` to the source tree's assets. A folder counts when it holds
// the start scene, so an unrelated folder of the same name is passed over.
struct AssetSearch {
    // The assets' folder relative to the program's folder ("../share/spotfive").
    static std::filesystem::path BesideProgram();
    // The file that makes a folder the game's assets.
    static constexpr const char* kMarker = "scenes/main.json";

    // Looks beside `program` (the running executable; empty when unknown), then in
    // `workingDir`/assets (a source tree's root).
    static AssetSearch Run(const std::filesystem::path& program,
                           const std::filesystem::path& workingDir);

    bool Found() const { return !folder.empty(); }
    // For the player when nothing was found: every place looked at and why it was refused.
    std::string Explain() const;

    std::filesystem::path folder;     // empty: not found
    std::vector<std::string> looked;  // "PLACE: why not", in the order tried
};

}  // namespace spotfive
