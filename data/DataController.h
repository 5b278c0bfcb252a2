// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/LevelData.h"
#include "data/LevelMaker.h"
#include "data/Results.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/prefs/Preferences.h"

namespace spotfive {

// A lookup of a level that the catalogue cannot answer (unknown id, missing attribute, a
// coordinate that is not a number). The message names the level and the attribute.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The data store, companion of the game controller. One half reads the level catalogue (the
// XML resource "data") and answers lookups by level id; the other keeps the player's progress
// and settings in the preference store, under the keys below, and owns the level grid.
class DataController : public engine::Component {
    SPOT_COMPONENT(DataController)
public:
    DataController();
    ~DataController() override;

    // ---- keys of the preference store ----
    static inline const std::string keyAppVersion = "app_version";
    static inline const std::string keyDataFlagHelp = "data_flag_help";
    static inline const std::string keyDataFlagRate = "data_flag_rate";
    static inline const std::string keyDataRateResponse = "data_rate_response";
    static inline const std::string keyDataRateLeftLevels = "data_rate_left_levels";
    static inline const std::string keyDataRateLeftTime = "data_rate_left_time";
    static inline const std::string keyDataRateCurrentDislikes = "data_rate_current_dislikes";
    static inline const std::string keyDataRateCurrentRateMsgs = "data_rate_current_rate_msgs";
    static inline const std::string keyDataTotalHints = "data_total_hints";
    static inline const std::string keySettingLanguage = "setting_language";
    static inline const std::string keySettingColor = "setting_color";
    static inline const std::string keySettingVibration = "setting_vibration";
    static inline const std::string keySettingSfx = "setting_sfx";
    static inline const std::string keySettingMusic = "setting_music";
    static inline const std::string prefixLevelUnlocked = "data_level_unlocked_";
    static inline const std::string prefixLevelPrize = "data_level_prize_";
    static inline const std::string prefixLevelResultLives = "data_level_result_lives_";
    static inline const std::string prefixLevelResultTime = "data_level_result_time_";
    static inline const std::string prefixLevelResultHints = "data_level_result_hints_";

    // ---- catalogue ----
    // The levels of the grid: the bundled pack's, and with a level maker (LevelMaker.h) the
    // levels made past it that the player has reached: level n + 1 once level n, the pack's
    // last or a later one, has been won.
    int GetDataTotalLevels() const { return dataTotalLevels; }
    // The bundled pack's levels, the catalogue's.
    int GetDataPackLevels() const { return dataPackLevels; }
    // A level made past the pack or a day's puzzle (not in the catalogue).
    bool IsMadeLevel(int id) const;
    // The record of level `id` (0 means level 1), with its saved results read now.
    // Throws CatalogueError when the level or one of its attributes is missing.
    LevelData GetXMLLevelData(int id) const;
    // The size of a level picture in its layout units, the units of the difference positions
    // (from the picture's centre, y up): x lies in [-360, 360], y in [-255, 255].
    static constexpr float kPictureWidth = 720.f;
    static constexpr float kPictureHeight = 510.f;
    // The level's difference positions in catalogue order; entry 0 is difference 1. Throws
    // CatalogueError for an unknown level, a position that is not a number or one that lies
    // outside the picture.
    std::vector<engine::Vec2> GetXMLLevelDifferences(int id) const;
    // Why level `id`'s differences cannot be played (the CatalogueError that
    // GetXMLLevelDifferences gives); empty when they can.
    std::string DifferencesFault(int id) const;
    // The level's optional difference radii ("r", in the pictures' layout units), one entry per
    // "diff" in catalogue order; none where a difference has no "r". Throws CatalogueError for
    // an unknown level or an "r" that is not a positive number.
    std::vector<std::optional<float>> GetXMLLevelDifferenceRadii(int id) const;
    // Warnings found when the catalogue was loaded (also written to the log).
    const std::vector<std::string>& CatalogueWarnings() const { return catalogueWarnings; }

    // ---- saved progress and settings ----
    // Writes the first run's defaults, or a newer version, and flushes them. On creation the
    // same writes are flushed a second later (FlushVersionCheck), off the frame that wakes the
    // scene and the splash's fade-in; a crash before then loses nothing a player did, and the
    // next start checks again.
    void InitDataCheck();
    void FlushVersionCheck();
    void LoadLevelsGridData();
    bool GetFlagFirstRun() const { return flagFirstRun; }
    int GetDataLevelsUnlocked() const { return dataLevelsUnlocked; }
    // One entry per level at index id - 1: 0 not won, 1 won, 2 won with the crown. Shared.
    std::vector<int>& GetLevelsGridData() { return dataLevelsGrid; }
    // A won level that is the grid's last one past the pack's end brings the next made level
    // into the grid (GetDataTotalLevels grows by one).
    void UpdateLevelsGridData(int id, int value);
    int GetLowestLockedId() const;
    int GetLowestLockedId(int from, int to) const;
    void SaveGameResult(int id, bool unlocked, Results resultLives, Results resultTime,
                        Results resultHints, bool resultPrize, int resultReward);
    // Also deletes the daily puzzles' results (their first day is kept under keyDataDailyFirst).
    void ResetGameResults();

    // ---- the daily puzzle ----
    // The id of day `day`'s puzzle (days since 2000-01-01); its result is kept under that id.
    static int DailyId(int day) { return LevelMaker::kDailyIds + day; }
    static bool IsDaily(int id) { return id > LevelMaker::kDailyIds; }
    bool DailyWon(int day) const;
    // Days in a row whose puzzle was won, ending with `today` (or yesterday, while today's is
    // not won yet: the streak still stands until the day is over); 0 after a gap.
    int GetDailyStreak(int today) const;
    // Notes the day of a daily puzzle won (the first of them, for the deletion).
    void SaveDailyWon(int day);
    static inline const std::string keyDataDailyFirst = "data_daily_first";
    // Storage problems met since the last call that the player should be told of.
    std::vector<engine::Preferences::Problem> TakeStoreProblems();

    bool GetDataFlagHelp() const;
    void SaveDataFlagHelp(bool value);
    bool GetDataFlagRate() const;
    void SaveDataFlagRate(bool value);
    std::string GetDataRateResponse() const;
    void SaveDataRateResponse(const std::string& value);
    int GetDataRateLeftLevels() const;
    float GetDataRateLeftTime() const;
    void SaveDataRateLeft(int levels, float time);
    int GetDataRateCurrentDislikes() const;
    void SaveDataCurrentDislikes(int value);
    int GetDataRateCurrentRateMsgs() const;
    void SaveDataRateCurrentRateMsgs(int value);
    int GetDataTotalHints() const;
    void SaveDataTotalHints(int value);
    std::string GetSettingLanguage() const;
    void SaveSettingLanguage();
    int GetSettingColor() const;
    void SaveSettingColor(int value);
    bool GetSettingVibration() const;
    void SaveSettingVibration(bool value);
    bool GetSettingSfx() const;
    void SaveSettingSfx(bool value);
    bool GetSettingMusic() const;
    void SaveSettingMusic(bool value);

    // Loads the catalogue from XML text (the creation step reads the resource "data" in
    // pieces, LoadCatalogueResource). Returns false, with "Couldn't load XML" logged, when the
    // text is not well-formed. The levels are kept compact (LevelRecord), not as the document.
    bool LoadCatalogue(const std::string* text);
    bool LoadCatalogueResource(std::string_view name);
    // Bytes the catalogue keeps (its records, differences, shared texts and indexes).
    std::size_t CatalogueBytes() const;

protected:
    void Awake() override;

private:
    // The level element of level `id`, as a lookup reads it: a small document of that level
    // alone, made anew from its record by each call (valid until the next call).
    pugi::xml_node FindLevel(int id) const;
    LevelMaker* Maker() const;
    // A made level's differences; throws CatalogueError while it is not made.
    LevelMaker::Differences MadeLevelDifferences(int id) const;
    void TellMaker() const;
    std::string Attribute(pugi::xml_node level, const char* name, int id) const;
    engine::Preferences& Prefs() const;
    void Flush() const;
    // What loading the catalogue does with each level element and at the end.
    void BeginCatalogue();
    bool AddCatalogueElement(std::string_view element, std::size_t offset);
    bool EndCatalogue(bool wellFormed, std::size_t offset, const std::string& why);
    void CheckLevel(pugi::xml_node level, std::size_t ordinal);
    void CheckCatalogueIds();
    std::uint32_t Share(std::string_view text);
    // InitDataCheck without the flush; true when it wrote something.
    bool CheckVersion();
    // The first run's values, in their order: written, or only played with (the store's
    // stand-ins) while its file could not be read.
    void FirstRunValues(bool standIn);

    // The catalogue, a record per "level" element in document order. Texts are shared (the
    // credits of a pack repeat); each difference is three floats, NaN where the attribute is
    // absent. A level whose values are no numbers, or that holds levels of its own, keeps its
    // element's text, which FindLevel parses again: its messages quote it as it stands.
    static constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;
    struct LevelRecord {
        std::int32_t idValue = 0;        // the id read as an integer (0 without one)
        std::uint32_t idText = kAbsent;  // the id's text when it is not the plain number
        std::uint32_t author = kAbsent, license = kAbsent, source = kAbsent;  // shared texts
        std::uint32_t firstDiff = 0;
        std::uint32_t raw = kAbsent;  // index into rawElements, or kAbsent
        std::uint16_t diffCount = 0;
        std::uint16_t rawNth = 0;  // which level element of that text
        bool hasId = false;
    };
    struct DiffRecord {
        float x, y, r;
    };
    // In blocks: growing never copies them (a copy would double the peak while loading).
    std::deque<LevelRecord> records;
    std::deque<DiffRecord> diffs;
    std::deque<std::string> texts;                                  // stable: textIndex views them
    std::unordered_map<std::string_view, std::uint32_t> textIndex;  // views into `texts`
    std::vector<std::string> rawElements;
    // Level ids written as plain numbers: the first record of each, by id (1 up), and by
    // value for the others (below 1, or far beyond the count).
    std::vector<std::uint32_t> firstByPlainId;  // ordinal + 1, 0 none
    std::unordered_map<std::int32_t, std::uint32_t> firstByOtherId;
    mutable pugi::xml_document lookupDoc;
    bool flagFirstRun = false;
    int dataTotalLevels = 0;
    int dataPackLevels = 0;
    int dataLevelsUnlocked = 0;
    std::vector<int> dataLevelsGrid;

    std::size_t firstWithoutId = static_cast<std::size_t>(-1);
    std::vector<std::string> catalogueWarnings;
};

}  // namespace spotfive
