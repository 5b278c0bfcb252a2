// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioController.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "ui/UiController.h"

namespace spotfive {

// Runs the win view, the lose view and the modal box. For win and lose the order is reset, play,
// stop: the reset hides what appears later and turns the button on, the play call starts effects
// and queues the remaining steps with Invoke, and the stop call ends the effects. The queued steps
// are called by name, so the strings given to Invoke have to match the operations registered here.
// References missing from the scene are mostly reported and passed over, so that the rest of a
// view still appears.
void UiController::DescribeResults(engine::TypeInfo<UiController>& type) {
    type.Field("view_win_group_lives", &UiController::view_win_group_lives)
        .Field("view_win_group_time", &UiController::view_win_group_time)
        .Field("view_win_group_hints", &UiController::view_win_group_hints)
        .Field("view_win_group_bottom", &UiController::view_win_group_bottom)
        .Field("view_win_text_message", &UiController::view_win_text_message)
        .Field("view_win_text_streak", &UiController::view_win_text_streak)
        .Field("view_win_sprite_face", &UiController::view_win_sprite_face)
        .Field("view_win_icon_crown", &UiController::view_win_icon_crown)
        .Field("view_win_icon_medal_lives", &UiController::view_win_icon_medal_lives)
        .Field("view_win_icon_medal_time", &UiController::view_win_icon_medal_time)
        .Field("view_win_icon_medal_hints", &UiController::view_win_icon_medal_hints)
        .Field("particles_stars", &UiController::particles_stars)
        .Field("particles_shimmer", &UiController::particles_shimmer)
        .Field("view_win_button_play", &UiController::view_win_button_play)
        .Field("view_lose_group_bottom", &UiController::view_lose_group_bottom)
        .Field("particles_smoke", &UiController::particles_smoke)
        .Field("particles_trash_symbols", &UiController::particles_trash_symbols)
        .Field("particles_trash_icons", &UiController::particles_trash_icons)
        .Field("view_lose_button_skip", &UiController::view_lose_button_skip)
        .Field("view_modal_group_options", &UiController::view_modal_group_options)
        .Field("view_modal_group_nooptions", &UiController::view_modal_group_nooptions)
        .Field("view_modal_text_message", &UiController::view_modal_text_message)
        // The win and lose sequences call these by name after their delays.
        .Op("StateWinShowGroupLives", &UiController::StateWinShowGroupLives)
        .Op("StateWinShowGroupTime", &UiController::StateWinShowGroupTime)
        .Op("StateWinShowGroupHints", &UiController::StateWinShowGroupHints)
        .Op("StateWinShowIconCrown", &UiController::StateWinShowIconCrown)
        .Op("StateWinShowParticlesShimmer", &UiController::StateWinShowParticlesShimmer)
        .Op("StateWinShowGroupBottom", &UiController::StateWinShowGroupBottom)
        .Op("StateLoseShowGroupBottom", &UiController::StateLoseShowGroupBottom)
        .DelayedCalls({"StateWinShowGroupLives", "StateWinShowGroupTime", "StateWinShowGroupHints",
                       "StateWinShowIconCrown", "StateWinShowParticlesShimmer",
                       "StateWinShowGroupBottom", "StateLoseShowGroupBottom"});
}

namespace {

const char* const kWinMessage = "恭喜成功！";

// Seconds from the start of the win view's celebration.
constexpr float kWinLives = 1.7f;
// The medals come a quarter of a second apart: 1.7, 1.95, 2.2.
constexpr float kWinTime = 1.95f;
constexpr float kWinHints = 2.2f;
constexpr float kWinCrown = 2.8f;
constexpr float kWinShimmer = 3.4f;
// Without a prize the bottom group comes at 2.8, when the crown would have; with one it waits for
// the shimmer at 3.4, so the crown is seen first.
constexpr float kWinBottomPlain = 2.8f;
constexpr float kWinBottomPrize = 3.4f;
constexpr float kMedalFade = 0.1f;
// Seconds from the start of the lose view until its buttons fade in.
constexpr float kLoseBottom = 1.5f;

// Passes over a null object and one without a CanvasGroup, so callers can hand in references
// unchecked.
void SetGroupAlpha(engine::SceneObject* o, float alpha) {
    if (!o) return;
    if (auto* g = o->GetComponent<engine::CanvasGroup>()) g->alpha = alpha;
}

// An effect whose view goes away: no more emission and nothing left over, so that the next
// showing of the view starts clean (a looping effect would otherwise go on where it stopped
// as soon as its object is active again).
void StopEffect(engine::ParticleSystem* p) {
    if (!p) return;
    p->Stop();
    p->Clear();
    // Whoever plays the effect next has to activate its object again: StateWinPlayView and
    // StateLoseResetView do.
    p->Object().SetActive(false);
}

}  // namespace

// ---------------------------------------------------------------- win

void UiController::StateWinShowStreak(int streak) {
    engine::Text* text = view_win_text_streak.Get();
    if (!text) return;  // a scene without the line: nothing to say
    // A streak of 0 or less hides the line and leaves its old text alone.
    text->Object().SetActive(streak > 0);
    if (streak <= 0) return;
    std::string line = Term("label_daily_streak", "Days in a row: %d");
    // The number goes in by plain text replacement, not as a printf format, so any other percent
    // sign in a translation stays as it is. A streak of 3 turns "Days in a row: %d" into "Days in
    // a row: 3"; a translation without the placeholder gets " 3" at its end.
    const std::size_t at = line.find("%d");
    if (at == std::string::npos)
        line += " " + std::to_string(streak);
    else
        line.replace(at, 2, std::to_string(streak));
    text->text = line;
}

// Has to run before StateWinPlayView: that call turns the play button off after the last level,
// and a reset coming later would turn it on again.
void UiController::StateWinResetView() {
    if (engine::SceneObject* bottom = view_win_group_bottom.Get())
        bottom->SetActive(false);
    else
        ReportMissing("view_win_group_bottom");
    // Alpha 0 is the starting point for the fades of the Show steps. A missing object is skipped
    // here without a report.
    for (engine::SceneObject* o :
         {view_win_icon_crown.Get(), view_win_group_lives.Get(), view_win_group_time.Get(),
          view_win_group_hints.Get(), view_win_group_bottom.Get()})
        SetGroupAlpha(o, 0.f);
    if (engine::Button* play = view_win_button_play.Get())
        play->SetInteractable(true);
    else
        ReportMissing("view_win_button_play");
}

// The three parameters share one type, so swapped arguments would compile and put a result on the
// wrong medal.
void UiController::StateWinUpdateResults(Results livesResult, Results timeResult,
                                         Results hintsResult) {
    UpdateMedalIcons(view_win_icon_medal_lives.Get(), Medals::Lives, livesResult);
    UpdateMedalIcons(view_win_icon_medal_time.Get(), Medals::Time, timeResult);
    UpdateMedalIcons(view_win_icon_medal_hints.Get(), Medals::Hints, hintsResult);
}

void UiController::StateWinPlayView(bool lastLevel, bool prize) {
    if (engine::Image* face = view_win_sprite_face.Get()) {
        // The index relies on Range leaving out its upper bound: with 4 smileys it has to be 0 to
        // 3. An empty list has no valid index, hence the check first.
        if (!spriteSmileys.empty())
            face->SetSprite(
                spriteSmileys[GetEngine().random.Range(0, static_cast<int>(spriteSmileys.size()))]);
        else
            ReportMissing("spriteSmileys (none to show)");
    } else {
        ReportMissing("view_win_sprite_face");
    }
    if (engine::Text* text = view_win_text_message.Get())
        text->SetText(kWinMessage);
    else
        ReportMissing("view_win_text_message");
    // Only activated here; it starts to play in StateWinShowParticlesShimmer, which is queued for
    // a prize.
    if (engine::ParticleSystem* shimmer = WinShimmer()) shimmer->Object().SetActive(true);
    if (engine::ParticleSystem* stars = particles_stars.Get()) {
        // StateWinStopView leaves this object inactive, so it is activated before Play.
        stars->Object().SetActive(true);
        stars->Play();
    } else {
        ReportMissing("particles_stars");
    }
    if (lastLevel)
        if (engine::Button* play = view_win_button_play.Get()) play->SetInteractable(false);
    // Each delay counts from this call and not from the step before, so a step that finds its
    // object missing does not hold up the later ones, above all the bottom group.
    Invoke("StateWinShowGroupLives", kWinLives);
    Invoke("StateWinShowGroupTime", kWinTime);
    Invoke("StateWinShowGroupHints", kWinHints);
    if (prize) {
        Invoke("StateWinShowIconCrown", kWinCrown);
        Invoke("StateWinShowParticlesShimmer", kWinShimmer);
    }
    Invoke("StateWinShowGroupBottom", prize ? kWinBottomPrize : kWinBottomPlain);
}

// Reports a missing reference for both of its callers, which still have to test the result for
// null.
engine::ParticleSystem* UiController::WinShimmer() const {
    engine::ParticleSystem* p = particles_shimmer.Get();
    if (!p) ReportMissing("particles_shimmer");
    return p;
}

// The sound comes before the check of the group, so a medal whose group is missing is still heard.
// `what` is the field name for the report.
void UiController::StateWinShowMedal(engine::SceneObject* group, const char* what) {
    if (AudioController* audio = audioController.Get())
        audio->PlaySfxMedal();
    else
        ReportMissing("AudioController");
    SPOT_REQUIRE(group, what);
    ToggleElemFading(true, group, kMedalFade);
}

// Invoke takes just a name and a delay and cannot say which group is meant, so each medal has an
// operation of its own without parameters.
void UiController::StateWinShowGroupLives() {
    StateWinShowMedal(view_win_group_lives.Get(), "view_win_group_lives");
}

void UiController::StateWinShowGroupTime() {
    StateWinShowMedal(view_win_group_time.Get(), "view_win_group_time");
}

void UiController::StateWinShowGroupHints() {
    StateWinShowMedal(view_win_group_hints.Get(), "view_win_group_hints");
}

// Sound first and check second, as for the medals, with the same short fade.
void UiController::StateWinShowIconCrown() {
    if (AudioController* audio = audioController.Get())
        audio->PlaySfxCrown();
    else
        ReportMissing("AudioController");
    SPOT_REQUIRE(view_win_icon_crown, "view_win_icon_crown");
    ToggleElemFading(true, view_win_icon_crown.Get(), kMedalFade);
}

// Starts a looping sound that goes on after this step; StateWinStopView is what ends it.
void UiController::StateWinShowParticlesShimmer() {
    if (AudioController* audio = audioController.Get())
        audio->PlayLoopShimmer();
    else
        ReportMissing("AudioController");
    if (engine::ParticleSystem* shimmer = WinShimmer()) shimmer->Play();
}

void UiController::StateWinShowGroupBottom() {
    // Comes before the check, so that a scene without the bottom group still gets its input lock
    // opened.
    OpenInputLock();
    SPOT_REQUIRE(view_win_group_bottom, "view_win_group_bottom");
    ToggleElemFading(true, view_win_group_bottom.Get());
}

// Does not ask whether there was a prize, so the shimmer and its loop may be stopped without
// having been started.
void UiController::StateWinStopView() {
    StopEffect(particles_stars.Get());
    StopEffect(particles_shimmer.Get());
    if (AudioController* audio = audioController.Get())
        audio->StopLoopShimmer();
    else
        ReportMissing("AudioController");
}

// ---------------------------------------------------------------- lose

void UiController::StateLoseResetView() {
    if (engine::SceneObject* bottom = view_lose_group_bottom.Get())
        ToggleElem(false, bottom);
    else
        ReportMissing("view_lose_group_bottom");
    // StateLoseStopView leaves these objects inactive, and StateLosePlayView only calls Play, so
    // they are activated here. Missing effects are skipped without a report.
    for (engine::ParticleSystem* p :
         {particles_smoke.Get(), particles_trash_symbols.Get(), particles_trash_icons.Get()})
        if (p) p->Object().SetActive(true);
    if (engine::Button* skip = view_lose_button_skip.Get())
        skip->SetInteractable(true);
    else
        ReportMissing("view_lose_button_skip");
}

void UiController::StateLosePlayView(bool lastLevel) {
    for (engine::ParticleSystem* p :
         {particles_smoke.Get(), particles_trash_symbols.Get(), particles_trash_icons.Get()})
        if (p) p->Play();
    // Relies on StateLoseResetView having run already, since that turns the button on. A missing
    // button was reported there.
    if (lastLevel)
        if (engine::Button* skip = view_lose_button_skip.Get()) skip->SetInteractable(false);
    Invoke("StateLoseShowGroupBottom", kLoseBottom);
}

void UiController::StateLoseShowGroupBottom() {
    // Before the check for the same reason as in the win view: a missing group must not keep the
    // lock from being opened.
    OpenInputLock();
    SPOT_REQUIRE(view_lose_group_bottom, "view_lose_group_bottom");
    ToggleElemFading(true, view_lose_group_bottom.Get());
}

void UiController::StateLoseStopView() {
    StopEffect(particles_smoke.Get());
    StopEffect(particles_trash_symbols.Get());
    StopEffect(particles_trash_icons.Get());
}

// ---------------------------------------------------------------- modal

void UiController::ModalShow(const std::string& message, bool options) {
    // The contents are set before the fade-in starts, so the box does not come up with the message
    // or buttons of its last use. A missing part is reported and the box is shown without it.
    if (engine::Text* text = view_modal_text_message.Get())
        text->SetText(message);
    else
        ReportMissing("view_modal_text_message");
    if (engine::SceneObject* g = view_modal_group_options.Get())
        g->SetActive(options);
    else
        ReportMissing("view_modal_group_options");
    // The opposite of the options group, so exactly one of the two is active when both exist.
    if (engine::SceneObject* g = view_modal_group_nooptions.Get())
        g->SetActive(!options);
    else
        ReportMissing("view_modal_group_nooptions");
    ToggleElemFading(true, view_modal.Get());
}

// Leaves message and groups untouched, so the box keeps its contents while it fades out; the next
// ModalShow sets them anew.
void UiController::ModalHide() {
    ToggleElemFading(false, view_modal.Get());
}

}  // namespace spotfive
