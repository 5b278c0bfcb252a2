// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/Seeds.h"

namespace spotfive::levelkit {

// Derives seeds from their arguments alone, by unsigned arithmetic that wraps around; LevelSeed
// mixes the pack seed before adding the id's multiple, then mixes the sum again.
uint64_t MixSeed(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t LevelSeed(uint64_t packSeed, int id) {
    return MixSeed(MixSeed(packSeed) + static_cast<uint64_t>(id) * 0xD1B54A32D192ED03ull);
}

uint64_t RetrySeed(uint64_t levelSeed, int retry) {
    return MixSeed(levelSeed + static_cast<uint64_t>(retry));
}

}  // namespace spotfive::levelkit
