// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "tools/levelkit/Item.h"

namespace spotfive::levelkit {

// One object of a picture and the zone of its theme it stands in.
struct PlacedItem {
    Item item;
    int zone = 0;
};

// What a generated level's two pictures hold, object by object. The generator writes it beside
// the pictures (levels/level_<id>.scene) so that the pack's checks can hold the pictures to the
// rules of their theme; a level drawn by an artist has none.
struct SceneRecord {
    std::string theme;
    std::vector<PlacedItem> a;
    std::vector<PlacedItem> b;

    // Lines of text: "theme NAME", then one line per object, "a|b ZONE KIND X Y HEIGHT COLOUR
    // [m] [vVARIANT] [part=NAME:EDIT]" (picture pixels, anchor at the object's bottom centre, y
    // down; m for mirrored; a part removed, recoloured, shaded or moved in that picture).
    std::string ToText() const;
    // Throws std::runtime_error naming the line and what is wrong with it.
    static SceneRecord Parse(const std::string& text);
};

// The rules a scene keeps in both pictures: each object in a zone of its theme that holds its
// kind, as tall as that zone's rule for the kind allows, inside the picture unless the zone lets
// objects cross the edge, and the kinds a scene has once (a sun, a moon) at most once. Returns
// one line per broken rule ("picture B holds the sun 2 times, ..."); empty when all hold.
std::vector<std::string> SceneProblems(const SceneRecord& scene);

}  // namespace spotfive::levelkit
