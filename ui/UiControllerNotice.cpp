// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Engine.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Text.h"
#include "ui/UiController.h"
#include "ui/UiFader.h"

namespace spotfive {

namespace {

// Shows a notice for noticeSeconds and then hides it, with fades when the notice object has a
// UiFader and by plain activation when it has none. ShowNotice sets the text and arms a delayed
// HideNotice, which starts the fade-out; the fader calls NoticeHidden by name when that fade ends.
// noticeAgain carries a request made during a fade-out over to NoticeHidden, which then fades the
// notice in again.
const char* const kHideNotice = "HideNotice";
const char* const kNoticeHidden = "NoticeHidden";
constexpr float kNoticeFadeIn = 0.3f;
constexpr float kNoticeFadeOut = 0.5f;

}  // namespace

void UiController::DescribeNotice(engine::TypeInfo<UiController>& type) {
    type.Field("view_notice", &UiController::view_notice)
        .Field("view_notice_text_message", &UiController::view_notice_text_message)
        .Field("noticeSeconds", &UiController::noticeSeconds)
        .Op(kHideNotice, &UiController::HideNotice)
        .Op(kNoticeHidden, &UiController::NoticeHidden)
        .DelayedCalls({kHideNotice});
}

void UiController::ShowNotice(const std::string& term) {
    engine::SceneObject* notice = view_notice.Get();
    engine::Text* text = view_notice_text_message.Get();
    if (!notice || !text) {
        ReportMissing(!notice ? "view_notice" : "view_notice_text_message");
        return;
    }
    // Through the label's own translation, so that a change of language reaches it.
    if (auto* localized = text->Object().GetComponent<engine::LocalizedText>())
        localized->SetTerm(term);
    else
        text->SetText(Term(term, term));
    // Starts the countdown afresh, so that a hide still pending from an earlier notice does not
    // cut this one short.
    CancelInvoke(kHideNotice);
    Invoke(kHideNotice, noticeSeconds);
    UiFader* fader = notice->GetComponent<UiFader>();
    if (!fader) {
        notice->SetActive(true);
        return;
    }
    if (fader->state == UiFader::States::FadeOut) {
        noticeAgain = true;  // it comes back when the fade-out ends
        return;
    }
    // A notice already on screen, or still fading in, only takes the new text; FadeIn would drop
    // its alpha to 0 first.
    if (!notice->ActiveSelf()) fader->FadeIn(kNoticeFadeIn);
}

void UiController::HideNotice() {
    engine::SceneObject* notice = view_notice.Get();
    if (!notice || !notice->ActiveSelf()) return;
    UiFader* fader = notice->GetComponent<UiFader>();
    if (!fader) {
        notice->SetActive(false);
        return;
    }
    // A fade-in still running ends first; the hide comes once it has.
    if (!fader->FadeOut(kNoticeFadeOut, this, kNoticeHidden)) Invoke(kHideNotice, kNoticeFadeIn);
}

void UiController::NoticeHidden() {
    if (!noticeAgain) return;
    noticeAgain = false;
    // The fader is idle and the object inactive before this call comes, so FadeIn is accepted
    // here.
    if (engine::SceneObject* notice = view_notice.Get())
        if (UiFader* fader = notice->GetComponent<UiFader>()) fader->FadeIn(kNoticeFadeIn);
}

}  // namespace spotfive
