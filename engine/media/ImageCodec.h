// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/media/ImageError.h"

namespace engine {

class Texture;

enum class ImageKind { Unknown, Png, Jpeg };

// A decoded picture: RGBA8, row-major, top row first, straight alpha.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// How a JPEG is written. The defaults suit photos taken in the game (the gallery); flat
// cartoon pictures keep their edges with full-resolution colour.
struct JpegOptions {
    int quality = 92;         // 1..100, clamped
    bool fullChroma = false;  // 4:4:4 instead of 4:2:0
    bool optimize = false;    // optimised Huffman tables, exact integer DCT: smaller, slower
};

// PNG (libpng) and JPEG (libjpeg-turbo) in and out of RGBA8. All failures are ImageError;
// no error crosses the libraries' C frames as an exception.
class ImageCodec {
public:
    // Pictures larger than this on a side, or in total, are refused before any allocation,
    // so a hostile header cannot ask for gigabytes.
    static constexpr int maxSide = 16384;
    static constexpr std::int64_t maxPixels = 32ll * 1024 * 1024;
    // A PNG chunk that is not needed to draw the picture (text, colour profile, ...) may hold at
    // most this many bytes; a larger one, or any chunk that claims more bytes than the file
    // holds, refuses the picture before libpng allocates for it.
    static constexpr std::uint32_t maxAncillaryChunk = 8u * 1024 * 1024;

    static ImageKind Sniff(std::span<const std::uint8_t> bytes);

    static DecodedImage Decode(std::span<const std::uint8_t> bytes);
    // Decodes into `into`, reusing its buffer's capacity. On failure throws and `into` holds
    // unspecified pixels (its size fields are left as they were).
    static void DecodeInto(std::span<const std::uint8_t> bytes, DecodedImage& into);

    // Quality 1..100 (clamped). JPEG has no alpha: the alpha channel is dropped.
    static std::vector<std::uint8_t> EncodeJpeg(const Texture& picture, int quality);
    static std::vector<std::uint8_t> EncodeJpeg(int width, int height,
                                                std::span<const std::uint8_t> rgba, int quality);
    static std::vector<std::uint8_t> EncodeJpeg(int width, int height,
                                                std::span<const std::uint8_t> rgba,
                                                const JpegOptions& options);
    static std::vector<std::uint8_t> EncodePng(const Texture& picture);
    static std::vector<std::uint8_t> EncodePng(int width, int height,
                                               std::span<const std::uint8_t> rgba);
};

}  // namespace engine
