// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DebugOptions.h"
#include "tests/game/FlowWorld.h"

using flowtest::FlowOptions;
using flowtest::FlowWorld;
using spotfive::DataController;
using spotfive::LogicController;
using spotfive::States;

namespace {

// Values of earlier runs, written into the store before the game starts.
FlowOptions Returning(std::function<void(engine::Preferences&)> seed = {}) {
    // Without an argument the seed is an empty function, and the only thing that differs from the
    // defaults is that this is not a first run.
    FlowOptions o;
    o.firstRun = false;
    o.seed = std::move(seed);
    return o;
}

// Counts flushes that really wrote something. With the traces "flush 0 changes" and "flush 2
// changes" the result is 1. Tests take the number before and after an action to see whether it
// stored anything.
int StoreFlushes(const FlowWorld& w) {
    int n = 0;
    for (const auto& t : w.engine->log.TraceOf("store"))
        if (t != "flush 0 changes") ++n;
    return n;
}

}  // namespace

// ---------------------------------------------------------------- start-up

TEST(ScreenFlowStart, FirstRunShowsTheSplashThenMainWithTheFirstRunColourAndNoAd) {
    FlowWorld w;
    EXPECT_TRUE(w.engine->log.Contains("APP RESET"));
    EXPECT_EQ(w.State(), States::Splash);
    EXPECT_EQ(w.engine->screen.sleepTimeout, -1) << "the screen never sleeps";
    // The stored id is 0, which stands for no choice yet, so the colour comes from this fixed
    // entry and not from the id.
    EXPECT_EQ(w.camera->backgroundColor, w.ui->BackgroundColors[22]) << "entry 22, from 0";
    EXPECT_EQ(w.StoredInt(DataController::keySettingColor), 0) << "the colour id is not rewritten";
    EXPECT_EQ(w.Slots(), 3u);
    EXPECT_EQ(w.logic->GetSelectedLevel().GetLevelId(), 1);
    w.Settle();
    EXPECT_TRUE(w.Shown("view_splash"));

    // The waits are worked out from the controller's own duration, so the test follows when that
    // is changed. It looks once half a second early and once at the full time.
    w.Seconds(w.logic->durationSplash - 0.5f);
    EXPECT_EQ(w.State(), States::Splash) << "the splash stays its whole time";
    w.Seconds(0.5f);
    EXPECT_EQ(w.State(), States::Main);
    w.Settle();
    EXPECT_TRUE(w.Shown("view_main"));
    EXPECT_FALSE(w.View("view_splash").ActiveSelf());
    EXPECT_EQ(w.logic->GetViewPrevState(), States::Splash);
    EXPECT_EQ(w.host.Interstitials(), 0) << "the way from the splash sends no ad request";
    EXPECT_EQ(w.Sounds(), 0) << "nobody pressed anything";
    // The trace must hold just these two entries, so a state that was entered twice, or one passed
    // through on the way, would fail here.
    EXPECT_EQ(w.engine->log.TraceOf("state"), (std::vector<std::string>{"Splash", "Main"}));
    // Compared with the number taken at the start, so only errors logged since then count.
    EXPECT_EQ(w.Errors(), w.errorsAtStart);
    EXPECT_TRUE(w.ControllerErrors().empty());
}

TEST(ScreenFlowStart, LaterStartsApplyTheSavedSettingsWithoutStoringThem) {
    FlowWorld w(Returning([](engine::Preferences& p) {
        p.SetInt(DataController::keySettingColor, 5);
        p.SetInt(DataController::keySettingVibration, 0);
        p.SetInt(DataController::keySettingSfx, 0);
        p.SetInt(DataController::keySettingMusic, 1);
        p.SetString(DataController::keySettingLanguage, "it");  // not one of ours
        // Level 1 is marked as won, so the selection below must start at level 2 and the count of
        // unlocked levels must be 1.
        p.SetInt(DataController::prefixLevelUnlocked + "1", 1);
    }));
    EXPECT_FALSE(w.engine->log.Contains("APP RESET"));
    // Colour ids start at 1 and the list at 0, so id n is entry n - 1.
    EXPECT_EQ(w.camera->backgroundColor, w.ui->BackgroundColors[4]) << "colour id 5 is entry 4";
    EXPECT_FALSE(w.logic->GetDataSettingVibration());
    EXPECT_FALSE(w.audio->IsSfxEnabled());
    EXPECT_TRUE(w.audio->IsMusicEnabled());
    EXPECT_EQ(w.loc->CurrentLanguage(), "en-US");
    // Applying falls back to en-US while the stored "it" stays untouched. The fallback is not
    // written over the player's value at start.
    EXPECT_EQ(w.StoredString(DataController::keySettingLanguage), "it")
        << "an applied language is stored only when the player picks it";
    EXPECT_EQ(w.logic->GetSelectedLevel().GetLevelId(), 2) << "the lowest level not yet won";
    EXPECT_EQ(w.logic->GetDataLevelsUnlocked(), 1);
    EXPECT_TRUE(w.ControllerErrors().empty());
}

// ---------------------------------------------------------------- the input lock

TEST(ScreenFlowLock, EveryControlDuringAFadeDoesNothingAndIsSilent) {
    // Each control as a scene binds it, pressed while the view swap runs.
    struct Press {
        const char* op;
        engine::Arg arg;
    };
    // Each entry is the registered name and an argument of the type that control takes: none,
    // text, number or yes/no. A new control that must respect the lock needs an entry here, since
    // nothing gathers them by itself.
    const std::vector<Press> presses = {
        {"SetStateSettings", {}},
        {"SetStateHelp", {}},
        {"SetStateLevels", {}},
        {"StateMainButtonQuit", {}},
        {"StateMainButtonQuitCancel", {}},
        {"StateMainButtonQuitConfirm", {}},
        {"StateSettingsButtonLanguage", std::string("ru")},
        {"StateSettingsButtonColor", 7},
        {"StateSettingsButtonVibration", {}},
        {"StateSettingsButtonSfx", {}},
        {"StateSettingsButtonMusic", {}},
        {"StateSettingsButtonReset", {}},
        {"StateSettingsButtonResetConfirmNo", {}},
        {"StateSettingsButtonResetConfirmOk", {}},
        {"StateHelpButtonPager", true},
        {"StateHelpButtonBack", {}},
        {"StateLevelsButtonSlot", 2},
        {"StateLevelsButtonPlay", {}},
        {"StateLevelsButtonCredits", {}},
        {"StateLevelsButtonCreditsClose", {}},
        {"StatePauseButtonResume", {}},
        {"StatePauseButtonBack", {}},
        {"StatePauseButtonCancel", {}},
        {"StatePauseButtonConfirm", {}},
        {"StateWinButtonBack", {}},
        {"StateLoseButtonBack", {}},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.op);
        // A new world for every control, so that whatever one of them might set off cannot hide or
        // cause a failure in the next.
        FlowWorld w(Returning());
        w.ToMain();
        w.logic->SetStateLevels();  // the swap starts: the lock is off until it ends
        ASSERT_FALSE(w.logic->TakeInput());
        // These values are taken after the swap has begun. Its own click and state trace are then
        // already in them, and any difference comes from the press.
        const int sounds = w.Sounds();
        const int flushes = StoreFlushes(w);
        const auto traces = w.engine->log.TraceOf("state").size();
        const auto color = w.camera->backgroundColor;
        // Without this check a misspelt name would pass the test, as a call that finds nothing
        // also does nothing.
        ASSERT_TRUE(w.logic->Call(p.op, p.arg)) << "registered under its name";
        w.Tick();
        EXPECT_EQ(w.Sounds(), sounds) << "no click";
        EXPECT_EQ(w.engine->log.TraceOf("state").size(), traces) << "no screen change";
        EXPECT_EQ(StoreFlushes(w), flushes) << "nothing stored";
        EXPECT_EQ(w.camera->backgroundColor, color);
        EXPECT_EQ(w.loc->CurrentLanguage(), "en-US");
        // Level 1 is the selection at the start, so this catches a slot press for level 2 that got
        // through.
        EXPECT_EQ(w.logic->GetSelectedLevel().GetLevelId(), 1);
        // The ignored press must not disturb the running swap either: it still has to end on the
        // levels view.
        w.Settle();
        EXPECT_EQ(w.State(), States::Levels);
        EXPECT_TRUE(w.Shown("view_levels"));
        EXPECT_TRUE(w.ControllerErrors().empty());
    }
}

TEST(ScreenFlowLock, TheFirstTapStartsTheFadeAndASecondTapIsIgnored) {
    FlowWorld w(Returning());
    w.ToMain();
    const int sounds = w.Sounds();
    w.logic->SetStateSettings();
    w.logic->SetStateLevels();
    // Two taps, one click: the second is dropped before it can make a sound, not just before it
    // changes the screen.
    EXPECT_EQ(w.Sounds(), sounds + 1);
    w.Settle();
    EXPECT_EQ(w.State(), States::Settings);
    EXPECT_TRUE(w.Shown("view_settings"));
    EXPECT_FALSE(w.View("view_levels").ActiveSelf());
}

// ---------------------------------------------------------------- full-screen ad requests

TEST(ScreenFlowAds, MainAndPauseAskForAnAdEvenWithTheLockOff) {
    FlowWorld w(Returning());
    w.ToLevels();
    // Getting to the grid passes through the main screen and may have sent requests, so the test
    // counts from here.
    const int before = w.host.Interstitials();

    w.logic->TakeInput(false);
    w.logic->SetStateMain();
    w.logic->SetStatePause();
    w.Tick();
    // One request from each of the two calls. The request goes out before the lock is looked at,
    // while the screen change comes after it.
    EXPECT_EQ(w.host.Interstitials(), before + 2);
    EXPECT_EQ(w.State(), States::Levels) << "nothing else happens with the lock off";

    w.logic->TakeInput(true);
    w.logic->SetStateMain();
    w.Tick();
    // The third request is the only one sent with the lock open; this time the state changes as
    // well.
    EXPECT_EQ(w.host.Interstitials(), before + 3);
    EXPECT_EQ(w.State(), States::Main);
    w.Settle();
    w.logic->SetStateSettings();
    w.Settle();
    EXPECT_EQ(w.host.Interstitials(), before + 3) << "settings asks for none";
}

// ---------------------------------------------------------------- settings

TEST(ScreenFlowSettings, LanguagesMapToTheSixCodesAndAreStored) {
    struct Case {
        std::string picked;
        std::string code;
    };
    // The match is exact and minds the case. "pt" is known, but "PT" and "pt-BR" are not and fall
    // back to en-US, as do "it" and the empty text. "en" is turned into "en-US".
    const std::vector<Case> cases = {
        {"es", "es"},    {"ru", "ru"},    {"de", "de"},       {"fr", "fr"},
        {"pt", "pt"},    {"en", "en-US"}, {"PT", "en-US"},    {"Es", "en-US"},
        {"it", "en-US"}, {"", "en-US"},   {"pt-BR", "en-US"}, {"en-US", "en-US"},
    };
    FlowWorld w(Returning());
    w.ToMain();
    w.logic->SetStateSettings();
    w.Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE("picked '" + c.picked + "'");
        // Set before every case so that the pick has to change something. For "de" itself the
        // language proves nothing, but the stored code does, because the case before it left "ru"
        // there.
        w.loc->SetCurrentLanguage("de");
        const int sounds = w.Sounds();
        w.logic->StateSettingsButtonLanguage(c.picked);
        EXPECT_EQ(w.loc->CurrentLanguage(), c.code);
        EXPECT_EQ(w.StoredString(DataController::keySettingLanguage), c.code);
        EXPECT_EQ(w.Sounds(), sounds + 1);
    }
    // The selected level's labels follow at once.
    w.logic->StateSettingsButtonLanguage("ru");
    // Position 0 means that the label starts with the Russian word; what follows it is not
    // checked. No frame passes in between, so the label is rewritten within the call.
    EXPECT_EQ(w.ui->view_loading_text_level->text.find("УРОВЕНЬ"), 0u)
        << w.ui->view_loading_text_level->text;
    EXPECT_TRUE(w.ControllerErrors().empty());
}

TEST(ScreenFlowSettings, TheEffectsSwitchClicksOnlyWhenItTurnsEffectsOn) {
    // Vibration is stored as on, so that the single press further down has to switch it off.
    FlowWorld w(Returning(
        [](engine::Preferences& p) { p.SetInt(DataController::keySettingVibration, 1); }));
    w.ToMain();
    w.logic->SetStateSettings();
    w.Settle();
    ASSERT_TRUE(w.audio->IsSfxEnabled());
    ASSERT_TRUE(w.logic->GetDataSettingVibration());
    const int sounds = w.Sounds();
    w.logic->StateSettingsButtonSfx();
    EXPECT_FALSE(w.audio->IsSfxEnabled());
    EXPECT_EQ(w.StoredInt(DataController::keySettingSfx), 0);
    EXPECT_EQ(w.Sounds(), sounds) << "switching off is silent";
    // The two other switches are pressed while effects are off. They must still do their work,
    // which the last checks confirm, but without a click.
    w.logic->StateSettingsButtonMusic();
    w.logic->StateSettingsButtonVibration();
    EXPECT_EQ(w.Sounds(), sounds) << "with effects off no switch clicks";
    w.logic->StateSettingsButtonSfx();
    EXPECT_TRUE(w.audio->IsSfxEnabled());
    EXPECT_EQ(w.StoredInt(DataController::keySettingSfx), 1);
    // Effects are already on when this click is asked for, and already off in the other direction,
    // which is why only one of the two can be heard.
    EXPECT_EQ(w.Sounds(), sounds + 1) << "switching on clicks";
    EXPECT_EQ(w.StoredInt(DataController::keySettingMusic), 0);
    EXPECT_FALSE(w.audio->IsMusicEnabled());
    EXPECT_EQ(w.StoredInt(DataController::keySettingVibration), 0);
    EXPECT_FALSE(w.logic->GetDataSettingVibration());
}

TEST(ScreenFlowSettings, APickedColourIsStoredAndUsedAtTheNextStart) {
    FlowWorld w;
    w.ToMain();
    w.logic->SetStateSettings();
    w.Settle();
    w.logic->StateSettingsButtonColor(9);
    EXPECT_EQ(w.StoredInt(DataController::keySettingColor), 9);
    EXPECT_EQ(w.camera->backgroundColor, w.ui->BackgroundColors[8]);
    // Starts the game again on the same store. Only what was written there can carry the colour
    // over.
    w.Restart();
    EXPECT_EQ(w.camera->backgroundColor, w.ui->BackgroundColors[8]);
    // The first start logs this line, so its absence shows both that the log is that of the new
    // run and that this run was not taken for a first one.
    EXPECT_FALSE(w.engine->log.Contains("APP RESET"));
}

TEST(ScreenFlowSettings, DeletingSavedDataRebuildsTheGridALittleLaterAndKeepsTheSettings) {
    // Levels 1 and 2 are won, with a prize and a result among their values, so the selection
    // starts at 3. The colour and the hints are there to show what the deletion must spare.
    FlowWorld w(Returning([](engine::Preferences& p) {
        p.SetInt(DataController::prefixLevelUnlocked + "1", 1);
        p.SetInt(DataController::prefixLevelPrize + "1", 1);
        p.SetInt(DataController::prefixLevelUnlocked + "2", 1);
        p.SetInt(DataController::prefixLevelResultLives + "2", 3);
        p.SetInt(DataController::keySettingColor, 4);
        p.SetInt(DataController::keyDataTotalHints, 6);
    }));
    EXPECT_EQ(w.logic->GetSelectedLevel().GetLevelId(), 3);
    w.ToMain();
    w.logic->SetStateSettings();
    w.Settle();
    w.logic->StateSettingsButtonReset();
    w.Settle();
    EXPECT_TRUE(w.Shown("group_reset_confirm"));
    const int sounds = w.Sounds();
    w.logic->StateSettingsButtonResetConfirmOk();
    EXPECT_EQ(w.Sounds(), sounds + 1);
    // The slots are still listed as children but already marked as destroyed. No frame has passed
    // since the press, so the new grid does not exist yet.
    for (const auto& slot : w.ui->view_levels_grid->Children())
        EXPECT_TRUE(slot->IsDestroyed()) << "the old slots go at once";
    // Checked before the next frame, so the deletion must not wait for the grid to be rebuilt.
    EXPECT_FALSE(w.prefs->HasKey(DataController::prefixLevelUnlocked + "1"))
        << "the deletion is written through";
    EXPECT_FALSE(w.prefs->HasKey(DataController::prefixLevelPrize + "1"));
    EXPECT_FALSE(w.prefs->HasKey(DataController::prefixLevelResultLives + "2"));
    EXPECT_EQ(w.logic->GetDataLevelsUnlocked(), 0);
    w.Tick();  // the rebuild, 0.0001 s later: in the next frame
    EXPECT_EQ(w.Slots(), 3u);
    // With no level won any more, the lowest one not yet won is level 1 again.
    EXPECT_EQ(w.logic->GetSelectedLevel().GetLevelId(), 1);
    EXPECT_EQ(w.ui->view_levels_text_levels->text, "0/3");
    EXPECT_EQ(w.ui->view_levels_text_level->text, "LEVEL 1");
    EXPECT_EQ(w.StoredInt(DataController::keySettingColor), 4) << "settings stay";
    EXPECT_EQ(w.StoredInt(DataController::keyDataFlagHelp), 1) << "the help flag stays";
    EXPECT_EQ(w.StoredInt(DataController::keyDataTotalHints), 6) << "the hint stock stays";
    EXPECT_TRUE(w.logic->GetFlagHelped());
    w.Settle();
    EXPECT_TRUE(w.Shown("group_reset_confirmed"));
    EXPECT_TRUE(w.ControllerErrors().empty());

    // A second start shows that the keys are gone from the file too and not only from memory.
    w.Restart();
    EXPECT_EQ(w.logic->GetDataLevelsUnlocked(), 0) << "still deleted at the next start";
    EXPECT_EQ(w.logic->GetSelectedLevel().GetLevelId(), 1);
}

TEST(ScreenFlowSettings, AShortCancelLeavesEverything) {
    FlowWorld w(Returning(
        [](engine::Preferences& p) { p.SetInt(DataController::prefixLevelUnlocked + "1", 1); }));
    w.ToMain();
    w.logic->SetStateSettings();
    w.Settle();
    w.logic->StateSettingsButtonReset();
    w.Settle();
    w.logic->StateSettingsButtonResetConfirmNo();
    w.Settle();
    // The first group is back and the question is gone, so the reset could be asked for again.
    EXPECT_TRUE(w.Shown("group_reset"));
    EXPECT_FALSE(w.View("group_reset_confirm").ActiveSelf());
    EXPECT_EQ(w.StoredInt(DataController::prefixLevelUnlocked + "1"), 1);
    EXPECT_EQ(w.logic->GetDataLevelsUnlocked(), 1);
}

// ---------------------------------------------------------------- help

TEST(ScreenFlowHelp, TheFirstPlayForcesTheHelpThenLoadsTheGame) {
    // The forced help has two ways out, and both must lead to the loading screen. Each gets its
    // own first run, because the stored flag is used up by the first play.
    for (const bool byPager : {false, true}) {
        SCOPED_TRACE(byPager ? "paging forward past page 4" : "the back control");
        FlowWorld w;
        ASSERT_EQ(w.StoredInt(DataController::keyDataFlagHelp), 0);
        w.ToLevels();
        w.logic->StateLevelsButtonPlay();
        // No frame has passed: the flag is written at once, not when the help is left.
        EXPECT_EQ(w.StoredInt(DataController::keyDataFlagHelp), 1) << "stored at the press";
        EXPECT_TRUE(w.logic->GetFlagForcedHelp());
        w.Settle();
        EXPECT_EQ(w.State(), States::Help);
        EXPECT_FALSE(w.View("group_top").ActiveSelf()) << "hidden while forced";
        if (byPager) {
            // The help opens on page 1, so three presses lead to page 4, with a wait for each fade
            // since the lock is shut during it. The fourth press, below, leaves.
            for (int page = 2; page <= 4; ++page) {
                w.logic->StateHelpButtonPager(true);
                w.Settle();
            }
            EXPECT_EQ(w.State(), States::Help);
            w.logic->StateHelpButtonPager(true);  // forward from the last page leaves
        } else {
            w.logic->StateHelpButtonBack();
        }
        EXPECT_EQ(w.State(), States::Loading);
        EXPECT_FALSE(w.logic->GetFlagForcedHelp());
        EXPECT_TRUE(w.logic->GetFlagHelped());
        // Looks a quarter of a second before the end of loading and then just after it. The extra
        // frame gives the timer room to fire when it falls due on a frame's edge.
        w.Seconds(w.logic->durationLoading - 0.25f);
        EXPECT_EQ(w.State(), States::Loading);
        w.Seconds(0.25f + flowtest::kFrame);
        EXPECT_EQ(w.State(), States::Game);
        EXPECT_TRUE(w.logic->IsGameRunning());
        EXPECT_TRUE(w.ControllerErrors().empty());
    }
}

TEST(ScreenFlowHelp, LaterPlaysGoStraightToLoadingAlsoAfterARestart) {
    FlowWorld w;
    w.ToLevels();
    w.logic->StateLevelsButtonPlay();
    w.Settle();
    ASSERT_EQ(w.State(), States::Help);
    // The help was never finished, but its flag was stored at the press. That is why the next play
    // goes straight to loading.
    w.Restart();  // closed during the forced help
    w.ToLevels();
    w.logic->StateLevelsButtonPlay();
    EXPECT_EQ(w.State(), States::Loading);
    EXPECT_FALSE(w.logic->GetFlagForcedHelp());
}

TEST(ScreenFlowHelp, HelpReturnsToSettingsOrToPause) {
    FlowWorld w(Returning());
    w.ToMain();
    w.logic->SetStateSettings();
    w.Settle();
    w.logic->SetStateHelp();
    w.Settle();
    // The same group is hidden when the help is forced, so this shows that the view is set up anew
    // according to how it was entered.
    EXPECT_TRUE(w.View("group_top").ActiveSelf()) << "not forced: the top group shows";
    w.logic->StateHelpButtonBack();
    w.Settle();
    EXPECT_EQ(w.State(), States::Settings);

    // Goes back through the main screen to the grid, waiting after each step, because a call made
    // during a fade would be ignored.
    w.logic->SetStateMain();
    w.Settle();
    w.logic->SetStateLevels();
    w.Settle();
    ASSERT_TRUE(w.Play());
    w.logic->SetStatePause();
    w.Settle();
    w.logic->SetStateHelp();
    w.Settle();
    w.logic->StateHelpButtonBack();
    w.Settle();
    EXPECT_EQ(w.State(), States::Pause);
    // The pause does not clear this flag, unlike a dialog over the game. A running flag alone
    // therefore does not mean that the clock is moving; the state has to be looked at as well.
    EXPECT_TRUE(w.logic->IsGameRunning()) << "the paused game is still on";
}

// ---------------------------------------------------------------- levels, pause

TEST(ScreenFlowLevels, ATapOnTheSelectedSlotDoesNothing) {
    FlowWorld w(Returning());
    w.ToLevels();
    const int sounds = w.Sounds();
    // Level 1 is already selected at the start, so the tap has nothing to change and makes no
    // click.
    w.logic->StateLevelsButtonSlot(1);
    EXPECT_EQ(w.Sounds(), sounds);
    w.logic->StateLevelsButtonSlot(3);
    EXPECT_EQ(w.Sounds(), sounds + 1);
    EXPECT_EQ(w.logic->GetSelectedLevel().GetLevelId(), 3);
    EXPECT_EQ(w.ui->view_levels_text_level->text, "LEVEL 3");
    // The catalogue has three levels: 0 and -1 lie below it, 4 just above it and 1000 far above
    // it. None may change the selection or make a sound.
    for (const int outside : {0, 4, -1, 1000}) {
        w.logic->StateLevelsButtonSlot(outside);
        EXPECT_EQ(w.logic->GetSelectedLevel().GetLevelId(), 3) << outside;
    }
    EXPECT_EQ(w.Sounds(), sounds + 1) << "a slot outside the catalogue is ignored";
    EXPECT_TRUE(w.ControllerErrors().empty());
}

TEST(ScreenFlowPause, QuittingALevelSavesNothingAndKeepsTheSelection) {
    FlowWorld w(Returning());
    w.ToLevels();
    w.logic->StateLevelsButtonSlot(2);
    ASSERT_TRUE(w.Play());
    // Taken once the game is running, so that writes made on the way into it are not counted.
    const int flushes = StoreFlushes(w);
    w.logic->SetStatePause();
    w.Settle();
    EXPECT_TRUE(w.Shown("group_resume"));
    w.logic->StatePauseButtonBack();
    w.Settle();
    EXPECT_TRUE(w.Shown("group_quit"));
    w.logic->StatePauseButtonConfirm();
    w.Settle();
    EXPECT_EQ(w.State(), States::Levels);
    EXPECT_EQ(w.logic->GetSelectedLevel().GetLevelId(), 2);
    // Compares the number of real writes. The key and the played counter below would also show a
    // result that was kept.
    EXPECT_EQ(StoreFlushes(w), flushes) << "nothing written";
    EXPECT_FALSE(w.prefs->HasKey(DataController::prefixLevelUnlocked + "2"));
    EXPECT_EQ(w.logic->GetStatsLevelsPlayed(), 0) << "not counted as played";
}

TEST(ScreenFlowPause, ResumeGoesBackToTheGameWithTheClockStoppedMeanwhile) {
    FlowWorld w(Returning());
    w.ToLevels();
    ASSERT_TRUE(w.Play());
    w.logic->SetStatePause();
    w.Settle();
    // Read after the pause has faded in, so the comparison covers only time spent fully in the
    // pause.
    const float left = w.logic->GetGameTime();
    w.Seconds(2.f);
    EXPECT_EQ(w.logic->GetGameTime(), left) << "the clock stands in the pause";
    w.logic->StatePauseButtonResume();
    // The state changes with the press; the view and the clock follow in the frames after it.
    EXPECT_EQ(w.State(), States::Game);
    w.Settle();
    EXPECT_TRUE(w.Shown("view_game"));
    EXPECT_LT(w.logic->GetGameTime(), left);
}

// ---------------------------------------------------------------- main

TEST(ScreenFlowMain, TheQuitQuestionOpensAndClosesAndConfirmingOnlyClicks) {
    FlowWorld w(Returning());
    w.ToMain();
    w.logic->StateMainButtonQuit();
    w.Settle();
    EXPECT_TRUE(w.Shown("group_quit"));
    // The two groups take turns: the menu goes when the question comes, and returns when it is
    // cancelled.
    EXPECT_FALSE(w.View("group_main").ActiveSelf());
    w.logic->StateMainButtonQuitCancel();
    w.Settle();
    EXPECT_TRUE(w.Shown("group_main"));
    EXPECT_FALSE(w.View("group_quit").ActiveSelf());
    w.logic->StateMainButtonQuit();
    w.Settle();
    const int sounds = w.Sounds();
    const auto traces = w.engine->log.TraceOf("state").size();
    w.logic->StateMainButtonQuitConfirm();
    w.Tick();
    // Confirming is heard but adds no state trace, and the game stays on the main screen.
    EXPECT_EQ(w.Sounds(), sounds + 1);
    EXPECT_EQ(w.engine->log.TraceOf("state").size(), traces);
    EXPECT_EQ(w.State(), States::Main);
}

// ---------------------------------------------------------------- no levels, missing pictures

TEST(ScreenFlowCatalogue, WithoutLevelsTheMenuIsReachedAndPlayIsRefused) {
    // -1 stands for no catalogue at all and 0 for one without entries. The game must treat both
    // alike.
    for (const int levels : {-1, 0}) {
        SCOPED_TRACE(levels < 0 ? "no catalogue" : "an empty catalogue");
        FlowOptions o = Returning();
        o.levels = levels;
        FlowWorld w(o);
        EXPECT_EQ(w.logic->GetDataTotalLevels(), 0);
        // Id 0 belongs to no level, since ids start at 1, so it marks an empty selection.
        EXPECT_EQ(w.logic->GetSelectedLevel().GetLevelId(), 0);
        w.ToLevels();
        EXPECT_EQ(w.State(), States::Levels);
        EXPECT_EQ(w.Slots(), 0u);
        EXPECT_TRUE(w.View("text_empty").ActiveSelf());
        EXPECT_EQ(w.ui->view_levels_text_levels->text, "0/0");
        w.logic->StateLevelsButtonPlay();
        // Gives a loading screen that had been started by mistake time to show itself.
        w.Seconds(2.f);
        EXPECT_EQ(w.State(), States::Levels) << "no game starts";
        EXPECT_TRUE(w.engine->log.Contains("play refused: the level catalogue has no level"));
        // The help had been seen before, so the refusal cannot be put down to the forced help
        // getting in the way.
        EXPECT_EQ(w.StoredInt(DataController::keyDataFlagHelp), 1);
        EXPECT_TRUE(w.ControllerErrors().empty());
        // The rest of the menus still work.
        w.logic->SetStateMain();
        w.Settle();
        w.logic->SetStateSettings();
        w.Settle();
        w.logic->StateSettingsButtonLanguage("de");
        EXPECT_EQ(w.loc->CurrentLanguage(), "de");
        EXPECT_EQ(w.State(), States::Settings);
    }
}

TEST(ScreenFlowCatalogue, ALevelWithoutPicturesCannotBePlayedTheOthersCan) {
    FlowOptions o;
    // A first run, with pictures taken away for level 2 only. The help flag is therefore still 0
    // when play is pressed.
    o.missingPictures = {2};
    FlowWorld w(o);
    w.ToLevels();
    // The slot can still be selected; it is the play button that refuses.
    w.logic->StateLevelsButtonSlot(2);
    w.logic->StateLevelsButtonPlay();
    w.Tick();
    EXPECT_EQ(w.State(), States::Levels);
    EXPECT_TRUE(w.engine->log.Contains("the pictures of level 2"));
    // The pictures have to be checked before the flag is written. In the other order a refused
    // play would use up the help, and level 3 below would go straight to loading.
    EXPECT_EQ(w.StoredInt(DataController::keyDataFlagHelp), 0)
        << "a refused play uses up no forced help";
    w.logic->StateLevelsButtonSlot(3);
    w.logic->StateLevelsButtonPlay();
    w.Settle();
    EXPECT_EQ(w.State(), States::Help);
}

// ---------------------------------------------------------------- debug keys

TEST(ScreenFlowGame, DebugKeysActOnlyInARunningGame) {
    FlowWorld w(Returning());
    engine::DebugOptions debug{true};
    // Provided after the game has started, so the controller cannot have settled the matter at
    // start: it has to ask for the options later.
    w.engine->services.Provide<engine::DebugOptions>(&debug);
    w.ToLevels();
    // Pressed on the levels screen with the option on, so only the lack of a running game can hold
    // it back.
    w.Key("q");
    EXPECT_EQ(w.logic->GetGameHits(), 0) << "no game";
    ASSERT_TRUE(w.Play());
    w.Key("q");
    // With a game running, q counts as a found difference and e, below, as a miss that costs one
    // life.
    EXPECT_EQ(w.logic->GetGameHits(), 1);
    w.Key("e");
    EXPECT_EQ(w.logic->GetGameLives(), LogicController::gameMaxLives - 1);
    w.logic->SetStatePause();
    w.Settle();
    w.Key("q");
    // The running flag stays set in the pause, so the keys must depend on the state too.
    EXPECT_EQ(w.logic->GetGameHits(), 1) << "not in the pause";
}

TEST(ScreenFlowGame, DebugKeysDoNothingWithoutTheDebugOption) {
    // A player's keyboard: no option given, or the option with the keys off.
    for (const bool provided : {false, true}) {
        SCOPED_TRACE(provided ? "keys off" : "no debug options");
        FlowWorld w(Returning());
        engine::DebugOptions debug{false};
        if (provided) w.engine->services.Provide<engine::DebugOptions>(&debug);
        w.ToLevels();
        ASSERT_TRUE(w.Play());
        // The number of hints depends on the store, so it is compared with its value at the start
        // of play and not with a constant.
        const int hints = w.logic->GetGameHints();
        const int sounds = static_cast<int>(w.engine->log.TraceOf("sound").size());
        for (const char* key : {"q", "w", "e"}) w.Key(key);
        EXPECT_EQ(w.logic->GetGameHits(), 0);
        EXPECT_EQ(w.logic->GetGameLives(), LogicController::gameMaxLives);
        EXPECT_EQ(w.logic->GetGameHints(), hints);
        // Counts every sound in the trace, not just clicks, so a key that changed no number but
        // could be heard would still fail.
        EXPECT_EQ(static_cast<int>(w.engine->log.TraceOf("sound").size()), sounds)
            << "no hit, hint or miss sound";
    }
}
