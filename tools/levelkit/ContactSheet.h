// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace spotfive::levelkit {

// A review picture: for each chosen level of a pack, picture A beside picture B at half size, with
// the listed differences circled on B.
class ContactSheet {
public:
    // Throws std::runtime_error naming the file that cannot be read or written. A path ending
    // in .jpg is written as a JPEG, any other as a PNG.
    static void Write(const std::string& packDir, const std::vector<int>& ids,
                      const std::string& pngPath);
    // Every kind of the object library, each in its first colour and design, with its name.
    static void WriteLibrary(const std::string& pngPath);
    // A plot of the pack's difficulty: every level's score by its number, the curve the
    // generator aims at, and the rank correlation of number and score in the title.
    static void WriteCurve(const std::string& packDir, const std::string& pngPath);
};

}  // namespace spotfive::levelkit
