// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AssetSearch.h"

#include <system_error>

namespace spotfive {

namespace {

// Empty when `folder` holds the game's assets, else why not.
std::string Refusal(const std::filesystem::path& folder) {
    // The checks go from the broadest to the narrowest, so the reason names the first thing that
    // is wrong. With the error code overloads a lookup that fails reads as false and refuses the
    // folder instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return "no such folder";
    if (!std::filesystem::is_directory(folder, ec)) return "not a folder";
    if (!std::filesystem::is_regular_file(folder / AssetSearch::kMarker, ec))
        return std::string("no ") + AssetSearch::kMarker;
    return {};
}

}  // namespace

std::filesystem::path AssetSearch::BesideProgram() {
    return SPOT_ASSETS_FROM_PROGRAM;
}

AssetSearch AssetSearch::Run(const std::filesystem::path& program,
                             const std::filesystem::path& workingDir) {
    std::vector<std::filesystem::path> places;
    // With the relative path ../share/spotfive, /opt/games/spotfive gives /opt/share/spotfive. The
    // dots are folded as text, without following links on the disk.
    if (!program.empty())
        places.push_back((program.parent_path() / BesideProgram()).lexically_normal());
    if (!workingDir.empty()) places.push_back((workingDir / "assets").lexically_normal());
    AssetSearch search;
    // Noted first, so Explain also reports the place that could not be tried.
    if (program.empty()) search.looked.push_back("beside the program: its file is unknown");
    for (const auto& place : places) {
        const std::string why = Refusal(place);
        if (why.empty()) {
            // The first accepted place wins, and later ones are not looked at.
            search.folder = place;
            return search;
        }
        search.looked.push_back(place.string() + ": " + why);
    }
    return search;
}

std::string AssetSearch::Explain() const {
    std::string text = "no assets folder found (give one with --assets DIR); looked in:";
    for (const auto& place : looked) text += "\n  " + place;
    return text;
}

}  // namespace spotfive
