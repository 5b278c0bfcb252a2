// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "audio/AudioController.h"
#include "data/LevelPictures.h"
#include "engine/core/Engine.h"
#include "engine/localization/Localization.h"
#include "engine/media/Texture.h"
#include "engine/services/Gallery.h"
#include "engine/services/UrlOpener.h"
#include "game/LogicController.h"
#include "promo/AdsManagerInfo.h"
#include "promo/PromoController.h"
#include "ui/UiController.h"

// The modal dialog (its codes, answers and chains), the like prompt, and the actions of the
// credits group and the privacy control.

namespace spotfive {

namespace {

// The size of a level picture, and how the gallery files it.
constexpr int kPictureWidth = 720;
constexpr int kPictureHeight = 510;
const char* const kGalleryPrefix = "vok_level_";
const char* const kGalleryAlbum = "Pictures";
const char* const kGalleryType = "jpg";

const char* const kRateStars = "\n\n★★★★★";

// An address as the log shows it: control characters would forge log lines.
std::string Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

}  // namespace

void LogicController::DescribeModal(engine::TypeInfo<LogicController>& type) {
    type.Op("ModalResponse", &LogicController::ModalResponse)
        .Op("SetModalLike", &LogicController::SetModalLike)
        .Op("SetModalRate", &LogicController::SetModalRate)
        .Op("CreditsButtonDownloadIMG", &LogicController::CreditsButtonDownloadIMG)
        .Op("CreditsButtonOpenLicenseURL", &LogicController::CreditsButtonOpenLicenseURL)
        .Op("CreditsButtonOpenSourceURL", &LogicController::CreditsButtonOpenSourceURL)
        .Op("Click_Yinsi", &LogicController::Click_Yinsi)
        .DelayedCalls({"SetModalLike"});  // cancelled by name when the screen changes
}

// ---- the dialog --------------------------------------------------------------------------

std::string LogicController::ModalMessage(ModalCodes code) const {
    const char* term = nullptr;
    switch (code) {
        case ModalCodes::Like:
            term = "modal_msg_1";
            break;
        case ModalCodes::Dislike:
            term = "modal_msg_2";
            break;
        case ModalCodes::Rate:
            term = "modal_msg_3";
            break;
        case ModalCodes::Rated:
            term = "modal_msg_4";
            break;
        case ModalCodes::PictureDownloaded:
            term = "modal_msg_5";
            break;
    }
    if (!term) return {};
    const auto* loc = GetEngine().services.Get<engine::Localization>();
    std::string text = loc ? loc->GetTerm(term) : std::string(term);
    if (code == ModalCodes::Rate) text += kRateStars;
    return text;
}

bool LogicController::ModalHasOptions(ModalCodes code) {
    return code == ModalCodes::Like || code == ModalCodes::Rate;
}

void LogicController::SetModal(ModalCodes code) {
    modalActionOk = nullptr;
    modalActionNo = nullptr;
    // The clock, hits, misses and hints stand while the dialog is open over a game.
    if (viewState == States::Game && gameRunning) {
        modalGameRunning = true;
        gameRunning = false;
    }
    if (code == ModalCodes::Like) {
        modalActionOk = &LogicController::ModalActionLikeOk;
        modalActionNo = &LogicController::ModalActionLikeNo;
    } else if (code == ModalCodes::Rate) {
        modalActionOk = &LogicController::ModalActionRateOk;
        modalActionNo = &LogicController::ModalActionRateNo;
    }
    uiController->ModalShow(ModalMessage(code), ModalHasOptions(code));
}

void LogicController::ModalResponse(bool response) {
    if (viewState == States::Game && modalGameRunning) {
        modalGameRunning = false;
        gameRunning = true;
    }
    // An answer is taken once: a second tap while the dialog fades out must not record the
    // player's answer twice.
    const ModalAction action = response ? modalActionOk : modalActionNo;
    modalActionOk = nullptr;
    modalActionNo = nullptr;
    if (action) (this->*action)();
    // A follow-up dialog opened by the action is fading in, and its fader refuses this hide.
    uiController->ModalHide();
}

void LogicController::CancelModalInvokes() {
    if (modalShowLike) CancelInvoke("SetModalLike");
}

void LogicController::SetModalLike() {
    modalShowLike = false;
    SetModal(ModalCodes::Like);
}

void LogicController::SetModalRate() {
    SetModal(ModalCodes::Rate);
}

void LogicController::ModalActionLikeOk() {
    promoController->ModalLikeResponse(true);
    if (!promoController->ShouldShowRateModal()) promoController->RateApp();
}

void LogicController::ModalActionLikeNo() {
    promoController->ModalLikeResponse(false);
    SetModal(ModalCodes::Dislike);
}

void LogicController::ModalActionRateOk() {
    promoController->ModalRateResponse(true);
    SetModal(ModalCodes::Rated);
}

void LogicController::ModalActionRateNo() {
    promoController->ModalRateResponse(false);
}

// ---- credits -----------------------------------------------------------------------------

void LogicController::CreditsButtonDownloadIMG() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    auto* gallery = GetEngine().services.Get<engine::Gallery>();
    SPOT_REQUIRE(gallery, "the gallery service");
    const std::string id = std::to_string(dataSelectedLevel.GetLevelId());
    const std::string resource = LevelPictureName(dataSelectedLevel.GetLevelId(), 'b');
    const auto bytes = GetEngine().resources.LoadBytes(resource);
    if (!bytes) {
        GetLog().Error("level " + id + ": no picture '" + resource + "' to save to the gallery");
        return;
    }
    // Released at the end of this block; the gallery has encoded it by then.
    engine::Texture picture(kPictureWidth, kPictureHeight);
    if (!picture.LoadImage(*bytes, GetLog(), resource)) return;  // the decoder logged it
    // The notice tells the player the picture is there: it is shown only when it is.
    if (!gallery->SaveImage(picture, kGalleryPrefix + id, kGalleryAlbum, kGalleryType)) {
        GetLog().Error("level " + id + ": the picture was not saved to the gallery");
        return;
    }
    SetModal(ModalCodes::PictureDownloaded);
}

void LogicController::CreditsButtonOpenLicenseURL() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    OpenCreditsAddress(dataSelectedLevel.GetCreditsLicense(), "licence");
}

void LogicController::CreditsButtonOpenSourceURL() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    OpenCreditsAddress(dataSelectedLevel.GetCreditsSource(), "source");
}

void LogicController::OpenCreditsAddress(const std::string& url, const char* what) {
    const std::string level = "level " + std::to_string(dataSelectedLevel.GetLevelId());
    if (url.empty()) {
        GetLog().Info(level + " has no " + what + " address");
        return;
    }
    if (!engine::IsSafeWebAddress(url)) {
        GetLog().Error(level + ": the " + what + " address \"" + Printable(url) +
                       "\" is not a plain http or https address; it is not opened");
        return;
    }
    auto* opener = GetEngine().services.Get<engine::UrlOpener>();
    SPOT_REQUIRE(opener, "the address opener service");
    opener->Open(url);
}

void LogicController::ShowNotice(std::string_view term) {
    // As a dialog without answers to record: the clock stands while it is open over a game.
    modalActionOk = nullptr;
    modalActionNo = nullptr;
    if (viewState == States::Game && gameRunning) {
        modalGameRunning = true;
        gameRunning = false;
    }
    const auto* loc = GetEngine().services.Get<engine::Localization>();
    uiController->ModalShow(loc ? loc->GetTerm(term) : std::string(term), false);
}

void LogicController::Click_Yinsi() {
    AdsManagerInfo* bridge = AdsManagerInfo::Instance(GetEngine());
    SPOT_REQUIRE(bridge, "the native bridge (AdsManagerInfo)");
    bridge->Click_Yinsi({});
}

}  // namespace spotfive
