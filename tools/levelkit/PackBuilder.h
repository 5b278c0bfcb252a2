// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelkit/Catalogue.h"

namespace spotfive::levelkit {

// Writes level packs: generated levels, or levels made of two pictures an artist drew.
class PackBuilder {
public:
    struct GenerateOptions {
        int count = 100;
        uint64_t seed = 1;
        std::string theme;  // empty: the themes take turns, level 1 the first theme
        int jobs = 2;       // levels generated at once
        // The difficulty every level aims at (0 to 100, Difficulty.h); below 0, a curve that
        // rises from the first level to the last (Difficulty::Target).
        double difficulty = -1;
    };

    // Writes <dir>/data.xml and <dir>/levels/level_<n>_a.jpg and _b.jpg for n = 1..count.
    // Returns one line per level ("level 7 (kitchen), difficulty 31.5: removed cup, ...").
    static std::vector<std::string> Generate(const std::string& dir,
                                             const GenerateOptions& options);

    // The seed of level `id` of a pack generated with `packSeed`.
    static uint64_t LevelSeed(uint64_t packSeed, int id);

    // Appends a level made of pictures `a` and `b` (720 x 510, PNG or JPEG) to the pack in `dir`:
    // their five differences are detected, the pictures copied to <dir>/levels/ and the catalogue
    // extended. Returns the new level. Throws std::runtime_error naming the file and the problem,
    // also when detection does not find exactly five differences.
    static CatalogueLevel Add(const std::string& dir, const std::string& a, const std::string& b,
                              const std::string& author, const std::string& licenseUrl,
                              const std::string& sourceUrl);
};

}  // namespace spotfive::levelkit
