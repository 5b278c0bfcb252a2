// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "tools/levelkit/Difference.h"

namespace spotfive::levelkit {

// One level's entry of the catalogue data.xml.
struct CatalogueLevel {
    int id = 0;
    std::string author;
    std::string licenseUrl;
    std::string sourceUrl;
    std::vector<Difference> differences;
};

// Reading and writing the level catalogue:
// <levels><level id author license_url source_url><diff x y r/> x5</level>...</levels>.
class Catalogue {
public:
    static constexpr const char* kAuthor = "Spot Five studio";
    static constexpr const char* kLicenseUrl = "https://creativecommons.org/licenses/by-sa/4.0/";
    static constexpr const char* kSourceUrl = "https://spotfive.example/levels";

    static std::string ToXml(const std::vector<CatalogueLevel>& levels);
    // Reads a catalogue file; throws std::runtime_error naming the file and what is wrong with it.
    // (Strict checks of a whole pack are the PackChecker's; this only needs a readable file.)
    static std::vector<CatalogueLevel> Load(const std::string& path);
    // Plain decimal text of a coordinate, at most one decimal ("12", "-3.5").
    static std::string Number(double value);
};

}  // namespace spotfive::levelkit
