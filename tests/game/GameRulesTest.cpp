// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/GameWorld.h"

using spotfive::DataController;
using spotfive::Results;

namespace gametest {
namespace {

// Drives whole games through a GameWorld and checks the rules for grading, the clock, hits and
// misses, hints, lost focus and the way on to another level. Each test builds its own world, some
// with preferences seeded first, starts a game with Play, then moves time on with Tick or Seconds,
// because view changes, cool-downs and pauses take effect only as frames pass. Results are read
// from the logic, the view state, the stored preferences and the log. Access reaches into the
// logic where a test must set the clock, a found difference or a view directly. These prefixes
// take the level number as their suffix.
constexpr const char* kUnlocked = "data_level_unlocked_";
constexpr const char* kLives = "data_level_result_lives_";
constexpr const char* kTime = "data_level_result_time_";
constexpr const char* kHints = "data_level_result_hints_";
constexpr const char* kPrize = "data_level_prize_";

// The clock set so that the next frame ends just past (or just short of) `mark` seconds left.
float JustPast(float mark) {
    // One frame takes kFrame off the clock, so it lands at mark - 0.01: for 60.3 that is 60.29,
    // and the mark counts as passed.
    return mark + kFrame - 0.01f;
}
float JustShort(float mark) {
    // Lands at mark + 0.01 after one frame, 60.31 for 60.3, so the mark is still ahead. The 0.01
    // margin keeps float rounding from deciding the outcome.
    return mark + kFrame + 0.01f;
}

// ---- grading -----------------------------------------------------------------------------

TEST(GameGrading, MedalsFollowLivesTimeMarksAndHintsAndTheCrownNeedsThreeGold) {
    struct Case {
        // Stays at 2 or below in the table, since a third miss ends the game as lost and there
        // would be nothing to grade.
        int misses;
        float clockBefore;  // seconds left before the last frame; 0: the clock untouched
        int hints;
        // Needed for the row with four hints: without it the fourth request is refused and the
        // used count would stop at 3.
        bool endless;
        Results lives, time, hints_;
        bool prize;
    };
    // Passing markA costs the gold time medal and passing markB the silver one. They have to match
    // the marks in the game logic, where GetGameTimeFlagA and GetGameTimeFlagB report them.
    const float markA = 60.3f, markB = 0.3f;
    // The rows change one input at a time, so a wrong medal points at its own rule; the last row
    // combines all three. The prize is expected only where all three medals are Gold.
    const Case cases[] = {
        {0, 0.f, 0, false, Results::Gold, Results::Gold, Results::Gold, true},
        {1, 0.f, 0, false, Results::Silver, Results::Gold, Results::Gold, false},
        {2, 0.f, 0, false, Results::Bronze, Results::Gold, Results::Gold, false},
        {0, JustShort(markA), 0, false, Results::Gold, Results::Gold, Results::Gold, true},
        {0, JustPast(markA), 0, false, Results::Gold, Results::Silver, Results::Gold, false},
        {0, JustPast(markB), 0, false, Results::Gold, Results::Bronze, Results::Gold, false},
        {0, 0.01f, 0, false, Results::Gold, Results::Bronze, Results::Gold, false},  // ran out
        {0, 0.f, 1, false, Results::Gold, Results::Gold, Results::Silver, false},
        {0, 0.f, 2, false, Results::Gold, Results::Gold, Results::Bronze, false},
        {0, 0.f, 3, false, Results::Gold, Results::Gold, Results::Bronze, false},
        {0, 0.f, 4, true, Results::Gold, Results::Gold, Results::Null, false},
        {2, JustPast(markA), 3, false, Results::Bronze, Results::Silver, Results::Bronze, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("misses " + std::to_string(c.misses) + ", clock " +
                     std::to_string(c.clockBefore) + ", hints " + std::to_string(c.hints));
        GameWorld w;
        w.logic->endlessHints = c.endless;
        w.Play(1);
        ASSERT_TRUE(w.logic->IsGameRunning());
        w.Miss(c.misses);
        // The presses follow each other with no frame between them. The cool-down only switches
        // the button's interactable flag, so these direct calls are still counted one by one.
        for (int i = 0; i < c.hints; ++i) w.logic->GameButtonHint();
        EXPECT_EQ(w.logic->GetGameUsedHints(), c.hints);
        if (c.clockBefore > 0.f) {
            // Mark B can only follow mark A, a frame later.
            if (c.clockBefore < markA) {
                // JustPast(markB) and 0.01 both lie below markA, so the clock first crosses markA
                // in a frame of its own. JustShort(markA) lies above it and goes straight to the
                // frame below.
                Access::SetGameTime(*w.logic, JustPast(markA));
                w.Tick();
            }
            Access::SetGameTime(*w.logic, c.clockBefore);
            w.Tick();
        }
        w.FindAll();
        EXPECT_FALSE(w.logic->IsGameRunning());
        // Finding the last difference stops the game at once, but the Win view comes up about a
        // second later, so the results are read after that wait.
        w.Seconds(1.1f);
        EXPECT_EQ(w.logic->GetViewState(), States::Win);
        EXPECT_EQ(w.logic->GetGameResultLives(), c.lives);
        EXPECT_EQ(w.logic->GetGameResultTime(), c.time);
        EXPECT_EQ(w.logic->GetGameResultHints(), c.hints_);
        EXPECT_EQ(w.logic->GetGameResultPrize(), c.prize);
        // A first win stores every medal it earned.
        EXPECT_EQ(w.StoredLevel(kLives, 1), static_cast<int>(c.lives));
        EXPECT_EQ(w.StoredLevel(kTime, 1), static_cast<int>(c.time));
        EXPECT_EQ(w.StoredLevel(kHints, 1), static_cast<int>(c.hints_));
        EXPECT_EQ(w.StoredLevel(kPrize, 1), c.prize ? 1 : 0);
        EXPECT_EQ(w.StoredLevel(kUnlocked, 1), 1);
        // The grid data is indexed from 0, so level 1 is entry 0. It holds 1 for a level won and 2
        // for one won with the prize.
        EXPECT_EQ(w.data->GetLevelsGridData()[0], c.prize ? 2 : 1);
    }
}

TEST(GameGrading, OnlyBetterMedalsAreStoredAndTheCrownStays) {
    // Lives Gold, time Bronze, hints Silver: a game with one miss, a full clock and no hint
    // improves the time and the hints and leaves the lives medal alone.
    GameWorld w([](engine::Preferences& p) {
        // Stored medals use the numeric values of Results: 3 is Gold, 2 Silver and 1 Bronze. The
        // keys are the prefixes above with the level number added.
        p.SetInt("data_level_unlocked_1", 1);
        p.SetInt("data_level_result_lives_1", 3);
        p.SetInt("data_level_result_time_1", 1);
        p.SetInt("data_level_result_hints_1", 2);
    });
    EXPECT_EQ(w.logic->GetDataLevelsUnlocked(), 1);
    w.Play(1);
    w.Miss(1);
    w.FindAll();
    w.Seconds(1.1f);
    // This game earns Silver for its one miss, and 2 does not replace the stored 3. Time rises
    // from 1 to 3 and hints from 2 to 3.
    EXPECT_EQ(w.StoredLevel(kLives, 1), 3);
    EXPECT_EQ(w.StoredLevel(kTime, 1), 3);
    EXPECT_EQ(w.StoredLevel(kHints, 1), 3);
    // All three stored medals are now Gold, but they come from different games. The prize needs
    // three Golds within a single game, so it stays 0.
    EXPECT_EQ(w.StoredLevel(kPrize, 1), 0);
    EXPECT_EQ(w.logic->GetDataLevelsUnlocked(), 1) << "a level already won is not counted again";
    // The record held in memory must carry the same merged medals as the store, not those of the
    // last game.
    const auto& record = w.logic->GetSelectedLevel();
    EXPECT_EQ(record.GetResultLives(), Results::Gold);
    EXPECT_EQ(record.GetResultTime(), Results::Gold);

    // A worse replay of a crowned level changes nothing.
    GameWorld crowned([](engine::Preferences& p) {
        for (const char* key :
             {"data_level_result_lives_2", "data_level_result_time_2", "data_level_result_hints_2"})
            p.SetInt(key, 3);
        p.SetInt("data_level_unlocked_2", 1);
        p.SetInt("data_level_prize_2", 1);
    });
    crowned.Play(2);
    crowned.Miss(2);
    for (int i = 0; i < 3; ++i) crowned.logic->GameButtonHint();
    crowned.FindAll();
    crowned.Seconds(1.1f);
    // Shows that the replay really was graded worse, so the unchanged values below come from the
    // merge and not from an equal result.
    EXPECT_EQ(crowned.logic->GetGameResultLives(), Results::Bronze);
    for (const char* prefix : {kLives, kTime, kHints, kPrize})
        EXPECT_EQ(crowned.StoredLevel(prefix, 2), std::string(prefix) == kPrize ? 1 : 3) << prefix;
    EXPECT_TRUE(crowned.logic->GetSelectedLevel().GetResultPrize());
}

// The level counts as won before the game starts, so this covers the path where only the prize is
// new and the grid entry must still go from 1 to 2.
TEST(GameGrading, AWonLevelsFirstCrownReachesTheGridData) {
    GameWorld w([](engine::Preferences& p) {
        p.SetInt("data_level_unlocked_1", 1);
        p.SetInt("data_level_result_lives_1", 1);
    });
    EXPECT_EQ(w.data->GetLevelsGridData()[0], 1);
    w.Play(1);
    w.FindAll();
    w.Seconds(1.1f);
    EXPECT_TRUE(w.logic->GetGameResultPrize());
    EXPECT_EQ(w.StoredLevel(kPrize, 1), 1);
    EXPECT_EQ(w.data->GetLevelsGridData()[0], 2) << "the grid data agrees with the store";
}

// ---- the clock, hits and misses ----------------------------------------------------------

TEST(GameClock, RunsOutAtZeroWithoutEndingTheGameAndMarksEachTimeOnce) {
    GameWorld w;
    w.Play(1);
    const float full = w.logic->GetGameTime();
    EXPECT_LT(full, 120.f) << "the clock ran during the fade-in";
    EXPECT_GT(full, 119.f);
    Access::SetGameTime(*w.logic, JustPast(60.3f));
    w.Tick();
    EXPECT_TRUE(w.logic->GetGameTimeFlagA());
    EXPECT_FALSE(w.logic->GetGameTimeFlagB());
    // Three seconds run far past the 0.1 left, so the clock crosses the second mark, reaches zero
    // and then has many frames in which it could wrongly go on.
    Access::SetGameTime(*w.logic, 0.1f);
    w.Seconds(3.f);
    EXPECT_TRUE(w.logic->GetGameTimeFlagB());
    EXPECT_LE(w.logic->GetGameTime(), 0.f);
    // The frame that crosses zero may overshoot by less than one kFrame. A lower value would mean
    // that later frames were still being subtracted.
    EXPECT_GT(w.logic->GetGameTime(), -kFrame) << "the clock stopped where it ran out";
    EXPECT_TRUE(w.logic->IsGameRunning());
    EXPECT_EQ(w.logic->GetViewState(), States::Game);
    // One sound for each of the two marks, although many frames follow below them: the flags keep
    // a mark from sounding again.
    EXPECT_EQ(w.Sounds("sfx_clock"), 2);

    w.FindAll();
    w.Seconds(1.1f);
    EXPECT_EQ(w.logic->GetViewState(), States::Win);
    EXPECT_EQ(w.logic->GetGameResultTime(), Results::Bronze);
}

TEST(GameClock, StandsStillWhilePaused) {
    GameWorld w;
    w.Play(1);
    w.logic->GameHit(2);
    w.logic->GameHit(4);
    w.logic->SetStatePause();
    // Gives the change to the Pause view time to finish, so that the clock is read only once it
    // should be standing still.
    w.Seconds(1.f);
    ASSERT_EQ(w.logic->GetViewState(), States::Pause);
    const float left = w.logic->GetGameTime();
    w.Seconds(5.f);
    // Exact float equality is intended: while paused nothing at all may be subtracted.
    EXPECT_EQ(w.logic->GetGameTime(), left);
    w.logic->StatePauseButtonResume();
    w.Seconds(1.f);
    EXPECT_EQ(w.logic->GetViewState(), States::Game);
    EXPECT_EQ(w.logic->GetGameHits(), 2);
    // Entry n - 1 belongs to difference n, so finding 2 and 4 sets entries 1 and 3. Pausing and
    // resuming must keep them.
    const std::array<int, 5> found{0, 1, 0, 1, 0};
    EXPECT_EQ(w.logic->GetGameDiffStatus(), found);
}

TEST(GameEnd, ThreeMissesLoseEvenWithFourFoundAndStoreNothing) {
    GameWorld w([](engine::Preferences& p) { p.SetInt("setting_vibration", 1); });
    w.Play(1);
    for (int n = 1; n <= 4; ++n) w.logic->GameHit(n);
    w.Miss(2);
    EXPECT_TRUE(w.logic->IsGameRunning());
    w.Miss(1);
    EXPECT_FALSE(w.logic->IsGameRunning());
    EXPECT_FALSE(w.logic->TakeInput()) << "nothing answers between the end and the lose view";
    // One vibration per miss, with the setting turned on in the seeded preferences.
    EXPECT_EQ(w.Count(w.engine.log.TraceOf("device"), "vibrate"), 3);
    // The fifth hit would complete the set, but the game is already over, so it must neither count
    // nor turn the loss into a win.
    w.logic->GameHit(5);
    EXPECT_EQ(w.logic->GetGameHits(), 4) << "a late hit does not turn the game";
    w.Seconds(0.5f);
    EXPECT_EQ(w.Sounds("sfx_lose"), 1);
    w.Seconds(0.7f);
    EXPECT_EQ(w.logic->GetViewState(), States::Lose);
    EXPECT_EQ(w.Sounds("sfx_puff"), 1);
    // A lost game still counts as played, while the level's medals, prize and unlocked value stay
    // at 0.
    EXPECT_EQ(w.logic->GetStatsLevelsPlayed(), 1);
    for (const char* prefix : {kUnlocked, kLives, kTime, kHints, kPrize})
        EXPECT_EQ(w.StoredLevel(prefix, 1), 0) << prefix;
    EXPECT_EQ(w.logic->GetDataLevelsUnlocked(), 0);
}

TEST(GameHits, AreCountedOncePerDifferenceAndOnlyWhileAGameRuns) {
    GameWorld w;
    w.logic->GameHit(1);
    w.logic->GameMiss();
    EXPECT_EQ(w.logic->GetGameHits(), 0) << "no game yet";
    w.Play(1);
    w.logic->GameHit(2);
    w.logic->GameHit(2);
    EXPECT_EQ(w.logic->GetGameHits(), 1) << "a found difference reported again";
    EXPECT_EQ(w.Sounds("sfx_hit_2"), 0);
    // Taken as a baseline because the log may already hold errors; only the three added by the
    // invalid ids are checked.
    const std::size_t errors = w.engine.log.Count(engine::LogLevel::Error);
    // Valid ids run from 1 to 5. These calls try both edges and a far negative value, and each
    // must log an error and count nothing.
    w.logic->GameHit(0);
    w.logic->GameHit(6);
    w.logic->GameHit(-100);
    EXPECT_EQ(w.logic->GetGameHits(), 1);
    EXPECT_EQ(w.engine.log.Count(engine::LogLevel::Error), errors + 3);
    // With input locked, hits and misses are both ignored, so the count stays at 1 and all three
    // lives remain.
    w.logic->TakeInput(false);
    w.logic->GameHit(3);
    w.logic->GameMiss();
    EXPECT_EQ(w.logic->GetGameHits(), 1) << "the lock is off";
    EXPECT_EQ(w.logic->GetGameLives(), 3);
    w.logic->TakeInput(true);
    // Difference 2 is already found, so four cheats must each pick a different hidden one to reach
    // 5 and end the game.
    for (int n = 1; n <= 4; ++n) w.logic->GameHitCheat();
    EXPECT_FALSE(w.logic->IsGameRunning()) << "the cheat finds the four that were left";
    EXPECT_EQ(w.logic->GetGameHits(), 5);
}

// ---- hints -------------------------------------------------------------------------------

TEST(GameHints, NeverPointAtAFoundDifference) {
    GameWorld w;
    w.Play(1);
    for (int id : {1, 2, 4, 5}) Access::SetDiffFound(*w.logic, id);
    // Only 3 is left hidden, so repeated draws must give nothing else. A single draw could pass by
    // luck.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Access::RandomHiddenDiff(*w.logic), 3);
    GameWorld v;
    v.Play(1);
    Access::SetDiffFound(*v.logic, 2);
    Access::SetDiffFound(*v.logic, 4);
    std::set<int> seen;
    // Enough draws that each of the three hidden ids is practically certain to turn up, which
    // shows that none is left out and no found one appears.
    for (int i = 0; i < 200; ++i) seen.insert(Access::RandomHiddenDiff(*v.logic));
    EXPECT_EQ(seen, (std::set<int>{1, 3, 5}));
    for (int id : {1, 3, 5}) Access::SetDiffFound(*v.logic, id);
    // 0 is no valid difference id and means that nothing is left to point at.
    EXPECT_EQ(Access::RandomHiddenDiff(*v.logic), 0);
    v.logic->GameHintTest();  // all found: nothing to show, nothing breaks
}

TEST(GameHints, CoolDownThenStayOffAfterTheThird) {
    GameWorld w;
    w.Play(1);
    ASSERT_TRUE(w.hintButton->interactable);
    w.logic->GameButtonHint();
    EXPECT_EQ(w.logic->GetGameHints(), 2);
    EXPECT_FALSE(w.hintButton->interactable);
    EXPECT_TRUE(w.engine.log.Contains("点击提示了-------------------"));
    EXPECT_EQ(w.Sounds("sfx_hint"), 1);
    // The two waits bracket the cool-down: still off after 0.875 seconds, back on by 1.125.
    // Changing its length beyond those bounds breaks the test.
    w.Seconds(0.875f);
    EXPECT_FALSE(w.hintButton->interactable);
    w.Seconds(0.25f);
    EXPECT_TRUE(w.hintButton->interactable) << "back after the cool-down";
    w.logic->GameButtonHint();
    w.Seconds(1.2f);
    w.logic->GameButtonHint();
    EXPECT_EQ(w.logic->GetGameHints(), 0);
    w.Seconds(3.f);
    EXPECT_FALSE(w.hintButton->interactable) << "no hints left";
    // Calls the handler despite the disabled button, so the refusal has to come from the count:
    // hints stay at 0 and used hints at 3.
    w.logic->GameButtonHint();
    EXPECT_EQ(w.logic->GetGameHints(), 0);
    EXPECT_EQ(w.logic->GetGameUsedHints(), 3);
}

TEST(GameHints, WhileZoomedWaitForTheZoomResetAndEndlessOnesComeBack) {
    GameWorld w;
    w.logic->endlessHints = true;
    w.Play(1);
    w.ui->GameZoomUpdate(0.5f);
    ASSERT_TRUE(w.ui->GameIsZoomActive());
    w.logic->GameButtonHint();
    EXPECT_FALSE(w.ui->GameIsZoomActive()) << "reset at once";
    EXPECT_EQ(w.logic->GetGameUsedHints(), 0) << "the hint waits";
    // Brackets the delay after the zoom reset: the hint is not spent at 0.375 seconds but is by
    // 0.625.
    w.Seconds(0.375f);
    EXPECT_EQ(w.logic->GetGameUsedHints(), 0);
    w.Seconds(0.25f);
    EXPECT_EQ(w.logic->GetGameUsedHints(), 1);
    // Each wait of 1.1 seconds outlasts the cool-down. One hint was spent after the zoom, so four
    // more make 5 used, and 3 - 5 gives the -2 below.
    for (int i = 0; i < 4; ++i) {
        w.Seconds(1.1f);
        EXPECT_TRUE(w.hintButton->interactable);
        w.logic->GameButtonHint();
    }
    EXPECT_EQ(w.logic->GetGameUsedHints(), 5);
    EXPECT_EQ(w.logic->GetGameHints(), -2) << "endless hints keep counting down";
}

TEST(GameHints, APressWhileTheLockIsOffSpendsNothingAndLeavesTheControlOff) {
    GameWorld w;
    w.Play(1);
    w.logic->TakeInput(false);
    w.logic->GameButtonHint();
    w.logic->TakeInput(true);
    // Longer than the cool-down of about a second, so a button that was merely cooling down would
    // be back by now.
    w.Seconds(2.f);
    EXPECT_EQ(w.logic->GetGameHints(), 3);
    EXPECT_FALSE(w.hintButton->interactable);
}

TEST(GameHints, AHintWaitingForTheZoomWhenTheGameIsPausedIsNotSpent) {
    GameWorld w;
    w.Play(1);
    w.ui->GameZoomUpdate(0.5f);
    w.logic->GameButtonHint();
    // Pauses before the zoom delay has run out. The waiting hint must be dropped, leaving the
    // count at 3 and the button usable.
    w.logic->SetStatePause();
    w.Seconds(1.f);
    ASSERT_EQ(w.logic->GetViewState(), States::Pause);
    EXPECT_EQ(w.logic->GetGameHints(), 3);
    EXPECT_TRUE(w.hintButton->interactable) << "the player may ask again after resuming";
}

// ---- the focus ---------------------------------------------------------------------------

// Reports a lost focus in the frames it is told to.
struct FocusSource : engine::InputSource {
    bool lose = false;
    void Poll(engine::Input& input) override {
        if (lose) input.LoseFocus();
        // Cleared after every poll, so setting lose reports exactly one loss, in the next frame
        // polled.
        lose = false;
    }
};

TEST(GameFocus, ALostFocusPausesARunningGameAndNothingElse) {
    GameWorld w;
    FocusSource focus;
    w.engine.inputSource = &focus;
    focus.lose = true;  // in the levels view: nothing happens
    Access::SetStateLevelsDirectly(*w.logic);
    w.Seconds(1.f);
    focus.lose = true;
    w.Tick();
    EXPECT_EQ(w.logic->GetViewState(), States::Levels);

    w.Play(1);
    focus.lose = true;
    w.Tick();
    EXPECT_EQ(w.logic->GetViewState(), States::Pause);
    // The pause came within the single frame that reported the loss, so the clock can be compared
    // from here on.
    const float left = w.logic->GetGameTime();
    w.Seconds(2.f);
    EXPECT_EQ(w.logic->GetGameTime(), left) << "the clock stopped";
    EXPECT_TRUE(w.logic->IsGameRunning());
    // The engine holds a plain pointer to a local. focus is declared after w and so destroyed
    // before it, which is why the pointer is cleared first.
    w.engine.inputSource = nullptr;
}

TEST(GameFocus, APauseDuringAFadeWaitsForTheLockAndAStaleOneIsDropped) {
    GameWorld w;
    FocusSource focus;
    w.engine.inputSource = &focus;
    w.Play(1);
    w.logic->TakeInput(false);
    focus.lose = true;
    // With the lock off the pause request is kept across frames and not lost; the first frame
    // after the lock is back on carries it out.
    w.Tick(3);
    EXPECT_EQ(w.logic->GetViewState(), States::Game);
    w.logic->TakeInput(true);
    w.Tick();
    EXPECT_EQ(w.logic->GetViewState(), States::Pause);

    // Waiting, then the game is left and taken up again: the player is back.
    w.Seconds(1.f);
    w.logic->StatePauseButtonResume();
    w.Seconds(1.f);
    ASSERT_EQ(w.logic->GetViewState(), States::Game);
    w.logic->TakeInput(false);
    focus.lose = true;
    w.Tick();
    ASSERT_EQ(w.logic->GetViewState(), States::Game);
    // Sets the view directly, without a transition, while the request is still waiting. The frames
    // spent outside the Game view must discard it, or the player would be paused again on return.
    Access::SetViewState(*w.logic, States::Pause);
    w.Tick(2);
    Access::SetViewState(*w.logic, States::Game);
    w.logic->TakeInput(true);
    w.Tick(2);
    EXPECT_EQ(w.logic->GetViewState(), States::Game);
    w.engine.inputSource = nullptr;
}

// ---- the ways on -------------------------------------------------------------------------

TEST(GameNextLevel, IsTheFirstLaterLevelNotWonThenFromTheFirst) {
    struct Case {
        std::vector<int> won;
        int current, next;
    };
    // The search starts after the current level and wraps round: with 4 and 5 won, level 3 finds
    // nothing later and comes to 1. If every level is won, the following one is taken, and 5 wraps
    // to 1.
    const Case cases[] = {
        {{}, 1, 2},
        {{2, 3}, 1, 4},
        {{2, 3, 4, 5}, 1, 1},  // back round to the current level, not won
        {{4, 5}, 3, 1},
        {{1, 4, 5}, 3, 2},
        {{1, 2, 3, 4, 5}, 2, 3},  // all won: simply the following one
        {{1, 2, 3, 4, 5}, 5, 1},  // never past the last
    };
    for (const Case& c : cases) {
        GameWorld w([&](engine::Preferences& p) {
            for (int id : c.won) p.SetInt("data_level_unlocked_" + std::to_string(id), 1);
        });
        Access::Select(*w.logic, c.current);
        EXPECT_EQ(Access::GetNextLevelId(*w.logic), c.next) << "from level " << c.current;
    }
}

TEST(GameNextLevel, WinAndLoseControlsPlayTheNextRetryOrGoToTheGrid) {
    struct Case {
        const char* control;
        bool won;
        // When set, the control leads to the levels grid with the like prompt and starts no game.
        // The selection still moves as it would have: to 2 for play, staying at 1 for retry.
        bool like;
        int level;
        States state;
    };
    const Case cases[] = {
        {"StateWinButtonPlay", true, false, 2, States::Loading},
        {"StateLoseButtonSkip", false, false, 2, States::Loading},
        {"StateLoseButtonRetry", false, false, 1, States::Loading},
        {"StateWinButtonPlay", true, true, 2, States::Levels},
        {"StateLoseButtonRetry", false, true, 1, States::Levels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        GameWorld w;
        w.Play(1);
        if (c.won)
            w.FindAll();
        else
            w.Miss(3);
        w.Seconds(1.f);  // the view comes up
        w.Seconds(4.f);  // its buttons answer
        ASSERT_EQ(w.logic->GetViewState(), c.won ? States::Win : States::Lose);
        w.logic->TakeInput(true);
        // Set just before the press, once the result view is up, so that the outcome depends on
        // the table and not on when the game itself would ask.
        Access::SetModalShowLike(*w.logic, c.like);
        ASSERT_TRUE(w.logic->Call(c.control));
        EXPECT_EQ(w.logic->GetViewState(), c.state);
        EXPECT_EQ(w.logic->GetSelectedLevel().GetLevelId(), c.level);
        if (c.like) {
            w.Seconds(1.f);
            // The flag is used up by showing the prompt, so the next control press is not diverted
            // again.
            EXPECT_FALSE(w.logic->GetModalShowLike());
            EXPECT_EQ(w.modalText->GetText(), w.loc->GetTerm("modal_msg_1")) << "the like prompt";
        } else {
            w.Seconds(2.f);
            EXPECT_EQ(w.logic->GetViewState(), States::Game) << "a new game";
        }
    }
}

// Level 5 has no later level, so pressing play after winning it must leave the selection at 5,
// even though levels 1 to 4 are not won.
TEST(GameNextLevel, TheLastLevelKeepsItsSelection) {
    GameWorld w;
    w.Play(5);
    w.FindAll();
    w.Seconds(5.f);
    ASSERT_EQ(w.logic->GetViewState(), States::Win);
    w.logic->TakeInput(true);
    w.logic->StateWinButtonPlay();
    EXPECT_EQ(w.logic->GetSelectedLevel().GetLevelId(), 5);
}

}  // namespace
}  // namespace gametest
