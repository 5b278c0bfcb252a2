// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/ImageCodec.h"

#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>

#include "engine/media/ImageCodec.h"

// The pictures go through the engine's codec, so the tools read a picture exactly as the game
// does; only the wording of failures is the tools' own.
namespace spotfive::levelkit {

// Converts between Image objects, PNG or JPEG bytes and files, leaving the compression itself to
// the engine. Encoding and decoding catch the engine's ImageError and throw std::runtime_error
// with a message of their own, so callers need not know the engine's type. ReadFile and WriteFile
// handle plain bytes and name the path when they fail, while Decode sees only bytes and cannot
// name a file.
std::vector<uint8_t> ImageCodec::EncodeJpeg(const Image& image, int quality) {
    if (image.Empty()) throw std::runtime_error("cannot encode an empty picture");
    engine::JpegOptions options;
    options.quality = quality;
    options.fullChroma = true;
    options.optimize = true;
    try {
        return engine::ImageCodec::EncodeJpeg(image.Width(), image.Height(), image.Bytes(),
                                              options);
    } catch (const engine::ImageError& e) {
        throw std::runtime_error(std::string("JPEG encoding failed: ") + e.what());
    }
}

std::vector<uint8_t> ImageCodec::EncodePng(const Image& image) {
    try {
        return engine::ImageCodec::EncodePng(image.Width(), image.Height(), image.Bytes());
    } catch (const engine::ImageError& e) {
        throw std::runtime_error(std::string("PNG encoding failed: ") + e.what());
    }
}

Image ImageCodec::Decode(const std::vector<uint8_t>& bytes) {
    // The kind is found first and kept, so that a failed decode can say which format it was.
    const engine::ImageKind kind = engine::ImageCodec::Sniff(bytes);
    if (kind == engine::ImageKind::Unknown)
        throw std::runtime_error("neither a PNG nor a JPEG picture");
    try {
        engine::DecodedImage decoded = engine::ImageCodec::Decode(bytes);
        Image image(decoded.width, decoded.height);
        // Replaces the zeroed buffer made by the constructor. Pixel computes its offsets from
        // width and height, so the decoder's buffer must hold four bytes for each pixel.
        image.Bytes() = std::move(decoded.pixels);
        return image;
    } catch (const engine::ImageError& e) {
        throw std::runtime_error(std::string(kind == engine::ImageKind::Png
                                                 ? "not a decodable PNG: "
                                                 : "not a decodable JPEG: ") +
                                 e.what());
    }
}

std::vector<uint8_t> ImageCodec::ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on platforms that translate line ends. An empty file
    // gives an empty vector and no error.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be opened");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

void ImageCodec::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // One check covers both cases: a stream that failed to open stays failed through the write.
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace spotfive::levelkit
