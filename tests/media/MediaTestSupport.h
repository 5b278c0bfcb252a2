// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace mediatest {

// A smooth gradient (JPEG keeps it well) with an alpha ramp, RGBA8.
inline std::vector<std::uint8_t> Gradient(int width, int height) {
    // The cast comes first so that the whole product is worked out in size_t and not in int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Red climbs from 0 at the left edge to 255 at the right: 0, 85, 170, 255 for a width
            // of 4. A single column would divide by zero without the max, and gets 0.
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
            p[2] = 128;
            // Falls from 255 to 55, so it stays within a byte: 255, 189, 122, 55 for a width of 4.
            p[3] = static_cast<std::uint8_t>(255 - x * 200 / std::max(1, width - 1));
        }
    }
    return rgba;
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces an old file but makes no folders. The stream closes at the end of the statement, so the
// text is on file when this returns.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        // The process number and a random number keep test programs that run side by side apart.
        path = std::filesystem::temp_directory_path() /
               ("spotfive-media-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // Taking an error code keeps remove_all from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace mediatest
