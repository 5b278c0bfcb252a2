// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/LevelPictures.h"

#include "engine/core/Resources.h"
#include "engine/services/AssetFetch.h"

namespace spotfive {

// Derives both picture names of a level from its number, such as level_12_a and level_12_b, and
// passes them to the engine's asset functions. Requesting and polling build the names the same
// way, so they ask about the same two resources.
std::string LevelPictureName(int id, char picture) {
    return "level_" + std::to_string(id) + "_" + picture;
}

void FindLevelPicturesByName(engine::Resources& resources) {
    resources.AddNamedFolder("level_", "levels", {".jpg", ".png", ".jpeg"});
}

void RequestLevelPictures(const engine::Services& services, int id) {
    engine::RequestAsset(services, LevelPictureName(id, 'a'));
    engine::RequestAsset(services, LevelPictureName(id, 'b'));
}

bool LevelPicturesPending(const engine::Services& services, int id) {
    return engine::AssetPending(services, LevelPictureName(id, 'a')) ||
           engine::AssetPending(services, LevelPictureName(id, 'b'));
}

}  // namespace spotfive
