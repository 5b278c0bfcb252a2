// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/Image.h"

namespace spotfive::levelkit {

// Allocates four zero bytes per pixel, so a new picture is fully transparent black.
Image::Image(int width, int height)
    : width(width), height(height), rgba(static_cast<std::size_t>(width) * height * 4, 0) {}

}  // namespace spotfive::levelkit
