// SPDX-License-Identifier: GPL-3.0-or-later
// The image codec: PNG and JPEG bytes as a level picture or a sprite file may hold them.
#include <cstring>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::ImageCodec;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    engine::DecodedImage image;
    try {
        ImageCodec::DecodeInto(bytes, image);
    } catch (const engine::ImageError&) {
        // Refused: a texture filled from the same bytes keeps its pixels.
        engine::Log log;
        engine::Texture texture(2, 2);
        const std::vector<std::uint8_t> before(texture.Pixels().begin(), texture.Pixels().end());
        FUZZ_CHECK(!texture.LoadImage(bytes, log, "fuzz"), "the codec refused these bytes");
        FUZZ_CHECK(texture.Width() == 2 && texture.Height() == 2, "a refused picture resized");
        FUZZ_CHECK(std::equal(before.begin(), before.end(), texture.Pixels().begin()),
                   "a refused picture changed the texture");
        return 0;
    }
    FUZZ_CHECK(image.width > 0 && image.height > 0, "a decoded picture has no pixels");
    FUZZ_CHECK(image.width <= ImageCodec::maxSide && image.height <= ImageCodec::maxSide,
               "a decoded picture is larger than the codec allows");
    FUZZ_CHECK(image.pixels.size() == static_cast<std::size_t>(image.width) *
                                          static_cast<std::size_t>(image.height) * 4,
               "the pixels do not match the size");
    // What decodes encodes again, and a PNG gives back exactly its pixels.
    if (static_cast<long long>(image.width) * image.height <= 256 * 256) {
        const auto png = ImageCodec::EncodePng(image.width, image.height, image.pixels);
        const auto back = ImageCodec::Decode(png);
        FUZZ_CHECK(
            back.width == image.width && back.height == image.height && back.pixels == image.pixels,
            "a PNG written from decoded pixels does not read back the same");
        (void)ImageCodec::EncodeJpeg(image.width, image.height, image.pixels, 80);
    }
    return 0;
}
