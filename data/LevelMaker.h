// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace spotfive {

// The levels the game makes for itself: "more levels" past the bundled pack, without end, and
// the puzzle of each day. A maker makes a level off the frame (a worker thread on the desktop)
// and keeps its pictures as the resources level_<id>_a and level_<id>_b, as the world's
// AssetFetch: asking for a level's pictures (RequestLevelPictures) starts its making, and they
// are pending (LevelPicturesPending) until it is made, as pictures on their way are. A world
// without a maker plays the bundled pack alone.
class LevelMaker {
public:
    // The id of the puzzle of a day: kDailyIds + the day's number (days since 2000-01-01).
    static constexpr int kDailyIds = 1'000'000'000;

    struct Differences {
        std::vector<engine::Vec2> positions;  // from the picture's centre, y up, as a catalogue's
        std::vector<float> radii;
    };

    // The level of a resource name level_<id>_a or level_<id>_b; 0 for any other name.
    static int LevelOfPicture(const std::string& name);

    virtual ~LevelMaker() = default;
    // Levels past `packLevels` up to `lastId` exist (the data store's grid reaches them); their
    // pictures are known to the resources from now on, pending until made.
    virtual void SetLevels(int packLevels, int lastId) = 0;
    // The differences of a made level (past the pack, or a day's); none until it is made.
    virtual std::optional<Differences> Made(int id) const = 0;
    // Why a level could not be made; empty when it was, or is on its way.
    virtual std::string Failure(int id) const = 0;
};

}  // namespace spotfive
