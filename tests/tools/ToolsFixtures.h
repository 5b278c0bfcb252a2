// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelkit/Difference.h"
#include "tools/levelkit/Image.h"

namespace spotfive::levelkit::testing {

// A disc drawn on picture B only: a difference whose centre and size are known.
struct Spot {
    double px, py, radius;  // picture pixels, y down
};

// Five well separated spots, inside the picture.
std::vector<Spot> FiveSpots();

// A pair of 720 x 510 pictures on a soft gradient; B carries the spots in a contrasting colour.
void MakePair(const std::vector<Spot>& spots, Image& a, Image& b);

// A fresh, empty folder under the system's temporary folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace spotfive::levelkit::testing
