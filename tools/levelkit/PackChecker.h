// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/levelkit/Difficulty.h"

namespace spotfive::levelkit {

// Validates a level pack: a folder with the catalogue data.xml and the pictures level_<id>_a and
// level_<id>_b (PNG or JPEG) anywhere below it, every file stem unique.
class PackChecker {
public:
    struct Options {
        bool detect = false;  // also require that detection finds exactly the listed differences
        bool curve = false;   // also require a difficulty that rises through the pack
        int threshold = 40;   // channel difference that counts as "different"
    };

    // A level's difficulty (Difficulty.h), and of its five differences in the catalogue's order.
    struct LevelScore {
        int id = 0;
        double score = 0;
        std::vector<DifferenceScore> differences;
    };
    // The rise that `curve` asks for: the rank correlation of level number and score at least
    // this, and neighbouring levels' scores at most kBand apart.
    static constexpr double kMinRankCorrelation = 0.8;
    static constexpr double kBand = 12;

    // Every problem found, each naming the file, the level and what is wrong; empty when sound.
    // With `scores`, also the difficulty of every level whose pictures could be read, by id.
    static std::vector<std::string> Check(const std::string& packDir, const Options& options,
                                          std::vector<LevelScore>* scores = nullptr);
    static std::vector<std::string> Check(const std::string& packDir) {
        return Check(packDir, Options{});
    }

    // Files below `dir` by stem (file name without extension); hidden files are skipped.
    static std::map<std::string, std::vector<std::string>> IndexStems(const std::string& dir);
};

}  // namespace spotfive::levelkit
