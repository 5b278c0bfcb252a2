// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Services.h"
#include "engine/services/AssetFetch.h"

namespace fs = std::filesystem;

// Assets kept elsewhere (the browser's level pictures): known to Resources before they arrive,
// readable once the file is there, gone when given up; and the helpers the game calls.

namespace {

// Checks how names resolve to files when a file may still be on its way, and how fetches are asked
// for. A fixture gives each test its own temporary folder as the root of a Resources, with a Log
// that receives read errors. Tests write files there, register expected paths or a named folder,
// then look at existence, path and content separately, since a name can exist before it can be
// read. The fetch helpers are tested apart from the folder, through a Services with and without a
// provider.
struct AssetsFolder : ::testing::Test {
    // The process id and a random number keep test processes that run side by side out of each
    // other's folder.
    fs::path root = fs::temp_directory_path() / ("spot_expected_" + std::to_string(::getpid()) +
                                                 "_" + std::to_string(std::random_device{}()));
    engine::Log log;
    // Built from log, so it must stay declared after it: members are initialised in declaration
    // order.
    engine::Resources resources{log};

    void SetUp() override {
        fs::create_directories(root / "levels");
        resources.SetRoot(root);
    }
    void TearDown() override {
        // With an error code remove_all reports a failed cleanup instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const fs::path& file, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the test reads it back.
        std::ofstream(file, std::ios::binary) << text;
    }
};

}  // namespace

TEST_F(AssetsFolder, AnExpectedFileExistsAtOnceAndReadsOnlyOnceItHasCome) {
    const fs::path file = root / "levels" / "level_7_a.jpg";
    resources.Expect("level_7_a", file);
    EXPECT_TRUE(resources.Exists("level_7_a"));
    EXPECT_EQ(resources.PathOf("level_7_a"), file);
    EXPECT_FALSE(resources.LoadBytes("level_7_a"));
    EXPECT_TRUE(log.Contains(file.string())) << "a read too early names the file";

    Write(file, "jpeg bytes");
    EXPECT_EQ(resources.LoadText("level_7_a"), "jpeg bytes");
    EXPECT_EQ(resources.LoadHead("level_7_a", 4)->size(), 4u);
}

TEST_F(AssetsFolder, AFileInTheFolderComesFirstAndForgettingLeavesIt) {
    Write(root / "levels" / "level_1_a.jpg", "here");
    // Nothing is ever written to this path, so reading "here" below can only come from the file in
    // the levels folder.
    resources.Expect("level_1_a", root / "elsewhere" / "level_1_a.jpg");
    resources.Expect("level_2_a", root / "levels" / "level_2_a.jpg");
    EXPECT_EQ(resources.LoadText("level_1_a"), "here");

    resources.Forget("level_1_a");
    resources.Forget("level_2_a");
    resources.Forget("never_expected");
    EXPECT_EQ(resources.LoadText("level_1_a"), "here");
    // This file was never written: only the expectation made the name exist, so forgetting it
    // leaves neither existence nor path.
    EXPECT_FALSE(resources.Exists("level_2_a"));
    EXPECT_FALSE(resources.PathOf("level_2_a"));
}

TEST(AssetFetchHelpers, WithoutTheServiceNothingIsPendingAndWithItTheyAskIt) {
    struct Fetch : engine::AssetFetch {
        std::vector<std::string> asked;
        void Request(const std::string& name) override { asked.push_back(name); }
        bool Pending(const std::string& name) const override { return name == "late"; }
    };
    engine::Services services;
    engine::RequestAsset(services, "late");
    // A missing service is a valid state: the request above does nothing and is not kept, as the
    // list asked later holds one entry, not two.
    EXPECT_FALSE(engine::AssetPending(services, "late"));

    Fetch fetch;
    services.Provide<engine::AssetFetch>(&fetch);
    engine::RequestAsset(services, "late");
    EXPECT_EQ(fetch.asked, std::vector<std::string>{"late"});
    EXPECT_TRUE(engine::AssetPending(services, "late"));
    EXPECT_FALSE(engine::AssetPending(services, "here"));
}

// A named folder: its names are found by trying their files, and the index walks every other
// folder but never that one (nor at all while only named files are asked for).
TEST_F(AssetsFolder, NamesOfANamedFolderAreFoundWithoutWalkingIt) {
    Write(root / "levels" / "level_1_a.jpg", "one");
    Write(root / "levels" / "level_2_a.png", "two");
    Write(root / "levels" / "other.txt", "walked?");
    fs::create_directories(root / "scenes");
    Write(root / "scenes" / "main.json", "{}");
    Write(root / "level_9_a.jpg", "outside");
    resources.AddNamedFolder("level_", "levels", {".jpg", ".png"});
    EXPECT_EQ(resources.LoadText("level_1_a"), "one");
    EXPECT_EQ(resources.PathOf("level_2_a"), root / "levels" / "level_2_a.png");
    EXPECT_EQ(resources.IndexedFiles(), 0u) << "no walk for names found in their folder";
    EXPECT_EQ(resources.LoadText("main"), "{}");
    // Looking up main causes the walk. Five files are on disk; the three in levels are skipped,
    // other.txt included, which leaves two.
    EXPECT_EQ(resources.IndexedFiles(), 2u) << "main.json and level_9_a.jpg, not the levels";
    EXPECT_FALSE(resources.Exists("other"));
    EXPECT_EQ(resources.LoadText("level_9_a"), "outside") << "not in the folder: the index";
    EXPECT_FALSE(resources.Exists("level_3_a"));
    // The prefix matches, but the rest of the name climbs out of the folder and must not resolve.
    EXPECT_FALSE(resources.Exists("level_../../x"));
    resources.Expect("level_3_a", root / "levels" / "level_3_a.jpg");
    EXPECT_TRUE(resources.Exists("level_3_a")) << "expected files still count";
}
