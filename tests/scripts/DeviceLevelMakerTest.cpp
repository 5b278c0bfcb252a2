// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/DeviceLevelMaker.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace spotfive {
namespace {

namespace fs = std::filesystem;

class DeviceLevelMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("spotfive-made-" + std::to_string(std::random_device{}())) / "levels";
    }
    void TearDown() override { fs::remove_all(folder.parent_path()); }
    // Waits, as frames would, until level `id`'s pictures are no longer pending.
    static void AwaitLevel(const DeviceLevelMaker& maker, int id) {
        for (int frame = 0; frame < 60 * 60 && maker.Pending(Picture(id, 'b')); ++frame)
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    static std::string Picture(int id, char p) { return "level_" + std::to_string(id) + "_" + p; }
    fs::path folder;
    engine::Log log;
    engine::Resources resources{log};
};

TEST_F(DeviceLevelMakerTest, PictureNames) {
    struct Row {
        const char* name;
        int id;
    };
    for (const Row& row :
         {Row{"level_201_a", 201}, Row{"level_7_b", 7}, Row{"level_1000009864_a", 1000009864},
          Row{"level_201_c", 0}, Row{"level__a", 0}, Row{"level_0201_a", 0}, Row{"level_x1_a", 0},
          Row{"level_99999999999_a", 0}, Row{"data", 0}, Row{"level_2", 0}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DeviceLevelMaker::LevelOfPicture(row.name), row.id);
    }
}

// On its worker thread: asked for, pending, then made and kept; a later maker finds it kept,
// and one whose picture was damaged makes it again, the same bytes.
TEST_F(DeviceLevelMakerTest, ALevelIsMadeOnTheWorkerKeptAndMadeAgainWhenDamaged) {
    std::vector<uint8_t> madeA;
    {
        DeviceLevelMaker maker(resources, log, folder, {});
        maker.SetLevels(200, 201);
        EXPECT_TRUE(resources.Exists(Picture(201, 'a')));
        EXPECT_FALSE(resources.Exists(Picture(202, 'a')));  // not reached
        EXPECT_TRUE(maker.Pending(Picture(201, 'a')));      // known, not here yet
        EXPECT_FALSE(maker.Pending(Picture(200, 'a')));     // the pack's: not the maker's
        maker.Request(Picture(201, 'a'));
        maker.Request(Picture(201, 'b'));
        AwaitLevel(maker, 201);
        ASSERT_FALSE(maker.Pending(Picture(201, 'a')));
        ASSERT_TRUE(maker.Made(201)) << maker.Failure(201);
        EXPECT_EQ(maker.Made(201)->positions.size(), 5u);
        EXPECT_TRUE(log.Contains("level 201 made: farm"));
        const auto bytes = resources.LoadBytes(Picture(201, 'a'));
        ASSERT_TRUE(bytes);
        madeA = *bytes;
    }
    const auto positions = [&] {
        DeviceLevelMaker kept(resources, log, folder, {});
        kept.SetLevels(200, 201);
        kept.Request(Picture(201, 'a'));
        EXPECT_FALSE(kept.Pending(Picture(201, 'a')));  // at once: found whole in the folder
        return kept.Made(201)->positions;
    }();
    {
        std::ofstream damage(folder / "level_201_a.jpg", std::ios::binary | std::ios::trunc);
        damage << "not a picture";
    }
    DeviceLevelMaker again(resources, log, folder, {.waitForWorker = true});
    again.SetLevels(200, 201);
    again.Request(Picture(201, 'a'));
    EXPECT_FALSE(again.Pending(Picture(201, 'a')));  // waited for
    EXPECT_EQ(again.Made(201)->positions.at(2).x, positions.at(2).x);
    EXPECT_EQ(resources.LoadBytes(Picture(201, 'a')), madeA);
}

// Without a thread the platform runs the jobs; a day's puzzle is made like a level.
TEST_F(DeviceLevelMakerTest, WithoutAThreadTheJobsRunWhenThePlatformSays) {
    DeviceLevelMaker maker(resources, log, folder, {.waitForWorker = false, .useThread = false});
    maker.SetLevels(200, 200);
    const int day = LevelMaker::kDailyIds + 9864;
    maker.Request(Picture(day, 'a'));
    EXPECT_TRUE(maker.Pending(Picture(day, 'a')));
    EXPECT_TRUE(maker.RunNextJob());
    EXPECT_FALSE(maker.RunNextJob());
    EXPECT_FALSE(maker.Pending(Picture(day, 'a')));
    ASSERT_TRUE(maker.Made(day));
    EXPECT_TRUE(fs::exists(folder / ("level_" + std::to_string(day) + ".made")));
}

}  // namespace
}  // namespace spotfive
