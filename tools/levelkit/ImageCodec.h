// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelkit/Image.h"

namespace spotfive::levelkit {

// Encoding and decoding of the pictures and sprites. Every failure throws std::runtime_error
// with a message that says what is wrong with the bytes (the caller adds the file name).
class ImageCodec {
public:
    // Baseline JPEG, 4:4:4 chroma, so that flat cartoon colours keep their edges; alpha is dropped.
    static std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 92);
    static std::vector<uint8_t> EncodePng(const Image& image);
    // Decodes PNG or JPEG, chosen by the leading bytes.
    static Image Decode(const std::vector<uint8_t>& bytes);

    static std::vector<uint8_t> ReadFile(const std::string& path);
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
};

}  // namespace spotfive::levelkit
