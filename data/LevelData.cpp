// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/LevelData.h"

namespace spotfive {

// Fills a level's record from values taken just as they are passed, then merges later results
// through setters that compare each one with what is stored, so reporting an equal or worse result
// again changes nothing.
LevelData::LevelData(int id, bool unlocked, std::string author, std::string license,
                     std::string source, Results lives, Results time, Results hints, bool crown)
    : levelId(id),
      levelUnlocked(unlocked),
      creditsAuthor(std::move(author)),
      creditsLicense(std::move(license)),
      creditsSource(std::move(source)),
      resultLives(lives),
      resultTime(time),
      resultHints(hints),
      resultPrize(crown) {}

void LevelData::SetResultLives(Results result) {
    // Relies on the integer order of Results: with Silver (2) stored, Bronze (1) leaves it and
    // Gold (3) replaces it.
    if (result > resultLives) resultLives = result;
}

void LevelData::SetResultTime(Results result) {
    if (result > resultTime) resultTime = result;
}

void LevelData::SetResultHints(Results result) {
    if (result > resultHints) resultHints = result;
}

void LevelData::SetResultPrize(bool result) {
    if (!resultPrize && result) resultPrize = true;
}

}  // namespace spotfive
