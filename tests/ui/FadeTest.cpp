// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/ui/UiWorld.h"

using spotfive::States;
using spotfive::UiControllerTestAccess;
using spotfive::UiFader;
using uitest::UiWorld;

namespace {

// ---------------------------------------------------------------- the fader alone

TEST(UiFader, FadeInActivatesAtZeroThenClimbsToExactlyOne) {
    // A tick of this world is 1/16 s, so a fade of 0.25 s takes four ticks and moves the alpha by
    // a quarter at each. Most expected numbers in these tests follow from that.
    UiWorld w;
    engine::SceneObject& v = w.View(States::Main);
    ASSERT_TRUE(UiWorld::Fader(v).FadeIn(0.25f));
    // In the same call: active, alpha 0.
    EXPECT_TRUE(v.ActiveSelf());
    EXPECT_FLOAT_EQ(UiWorld::Alpha(v), 0.f);
    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i) {
        w.Tick();
        alphas.push_back(UiWorld::Alpha(v));
    }
    // Exact comparison of floats works because the tick and the length are powers of two: after
    // three ticks 0.1875 / 0.25 is exactly 0.75.
    EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
    EXPECT_EQ(UiWorld::Fader(v).state, UiFader::States::Idle);
    // The fader switches its own component off when it ends, while the object it faded in stays
    // active.
    EXPECT_FALSE(UiWorld::Fader(v).Enabled());
    EXPECT_TRUE(v.ActiveSelf());
}

TEST(UiFader, FadeOutStaysVisibleUntilTheLastStepThenDeactivates) {
    UiWorld w;
    engine::SceneObject& v = w.View(States::Main);
    // Shows the view at once without the fader, so the fade-out has a visible view at alpha 1 to
    // start from.
    UiControllerTestAccess::ToggleElem(*w.ui, true, &v);
    ASSERT_TRUE(UiWorld::Fader(v).FadeOut(0.25f));
    std::vector<float> alphas;
    std::vector<bool> active;
    for (int i = 0; i < 4; ++i) {
        w.Tick();
        alphas.push_back(UiWorld::Alpha(v));
        active.push_back(v.ActiveSelf());
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.f}));
    // The step that brings the alpha to 0 also deactivates the object, so no frame is left with an
    // active view at alpha 0.
    EXPECT_EQ(active, (std::vector<bool>{true, true, true, false}));
}

TEST(UiFader, BusyFaderRefusesAndTheRunningFadeKeepsItsCallback) {
    UiWorld w;
    engine::SceneObject& v = w.View(States::Main);
    UiFader& f = UiWorld::Fader(v);
    ASSERT_TRUE(f.FadeIn(0.25f, w.logic, "StateWinSet"));
    w.Tick();
    // Both requests name another callback. Had a refusal stored it, StateLosePlay would turn up in
    // the calls below.
    EXPECT_FALSE(f.FadeIn(0.25f, w.logic, "StateLosePlay"));
    EXPECT_FALSE(f.FadeOut(0.25f, w.logic, "StateLosePlay"));
    EXPECT_EQ(f.state, UiFader::States::FadeIn);
    // Completes the four ticks of the first fade; the refused requests neither restarted nor
    // lengthened it.
    w.Tick(3);
    EXPECT_TRUE(v.ActiveSelf());
    EXPECT_FLOAT_EQ(UiWorld::Alpha(v), 1.f);
    // The recorder adds the input lock as it stood at the call. It is on here because the fade was
    // started directly on the fader, which does not shut the lock.
    EXPECT_EQ(w.logic->calls, (std::vector<std::string>{"StateWinSet lock=on"}));
    w.Tick(4);
    EXPECT_EQ(w.logic->calls.size(), 1u) << "a callback runs once";
    // Name and target are both cleared at the end, so a later fade without a callback cannot run
    // this one again.
    EXPECT_TRUE(f.callbackName.empty());
    EXPECT_FALSE(f.callback);
}

TEST(UiFader, CallbackWhoseTargetWasDestroyedIsDropped) {
    UiWorld w;
    engine::SceneObject& other = w.engine.CreateObject("Other");
    // The target sits on an object of its own, so it can be destroyed while the view's fade goes
    // on.
    auto& target = other.AddComponent<uitest::RecordingController>();
    engine::SceneObject& v = w.View(States::Main);
    ASSERT_TRUE(UiWorld::Fader(v).FadeIn(0.25f, &target, "StateWinSet"));
    w.engine.Destroy(other);
    // The fade reaches its end after the target is gone; it must still finish, with neither a call
    // nor a logged error.
    w.Tick(4);
    EXPECT_FLOAT_EQ(UiWorld::Alpha(v), 1.f);
    EXPECT_EQ(w.Errors(), 0u);
}

TEST(UiFader, FadeOfNoLengthEndsAtItsFirstStepAtTheEndAlpha) {
    UiWorld w;
    engine::SceneObject& v = w.View(States::Main);
    ASSERT_TRUE(UiWorld::Fader(v).FadeIn(0.f));
    w.engine.Step(0.f);  // even a frame of no time must not leave the alpha at 0 / 0
    EXPECT_FLOAT_EQ(UiWorld::Alpha(v), 1.f);
    EXPECT_TRUE(UiWorld::Fader(v).IsIdle());
}

TEST(UiFader, FadeUnderAnInactiveParentEndsAtOnce) {
    // Never stepped there, such a fade would keep the fader (and the input lock) busy for good.
    UiWorld w;
    engine::SceneObject& view = w.View(States::Settings);  // hidden
    // The group is active itself, but its hidden parent keeps it from being stepped.
    engine::SceneObject& group = view.AddChild("group");
    group.AddComponent<engine::CanvasGroup>();
    auto& f = group.AddComponent<UiFader>();
    // The request is accepted and has already ended when the call returns; no tick runs anywhere
    // in this test.
    ASSERT_TRUE(f.FadeOut(0.25f, w.logic, "StateWinSet"));
    EXPECT_FALSE(group.ActiveSelf());
    EXPECT_FLOAT_EQ(UiWorld::Alpha(group), 0.f);
    // Accepted only because the fade-out before it has ended. A fader still busy would refuse it.
    ASSERT_TRUE(f.FadeIn(0.25f, w.logic, "StateLosePlay"));
    EXPECT_TRUE(group.ActiveSelf());
    EXPECT_FLOAT_EQ(UiWorld::Alpha(group), 1.f);
    EXPECT_TRUE(f.IsIdle());
    EXPECT_EQ(w.logic->calls,
              (std::vector<std::string>{"StateWinSet lock=on", "StateLosePlay lock=on"}));
}

TEST(UiFader, FadeWhoseObjectLeavesTheScreenOnTheWayEndsThereWithItsCallback) {
    // A page fading inside a view that is hidden or destroyed meanwhile is never stepped again;
    // left busy, it refused every later fade and the input lock stayed shut.
    enum class Leave { HideView, HideItself, Destroy };
    for (Leave leave : {Leave::HideView, Leave::HideItself, Leave::Destroy}) {
        for (bool in : {true, false}) {
            UiWorld w;
            engine::SceneObject& view = w.View(States::Help);
            UiControllerTestAccess::ToggleElem(*w.ui, true, &view);
            engine::SceneObject& page = view.AddChild("page");
            page.AddComponent<engine::CanvasGroup>();
            auto& f = page.AddComponent<UiFader>();
            w.Tick();
            ASSERT_TRUE(in ? f.FadeIn(0.5f, w.logic, "StateWinSet")
                           : f.FadeOut(0.5f, w.logic, "StateWinSet"));
            // Two of the eight ticks leave the alpha at 0.25 on the way in or 0.75 on the way out,
            // clear of either end.
            w.Tick(2);
            const std::string what =
                std::to_string(static_cast<int>(leave)) + (in ? " in" : " out");
            if (leave == Leave::Destroy) {
                w.engine.Destroy(page);
                w.Tick();
                EXPECT_EQ(w.logic->calls.size(), 1u) << what;
                // The fader went with the page, so f must not be used past this point; the count
                // of calls is all that can be checked.
                continue;
            }
            if (leave == Leave::HideView)
                UiControllerTestAccess::ToggleElem(*w.ui, false, &view);
            else
                page.SetActive(false);
            // No tick comes between the deactivation and these checks, so the fade has to end
            // inside the call that takes the page off the screen.
            EXPECT_TRUE(f.IsIdle()) << what;
            // The alpha jumps to the end of the fade instead of staying at the 0.25 or 0.75 it had
            // reached.
            EXPECT_FLOAT_EQ(UiWorld::Alpha(page), in ? 1.f : 0.f) << what;
            EXPECT_EQ(w.logic->calls.size(), 1u) << what;
            // Both view and page are switched on again, because a fade-out that ended has left the
            // page itself inactive, and under a hidden view the next fade would end at once.
            UiControllerTestAccess::ToggleElem(*w.ui, true, &view);
            page.SetActive(true);
            EXPECT_TRUE(f.FadeOut(0.25f)) << what << ": the next fade is taken";
        }
    }
}

TEST(UiFader, WithoutGroupAlphaTheFadeStillEndsAndCallsBack) {
    UiWorld w;
    // Has a fader but no CanvasGroup, so there is no alpha to write; the fade keeps its length of
    // four ticks all the same.
    engine::SceneObject& bare = w.canvas->AddChild("bare");
    auto& f = bare.AddComponent<UiFader>();
    ASSERT_TRUE(f.FadeOut(0.25f, w.logic, "StateWinSet"));
    w.Tick(4);
    EXPECT_FALSE(bare.ActiveSelf());
    EXPECT_EQ(w.logic->calls.size(), 1u);
    EXPECT_TRUE(
        w.engine.log.Contains("UiFader on /Canvas/bare: missing a CanvasGroup on the object"));
}

// ---------------------------------------------------------------- the presentation's fades

TEST(ViewFading, SwapFadesTheOldViewOutThenTheNewOneInWithTheLockOffThroughout) {
    UiWorld w;
    engine::SceneObject& x = w.View(States::Levels);
    engine::SceneObject& y = w.View(States::Main);
    // Shown without a fade, so the swap starts with the old view at alpha 1 and the lock on.
    w.ui->ToggleView(true, States::Levels);
    w.ui->SwapViewFading(States::Main, States::Levels);
    EXPECT_FALSE(w.Lock());
    struct Sample {
        float x, y;
        bool xActive, yActive, lock;
        // Compares the alphas exactly, which is sound because each expected one is a multiple of a
        // quarter.
        bool operator==(const Sample&) const = default;
    };
    std::vector<Sample> got;
    // Eight ticks cover both halves at the default length of 0.25 s: four for the old view, then
    // four for the new one.
    for (int i = 0; i < 8; ++i) {
        w.Tick();
        got.push_back(
            {UiWorld::Alpha(x), UiWorld::Alpha(y), x.ActiveSelf(), y.ActiveSelf(), w.Lock()});
    }
    // In the fourth row the end of the fade-out has already activated the new view, but its alpha
    // stays 0 until the fifth tick. Stepping it in that same frame would bring the lock back one
    // tick early.
    const std::vector<Sample> want = {
        {0.75f, 0.f, true, false, false}, {0.5f, 0.f, true, false, false},
        {0.25f, 0.f, true, false, false}, {0.f, 0.f, false, true, false},  // X out, Y in at 0
        {0.f, 0.25f, false, true, false}, {0.f, 0.5f, false, true, false},
        {0.f, 0.75f, false, true, false}, {0.f, 1.f, false, true, true},  // lock back at 1
    };
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "frame " << i + 1;
}

TEST(ViewFading, SwapOrderInTheTreeDoesNotChangeTheTiming) {
    // The view faded in sits before or after the one faded out; both take four frames each.
    for (auto [in, out] :
         {std::pair{States::Splash, States::Lose}, std::pair{States::Lose, States::Splash}}) {
        UiWorld w;
        w.ui->ToggleView(true, out);
        w.ui->SwapViewFading(in, out);
        // Seven ticks are four of fade-out and three of fade-in, hence 0.75. If tree order let the
        // new view be stepped in the frame that activates it, it would already be at 1.
        w.Tick(7);
        EXPECT_FALSE(w.Lock());
        EXPECT_FLOAT_EQ(UiWorld::Alpha(w.View(in)), 0.75f);
        w.Tick();
        EXPECT_TRUE(w.Lock());
    }
}

TEST(ViewFading, FadeOutWithCallbackGivesTheLockBackThenCallsOnce) {
    UiWorld w;
    w.ui->ToggleView(true, States::Game);
    w.ui->ToggleViewFading(false, States::Game, w.logic, "StateWinSet");
    EXPECT_FALSE(w.Lock());
    w.Tick(3);
    EXPECT_TRUE(w.logic->calls.empty());
    EXPECT_FALSE(w.Lock());
    w.Tick();
    EXPECT_FALSE(w.View(States::Game).ActiveSelf());
    // The lock=on part is what proves the order: the callback itself saw the lock given back,
    // which a check after the tick could not tell.
    EXPECT_EQ(w.logic->calls, (std::vector<std::string>{"StateWinSet lock=on"}));
    w.Tick(8);
    EXPECT_EQ(w.logic->calls.size(), 1u);
}

TEST(ViewFading, ToggleLengthZeroOrBelowMeansTheDefault) {
    struct Case {
        float duration;
        int frames;  // of 1/16 s until the fade ends
    };
    // A length that is not a whole number of ticks ends at the first tick past it: 0.1 s is 1.6
    // ticks, so 2. Zero and -1 take the default of 0.25 s, so 4.
    for (Case c : {Case{0.f, 4}, Case{-1.f, 4}, Case{0.125f, 2}, Case{0.1f, 2}, Case{0.5f, 8}}) {
        UiWorld w;
        engine::SceneObject& group = w.View(States::Win);
        UiControllerTestAccess::ToggleElemFading(*w.ui, true, &group, c.duration);
        // Stops one tick short, so that a fade ending too early fails as well as one ending too
        // late.
        w.Tick(c.frames - 1);
        EXPECT_FALSE(w.Lock()) << c.duration;
        EXPECT_LT(UiWorld::Alpha(group), 1.f) << c.duration;
        w.Tick();
        EXPECT_TRUE(w.Lock()) << c.duration;
        EXPECT_FLOAT_EQ(UiWorld::Alpha(group), 1.f) << c.duration;
    }
}

TEST(ViewFading, FadeInOnAViewFadingOutIsRefusedAndTheLockComesBackAtItsEnd) {
    UiWorld w;
    w.ui->ToggleView(true, States::Pause);
    w.ui->ToggleViewFading(false, States::Pause);
    w.Tick();
    // The fader is one tick into its fade-out and refuses. The lock must stay shut, since the
    // running fade still has to give it back.
    w.ui->ToggleViewFading(true, States::Pause);
    EXPECT_FALSE(w.Lock());
    w.Tick(3);
    EXPECT_FALSE(w.View(States::Pause).ActiveSelf());
    EXPECT_TRUE(w.Lock());
    // As long as a whole fade-in, so one that had been queued instead of dropped would show by
    // now.
    w.Tick(4);
    EXPECT_FALSE(w.View(States::Pause).ActiveSelf()) << "the refused fade-in never runs";
}

TEST(ViewFading, TheLockOpensWhenTheLastOfItsFadesEnds) {
    // A page turn fades a page out, the next one in and an arrow in: the lock stays shut until
    // all have ended, not only the first.
    UiWorld w;
    UiControllerTestAccess::ToggleElemFading(*w.ui, true, &w.View(States::Help), 0.25f);
    // This fade ends at tick 8 and the one above at tick 4, so a lock opened by the first end
    // would show as true from the fourth sample on.
    UiControllerTestAccess::ToggleElemFading(*w.ui, true, &w.View(States::Settings), 0.5f);
    std::vector<bool> lock;
    for (int i = 0; i < 8; ++i) {
        w.Tick();
        lock.push_back(w.Lock());
    }
    EXPECT_EQ(lock, (std::vector<bool>{false, false, false, false, false, false, false, true}));
}

TEST(ViewFading, ARequestABusyFaderRefusesLeavesTheLockAsItWas) {
    // The fader runs a fade of its own (a scene binding's), which gives nobody the lock back.
    UiWorld w;
    engine::SceneObject& v = w.View(States::Win);
    // Started on the fader directly, past the controller, so the lock is still on.
    ASSERT_TRUE(UiWorld::Fader(v).FadeIn(0.25f));
    // Shutting the lock before knowing that the fader accepts would leave it shut, as the running
    // fade does not report to the controller.
    UiControllerTestAccess::ToggleElemFading(*w.ui, false, &v);
    EXPECT_TRUE(w.Lock());
    // The swap meets the same refusal in its fade-out half and must leave the lock alone too.
    w.ui->SwapViewFading(States::Main, States::Win);
    EXPECT_TRUE(w.Lock());
    w.Tick(8);
    EXPECT_TRUE(w.Lock());
}

TEST(ViewFading, LaterToggleReplacesOrClearsTheStoredCallback) {
    // Two toggles running together: the first to end delivers the one stored callback, that of
    // the latest request (a request without one clears it); the lock comes back with the last.
    for (bool secondHasCallback : {true, false}) {
        UiWorld w;
        w.ui->ToggleViewFading(true, States::Win, w.logic, "StateWinSet");
        // The second fade starts two ticks late, so the first ends at tick 4 and the second at
        // tick 6.
        w.Tick(2);
        if (secondHasCallback)
            w.ui->ToggleViewFading(true, States::Lose, w.logic, "StateLosePlay");
        else
            w.ui->ToggleViewFading(true, States::Lose);
        w.Tick(2);
        EXPECT_FALSE(w.Lock()) << "the second fade still runs";
        w.Tick(2);
        EXPECT_TRUE(w.Lock());
        w.Tick(2);
        // The call comes at tick 4 from the first fade's end, while the second still holds the
        // lock; that is why it records lock=off.
        if (secondHasCallback)
            EXPECT_EQ(w.logic->calls, (std::vector<std::string>{"StateLosePlay lock=off"}));
        else
            EXPECT_TRUE(w.logic->calls.empty());
    }
}

TEST(ViewFading, SecondSwapBeforeTheFadeOutEndsReplacesTheViewToFadeIn) {
    UiWorld w;
    w.ui->ToggleView(true, States::Main);
    w.ui->SwapViewFading(States::Levels, States::Main);
    w.Tick();
    w.ui->SwapViewFading(States::Settings, States::Main);  // refused fade-out, new target
    // Three ticks are left of the running fade-out, then four for the fade-in of Settings. Levels,
    // the earlier target, must not appear at all.
    w.Tick(7);
    EXPECT_FALSE(w.View(States::Levels).ActiveSelf());
    EXPECT_TRUE(w.View(States::Settings).ActiveSelf());
    EXPECT_FLOAT_EQ(UiWorld::Alpha(w.View(States::Settings)), 1.f);
    EXPECT_TRUE(w.Lock());
}

TEST(ViewFading, SwapOfAViewWithItselfFadesOutAndBackIn) {
    // The fade-out's end starts the fade-in on the same fader; its callback must survive.
    UiWorld w;
    w.ui->ToggleView(true, States::Help);
    w.ui->SwapViewFading(States::Help, States::Help);
    w.Tick(4);
    // The view is hidden and shown again within the fourth tick, so it is active here, at the
    // start of its fade-in.
    EXPECT_TRUE(w.View(States::Help).ActiveSelf());
    EXPECT_FLOAT_EQ(UiWorld::Alpha(w.View(States::Help)), 0.f);
    w.Tick(4);
    EXPECT_FLOAT_EQ(UiWorld::Alpha(w.View(States::Help)), 1.f);
    EXPECT_TRUE(w.Lock());
}

TEST(ViewFading, ToggleViewShowsAndHidesAtOnceWithoutTheFader) {
    UiWorld w;
    engine::SceneObject& v = w.View(States::Loading);
    w.ui->ToggleView(true, States::Loading);
    EXPECT_TRUE(v.ActiveSelf());
    EXPECT_FLOAT_EQ(UiWorld::Alpha(v), 1.f);
    EXPECT_TRUE(w.Lock());
    w.ui->ToggleView(false, States::Loading);
    EXPECT_FALSE(v.ActiveSelf());
    // Hiding writes the alpha as well as the active flag, and showing sets it back to 1.
    EXPECT_FLOAT_EQ(UiWorld::Alpha(v), 0.f);
    EXPECT_TRUE(UiWorld::Fader(v).IsIdle());
}

TEST(ViewFading, EveryStateHasItsViewAndOthersNone) {
    UiWorld w;
    // Pins the number of each screen state to its view, so reordering the enum fails here. The
    // last two rows lie just outside either end of the range.
    const std::vector<std::pair<int, engine::SceneObject*>> table = {
        {0, w.ui->view_splash.Get()},
        {1, w.ui->view_main.Get()},
        {2, w.ui->view_settings.Get()},
        {3, w.ui->view_help.Get()},
        {4, w.ui->view_levels.Get()},
        {5, w.ui->view_loading.Get()},
        {6, w.ui->view_game.Get()},
        {7, w.ui->view_pause.Get()},
        {8, w.ui->view_win.Get()},
        {9, w.ui->view_lose.Get()},
        {10, nullptr},
        {-1, nullptr},
    };
    for (auto [value, view] : table)
        EXPECT_EQ(UiControllerTestAccess::View(*w.ui, static_cast<States>(value)), view) << value;
}

TEST(ViewFading, StateWithoutAViewIsLoggedAndNeverLeavesTheLockOff) {
    UiWorld w;
    w.ui->ToggleView(true, static_cast<States>(10));
    // Here only the view to fade in is missing; the one to fade out exists.
    w.ui->SwapViewFading(static_cast<States>(-1), States::Main);
    w.Tick(8);
    EXPECT_TRUE(w.Lock());
    w.ui->ToggleViewFading(false, static_cast<States>(10), w.logic, "StateLosePlay");
    EXPECT_TRUE(w.Lock());
    // With no view there is no fade to wait for, so the callback runs inside the request, with no
    // tick in between.
    EXPECT_EQ(w.logic->calls, (std::vector<std::string>{"StateLosePlay lock=on"}));
    EXPECT_TRUE(w.engine.log.Contains("no view for screen state 10"));
    EXPECT_TRUE(w.engine.log.Contains("no view for screen state -1"));
}

TEST(ViewFading, ViewWithoutFaderIsToggledAtOnceAndTheCallbackStillRuns) {
    UiWorld w;
    engine::SceneObject& bare = w.canvas->AddChild("bare");
    bare.AddComponent<engine::CanvasGroup>();
    w.ui->view_modal = &bare;
    // The object has a CanvasGroup but no UiFader. No tick follows, so the hiding, the lock and
    // the callback must all be settled when this returns.
    UiControllerTestAccess::ToggleElemFading(*w.ui, false, &bare, w.logic, "StateWinSet");
    EXPECT_FALSE(bare.ActiveSelf());
    EXPECT_TRUE(w.Lock());
    EXPECT_EQ(w.logic->calls.size(), 1u);
}

TEST(ViewFading, FadeCallbacksAreReachableByName) {
    UiWorld w;
    // Fades take their callback as a name, so a renamed or unregistered operation would still
    // compile; this check catches it.
    for (const char* name :
         {"ToggleElemFadingCallback", "SwapElemFadingOutCallback", "SwapElemFadingInCallback"})
        EXPECT_NE(w.ui->Type().FindOp(name), nullptr) << name;
}

TEST(UiFader, ViewNeverActiveBeforeFadesInOnTheSameTimeline) {
    // Views hidden before their components ever woke (as at start) fade like the others.
    UiWorld w;
    engine::SceneObject& fresh = w.canvas->AddChild("fresh");
    // Must come before the components are added, because on an active object they would wake
    // straight away. The assertion on Awoken() guards this setup.
    fresh.SetActive(false);
    fresh.AddComponent<engine::CanvasGroup>();
    auto& f = fresh.AddComponent<UiFader>();
    ASSERT_FALSE(f.Awoken());
    UiControllerTestAccess::ToggleElemFading(*w.ui, true, &fresh);
    EXPECT_TRUE(fresh.ActiveSelf());
    // Waking up during the request costs no frame: three ticks give 0.75, as for a view that was
    // active before.
    w.Tick(3);
    EXPECT_FLOAT_EQ(UiWorld::Alpha(fresh), 0.75f);
    EXPECT_FALSE(w.Lock());
    w.Tick();
    EXPECT_FLOAT_EQ(UiWorld::Alpha(fresh), 1.f);
    EXPECT_TRUE(w.Lock());
}

TEST(ViewFading, FadeOutAskedRightAfterAFadeInIsRefusedSoTheViewStays) {
    // A dialog answer that opens a follow-up dialog: the modal view's fade-in starts, and the
    // fade-out that the answer asks for next is refused.
    UiWorld w;
    engine::SceneObject& modal = *w.ui->view_modal;
    UiControllerTestAccess::ToggleElemFading(*w.ui, true, &modal);
    // The fader is busy from the moment the fade-in is accepted, even before its first tick.
    UiControllerTestAccess::ToggleElemFading(*w.ui, false, &modal);
    w.Tick(4);
    EXPECT_TRUE(modal.ActiveSelf());
    EXPECT_FLOAT_EQ(UiWorld::Alpha(modal), 1.f);
    EXPECT_TRUE(w.Lock());
    // Time enough for a whole fade-out, which shows that the refused one was dropped and not put
    // off.
    w.Tick(4);
    EXPECT_TRUE(modal.ActiveSelf());
}

}  // namespace
