// SPDX-License-Identifier: GPL-3.0-or-later
// Where spotfive finds its assets without --assets: beside its own file, else in the working
// folder; and what it says when neither holds them.
#include <gtest/gtest.h>

#include <fstream>

#include "app/AssetSearch.h"

namespace spotfive {
namespace {

namespace fs = std::filesystem;

fs::path Fresh(const std::string& name) {
    const fs::path dir = fs::path(SPOT_BINARY_DIR) / "tests/scripts/work/asset_search" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void MakeAssets(const fs::path& folder) {
    fs::create_directories(folder / "scenes");
    std::ofstream(folder / AssetSearch::kMarker) << "{}";
}

TEST(AssetSearch, AnInstalledTreeFindsShareBesideBin) {
    const fs::path prefix = Fresh("installed");
    MakeAssets(prefix / "bin" / AssetSearch::BesideProgram());
    MakeAssets(prefix / "work/assets");  // the working folder's come second
    const auto search = AssetSearch::Run(prefix / "bin/spotfive", prefix / "work");
    ASSERT_TRUE(search.Found()) << search.Explain();
    EXPECT_EQ(search.folder, (prefix / "share/spotfive").lexically_normal());
    EXPECT_TRUE(search.looked.empty());
}

TEST(AssetSearch, TheWorkingFolderIsTheLastPlace) {
    const fs::path root = Fresh("working");
    MakeAssets(root / "src/assets");
    const auto search = AssetSearch::Run(root / "elsewhere/bin/spotfive", root / "src");
    ASSERT_TRUE(search.Found()) << search.Explain();
    EXPECT_EQ(search.folder, root / "src/assets");
    ASSERT_EQ(search.looked.size(), 1u);
    EXPECT_EQ(search.looked[0], (root / "elsewhere/share/spotfive").string() + ": no such folder");
}

TEST(AssetSearch, NothingFoundNamesEveryPlaceAndWhy) {
    const fs::path root = Fresh("nothing");
    // A folder of the right name without the start scene is not the game's.
    fs::create_directories(root / "share/spotfive/sprites");
    std::ofstream(root / "assets") << "a file, not a folder";
    const auto search = AssetSearch::Run(root / "bin/spotfive", root);
    EXPECT_FALSE(search.Found());
    const std::string text = search.Explain();
    EXPECT_NE(text.find("--assets DIR"), std::string::npos) << text;
    EXPECT_NE(text.find((root / "share/spotfive").string() + ": no scenes/main.json"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find((root / "assets").string() + ": not a folder"), std::string::npos) << text;

    const auto unknown = AssetSearch::Run({}, root);
    EXPECT_FALSE(unknown.Found());
    EXPECT_NE(unknown.Explain().find("beside the program: its file is unknown"), std::string::npos);
}

}  // namespace
}  // namespace spotfive
