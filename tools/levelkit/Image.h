// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace spotfive::levelkit {

// A plain RGBA picture, 8 bits per channel, not premultiplied, rows top to bottom.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }

    // Coordinates are not checked. In a 720 wide picture, pixel (2, 1) starts at byte (720 + 2) *
    // 4 = 2888.
    uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    // Whoever replaces the contents must keep width * height * 4 bytes, as Pixel relies on it.
    std::vector<uint8_t>& Bytes() { return rgba; }
    const std::vector<uint8_t>& Bytes() const { return rgba; }

    bool operator==(const Image& other) const = default;

private:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace spotfive::levelkit
