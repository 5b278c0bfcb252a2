// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/ui/GameViewWorld.h"

using gametest::GameViewWorld;
using spotfive::Results;
using spotfive::UiFader;

namespace {

// Frames of 1/100 s: every moment of the sequences is seen within one frame.
constexpr float kStep = 0.01f;

// Steps the world and notes, for each thing of the win and lose views, the first moment (from
// the start of the sequence) at which it happened.
struct Timeline {
    GameViewWorld& w;
    double start;
    std::map<std::string, double> first;
    // Index of the next entry of the audio history to look at. It starts at the current size, so
    // sounds from before the timeline are not counted.
    std::size_t played = 0;
    std::map<std::string, double> lockBack;  // first moment the lock was on again after a mark

    // Takes the current engine time as zero, so a timeline is built right before the play call,
    // with no frame between them.
    explicit Timeline(GameViewWorld& world) : w(world), start(world.engine.time.time) {
        played = w.audio.History().size();
    }
    double Now() const { return w.engine.time.time - start; }
    // Keeps the first moment only. Conditions such as a visible group stay true frame after frame,
    // and the later calls must not move the time.
    void Mark(const std::string& what, bool happened) {
        if (happened && !first.count(what)) first[what] = Now();
    }
    // Either half is enough: a fader that has left Idle counts while the alpha is still 0, and a
    // visible group counts after its fader is idle again. The object needs both a UiFader and a
    // CanvasGroup.
    static bool Fading(engine::SceneObject* o) {
        return o->GetComponent<UiFader>()->state != UiFader::States::Idle ||
               o->GetComponent<engine::CanvasGroup>()->alpha > 0.f;
    }
    // Steps first and samples afterwards, so an event is noted with the time at the end of its
    // frame; EXPECT_AT allows one frame of lateness for this. A second call goes on from where the
    // first stopped.
    void Run(float seconds) {
        // Rounds to the nearest frame, since a float quotient just under 350 for 3.5 s would lose
        // a frame if it were cut off.
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) {
            w.Tick(1, kStep);
            const auto& history = w.audio.History();
            // Catches up with all sounds added during this frame, each handled once. The key joins
            // the prefix and the clip, as in "sound sfx_crown".
            for (; played < history.size(); ++played) Mark("sound " + history[played].clip, true);
            Mark("lives", Fading(w.winGroups[0]));
            Mark("time", Fading(w.winGroups[1]));
            Mark("hints", Fading(w.winGroups[2]));
            Mark("bottom", w.winGroups[3]->ActiveSelf());
            Mark("crown", Fading(w.crown));
            Mark("shimmer", w.shimmer->IsPlaying());
            Mark("lose bottom", w.loseBottom->ActiveSelf());
            // The lock is watched only once the buttons are there, so a lock that was on earlier
            // is not taken for the moment they answer.
            if (first.count("bottom")) Mark("answers", w.logic->GetTakeInput());
            if (first.count("lose bottom")) Mark("lose answers", w.logic->GetTakeInput());
        }
    }
    // The moment `what` first happened, or -1.
    double At(const std::string& what) const {
        // Now() does not fall below 0 as the world steps forward, so -1 cannot be mistaken for a
        // real moment.
        auto it = first.find(what);
        return it == first.end() ? -1.0 : it->second;
    }
};

// Within one frame after the moment.
#define EXPECT_AT(timeline, what, seconds)                  \
    do {                                                    \
        const double at_ = (timeline).At(what);             \
        EXPECT_GE(at_, (seconds)-1e-6) << (what);           \
        EXPECT_LE(at_, (seconds) + kStep + 1e-6) << (what); \
    } while (0)

// The view as the controller leaves it for the celebration: the game view faded out, the win
// view reset while it faded, then shown at once.
void ShowWin(GameViewWorld& w, Results lives, Results time, Results hints) {
    // With the lock off beforehand, the "answers" mark shows when the sequence turns input back
    // on, not a lock that was on all along.
    w.logic->TakeInput(false);
    w.ui->StateWinResetView();
    w.ui->StateWinUpdateResults(lives, time, hints);
    w.ui->ToggleView(true, spotfive::States::Win);
}

TEST(WinView, APerfectGameCelebratesOnTime) {
    GameViewWorld w;
    ShowWin(w, Results::Gold, Results::Gold, Results::Gold);
    for (auto* g : w.winGroups) EXPECT_FLOAT_EQ(g->GetComponent<engine::CanvasGroup>()->alpha, 0.f);
    EXPECT_FALSE(w.winGroups[3]->ActiveSelf());
    // Without a loaded sprite the comparisons below could pass with null on both sides.
    ASSERT_TRUE(w.ui->spriteMedalTimeGold);
    EXPECT_EQ(w.ui->view_win_icon_medal_lives->sprite, w.ui->spriteMedalLivesGold);
    EXPECT_EQ(w.ui->view_win_icon_medal_time->sprite, w.ui->spriteMedalTimeGold);
    EXPECT_EQ(w.ui->view_win_icon_medal_hints->sprite, w.ui->spriteMedalHintsGold);

    Timeline t(w);
    w.ui->StateWinPlayView(false, true);
    EXPECT_EQ(w.ui->view_win_text_message->text, "恭喜成功！");
    EXPECT_TRUE(w.stars->IsPlaying());
    EXPECT_TRUE(w.shimmer->Object().ActiveSelf());
    // The shimmer object is already active but waits for its turn at 3.4 s, while the stars play
    // at once.
    EXPECT_FALSE(w.shimmer->IsPlaying());
    const auto face = w.ui->view_win_sprite_face->sprite;
    // Accepts any face of the set, so the test does not depend on which one is picked.
    EXPECT_NE(std::find(w.ui->spriteSmileys.begin(), w.ui->spriteSmileys.end(), face),
              w.ui->spriteSmileys.end());
    t.Run(4.f);
    // The medal groups follow one another by 0.25 s: 1.7, 1.95, 2.2. The crown comes 0.6 s after
    // the last of them, and the shimmer and the buttons another 0.6 s later, at 3.4 s.
    EXPECT_AT(t, "lives", 1.7);
    EXPECT_AT(t, "time", 1.95);
    EXPECT_AT(t, "hints", 2.2);
    EXPECT_AT(t, "crown", 2.8);
    EXPECT_AT(t, "shimmer", 3.4);
    EXPECT_AT(t, "bottom", 3.4);
    EXPECT_AT(t, "sound sfx_crown", 2.8);
    EXPECT_AT(t, "sound loop_shimmer", 3.4);
    // The buttons answer once their fade-in has ended.
    EXPECT_AT(t, "answers", 3.65);
    // The timeline keeps only the first time of a clip, so the three medal sounds are counted in
    // the history itself.
    std::vector<std::string> medals;
    for (const auto& p : w.audio.History())
        if (p.clip == "sfx_medal") medals.push_back(p.clip);
    EXPECT_EQ(medals.size(), 3u);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(w.winGroups[i]->GetComponent<engine::CanvasGroup>()->alpha, 1.f) << i;
    EXPECT_FLOAT_EQ(w.crown->GetComponent<engine::CanvasGroup>()->alpha, 1.f);
    EXPECT_TRUE(w.winPlay->interactable);
    EXPECT_EQ(w.Errors(), 0u) << w.ErrorText();

    // A button: the effects stop, and the shimmer loop with them.
    w.ui->StateWinStopView();
    EXPECT_FALSE(w.stars->Object().ActiveSelf());
    EXPECT_FALSE(w.shimmer->Object().ActiveSelf());
    EXPECT_EQ(w.audio.PlayingCount("loop_shimmer"), 0u);
}

TEST(WinView, WithoutTheCrownTheButtonsComeAtTwoPointEightAndNothingShimmers) {
    GameViewWorld w;
    ShowWin(w, Results::Gold, Results::Silver, Results::Gold);
    EXPECT_EQ(w.ui->view_win_icon_medal_time->sprite, w.ui->spriteMedalTimeSilver);
    Timeline t(w);
    w.ui->StateWinPlayView(false, false);
    t.Run(4.f);
    EXPECT_AT(t, "lives", 1.7);
    EXPECT_AT(t, "hints", 2.2);
    // The buttons take the moment the crown has in a perfect game, and answer 0.25 s later, at
    // 3.05 s.
    EXPECT_AT(t, "bottom", 2.8);
    EXPECT_AT(t, "answers", 3.05);
    EXPECT_EQ(t.At("crown"), -1.0);
    EXPECT_EQ(t.At("shimmer"), -1.0);
    EXPECT_EQ(t.At("sound loop_shimmer"), -1.0);
    EXPECT_EQ(t.At("sound sfx_crown"), -1.0);
    EXPECT_TRUE(w.shimmer->Object().ActiveSelf()) << "active, never played";
}

TEST(WinView, APlainWinAfterAPerfectOneShowsNoLeftoverShimmer) {
    GameViewWorld w;
    ShowWin(w, Results::Gold, Results::Gold, Results::Gold);
    w.ui->StateWinPlayView(false, true);
    Timeline(w).Run(4.f);
    // The leftover check below means something only if the shimmer was really running here.
    ASSERT_TRUE(w.shimmer->IsPlaying());
    w.ui->StateWinStopView();
    w.ui->ToggleView(false, spotfive::States::Win);

    ShowWin(w, Results::Bronze, Results::Bronze, Results::Bronze);
    Timeline t(w);
    w.ui->StateWinPlayView(false, false);
    t.Run(3.5f);
    EXPECT_EQ(t.At("shimmer"), -1.0);
    // Not playing is not enough: particles already emitted could still be on screen, so the count
    // must be zero too.
    EXPECT_EQ(w.shimmer->ParticleCount(), 0u);
    EXPECT_EQ(w.audio.PlayingCount("loop_shimmer"), 0u);
}

TEST(WinView, TheLastLevelsPlayControlDoesNotReactUntilTheNextReset) {
    GameViewWorld w;
    ShowWin(w, Results::Gold, Results::Gold, Results::Gold);
    // The first argument marks the last level: the play button still comes with its group but
    // stays off.
    w.ui->StateWinPlayView(true, false);
    Timeline(w).Run(3.5f);
    EXPECT_TRUE(w.winGroups[3]->ActiveSelf()) << "visible";
    EXPECT_FALSE(w.winPlay->interactable);
    w.ui->StateWinStopView();
    // The reset inside ShowWin makes the button usable again and hides the bottom group, so a last
    // level leaves nothing behind for the next win.
    ShowWin(w, Results::Gold, Results::Gold, Results::Gold);
    EXPECT_TRUE(w.winPlay->interactable);
    EXPECT_FALSE(w.winGroups[3]->ActiveSelf());
}

// ---------------------------------------------------------------- lose

TEST(LoseView, EffectsAtOnceAndTheButtonsFromOnePointSevenFive) {
    GameViewWorld w;
    w.logic->TakeInput(false);
    // Switched on by hand so that the reset has something to hide.
    w.loseBottom->SetActive(true);
    w.ui->StateLoseResetView();
    EXPECT_FALSE(w.loseBottom->ActiveSelf());
    // The reset only activates the effects; they start with StateLosePlayView below.
    for (auto* p : w.loseEffects) EXPECT_TRUE(p->Object().ActiveSelf());
    EXPECT_TRUE(w.loseSkip->interactable);
    w.ui->ToggleView(true, spotfive::States::Lose);
    Timeline t(w);
    w.ui->StateLosePlayView(false);
    for (auto* p : w.loseEffects) EXPECT_TRUE(p->IsPlaying());
    t.Run(2.5f);
    EXPECT_AT(t, "lose bottom", 1.5);
    // The buttons appear at 1.5 s and the lock comes back 0.25 s later, as on the win view.
    EXPECT_AT(t, "lose answers", 1.75);
    EXPECT_TRUE(w.loseSkip->interactable);
    w.ui->StateLoseStopView();
    for (auto* p : w.loseEffects) {
        EXPECT_FALSE(p->Object().ActiveSelf());
        EXPECT_EQ(p->ParticleCount(), 0u);
    }
    EXPECT_EQ(w.Errors(), 0u) << w.ErrorText();
}

TEST(LoseView, OnTheLastLevelSkipDoesNotReact) {
    GameViewWorld w;
    w.ui->StateLoseResetView();
    w.ui->StateLosePlayView(true);
    // Checked without a single frame: the flag is set within the play call itself, and the next
    // reset puts it back.
    EXPECT_FALSE(w.loseSkip->interactable);
    w.ui->StateLoseResetView();
    EXPECT_TRUE(w.loseSkip->interactable);
}

// ---------------------------------------------------------------- modal

TEST(ModalView, OneOrTwoAnswers) {
    struct Case {
        bool options;
        const char* message;
    };
    // Each case gets a fresh world, so the second dialog cannot profit from state the first one
    // left.
    for (const Case& c : {Case{true, "Do you like it?"}, Case{false, "Saved to Pictures"}}) {
        GameViewWorld w;
        engine::SceneObject& modal = *w.ui->view_modal;
        w.ui->ModalShow(c.message, c.options);
        EXPECT_EQ(w.modalText->text, c.message);
        EXPECT_EQ(w.modalOptions->ActiveSelf(), c.options);
        EXPECT_EQ(w.modalNoOptions->ActiveSelf(), !c.options);
        EXPECT_TRUE(modal.ActiveSelf());
        EXPECT_FALSE(w.logic->GetTakeInput()) << "off while the dialog fades in";
        w.Tick(16);
        EXPECT_FLOAT_EQ(modal.GetComponent<engine::CanvasGroup>()->alpha, 1.f);
        EXPECT_TRUE(w.logic->GetTakeInput());
        w.ui->ModalHide();
        w.Tick(16);
        EXPECT_FALSE(modal.ActiveSelf());
        EXPECT_TRUE(w.logic->GetTakeInput());
    }
}

TEST(ModalView, AFollowUpDialogSurvivesTheHideThatComesRightAfterIt) {
    GameViewWorld w;
    engine::SceneObject& modal = *w.ui->view_modal;
    w.ui->ModalShow("first", true);
    w.Tick(16);
    // An answer: the follow-up opens, then the answer's own hide is asked for.
    w.ui->ModalShow("follow-up", false);
    // No frame passes between the show and this hide, so the hide meets a dialog that was opened
    // again in the same frame and must leave it open.
    w.ui->ModalHide();
    w.Tick(16);
    EXPECT_TRUE(modal.ActiveSelf());
    EXPECT_FLOAT_EQ(modal.GetComponent<engine::CanvasGroup>()->alpha, 1.f);
    EXPECT_EQ(w.modalText->text, "follow-up");
    EXPECT_TRUE(w.modalNoOptions->ActiveSelf());
    EXPECT_FALSE(w.modalOptions->ActiveSelf());
    EXPECT_TRUE(w.logic->GetTakeInput());
    // A dialog without a message has an empty label.
    w.ui->ModalShow({}, true);
    // Read without a tick, since the label is set within ModalShow; the text of the dialog before
    // it must not remain.
    EXPECT_EQ(w.modalText->text, "");
}

}  // namespace
