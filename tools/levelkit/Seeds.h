// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace spotfive::levelkit {

// The finalizer of splitmix64: every bit of the input stirs every bit of the output.
uint64_t MixSeed(uint64_t z);

// The seed of level `id` of a pack generated with `packSeed`. Seeds are mixed, not stepped: a
// seed stepped by the generator's own increment would start level n + k's stream a few draws
// into level n's, and the two levels would share their scene.
uint64_t LevelSeed(uint64_t packSeed, int id);

// The seed a level is made again from, the `retry`th time (from 1) it failed a check: the same
// on every run, so a remade pack or a level remade on a device is the same.
uint64_t RetrySeed(uint64_t levelSeed, int retry);

}  // namespace spotfive::levelkit
