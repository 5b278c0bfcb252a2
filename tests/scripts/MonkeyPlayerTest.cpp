// SPDX-License-Identifier: GPL-3.0-or-later
// The random player on the bundled game: what it reports and what it counts as a finding.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "app/MonkeyPlayer.h"
#include "engine/core/Engine.h"
#include "game/LogicController.h"

namespace spotfive {
namespace {

// Lets the random player loose on the bundled game and checks what it reports and what it counts
// as a finding. The first two tests run the game briefly, then drive its world by hand through
// Play, with a MonkeyPlayer as input source. They cause a finding on purpose, call Finish and read
// the report. The last test leaves the playing to GameApp and reads the report from standard
// output.
const std::filesystem::path kAssets = std::filesystem::path(SPOT_SOURCE_DIR) / "assets";

// Removes saved data of earlier runs, so each game starts from the same state, and fixes the
// language. No length is set: each test gives seconds or monkey itself.
Options Game(const std::string& name) {
    const auto dir = std::filesystem::path(SPOT_BINARY_DIR) / "tests/scripts/work/monkey" / name;
    std::filesystem::remove_all(dir);
    Options o;
    o.headless = true;
    o.assets = kAssets;
    o.dataDir = dir / "data";
    o.lang = "en-US";
    return o;
}

// Returns the first controller found in the order of the roots, or null, which the caller must
// check.
LogicController* Controller(engine::Engine& world) {
    for (const auto& root : world.Roots())
        if (auto* c = root->GetComponentInChildren<LogicController>(true)) return c;
    return nullptr;
}

// Steps the world at 60 frames a second until its own clock has moved on by the given seconds.
// With lockedBy, input is closed again before each frame, so the game cannot end the lock by
// opening it during a step. The input source is cleared at the end, so the world keeps no pointer
// to a monkey that may go out of scope.
void Play(engine::Engine& world, MonkeyPlayer& monkey, double seconds,
          LogicController* lockedBy = nullptr) {
    world.inputSource = &monkey;
    const double until = world.time.time + seconds;
    while (world.time.time < until) {
        if (lockedBy) lockedBy->TakeInput(false);
        world.Step(1.f / 60.f);
    }
    world.inputSource = nullptr;
}

TEST(MonkeyPlayer, AnInputLockClosedOverTenSecondsIsAFinding) {
    Options o = Game("lock");
    o.seconds = 4.f;  // past the splash
    GameApp app(o);
    ASSERT_EQ(app.Run(), CommandLine::kExitOk);
    engine::Engine& world = app.World();
    LogicController* logic = Controller(world);
    ASSERT_NE(logic, nullptr);

    MonkeyPlayer monkey(world, 1e6, 7);
    Play(world, monkey, 9.0, logic);
    // Opening the lock for a second splits the two spells. Without it they would add up to one of
    // 19.5 seconds instead of 9 and 10.5.
    logic->TakeInput(true);
    Play(world, monkey, 1.0);
    EXPECT_FALSE(monkey.Found()) << "nine seconds locked is slow, not stuck";
    Play(world, monkey, 10.5, logic);
    // Finish is called with the lock still closed, which is what makes lockStuckAtEnd true.
    monkey.Finish(false);
    EXPECT_TRUE(monkey.Found());
    EXPECT_NEAR(monkey.GetReport().longestLock, 10.5, 0.1);
    EXPECT_TRUE(monkey.GetReport().lockStuckAtEnd);
    EXPECT_NE(monkey.ReportText().find("monkey: findings the input lock stayed closed 10.5 s"),
              std::string::npos)
        << monkey.ReportText();
}

TEST(MonkeyPlayer, ExceptionEntriesAreFindingsAndNamedInTheReport) {
    Options o = Game("exception");
    o.seconds = 0.5f;
    GameApp app(o);
    ASSERT_EQ(app.Run(), CommandLine::kExitOk);
    engine::Engine& world = app.World();
    MonkeyPlayer monkey(world, 1e6, 3);
    // Logged after the monkey was made, so it must show up in the count of error entries, yet not
    // as a finding.
    world.log.Error("an error is counted, not a finding");
    Play(world, monkey, 1.0);
    EXPECT_FALSE(monkey.Found());
    world.log.Exception("Slot.Update", "index 101 out of range");
    monkey.Finish(false);
    EXPECT_TRUE(monkey.Found());
    const std::string text = monkey.ReportText();
    EXPECT_NE(text.find("monkey: exception entries 1, error entries 1"), std::string::npos) << text;
    EXPECT_NE(text.find("index 101 out of range"), std::string::npos) << text;
}

// Minutes of random play on every screen: games are played, the game never quits at the
// monkey's hand, and the run ends when its time is up with a report.
TEST(MonkeyPlayer, PlaysTheWholeGameAndNeverQuitsIt) {
    for (const int seed : {4, 9}) {
        Options o = Game("play" + std::to_string(seed));
        o.monkey = 240.f;
        o.seed = static_cast<std::uint64_t>(seed);
        // The application prints the report itself. The capture is ended before the checks, so
        // that their own output is not swallowed.
        testing::internal::CaptureStdout();
        GameApp app(o);
        const int rc = app.Run();
        const std::string report = testing::internal::GetCapturedStdout();
        EXPECT_EQ(rc, CommandLine::kExitOk) << report;
        // The tolerance is three frames of 1/60 second; a game that quit early would stop the
        // clock well before 240.
        EXPECT_NEAR(app.World().time.time, 240.0, 0.05);
        EXPECT_EQ(report.find("asked to end"), std::string::npos) << report;
        EXPECT_EQ(report.find("games played 0 "), std::string::npos) << report;
        EXPECT_NE(report.find("monkey: findings none"), std::string::npos) << report;
    }
}

}  // namespace
}  // namespace spotfive
