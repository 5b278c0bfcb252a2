// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "data/Results.h"

namespace spotfive {

// The record of one level: its credits and the player's best results. Medal setters only
// raise a medal; the crown, once set, stays.
class LevelData {
public:
    LevelData(int id, bool unlocked, std::string author, std::string license, std::string source,
              Results lives, Results time, Results hints, bool crown);

    int GetLevelId() const { return levelId; }
    bool GetLevelUnlocked() const { return levelUnlocked; }
    // The credit getters return references into this record, so copy the string if it must outlive
    // the record, for instance when the record is a temporary.
    const std::string& GetCreditsAuthor() const { return creditsAuthor; }
    const std::string& GetCreditsLicense() const { return creditsLicense; }
    const std::string& GetCreditsSource() const { return creditsSource; }
    Results GetResultLives() const { return resultLives; }
    Results GetResultTime() const { return resultTime; }
    Results GetResultHints() const { return resultHints; }
    bool GetResultPrize() const { return resultPrize; }

    // One-way, as no setter locks a level again.
    void SetLevelUnlocked() { levelUnlocked = true; }
    void SetResultLives(Results result);
    void SetResultTime(Results result);
    void SetResultHints(Results result);
    void SetResultPrize(bool result);

private:
    int levelId;
    bool levelUnlocked;
    std::string creditsAuthor;
    std::string creditsLicense;
    std::string creditsSource;
    Results resultLives;
    Results resultTime;
    Results resultHints;
    bool resultPrize;
};

}  // namespace spotfive
