// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "tools/levelkit/Difference.h"
#include "tools/levelkit/Image.h"

namespace spotfive::levelkit {

// The checks of one level's pictures against its listed differences, the same for a level of
// the bundled pack (PackChecker) and for one made on a player's device (DeviceLevels):
//   - A and B differ inside every listed circle (at least 20 pixels by more than `threshold`),
//   - and nowhere else (every region the detector finds lies near a listed difference);
//   - with `detect`, detection finds exactly as many differences as are listed, each within
//     max(6, r / 4) units of its listed centre.
// Both pictures are 720 x 510. One line per problem, without the file or the level (the caller
// names them); empty when the level passes.
std::vector<std::string> PictureProblems(const Image& a, const Image& b,
                                         const std::vector<Difference>& listed, int threshold,
                                         bool detect);

// A coordinate as a catalogue writes it: at most one decimal ("12", "-3.5").
std::string NumberText(double value);
// The same rounding applied to a difference, so that a level made in memory is checked and
// played with the numbers a catalogue would hold.
Difference RoundedDifference(const Difference& d);

}  // namespace spotfive::levelkit
