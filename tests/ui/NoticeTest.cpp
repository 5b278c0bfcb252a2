// SPDX-License-Identifier: GPL-3.0-or-later
// The notice at the top of the screen: shown, replaced, kept for its time, hidden, and never in
// the way of the input lock.
#include <gtest/gtest.h>

#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiWorld.h"

using uitest::UiWorld;

namespace {

// Runs the notice of the presentation over the UiWorld base, with a two-term table in two
// languages so that a label can be followed through a language switch. The base constructor builds
// and hides its own views first, and the constructor here adds the notice to the same canvas and
// hides it in turn. The tests then call ShowNotice and step the world in 1/16 s frames, reading
// the active flag, the group alpha, the text and the input lock.
struct NoticeWorld : UiWorld {
    engine::Localization loc{engine.log};
    engine::SceneObject* notice = nullptr;
    engine::Text* text = nullptr;

    NoticeWorld() {
        loc.LoadTable(R"({"languages":["en-US","ru"],"terms":{
            "one":{"en-US":"First","ru":"Первый"},"two":{"en-US":"Second","ru":"Второй"}}})",
                      "terms.json");
        loc.SetCurrentLanguage("en-US");
        engine.services.Provide(&loc);
        notice = MakeView("view_notice");
        engine::SceneObject& label = notice->AddChild("text");
        text = &label.AddComponent<engine::Text>();
        label.AddComponent<engine::LocalizedText>();
        ui->view_notice = notice;
        ui->view_notice_text_message = text;
        ui->noticeSeconds = 2.f;
        notice->SetActive(false);
        Tick();
    }
    // Seconds at 1/16 s a frame.
    void Seconds(float s) { Tick(static_cast<int>(s / uitest::kFrame + 0.5f)); }
};

TEST(Notice, FadesInStaysItsTimeAndGoesWithoutTouchingTheInputLock) {
    NoticeWorld w;
    ASSERT_TRUE(w.Lock());
    w.ui->ShowNotice("one");
    w.Seconds(0.5f);
    EXPECT_TRUE(w.notice->ActiveSelf());
    EXPECT_FLOAT_EQ(UiWorld::Alpha(*w.notice), 1.f);
    EXPECT_EQ(w.text->text, "First");
    EXPECT_TRUE(w.Lock());
    w.loc.SetCurrentLanguage("ru");  // the language changes while it shows
    EXPECT_EQ(w.text->text, "Первый");
    // 1.75 s have passed since ShowNotice, short of the 2 s set in noticeSeconds; the next second
    // takes it to 2.75 s, past the hold and the fade-out.
    w.Seconds(1.25f);
    EXPECT_TRUE(w.notice->ActiveSelf()) << "not before its time";
    w.Seconds(1.f);
    EXPECT_FALSE(w.notice->ActiveSelf());
    EXPECT_TRUE(w.Lock());
    EXPECT_EQ(w.Errors(), 0u);
}

TEST(Notice, ANewNoticeTakesThePlaceAndTheTimeOfTheOneShowing) {
    NoticeWorld w;
    w.ui->ShowNotice("one");
    w.Seconds(1.5f);
    w.ui->ShowNotice("two");
    EXPECT_EQ(w.text->text, "Second");
    // 3 s after the first notice, whose own time would have ended at 2 s, but only 1.5 s after the
    // second.
    w.Seconds(1.5f);
    EXPECT_TRUE(w.notice->ActiveSelf()) << "its own two seconds";
    w.Seconds(1.f);
    EXPECT_FALSE(w.notice->ActiveSelf());
}

TEST(Notice, ANoticeWhileTheLastOneFadesOutComesBack) {
    NoticeWorld w;
    w.ui->ShowNotice("one");
    w.Seconds(2.125f);  // the fade-out has begun
    // Proves the case is really met: at 2.125 s the notice is neither fully shown nor already
    // hidden.
    ASSERT_EQ(UiWorld::Fader(*w.notice).state, spotfive::UiFader::States::FadeOut);
    w.ui->ShowNotice("two");
    w.Seconds(1.f);
    EXPECT_TRUE(w.notice->ActiveSelf());
    EXPECT_FLOAT_EQ(UiWorld::Alpha(*w.notice), 1.f);
    EXPECT_EQ(w.text->text, "Second");
    w.Seconds(2.f);
    EXPECT_FALSE(w.notice->ActiveSelf());
}

}  // namespace
