// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>
#include <vector>

#include "data/DataController.h"
#include "data/LevelData.h"
#include "data/LevelPictures.h"
#include "engine/core/Calendar.h"
#include "engine/core/Engine.h"
#include "engine/localization/Localization.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/UiController.h"
#include "ui/UiGridController.h"

namespace spotfive {

namespace {

const char* const kSlotOperation = "StateLevelsButtonSlot";
const char* const kSelectorName = "level_selector";
// An optional child of a slot template, shown when the level's pictures are missing.
const char* const kMissingChild = "missing";
// Enough of a file to tell a PNG or a JPEG by its signature.
constexpr std::size_t kSignatureBytes = 8;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Capital of a letter of the game's languages (Latin with its accents, Greek, Cyrillic);
// anything else unchanged.
char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ, not ÷
    if (c == 0xFF) return 0x178;                               // ÿ
    if (c >= 0x100 && c <= 0x17F) {                            // Latin Extended-A
        const bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
        if (evenUpper) return (c % 2 == 1) ? c - 1 : c;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 0) ? c - 1 : c;
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;                // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;                // ѐ..џ
    return c;
}

// The capitals of a UTF-8 text; invalid bytes pass through as they are.
std::string Capitals(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int len = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 0;
        if (len == 0 || i + len > text.size()) {
            out += text[i++];
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cb = static_cast<unsigned char>(text[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out += text[i++];
            continue;
        }
        AppendUtf8(out, ToUpper(c));
        i += len;
    }
    return out;
}

void SetText(engine::Text* label, const std::string& value) {
    if (label) label->text = value;
}

}  // namespace

std::string UiController::Term(const std::string& term, const std::string& fallback) const {
    const auto* loc = GetEngine().services.Get<engine::Localization>();
    if (!loc) return fallback;
    std::string text = loc->GetTerm(term);
    // The table answers the term's own name when it has no text for it.
    return text == term ? fallback : text;
}

std::string UiController::LevelLabel(int id) const {
    // The term is already in the player's language. It does not go through the built-in
    // dictionary: that one is always Chinese and would turn "LEVEL" into Chinese for players
    // of English and German.
    if (DataController::IsDaily(id)) return Term("label_daily", "Daily puzzle");
    return Term("levels_selected", "LEVEL") + " " + std::to_string(id);
}

bool UiController::LevelPicturesAvailable(int id) const {
    const engine::Resources& res = GetEngine().resources;
    return res.Exists(LevelPictureName(id, 'a')) && res.Exists(LevelPictureName(id, 'b')) &&
           !LevelPicturesDamaged(id);
}

bool UiController::LevelPicturesDamaged(int id) const {
    if (LevelMarked(id, kPicturesDamaged)) return true;
    // A picture on its way is looked at once it has come.
    if (LevelPicturesPending(GetEngine().services, id)) return false;
    if (!MarkLevel(id, kPicturesLooked)) return false;
    // A look at each file's first bytes, cheap enough for every slot of the grid: a file that
    // is no picture at all is found before the level is chosen. A picture broken further in is
    // found when the level is first selected (StateLevelsSelectSlot decodes both).
    const engine::Resources& res = GetEngine().resources;
    for (char picture : {'a', 'b'}) {
        const std::string name = LevelPictureName(id, picture);
        if (!res.Exists(name)) continue;  // missing, not damaged
        auto head = res.LoadHead(name, kSignatureBytes);
        if (!head) {
            MarkLevelDamaged(id, name, "the file cannot be read");
            return true;
        }
        if (engine::ImageCodec::Sniff(*head) == engine::ImageKind::Unknown) {
            MarkLevelDamaged(id, name, "the file is not a PNG or JPEG picture");
            return true;
        }
    }
    return false;
}

void UiController::MarkLevelDamaged(int id, const std::string& name, const std::string& why) const {
    if (!MarkLevel(id, kPicturesDamaged)) return;
    const auto path = GetEngine().resources.PathOf(name);
    GetLog().Error(Label() + ": level " + std::to_string(id) + " cannot be played: its picture '" +
                   name + "' (" + (path ? path->string() : std::string("in memory")) +
                   ") is damaged: " + why);
    if (engine::SceneObject* slot = LevelSlot(id))
        if (engine::SceneObject* missing = slot->Find(kMissingChild)) missing->SetActive(true);
}

bool UiController::LevelDifferencesDamaged(int id) const {
    if (MarkLevel(id, kDiffsLooked)) {
        const DataController* data = dataController.Get();
        const std::string fault = data ? data->DifferencesFault(id) : std::string();
        if (!fault.empty()) {
            MarkLevel(id, kDiffsDamaged);
            GetLog().Error(
                Label() + ": level " + std::to_string(id) +
                " cannot be played: its differences in the catalogue are damaged: " + fault);
            if (engine::SceneObject* slot = LevelSlot(id))
                if (engine::SceneObject* missing = slot->Find(kMissingChild))
                    missing->SetActive(true);
        }
    }
    return LevelMarked(id, kDiffsDamaged);
}

std::string UiController::MissingPictureText(int id) const {
    if (LevelDifferencesDamaged(id))
        return Term("levels_damaged_differences", "The differences of this level are damaged.");
    if (LevelPicturesDamaged(id))
        return Term("levels_damaged_picture", "The pictures of this level are damaged.");
    return Term("levels_missing_picture", "The pictures of this level are missing.");
}

bool UiController::LevelMarked(int id, LevelMark mark) const {
    if (id < 1 || static_cast<std::size_t>(id) > levelsMarks.size()) return false;
    return (levelsMarks[static_cast<std::size_t>(id - 1)] & mark) != 0;
}

bool UiController::MarkLevel(int id, LevelMark mark) const {
    // Ids come from the catalogue; a byte each, grown as far as the highest one seen.
    constexpr int kMostLevels = 1 << 24;
    if (id < 1 || id > kMostLevels) return true;
    if (static_cast<std::size_t>(id) > levelsMarks.size())
        levelsMarks.resize(std::max(static_cast<std::size_t>(id),
                                    static_cast<std::size_t>(std::max(levelsTotal, 0))));
    std::uint8_t& marks = levelsMarks[static_cast<std::size_t>(id - 1)];
    if (marks & mark) return false;
    marks |= mark;
    return true;
}

engine::SceneObject* UiController::LevelSlot(int id) const {
    const int k = id - 1 - levelsWindowFirst;
    if (id < 1 || k < 0 || k >= static_cast<int>(levelsWindow.size())) return nullptr;
    engine::SceneObject* slot = levelsWindow[static_cast<std::size_t>(k)].object.Get();
    return slot && !slot->IsDestroyed() ? slot : nullptr;
}

int UiController::LevelGridState(int id) const {
    static const std::vector<int> kNone;
    // Read at each bind: results saved meanwhile are in it.
    const std::vector<int>& grid = dataController ? dataController->GetLevelsGridData() : kNone;
    return id >= 1 && static_cast<std::size_t>(id) <= grid.size()
               ? grid[static_cast<std::size_t>(id - 1)]
               : 0;
}

engine::SceneObject* UiController::TakeLevelSlot(bool unlocked) {
    engine::SceneObject* grid = view_levels_grid.Get();
    SPOT_REQUIRE(grid, "view_levels_grid", nullptr);
    auto& spares = levelsSpare[unlocked ? 1 : 0];
    while (!spares.empty()) {
        engine::SceneObject* spare = spares.back().Get();
        spares.pop_back();
        if (!spare || spare->IsDestroyed()) continue;
        spare->SetActive(true);
        return spare;
    }
    engine::SceneObject* templ = unlocked ? templateSlotUnlocked.Get() : templateSlotLocked.Get();
    SPOT_REQUIRE(templ, unlocked ? "templateSlotUnlocked" : "templateSlotLocked", nullptr);
    engine::SceneObject& slot = GetEngine().Instantiate(*templ, grid);
    const bool parts = unlocked ? slot.Child(0) && slot.Child(1) && slot.Child(1)->Child(0) &&
                                      slot.Child(1)->Child(0)->GetComponent<engine::Image>()
                                : slot.Child(0) && slot.Child(0)->Child(0) &&
                                      slot.Child(0)->Child(0)->GetComponent<engine::Text>();
    if (!parts)
        ReportMissing(unlocked ? "the crown (child 0) and smiley image (child 0 of child 1) of " +
                                     templ->Path()
                               : "the number label (child 0 of child 0) of " + templ->Path());
    auto* button = slot.GetComponentInChildren<engine::Button>(true);
    engine::SceneObject* logic = LogicObject();
    if (!button)
        ReportMissing("a Button in " + templ->Path());
    else if (!logic)
        ReportMissing("a LogicController for the slot buttons");
    else
        button->onClick.AddAction(*logic, "", kSlotOperation, 0);  // the level: at each bind
    // Templates usually wait hidden in the scene.
    slot.SetActive(true);
    return &slot;
}

void UiController::BindLevelSlot(engine::SceneObject& slot, int id, bool unlocked, bool prize) {
    slot.SetName(levelsSlotPrefix + std::to_string(id));
    if (unlocked) {
        engine::SceneObject* crown = slot.Child(0);
        engine::SceneObject* face = slot.Child(1) ? slot.Child(1)->Child(0) : nullptr;
        auto* smiley = face ? face->GetComponent<engine::Image>() : nullptr;
        if (crown && smiley) {
            crown->SetActive(prize);
            if (!spriteSmileys.empty()) {
                const std::size_t k =
                    static_cast<std::size_t>(id - 1) < levelsSmiley.size()
                        ? levelsSmiley[static_cast<std::size_t>(id - 1)] % spriteSmileys.size()
                        : 0;
                smiley->sprite = spriteSmileys[k];
            }
        }
    } else {
        engine::SceneObject* holder = slot.Child(0);
        engine::SceneObject* number = holder ? holder->Child(0) : nullptr;
        if (auto* label = number ? number->GetComponent<engine::Text>() : nullptr)
            label->text = std::to_string(id);
    }
    if (engine::SceneObject* missing = slot.Find(kMissingChild))
        missing->SetActive(!LevelPlayable(id));
    if (auto* button = slot.GetComponentInChildren<engine::Button>(true))
        for (engine::EventAction& a : button->onClick.actions)
            if (a.operation == kSlotOperation) a.arg = id;
}

void UiController::SpareLevelSlot(engine::SceneObject& slot, bool unlocked) {
    engine::SceneObject* selector = view_levels_slot_selector.Get();
    if (selector && selector->IsDescendantOf(slot)) {
        selector->SetParent(nullptr);
        selector->SetActive(false);
    }
    slot.SetActive(false);
    // Not found by a level's name while it waits, and after the window's slots.
    slot.SetName("spare_slot");
    if (engine::SceneObject* grid = slot.Parent()) slot.SetSiblingIndex(grid->ChildCount() - 1);
    levelsSpare[unlocked ? 1 : 0].emplace_back(&slot);
}

void UiController::RefreshEmptyMessage() {
    if (engine::Text* empty = view_levels_text_empty.Get()) {
        empty->text = Term("levels_empty", "No levels to play: the level catalogue is empty.");
        empty->Object().SetActive(levelsTotal <= 0);
    }
}

void UiController::StateLevelsPopulateGrid(int total) {
    SPOT_REQUIRE(view_levels_grid, "view_levels_grid");
    if (total < 0) total = 0;
    static const std::vector<int> kNone;
    const std::vector<int>& grid = dataController ? dataController->GetLevelsGridData() : kNone;
    if (grid.size() < static_cast<std::size_t>(total))
        GetLog().Warning(Label() + ": the level grid data holds " + std::to_string(grid.size()) +
                         " of " + std::to_string(total) + " levels; the others show as locked");
    // Built anew: every slot is bound again (the old ones as spares).
    for (const WindowSlot& entry : levelsWindow)
        if (engine::SceneObject* slot = entry.object.Get(); slot && !slot->IsDestroyed())
            SpareLevelSlot(*slot, entry.unlocked);
    levelsWindow.clear();
    levelsWindowFirst = 0;
    levelsTotal = 0;
    levelsSmiley.clear();
    StateLevelsExtendGrid(total);
    RefreshEmptyMessage();
    // The hint count is otherwise only written after a win: show the stored stock from the start.
    if (dataController && view_levels_text_hints)
        StateLevelsUpdateHints(dataController->GetDataTotalHints());
}

void UiController::StateLevelsExtendGrid(int total) {
    SPOT_REQUIRE(view_levels_grid, "view_levels_grid");
    if (total <= levelsTotal) return;
    // Every unlocked slot shows its own random smiley, drawn once per build of the grid in level
    // order, so that a slot scrolled away and back shows the same face.
    levelsSmiley.resize(static_cast<std::size_t>(total), 0);
    const int faces = static_cast<int>(spriteSmileys.size());
    for (int id = levelsTotal + 1; id <= total; ++id)
        if (LevelGridState(id) != 0 && faces > 0)
            levelsSmiley[static_cast<std::size_t>(id - 1)] =
                static_cast<std::uint8_t>(GetEngine().random.Range(0, std::min(faces, 256)));
    levelsTotal = total;
    if (engine::Text* empty = view_levels_text_empty.Get())
        empty->Object().SetActive(levelsTotal <= 0);
    // The window grows into the new levels when it has room; the view decides the rest.
    FollowLevelsView();
}

void UiController::Update() {
    WatchScreen();
    FollowLevelsView();
}

void UiController::StateLevelsDepopulateGrid() {
    engine::SceneObject* grid = view_levels_grid.Get();
    SPOT_REQUIRE(grid, "view_levels_grid");
    // The selector is kept for the next selection, out of the grid and out of sight.
    if (engine::SceneObject* selector = view_levels_slot_selector.Get()) {
        selector->SetParent(nullptr);
        selector->SetActive(false);
    }
    std::vector<engine::SceneObject*> slots;
    slots.reserve(grid->ChildCount());
    for (const auto& c : grid->Children()) slots.push_back(c.get());
    for (engine::SceneObject* s : slots) GetEngine().Destroy(*s);
    levelsWindow.clear();
    levelsSpare[0].clear();
    levelsSpare[1].clear();
    levelsWindowFirst = 0;
    levelsTotal = 0;
    levelsSmiley.clear();
    if (auto* layout = grid->GetComponent<engine::GridLayout>()) layout->SetVirtualCells(0, 0);
}

void UiController::MoveLevelSelector(engine::SceneObject* slot) {
    engine::SceneObject* selector = view_levels_slot_selector.Get();
    if (!selector) {
        SPOT_REQUIRE(templateSlotSelector, "templateSlotSelector");
        selector = &GetEngine().Instantiate(*templateSlotSelector, slot);
        selector->SetName(kSelectorName);
        view_levels_slot_selector = selector;
    } else {
        selector->SetParent(slot);
    }
    selector->SetActive(true);
    // Last: drawn over the slot's own content.
    selector->SetSiblingIndex(slot->ChildCount() - 1);
}

void UiController::StateLevelsSelectSlot(const LevelData& levelData) {
    const int id = levelData.GetLevelId();
    levelsSelectedId = id;
    if ((id < 1 || id > levelsTotal) && !DataController::IsDaily(id))
        GetLog().Error(Label() + ".StateLevelsSelectSlot: no slot for level " + std::to_string(id) +
                       " in the grid");
    // Its slot has the selector while it is in the window, and whenever it comes into it.
    if (engine::SceneObject* slot = LevelSlot(id))
        MoveLevelSelector(slot);
    else
        PlaceLevelSelector();
    StateSettingsUpdateLang(id);
    if (engine::Image* crown = view_levels_icon_crown.Get())
        crown->Object().SetActive(levelData.GetResultPrize());
    else
        ReportMissing("view_levels_icon_crown");
    UpdateMedalIcons(view_levels_icon_medal_lives.Get(), Medals::Lives, levelData.GetResultLives());
    UpdateMedalIcons(view_levels_icon_medal_time.Get(), Medals::Time, levelData.GetResultTime());
    UpdateMedalIcons(view_levels_icon_medal_hints.Get(), Medals::Hints, levelData.GetResultHints());
    StateLevelsShowPicture(id);

    // The loading view that follows a selection shows a tip (again when the game asks for one).
    if (view_loading_text_tip) StateLoadingTips();

    SetText(view_levels_text_author.Get(), levelData.GetCreditsAuthor());
    SetText(view_pause_text_author.Get(), levelData.GetCreditsAuthor());
    // A selection always brings back the information group at once.
    if (view_levels_group_info) ToggleElem(true, view_levels_group_info.Get());
    if (view_levels_group_credits) ToggleElem(false, view_levels_group_credits.Get());
}

void UiController::StateLevelsShowPicture(int id) {
    engine::Image* preview = view_levels_sprite_level.Get();
    engine::Text* missing = view_levels_text_missing.Get();
    if (LevelPicturesPending(GetEngine().services, id)) {
        // Neither the last level's picture nor a notice of pictures that are only late.
        if (preview) preview->Object().SetActive(false);
        if (missing) missing->Object().SetActive(false);
        return;
    }
    // Picture A into the shared texture: the preview, the pause picture and picture A of the
    // game follow it. A level whose pictures are missing says so instead of showing the last
    // level's picture.
    // A damaged picture is found once: its level is not decoded again at each selection.
    const std::string name = LevelPictureName(id, 'a');
    bool shown = false;
    if (!textureA) {
        ReportMissing("textureA (made on creation)");
    } else if (LevelPicturesDamaged(id)) {
        // The notice below says so.
    } else if (auto bytes = GetEngine().resources.LoadBytes(name)) {
        shown = textureA->LoadImage(*bytes, GetLog(), name);
        if (!shown) MarkLevelDamaged(id, name, "the picture cannot be decoded");
    } else {
        GetLog().Error(Label() + ": level " + std::to_string(id) + " has no picture '" + name +
                       "'");
    }
    // Picture B is decoded too, once, so that a level whose B is broken is refused here
    // rather than played with the last level's picture.
    const std::string nameB = LevelPictureName(id, 'b');
    if (shown && MarkLevel(id, kPicturesDecoded))
        if (auto bytes = GetEngine().resources.LoadBytes(nameB)) {
            try {
                engine::ImageCodec::Decode(*bytes);
            } catch (const std::exception& e) {
                MarkLevelDamaged(id, nameB, e.what());
            }
        }
    shown = shown && LevelPlayable(id);
    if (preview) preview->Object().SetActive(shown);
    if (missing) {
        missing->text = MissingPictureText(id);
        missing->Object().SetActive(!shown);
    }
    // A slot made while its pictures were still to come shows what became of them.
    if (engine::SceneObject* slot = LevelSlot(id))
        if (engine::SceneObject* mark = slot->Find(kMissingChild))
            mark->SetActive(!LevelPlayable(id));
}

void UiController::StateLevelsUpdateSlot(int id, bool unlock, bool prize) {
    SPOT_REQUIRE(view_levels_grid, "view_levels_grid");
    if (id < 1 || id > levelsTotal) {
        GetLog().Error(Label() + ".StateLevelsUpdateSlot: no slot for level " + std::to_string(id) +
                       " in the grid");
        return;
    }
    if (unlock && static_cast<std::size_t>(id) <= levelsSmiley.size() && !spriteSmileys.empty())
        levelsSmiley[static_cast<std::size_t>(id - 1)] = static_cast<std::uint8_t>(
            GetEngine().random.Range(0, std::min(static_cast<int>(spriteSmileys.size()), 256)));
    // Outside the window there is no slot: the level is bound as it now stands when it comes in.
    engine::SceneObject* slot = LevelSlot(id);
    if (!slot) return;
    WindowSlot& entry = levelsWindow[static_cast<std::size_t>(id - 1 - levelsWindowFirst)];
    if (unlock && !entry.unlocked) {
        // The locked slot gives way to an unlocked one in its place, the selector moving over.
        engine::SceneObject* selector = view_levels_slot_selector.Get();
        const bool selectorHere = selector && selector->IsDescendantOf(*slot);
        engine::SceneObject* fresh = TakeLevelSlot(true);
        if (!fresh) return;
        SpareLevelSlot(*slot, false);
        fresh->SetSiblingIndex(static_cast<std::size_t>(id - 1 - levelsWindowFirst));
        entry.object = fresh;
        entry.unlocked = true;
        slot = fresh;
        BindLevelSlot(*slot, id, true, prize);
        if (selectorHere) MoveLevelSelector(slot);
    }
    if (prize && entry.unlocked) {
        if (engine::SceneObject* crown = slot->Child(0))
            crown->SetActive(true);
        else
            ReportMissing("the crown (child 0) of " + slot->Path());
    }
}

void UiController::StateLevelsUpdateTotal(int unlocked, int total) {
    SPOT_REQUIRE(view_levels_text_levels, "view_levels_text_levels");
    view_levels_text_levels->text = std::to_string(unlocked) + "/" + std::to_string(total);
}

void UiController::StateLevelsUpdateHints(int total) {
    SPOT_REQUIRE(view_levels_text_hints, "view_levels_text_hints");
    view_levels_text_hints->text = std::to_string(total);
}

void UiController::StateLevelsResetView(int levelId) {
    SPOT_REQUIRE(view_levels_group_info, "view_levels_group_info");
    SPOT_REQUIRE(view_levels_group_credits, "view_levels_group_credits");
    // With no level there is nothing to tell about: the empty-grid message stands alone.
    ToggleElem(levelsTotal > 0, view_levels_group_info.Get());
    ToggleElem(false, view_levels_group_credits.Get());
    SPOT_REQUIRE(view_levels_grid, "view_levels_grid");
    auto* gridController = view_levels_grid->GetComponent<UiGridController>();
    SPOT_REQUIRE(gridController, "a UiGridController on " + view_levels_grid->Path());
    levelsAnchorId = levelId;
    gridController->SetParentScrollPositionQueued(view_levels_grid_scroll.Get(), ScrollDir::V,
                                                  levelId);
    FollowLevelsView();
}

void UiController::StateLevelsToggleCredits(bool value) {
    SPOT_REQUIRE(view_levels_group_info, "view_levels_group_info");
    SPOT_REQUIRE(view_levels_group_credits, "view_levels_group_credits");
    if (value)
        SwapElemFading(view_levels_group_credits.Get(), view_levels_group_info.Get());
    else
        SwapElemFading(view_levels_group_info.Get(), view_levels_group_credits.Get());
}

void UiController::StateSettingsUpdateLang(int id) {
    if (id >= 1) {
        levelsSelectedId = id;
        const std::string label = LevelLabel(id);
        SetText(view_levels_text_level.Get(), label);
        // The day's puzzle shows its date while it loads (its name takes two lines there).
        SetText(view_loading_text_level.Get(),
                DataController::IsDaily(id)
                    ? engine::Date::FromDayNumber(id - LevelMaker::kDailyIds).Text()
                    : Capitals(label));
        SetText(view_pause_text_level.Get(), label);
    }
    if (loadingTipIndex >= 1)
        SetText(view_loading_text_tip.Get(),
                Term("loading_tip_" + std::to_string(loadingTipIndex), ""));
    RefreshEmptyMessage();
    if (engine::Text* missing = view_levels_text_missing.Get())
        missing->text = MissingPictureText(levelsSelectedId);
}

void UiController::UpdateMedalIcons(engine::Image* icon, Medals medal, Results result) {
    SPOT_REQUIRE(icon, "a medal icon");
    int grade = static_cast<int>(result);
    if (grade < 1 || grade > 3) grade = 0;  // an unexpected grade shows the Null sprite
    switch (medal) {
        case Medals::Lives: {
            const SpritePtr* s[] = {&spriteMedalLivesNull, &spriteMedalLivesBronze,
                                    &spriteMedalLivesSilver, &spriteMedalLivesGold};
            icon->sprite = *s[grade];
            return;
        }
        case Medals::Time: {
            const SpritePtr* s[] = {&spriteMedalTimeNull, &spriteMedalTimeBronze,
                                    &spriteMedalTimeSilver, &spriteMedalTimeGold};
            icon->sprite = *s[grade];
            return;
        }
        case Medals::Hints: {
            const SpritePtr* s[] = {&spriteMedalHintsNull, &spriteMedalHintsBronze,
                                    &spriteMedalHintsSilver, &spriteMedalHintsGold};
            icon->sprite = *s[grade];
            return;
        }
    }
    // Not a medal kind: the icon stays as it was.
}

}  // namespace spotfive
