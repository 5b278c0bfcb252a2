// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/LogicController.h"

#include <array>
#include <string_view>

#include "audio/AudioController.h"
#include "data/DataController.h"
#include "data/LevelMaker.h"
#include "data/LevelPictures.h"
#include "engine/core/Calendar.h"
#include "engine/core/DebugOptions.h"
#include "engine/core/Engine.h"
#include "engine/localization/Localization.h"
#include "promo/AdsController.h"
#include "promo/AdsManagerInfo.h"
#include "promo/PromoController.h"
#include "ui/UiController.h"

namespace spotfive {

namespace {

// The delayed calls of the screen flow, by operation name.
constexpr const char* kInitLevelData = "InitLevelData";
// This text is used both where Describe binds the operation and where Invoke schedules it, so one
// constant keeps the two in step.
constexpr const char* kSetStateMainFromSplash = "SetStateMainFromSplash";
// Scheduled on entering the loading view, and again by the operation itself while the level's
// pictures are still on their way.
constexpr const char* kSetStateGameFromLoading = "SetStateGameFromLoading";
constexpr const char* kSetModalLike = "SetModalLike";

// Seconds: the grid is rebuilt in a later frame than the one that deleted the saved results.
constexpr float kResetRebuildDelay = 0.0001f;
// Seconds from arriving at the level grid to the like prompt.
constexpr float kModalLikeDelay = 0.6f;

// Engine sleep time-out meaning "never dim or sleep".
constexpr int kSleepNever = -1;
// Seconds between looks at pictures still on their way while the loading view waits for them.
constexpr float kPictureWaitStep = 0.1f;

// Stands for "nothing selected". Its id is 0, which no catalogue level can have because slots run
// from 1 to dataTotalLevels, so callers test GetLevelId() against 0 instead of keeping a separate
// flag.
LevelData NoLevel() {
    return LevelData(0, false, {}, {}, {}, Results::Null, Results::Null, Results::Null, false);
}

}  // namespace

LogicController::LogicController() = default;
LogicController::~LogicController() = default;

// Binds names to members, so scene fields, view controls and delayed calls can reach this class by
// text. A string here is a contract with whatever uses it: renaming the method is harmless,
// changing the string is not. The cast on TakeInput picks the overload that takes a bool. The same
// type object then goes to DescribeGame and DescribeModal, which add to this one description.
void LogicController::Describe(engine::TypeInfo<LogicController>& type) {
    using L = LogicController;
    // Scene fields in the order of the class; the game surface input (gameInputcontroller) is
    // registered with the game rules (DescribeGame).
    type.Field("zoomMultiplier", &L::zoomMultiplier)
        .Field("endlessHints", &L::endlessHints)
        .Field("installHints", &L::installHints)
        .Field("durationSplash", &L::durationSplash)
        .Field("durationLoading", &L::durationLoading)
        .Field("durationGameover", &L::durationGameover)
        .Field("durationGamehintZoomDelay", &L::durationGamehintZoomDelay)
        .Field("durationGameoverZoomDelay", &L::durationGameoverZoomDelay)
        .Field("defaultColor", &L::defaultColor)
        .Field("firstTimeColor", &L::firstTimeColor)
        .Field("gameMaxTime", &L::gameMaxTime)
        .Field("gameMaxTimeMarkA", &L::gameMaxTimeMarkA)
        .Field("gameHintsCd", &L::gameHintsCd);

    // The input lock, written by the presentation.
    type.Op("TakeInput", static_cast<void (L::*)(bool)>(&L::TakeInput));

    // Delayed calls, checked at load: a name that is no operation fails the scene, not the
    // splash three seconds in.
    type.Op(kInitLevelData, &L::InitLevelData)
        .Op(kSetStateMainFromSplash, &L::SetStateMainFromSplash)
        .Op(kSetStateGameFromLoading, &L::SetStateGameFromLoading)
        .DelayedCalls(
            {kInitLevelData, kSetStateMainFromSplash, kSetStateGameFromLoading, kSetModalLike});

    // Controls of the views.
    type.Op("SetStateMain", &L::SetStateMain)
        .Op("SetStateSettings", &L::SetStateSettings)
        .Op("SetStateHelp", &L::SetStateHelp)
        .Op("SetStateLevels", &L::SetStateLevels)
        .Op("SetStatePause", &L::SetStatePause)
        .Op("StateMainButtonQuit", &L::StateMainButtonQuit)
        .Op("StateMainButtonDaily", &L::StateMainButtonDaily)
        .Op("StateMainButtonQuitCancel", &L::StateMainButtonQuitCancel)
        .Op("StateMainButtonQuitConfirm", &L::StateMainButtonQuitConfirm)
        .Op("StateSettingsButtonLanguage", &L::StateSettingsButtonLanguage)
        .Op("StateSettingsButtonColor", &L::StateSettingsButtonColor)
        .Op("StateSettingsButtonVibration", &L::StateSettingsButtonVibration)
        .Op("StateSettingsButtonSfx", &L::StateSettingsButtonSfx)
        .Op("StateSettingsButtonMusic", &L::StateSettingsButtonMusic)
        .Op("StateSettingsButtonReset", &L::StateSettingsButtonReset)
        .Op("StateSettingsButtonResetConfirmNo", &L::StateSettingsButtonResetConfirmNo)
        .Op("StateSettingsButtonResetConfirmOk", &L::StateSettingsButtonResetConfirmOk)
        .Op("StateHelpButtonPager", &L::StateHelpButtonPager)
        .Op("StateHelpButtonBack", &L::StateHelpButtonBack)
        .Op("StateLevelsButtonSlot", &L::StateLevelsButtonSlot)
        .Op("StateLevelsButtonPlay", &L::StateLevelsButtonPlay)
        .Op("StateLevelsButtonCredits", &L::StateLevelsButtonCredits)
        .Op("StateLevelsButtonCreditsClose", &L::StateLevelsButtonCreditsClose)
        .Op("StatePauseButtonResume", &L::StatePauseButtonResume)
        .Op("StatePauseButtonBack", &L::StatePauseButtonBack)
        .Op("StatePauseButtonCancel", &L::StatePauseButtonCancel)
        .Op("StatePauseButtonConfirm", &L::StatePauseButtonConfirm)
        .Op("StateWinButtonBack", &L::StateWinButtonBack)
        .Op("StateLoseButtonBack", &L::StateLoseButtonBack)
        .Op("TakeDebugScreenshot", &L::TakeDebugScreenshot);

    DescribeGame(type);
    DescribeModal(type);
}

// ---------------------------------------------------------------- creation and start-up

void LogicController::Awake() {
    // Companions are only looked up here, not used, as their own Awake may not have run yet. Start
    // insists on the UI, data and audio controllers. The other two are checked at the point of
    // use: promoController in SetStateMainFromSplash, adsController in CallAds.
    adsController = GetComponent<AdsController>();
    uiController = GetComponent<UiController>();
    audioController = GetComponent<AudioController>();
    dataController = GetComponent<DataController>();
    promoController = GetComponent<PromoController>();
    viewState = States::Splash;
    viewPrevState = States::Splash;
    takeInput = true;
    // The host's notices (the desktop's privacy notice) come to the dialog.
    GetEngine().services.Provide<engine::Notices>(this);
}

void LogicController::OnDestroy() {
    engine::Services& services = GetEngine().services;
    // Withdraws the service only while it is still this object, so a provider that has since taken
    // its place is left registered.
    if (services.Get<engine::Notices>() == this) services.Remove<engine::Notices>();
}

void LogicController::Start() {
    // Every companion has been created by now: the data store has read the catalogue and
    // written the first-run defaults.
    SPOT_REQUIRE(uiController, "UiController");
    SPOT_REQUIRE(dataController, "DataController");
    SPOT_REQUIRE(audioController, "AudioController");
    DataController& data = *dataController;

    // Comes before the settings and the splash because it fills dataSelectedLevel, dataTotalLevels
    // and the level grid, which later steps read.
    InitLevelData();
    GetEngine().screen.sleepTimeout = kSleepNever;
    // After InitLevelData: the language refreshes the selected level's labels.
    SetLanguage(data.GetSettingLanguage(), false);
    // The settings are applied with save false: they have just been read from the store, so
    // writing them back would gain nothing.
    const int color = data.GetSettingColor();
    SetColor(color, false);
    SetVibration(data.GetSettingVibration(), false);
    SetSfx(data.GetSettingSfx(), false);
    SetMusic(data.GetSettingMusic(), false);
    // On a first run with colour 0, firstTimeColor is applied to the view only. It does not go
    // through SetColor, so nothing is saved here and the stored choice stays 0.
    if (data.GetFlagFirstRun() && color == 0) uiController->StateSettingsApplyColor(firstTimeColor);
    SetStateSplash();
}

// Storage notices and awaited previews come before the early return, so they are handled in
// whichever view is showing. What follows the return runs only in States::Game with gameRunning
// set, so entering another state is enough to stop GameTick without touching gameRunning.
void LogicController::Update() {
    // A storage problem the player should know of: a short notice over whatever shows.
    DataController* data = dataController.Get();
    UiController* ui = uiController.Get();
    if (data && ui)
        for (const auto problem : data->TakeStoreProblems()) {
            using Problem = engine::Preferences::Problem;
            ui->ShowNotice(problem == Problem::FromMemory   ? "notice_store_memory"
                           : problem == Problem::MovedAside ? "notice_store_moved_aside"
                                                            : "notice_store_cannot_save");
        }
    // A preview that waited for its pictures: shown once they are here (or said missing).
    if (levelsPreviewAwaited != 0 &&
        !LevelPicturesPending(GetEngine().services, levelsPreviewAwaited)) {
        // The awaited id is cleared first, so the preview is shown once. The comparison matters
        // because the selection can fall back to NoLevel without clearing the awaited id, as when
        // LeaveDaily fails to load a level. Pictures that arrive after that must not be shown for
        // a level no longer selected.
        const int id = levelsPreviewAwaited;
        levelsPreviewAwaited = 0;
        if (id == dataSelectedLevel.GetLevelId()) uiController->StateLevelsShowPicture(id);
    }
    if (viewState != States::Game || !gameRunning) return;
    GameTick();
    // Debug keys of a running game: a player's keyboard reaches them only in a run started
    // for debugging.
    const auto* debug = GetEngine().services.Get<engine::DebugOptions>();
    if (!debug || !debug->keys) return;
    const engine::Input& input = GetEngine().input;
    if (input.GetKeyDown("q")) GameHitCheat();
    if (input.GetKeyDown("w")) GameHintTest();
    if (input.GetKeyDown("e")) GameMiss();
}

// True under the two conditions that Update follows from frame to frame: a preview waiting for its
// pictures, or a running game in its own view. A paused game does not count, since viewState is
// then Pause.
bool LogicController::Moving() const {
    return levelsPreviewAwaited != 0 || (viewState == States::Game && gameRunning);
}

// Runs at start-up and again, delayed, after the results are reset, so it rebuilds everything it
// sets and relies on no earlier value. The grid is populated before ShowSelectedLevel, which marks
// a slot in it.
void LogicController::InitLevelData() {
    DataController& data = dataController.Require();
    UiController& ui = uiController.Require();
    dataTotalLevels = data.GetDataTotalLevels();
    dataLevelsUnlocked = data.GetDataLevelsUnlocked();
    dataTotalHints = 0;
    // Cleared before loading, so that an empty catalogue or a CatalogueError leaves id 0 and not a
    // level from before the reset. The last line of this method and CanPlaySelectedLevel both test
    // for that id.
    dataSelectedLevel = NoLevel();
    if (dataTotalLevels > 0) {
        const int id = data.GetLowestLockedId();
        try {
            dataSelectedLevel = data.GetXMLLevelData(id);
        } catch (const CatalogueError& e) {
            GetLog().Error(Label() + ": no level selected: " + e.what());
        }
    } else {
        GetLog().Warning(Label() +
                         ": the level catalogue has no level; the grid stays empty and no game "
                         "can start");
    }
    flagHelped = data.GetDataFlagHelp();
    ui.StateLevelsUpdateTotal(dataLevelsUnlocked, dataTotalLevels);
    ui.StateLevelsPopulateGrid(dataTotalLevels);
    if (dataSelectedLevel.GetLevelId() != 0) ShowSelectedLevel();
}

// Follows a change of dataSelectedLevel to a real level: asks for its pictures, marks its slot and
// decides whether Update has to watch for a late preview. It reads the id from dataSelectedLevel,
// so the new level must be assigned first.
void LogicController::ShowSelectedLevel() {
    const int id = dataSelectedLevel.GetLevelId();
    const engine::Services& services = GetEngine().services;
    RequestLevelPictures(services, id);
    // The next level's pictures are requested ahead of need. The last level has no successor: with
    // 50 levels, selecting 49 also requests the next one, while selecting 50 requests only itself.
    if (id < dataTotalLevels) RequestLevelPictures(services, GetNextLevelId());
    uiController->StateLevelsSelectSlot(dataSelectedLevel);
    // Asked after the request above, so pictures which that request has set on their way count as
    // pending. Storing 0 also drops the wait for a level selected earlier.
    levelsPreviewAwaited = LevelPicturesPending(services, id) ? id : 0;
}

// ---------------------------------------------------------------- state changes

void LogicController::EnterState(States newState) {
    // The old state must be saved before it is overwritten, as SwapState and the help view's back
    // button rely on it. Going from Settings to Help leaves viewPrevState at Settings and
    // viewState at Help. Only one step is remembered.
    viewPrevState = viewState;
    viewState = newState;
    GetLog().Trace("state", StateName(newState));
}

// The common path for changing views once the splash is up. It tests no input lock and plays no
// click, so timers can use it too; button handlers do both before calling it. CancelModalInvokes
// comes last, so a delayed modal call meant for the new view has to be scheduled after this
// returns.
void LogicController::SwapState(States newState) {
    EnterState(newState);
    uiController->SwapViewFading(newState, viewPrevState);
    CancelModalInvokes();
}

// There is no earlier view to fade out, so the splash is faded in alone instead of going through
// SwapState. The delayed call is what moves the game on to the main view.
void LogicController::SetStateSplash() {
    EnterState(States::Splash);
    uiController->ToggleViewFading(true, States::Splash);
    Invoke(kSetStateMainFromSplash, durationSplash);
}

// Called by the timer, not by a press, so there is no lock test and no click. The daily entry is
// refreshed before the main view fades in.
void LogicController::SetStateMainFromSplash() {
    UpdateDailyEntry();
    if (promoController)
        promoController->ShowFullScreen();
    else
        ReportMissing("PromoController");
    SwapState(States::Main);
}

void LogicController::SetStateMain() {
    // The full-screen ad request goes out whatever the lock.
    RequestInsertScreenAd();
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    SwapState(States::Main);
    StateMainReset();
}

void LogicController::SetStateSettings() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    SwapState(States::Settings);
    StateSettingsReset();
}

void LogicController::SetStateHelp() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    SwapState(States::Help);
    StateHelpReset();
}

void LogicController::SetStateLevels() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    SwapState(States::Levels);
    StateLevelsReset();
}

// The way into the level grid for callers that have already tested the lock and played the click,
// or that come from a timer. SetStateLevels is the button version, and it does not schedule the
// like prompt.
void LogicController::SetStateLevelsDirectly() {
    SwapState(States::Levels);
    StateLevelsReset();
    // Has to follow SwapState, whose CancelModalInvokes is there to drop pending modal calls.
    if (modalShowLike) Invoke(kSetModalLike, kModalLikeDelay);
}

// Starts the timer for the game and prepares the level while the loading view shows.
// StateLoadingLoad also records whether pictures are pending, which SetStateGameFromLoading reads
// when the timer fires.
void LogicController::SetStateLoadingDirectly() {
    SwapState(States::Loading);
    Invoke(kSetStateGameFromLoading, durationLoading);
    StateLoadingLoad();
}

// Doubles as a poll. If pictures are pending when durationLoading runs out, it schedules itself
// again every 0.1 seconds and stays in the loading view. Pictures that arrive 0.25 seconds late
// are therefore noticed on the third retry, about 0.3 seconds after the first call. When nothing
// was pending at load time, the whole block is skipped.
void LogicController::SetStateGameFromLoading() {
    if (loadingPicturesAwaited) {
        const int id = dataSelectedLevel.GetLevelId();
        if (LevelPicturesPending(GetEngine().services, id)) {
            Invoke(kSetStateGameFromLoading, kPictureWaitStep);
            return;
        }
        // Cleared before either way out, so the flag does not outlast this wait.
        loadingPicturesAwaited = false;
        // Again with the pictures here: a made level's differences come with them.
        uiController->GameSetUi(id);
        // A picture that could not be brought: the levels view says the level's pictures
        // are missing, as for any level without them.
        if (!CanPlaySelectedLevel()) {
            SetStateLevelsDirectly();
            return;
        }
    }
    SwapState(States::Game);
    GamePlay();
    CallAds(&AdsController::AdBannerShow);
}

// Switching to States::Pause is what halts the game, because Update ticks only in States::Game.
// The difference status and gameRunning are left alone here, so SetStateGameFromPause can pick the
// game up again.
void LogicController::SetStatePause() {
    if (takeInput) {
        audioController->PlayButtonSfx();
        SwapState(States::Pause);
        uiController->StateGameStopView();
        StatePauseReset();
        CallAds(&AdsController::AdBannerHide);
    }
    // The full-screen ad request goes out whatever the lock.
    RequestInsertScreenAd();
}

// Resumes, where SetStateGameFromLoading begins: GamePlay is not called, and the view is restored
// from gameDiffStatus, so differences already found stay found.
void LogicController::SetStateGameFromPause() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    SwapState(States::Game);
    uiController->GameRestoreUi(gameDiffStatus);
    CallAds(&AdsController::AdBannerShow);
}

// ---------------------------------------------------------------- view entry layouts

void LogicController::StateMainReset() {
    uiController->StateMainResetView();
    UpdateDailyEntry();
}

void LogicController::StateSettingsReset() {
    uiController->StateSettingsResetView(dataController->GetSettingColor());
}

void LogicController::StateHelpReset() {
    uiController->StateHelpResetView(flagForcedHelp);
}

// The daily puzzle is left first, so the grid is reset with the id of a catalogue level and not
// with the daily one.
void LogicController::StateLevelsReset() {
    LeaveDaily();
    uiController->StateLevelsResetView(dataSelectedLevel.GetLevelId());
}

void LogicController::StatePauseReset() {
    uiController->StatePauseResetView();
}

void LogicController::StateLoadingLoad() {
    CallAds(&AdsController::AdBannerRequest);
    CallAds(&AdsController::AdLevelCheck);
    CallAds(&AdsController::AdLevelRequest);
    const int id = dataSelectedLevel.GetLevelId();
    // Remembered so that SetStateGameFromLoading knows to set up the view a second time. The
    // GameSetUi call below runs even while pictures are missing.
    loadingPicturesAwaited = LevelPicturesPending(GetEngine().services, id);
    uiController->GameSetUi(id);
}

// ---------------------------------------------------------------- settings

void LogicController::SetLanguage(const std::string& lang, bool save) {
    // Exactly these codes stand as they are; anything else, in any case, is English.
    static constexpr std::array<std::string_view, 5> kept = {"es", "ru", "de", "fr", "pt"};
    // English is the starting value, and only an exact match replaces it: "es" stays "es", while
    // "ES", "pt-BR" and an empty string all end as "en-US".
    std::string code = "en-US";
    for (std::string_view k : kept)
        if (lang == k) code = std::string(k);
    auto* localization = GetEngine().services.Get<engine::Localization>();
    SPOT_REQUIRE(localization, "the Localization service");
    // The service is switched before the view is updated, so the labels are refreshed in the new
    // language.
    localization->SetCurrentLanguage(code);
    uiController->StateSettingsUpdateLang(dataSelectedLevel.GetLevelId());
    if (save) dataController->SaveSettingLanguage();
}

// Like the other setters here, applies the value at once and writes it to the store only when save
// is true. Start passes false, the settings buttons pass true.
void LogicController::SetColor(int id, bool save) {
    uiController->StateSettingsSelectColor(id);
    if (save) dataController->SaveSettingColor(id);
}

void LogicController::SetVibration(bool value, bool save) {
    // Kept here because the vibration button toggles this copy. For effects and music the audio
    // controller holds the current value, and their buttons ask it instead.
    dataSettingVibration = value;
    uiController->StateSettingsSetButtonVibration(value);
    if (save) dataController->SaveSettingVibration(value);
}

void LogicController::SetSfx(bool value, bool save) {
    audioController->SetSfx(value);
    uiController->StateSettingsSetButtonSfx(value);
    if (save) dataController->SaveSettingSfx(value);
}

void LogicController::SetMusic(bool value, bool save) {
    audioController->SetMusic(value);
    uiController->StateSettingsSetButtonMusic(value);
    if (save) dataController->SaveSettingMusic(value);
}

// ---------------------------------------------------------------- main view

void LogicController::StateMainButtonQuit() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->ToggleStateMainQuit(true);
}

void LogicController::StateMainButtonQuitCancel() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->ToggleStateMainQuit(false);
}

void LogicController::StateMainButtonQuitConfirm() {
    // Only the click: ending the application is the scene's second action on this control.
    if (!takeInput) return;
    audioController->PlayButtonSfx();
}

// ---------------------------------------------------------------- settings view

void LogicController::StateSettingsButtonLanguage(const std::string& lang) {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    SetLanguage(lang, true);
}

void LogicController::StateSettingsButtonColor(int id) {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    SetColor(id, true);
}

void LogicController::StateSettingsButtonVibration() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    SetVibration(!dataSettingVibration, true);
}

void LogicController::StateSettingsButtonSfx() {
    if (!takeInput) return;
    // Heard only when the press turns the effects on.
    audioController->PlayButtonSfxInverse();
    SetSfx(!audioController->IsSfxEnabled(), true);
}

void LogicController::StateSettingsButtonMusic() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    SetMusic(!audioController->IsMusicEnabled(), true);
}

void LogicController::StateSettingsButtonReset() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->StateSettingsShowGroupResetConfirm();
}

void LogicController::StateSettingsButtonResetConfirmNo() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->StateSettingsShowGroupReset();
}

void LogicController::StateSettingsButtonResetConfirmOk() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->StateSettingsShowGroupResetConfirmed();
    // Results only: settings, the help flag, the hint stock and the rating data stay.
    dataController->ResetGameResults();
    // The level data is loaded again after the results are deleted, so that the later
    // InitLevelData reads the unlocked count and lowest locked level as they stand after the
    // reset.
    dataController->LoadLevelsGridData();
    uiController->StateLevelsDepopulateGrid();
    dataLevelsUnlocked = 0;
    // The old slots go at the end of this frame; the new grid is built in a later one.
    Invoke(kInitLevelData, kResetRebuildDelay);
}

// ---------------------------------------------------------------- help view

void LogicController::StateHelpButtonPager(bool direction) {
    if (!takeInput) return;
    // The pager's answer picks the sound. 2 leaves the help view, and StateHelpButtonBack plays
    // its own click, so none is played here; 1 gets a click; any other value stays silent.
    const int r = uiController->StateHelpPager(direction, flagForcedHelp);
    if (r == 2)
        StateHelpButtonBack();
    else if (r == 1)
        audioController->PlayButtonSfx();
}

// Where it leads depends on how help was opened. Forced help goes on to load the level the player
// asked for, and flagHelped keeps the next play from forcing it again. Otherwise viewPrevState
// decides: Settings returns to settings, anything else to the pause view.
void LogicController::StateHelpButtonBack() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    if (flagForcedHelp) {
        flagForcedHelp = false;
        flagHelped = true;
        SetStateLoadingDirectly();
    } else if (viewPrevState == States::Settings) {
        SetStateSettings();
    } else {
        SetStatePause();
    }
}

// ---------------------------------------------------------------- levels view

void LogicController::StateLevelsButtonSlot(int slot) {
    if (!takeInput) return;
    // Pressing the slot already selected does nothing, not even a click, and spares loading the
    // level again.
    if (slot == dataSelectedLevel.GetLevelId()) return;
    // Slots count from 1: in a catalogue of 50, both 0 and 51 are refused and the selection stays.
    if (slot < 1 || slot > dataTotalLevels) {
        GetLog().Warning(Label() + ": no level " + std::to_string(slot) + " in a catalogue of " +
                         std::to_string(dataTotalLevels) + "; the selection stays");
        return;
    }
    audioController->PlayButtonSfx();
    try {
        // If the load throws, the assignment never happens, so the previous level stays selected
        // and its slot stays marked.
        dataSelectedLevel = dataController->GetXMLLevelData(slot);
    } catch (const CatalogueError& e) {
        GetLog().Error(Label() + ": level " + std::to_string(slot) +
                       " cannot be selected: " + e.what());
        return;
    }
    ShowSelectedLevel();
}

// ---------------------------------------------------------------- the daily puzzle

int LogicController::Today() const {
    const auto* calendar = GetEngine().services.Get<engine::Calendar>();
    // Without a Calendar service, a default one gives the date. Both the daily id and the streak
    // start from this number, so they agree on which day it is.
    return (calendar ? calendar->Today() : engine::Calendar().Today()).DayNumber();
}

void LogicController::UpdateDailyEntry() {
    // The entry shows where levels are made on the device, with the days won in a row.
    const bool available = GetEngine().services.Get<LevelMaker>() && dataTotalLevels > 0;
    uiController->StateMainUpdateDaily(available,
                                       available ? dataController->GetDailyStreak(Today()) : 0);
}

// Selects the day's puzzle in place of the grid's level and plays it straight away. A puzzle that
// cannot be loaded leaves the selection as it was; one that loads but cannot be played is undone
// through LeaveDaily.
void LogicController::StateMainButtonDaily() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    if (!GetEngine().services.Get<LevelMaker>() || dataTotalLevels <= 0) {
        GetLog().Warning(Label() + ": no daily puzzle: this game makes no levels of its own");
        return;
    }
    const int id = DataController::DailyId(Today());
    // The grid's level is remembered only when the current one is not a daily puzzle. Without this
    // test, a second press would store the daily id as the level to return to.
    if (!DataController::IsDaily(dataSelectedLevel.GetLevelId()))
        gridSelectedId = dataSelectedLevel.GetLevelId();
    try {
        dataSelectedLevel = dataController->GetXMLLevelData(id);
    } catch (const CatalogueError& e) {
        GetLog().Error(Label() + ": no daily puzzle: " + e.what());
        return;
    }
    ShowSelectedLevel();
    if (!CanPlaySelectedLevel()) {
        LeaveDaily();
        return;
    }
    PlaySelectedLevel();
}

// Puts the grid's level back after a daily puzzle, and does nothing for any other selection, so it
// can be called on every entry to the levels view.
void LogicController::LeaveDaily() {
    if (!DataController::IsDaily(dataSelectedLevel.GetLevelId())) return;
    int id = gridSelectedId;
    // The remembered id may not be in the catalogue, for example 0 when nothing was selected
    // before the daily puzzle. The lowest locked level is taken then, as at start-up.
    if (id < 1 || id > dataTotalLevels) id = dataController->GetLowestLockedId();
    try {
        dataSelectedLevel = dataController->GetXMLLevelData(id);
    } catch (const CatalogueError& e) {
        GetLog().Error(Label() + ": no level selected after the daily puzzle: " + e.what());
        dataSelectedLevel = NoLevel();
        return;
    }
    ShowSelectedLevel();
}

void LogicController::StateLevelsButtonPlay() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    // Pictures that could not be brought are asked for again; the loading view waits for them.
    if (const int id = dataSelectedLevel.GetLevelId(); id != 0)
        RequestLevelPictures(GetEngine().services, id);
    if (!CanPlaySelectedLevel()) return;
    PlaySelectedLevel();
}

// The first play goes by way of the help view. The selected level stays in dataSelectedLevel
// meanwhile, and StateHelpButtonBack continues to loading once flagForcedHelp is set.
void LogicController::PlaySelectedLevel() {
    if (flagHelped) {
        SetStateLoadingDirectly();
        return;
    }
    // Stored at once: the forced help comes at most once, even if the game is closed during it.
    dataController->SaveDataFlagHelp(true);
    flagForcedHelp = true;
    SetStateHelp();
}

// Tests the selection before loading and again once awaited pictures have arrived. It changes no
// state, but each refusal logs a warning. The empty selection is ruled out first, so the later
// checks are given a real id.
bool LogicController::CanPlaySelectedLevel() {
    // The levels view shows the reason on screen (the empty-grid message, or the missing-picture
    // notice over the preview); the log names the level.
    const int id = dataSelectedLevel.GetLevelId();
    if (dataTotalLevels <= 0 || id == 0) {
        GetLog().Warning(Label() + ": play refused: the level catalogue has no level");
        return false;
    }
    if (uiController->LevelDifferencesDamaged(id)) {
        GetLog().Warning(Label() + ": play refused: the differences of level " +
                         std::to_string(id) + " are damaged");
        return false;
    }
    if (!uiController->LevelPicturesAvailable(id)) {
        // For level 12 the log names level_12_a and level_12_b, and says whether they are damaged
        // or missing.
        GetLog().Warning(Label() + ": play refused: the pictures of level " + std::to_string(id) +
                         " (level_" + std::to_string(id) + "_a, level_" + std::to_string(id) +
                         "_b) are " +
                         (uiController->LevelPicturesDamaged(id) ? "damaged" : "missing"));
        return false;
    }
    return true;
}

void LogicController::StateLevelsButtonCredits() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->StateLevelsToggleCredits(true);
}

void LogicController::StateLevelsButtonCreditsClose() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->StateLevelsToggleCredits(false);
}

// ---------------------------------------------------------------- pause view

void LogicController::StatePauseButtonResume() {
    // The lock test and the click are in SetStateGameFromPause; repeating them here would play the
    // click twice.
    SetStateGameFromPause();
}

void LogicController::StatePauseButtonBack() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->ToggleStatePauseQuit(true);
}

void LogicController::StatePauseButtonCancel() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->ToggleStatePauseQuit(false);
}

void LogicController::StatePauseButtonConfirm() {
    // The abandoned game is neither graded nor saved.
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    // The direct variant is used because the lock and the click are already dealt with.
    // SetStateLevels would play a second click.
    SetStateLevelsDirectly();
    CallAds(&AdsController::AdBannerDestroy);
}

// ---------------------------------------------------------------- win and lose views

void LogicController::StateWinButtonBack() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    // The win view is stopped while it is still the current one, before the swap to the level
    // grid.
    uiController->StateWinStopView();
    SetStateLevelsDirectly();
}

void LogicController::StateLoseButtonBack() {
    if (!takeInput) return;
    audioController->PlayButtonSfx();
    uiController->StateLoseStopView();
    SetStateLevelsDirectly();
}

// ---------------------------------------------------------------- promotion

void LogicController::RequestInsertScreenAd() {
    // The bridge is looked up through the engine on each request, so no pointer to it is held
    // between calls.
    AdsManagerInfo* bridge = AdsManagerInfo::Instance(GetEngine());
    SPOT_REQUIRE(bridge, "the native bridge (AdsManagerInfo)");
    bridge->AddInsertScreenAds({});
}

// Takes the operation as a member pointer, so the check that the ads controller exists is written
// once for all the banner and level ad calls. The operation must take no arguments and return
// nothing.
void LogicController::CallAds(void (AdsController::*operation)()) {
    AdsController* ads = adsController.Get();
    SPOT_REQUIRE(ads, "AdsController");
    (ads->*operation)();
}

}  // namespace spotfive
