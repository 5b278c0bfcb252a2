#pragma once

#include <map>
#include <string>
#include <vector>

namespace spotfive::levelkit {

// Validates a level pack: a folder with the catalogue data.xml and the pictures level_<id>_a and
// level_<id>_b (PNG or JPEG) anywhere below it, every file stem unique.
class PackChecker {
public:
    struct Options {
        bool detect = false;  // also require that detection finds exactly the listed differences
        int threshold = 40;   // channel difference that counts as "different"
    };

    // Every problem found, each naming the file, the level and what is wrong; empty when sound.
    static std::vector<std::string> Check(const std::string& packDir, const Options& options);
    static std::vector<std::string> Check(const std::string& packDir) {
        return Check(packDir, Options{});
    }

    // Files below `dir` by stem (file name without extension); hidden files are skipped.
    static std::map<std::string, std::vector<std::string>> IndexStems(const std::string& dir);
};

}  // namespace spotfive::levelkit
