// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace engine {
class Resources;
class Services;
}  // namespace engine

namespace spotfive {

// The resource name of one of a level's two pictures: `picture` is 'a' or 'b'.
std::string LevelPictureName(int id, char picture);

// The level pictures stand in the assets' "levels" folder, found by their names rather than
// walked by the assets' index at start (a catalogue may have a great many of them).
void FindLevelPicturesByName(engine::Resources& resources);

// Both pictures of a level, where the platform keeps them elsewhere (engine::AssetFetch): asked
// for, and whether one is still on its way. On the desktop neither does anything.
void RequestLevelPictures(const engine::Services& services, int id);
bool LevelPicturesPending(const engine::Services& services, int id);

}  // namespace spotfive
