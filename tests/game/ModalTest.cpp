// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/media/ImageCodec.h"
#include "platform/desktop/FolderGallery.h"
#include "tests/game/GameWorld.h"

using spotfive::ModalCodes;

namespace gametest {
namespace {

// googletest builds a new fixture for every test, so each one starts with its own world, store
// folder and log, and counts begin at zero.
struct Modal : ::testing::Test {
    GameWorld w;
    // Expected texts come from the same localization the game uses, so the tests hold whatever the
    // wording of the terms.
    std::string Term(const char* term) const { return w.loc->GetTerm(term); }
    // Asks for an alpha of exactly 1, so it is true only after the fade in has ended. Halfway, at
    // 0.5, both this and Hidden() are false; tests have to let the fade run out before asking.
    bool Shown() const { return w.ui->view_modal->ActiveSelf() && w.ModalAlpha() == 1.f; }
    bool Hidden() const { return !w.ui->view_modal->ActiveSelf() || w.ModalAlpha() == 0.f; }
};

TEST_F(Modal, EachCodeShowsItsMessageWithOneOrTwoAnswers) {
    struct Case {
        ModalCodes code;
        const char* term;
        bool options;
    };
    const Case cases[] = {{ModalCodes::Like, "modal_msg_1", true},
                          {ModalCodes::Dislike, "modal_msg_2", false},
                          {ModalCodes::Rated, "modal_msg_4", false},
                          {ModalCodes::PictureDownloaded, "modal_msg_5", false}};
    for (const Case& c : cases) {
        // No frame passes before the checks: the text and the two groups are set within the call
        // itself, and only the fade takes time.
        Access::SetModal(*w.logic, c.code);
        EXPECT_EQ(w.modalText->GetText(), Term(c.term));
        EXPECT_EQ(w.modalOptions->ActiveSelf(), c.options) << c.term;
        EXPECT_EQ(w.modalNoOptions->ActiveSelf(), !c.options) << c.term;
    }
    // Tested apart from the table because its message is the term plus two line breaks and a row
    // of stars, not the term alone.
    Access::SetModal(*w.logic, ModalCodes::Rate);
    EXPECT_EQ(w.modalText->GetText(), Term("modal_msg_3") + "\n\n★★★★★");
    EXPECT_TRUE(w.modalOptions->ActiveSelf());
    Access::SetModal(*w.logic, static_cast<ModalCodes>(9));
    EXPECT_EQ(w.modalText->GetText(), "") << "a code outside the table";
    EXPECT_TRUE(w.modalNoOptions->ActiveSelf());
}

TEST_F(Modal, AFollowUpDialogSurvivesTheHideOfTheAnswerThatOpenedIt) {
    struct Case {
        ModalCodes code;
        bool answer;
        const char* followUp;  // null: the dialog closes
    };
    // A "no" to Like leads on to the Dislike notice and a "yes" to Rate leads on to the thanks.
    // The other two answers only close the dialog.
    const Case cases[] = {{ModalCodes::Like, false, "modal_msg_2"},
                          {ModalCodes::Like, true, nullptr},
                          {ModalCodes::Rate, true, "modal_msg_4"},
                          {ModalCodes::Rate, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.code)) + (c.answer ? " yes" : " no"));
        Access::SetModal(*w.logic, c.code);
        w.Seconds(0.5f);
        ASSERT_TRUE(Shown());
        w.logic->ModalResponse(c.answer);
        // A whole second is longer than the fade, so a hide left over from the first answer would
        // have struck the follow-up by now.
        w.Seconds(1.f);
        if (c.followUp) {
            EXPECT_TRUE(Shown());
            EXPECT_EQ(w.modalText->GetText(), Term(c.followUp));
            EXPECT_TRUE(w.modalNoOptions->ActiveSelf());
            w.logic->ModalResponse(true);  // the notice's acknowledgement closes it
            w.Seconds(0.5f);
        }
        EXPECT_TRUE(Hidden());
    }
}

TEST_F(Modal, AnswersReachTheRatingSchedulerOnceEach) {
    Access::SetModal(*w.logic, ModalCodes::Like);
    w.Seconds(0.5f);
    // Counters are compared with a value taken just before the answer, since they belong to the
    // scheduler and need not start at 0.
    const int likes = w.promo->CurrentRateMsgs();
    w.logic->ModalResponse(true);
    // Sent in the same frame as the first answer, so the dialog is still visible. The counter must
    // rise by one, not two.
    w.logic->ModalResponse(true);  // a second tap while it fades out
    EXPECT_EQ(w.promo->CurrentRateMsgs(), likes + 1);

    w.Seconds(0.5f);
    Access::SetModal(*w.logic, ModalCodes::Like);
    w.Seconds(0.5f);
    const int dislikes = w.promo->CurrentDislikes();
    w.logic->ModalResponse(false);
    // The first "no" has already swapped the dialog for the notice, so this answer goes to the
    // notice and must not count as another dislike.
    w.logic->ModalResponse(false);  // now the Dislike notice's answer: it only closes
    EXPECT_EQ(w.promo->CurrentDislikes(), dislikes + 1);

    w.Seconds(0.5f);
    Access::SetModal(*w.logic, ModalCodes::Rate);
    // Answered without waiting: a dialog accepts its answer while it is still fading in.
    w.logic->ModalResponse(true);
    EXPECT_TRUE(w.promo->FlagRated());
}

TEST_F(Modal, ADialogOverARunningGameHoldsTheClockUntilAnswered) {
    w.Play(1);
    Access::SetModal(*w.logic, ModalCodes::Dislike);
    EXPECT_FALSE(w.logic->IsGameRunning());
    // The dialog clears the running flag and remembers here that a game was on. The answer uses
    // that to start the clock again, and then the memory must be cleared.
    EXPECT_TRUE(w.logic->GetModalGameRunning());
    const float left = w.logic->GetGameTime();
    w.logic->GameMiss();
    w.Seconds(2.f);
    // Exact equality is meant: the clock must not have moved at all, not even by a frame.
    EXPECT_EQ(w.logic->GetGameTime(), left);
    EXPECT_EQ(w.logic->GetGameLives(), 3) << "no miss while the dialog is open";
    w.logic->ModalResponse(true);
    EXPECT_TRUE(w.logic->IsGameRunning());
    EXPECT_FALSE(w.logic->GetModalGameRunning());
    w.Seconds(1.f);
    EXPECT_LT(w.logic->GetGameTime(), left);
}

TEST_F(Modal, TheLikePromptComesAtTheGridAndAChangeOfScreenPutsItOff) {
    Access::SetModalShowLike(*w.logic, true);
    Access::SetStateLevelsDirectly(*w.logic);
    // Stops short of the 0.6 s after which the prompt would come.
    w.Seconds(0.5f);
    w.logic->SetStateMain();  // left within 0.6 s
    // 0.5 s plus 1 s is well past 0.6 s, so a prompt that had not been called off would be showing
    // now. The wish to show it stays set for the next visit to the grid.
    w.Seconds(1.f);
    EXPECT_TRUE(w.logic->GetModalShowLike());
    EXPECT_TRUE(Hidden());
    Access::SetStateLevelsDirectly(*w.logic);
    // Covers the 0.6 s wait and the fade in after it. The flag is used up once the dialog has
    // come.
    w.Seconds(1.f);
    EXPECT_FALSE(w.logic->GetModalShowLike());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(w.modalText->GetText(), Term("modal_msg_1"));
}

// ---- credits -----------------------------------------------------------------------------

TEST_F(Modal, SavingTheLevelPictureHandsPictureBToTheGalleryThenShowsTheNotice) {
    Access::Select(*w.logic, 4);
    w.logic->CreditsButtonDownloadIMG();
    ASSERT_EQ(w.gallery.saved.size(), 1u);
    const TestGallery::Saved& s = w.gallery.saved[0];
    // The name ends in the level's id, here 4. The gallery gets the name and the type separately,
    // so no ending is part of it.
    EXPECT_EQ(s.fileName, "vok_level_4");
    EXPECT_EQ(s.album, "Pictures");
    EXPECT_EQ(s.fileType, "jpg");
    EXPECT_EQ(s.width, 720);
    EXPECT_EQ(s.height, 510);
    EXPECT_EQ(w.modalText->GetText(), Term("modal_msg_5"));
    EXPECT_EQ(w.Sounds("sfx_button"), 1);
    w.Seconds(0.5f);
    EXPECT_TRUE(Shown());

    // A failed save is not reported as done.
    w.logic->ModalResponse(true);
    w.Seconds(0.5f);
    w.gallery.fail = true;
    // The label still holds the last notice, so it is blanked first. If it is still empty
    // afterwards, no new notice was set.
    w.modalText->SetText("");
    w.logic->CreditsButtonDownloadIMG();
    EXPECT_EQ(w.modalText->GetText(), "");
    EXPECT_TRUE(w.engine.log.Contains("level 4: the picture was not saved"));

    // The lock is off: nothing at all.
    w.gallery.fail = false;
    // The gallery would succeed again here, so the unchanged count of 1 can only come from the
    // lock.
    w.logic->TakeInput(false);
    w.logic->CreditsButtonDownloadIMG();
    EXPECT_EQ(w.gallery.saved.size(), 1u);
}

TEST_F(Modal, TheDesktopGalleryGetsAJpegInThePicturesFolder) {
    const auto pictures = w.folder.path / "pictures";
    engine::FolderGallery folderGallery(pictures, w.engine.log);
    // Takes the place of the recording gallery for the calls that follow. It is a local of this
    // test, while the world lives on in the fixture, so the last line must put the old one back.
    w.engine.services.Provide<engine::Gallery>(&folderGallery);
    Access::Select(*w.logic, 2);
    w.logic->CreditsButtonDownloadIMG();
    const auto file = pictures / "Pictures" / "vok_level_2.jpg";
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // Stops the test before bytes[0] and bytes[1] are read from a file that is too short to have
    // them.
    ASSERT_GT(bytes.size(), 3u);
    // FF D8 are the two bytes every JPEG file starts with. Decoding the file below then shows that
    // a whole picture follows, not just a right beginning.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    const engine::DecodedImage saved = engine::ImageCodec::Decode(bytes);
    EXPECT_EQ(saved.width, 720);
    EXPECT_EQ(saved.height, 510);
    EXPECT_EQ(w.modalText->GetText(), Term("modal_msg_5"));
    w.engine.services.Provide<engine::Gallery>(&w.gallery);
}

TEST_F(Modal, CreditsAddressesOpenOnlyWhenTheyArePlainWebAddresses) {
    Access::Select(*w.logic, 1);
    w.logic->CreditsButtonOpenLicenseURL();
    w.logic->CreditsButtonOpenSourceURL();
    EXPECT_EQ(w.opener->Opened(), (std::vector<std::string>{"https://spotfive.example/license",
                                                            "https://spotfive.example/levels/1"}));
    EXPECT_EQ(w.Sounds("sfx_button"), 2);

    Access::Select(*w.logic, 3);
    w.logic->CreditsButtonOpenLicenseURL();
    w.logic->CreditsButtonOpenSourceURL();
    // The list still has the two addresses from level 1, so neither of level 3's was opened.
    EXPECT_EQ(w.opener->Opened().size(), 2u) << "javascript: and file: are refused";
    EXPECT_TRUE(w.engine.log.Contains("level 3: the licence address"));
    EXPECT_TRUE(w.engine.log.Contains("level 3: the source address"));

    w.logic->TakeInput(false);
    Access::Select(*w.logic, 1);
    w.logic->CreditsButtonOpenLicenseURL();
    EXPECT_EQ(w.opener->Opened().size(), 2u);
    // Two presses on level 1 and two on level 3 make four clicks: a refused address still clicks.
    // The last press, with the lock shut, adds none.
    EXPECT_EQ(w.Sounds("sfx_button"), 4);
}

TEST_F(Modal, ThePrivacyControlAsksTheHostWhateverTheLock) {
    w.logic->TakeInput(false);
    // Start-up may already have sent commands to the host, so only the growth by one is checked,
    // and then the newest entry.
    const std::size_t before = w.host.calls.size();
    w.logic->Click_Yinsi();
    ASSERT_EQ(w.host.calls.size(), before + 1);
    EXPECT_NE(w.host.calls.back().find("receiveZorvaMessage"), std::string::npos);
    EXPECT_NE(w.host.calls.back().find("\"30\""), std::string::npos) << w.host.calls.back();
}

}  // namespace
}  // namespace gametest
