// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/media/Texture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"

namespace engine {
namespace {

// Holds RGBA8 pixels together with a version number that tells a renderer when to upload again.
// SetPixels, CopyFrom and LoadImage bring in new content and end in Touch, which takes a fresh
// version and drops the kept encoded picture. ReleasePixels and RestorePixels bypass Touch,
// because what they free and bring back is the same picture.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::size_t ByteCount(int width, int height) {
    // Widened before multiplying: with a 64-bit size_t, 40000 x 40000 gives 6400000000 instead of
    // overflowing int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

void CheckPixels(int width, int height, std::size_t size) {
    // The sign tests are needed: -1 x -1 would wrap round to a count of 4 and match a four-byte
    // buffer.
    if (width < 0 || height < 0 || size != ByteCount(width, height)) {
        throw std::invalid_argument("Texture::SetPixels: " + std::to_string(size) +
                                    " bytes do not make a " + std::to_string(width) + "x" +
                                    std::to_string(height) + " RGBA8 picture");
    }
}

}  // namespace

// The buffer is sized from the clamped members, not the parameters of the same name; they are
// declared before pixels, so they are already set. A size of -5 x 3 gives an empty buffer.
Texture::Texture(int width, int height, PixelFormat format)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      format(format),
      pixels(ByteCount(this->width, this->height), 0),
      version(NextVersion()) {}

void Texture::Touch() {
    version = NextVersion();
    std::vector<std::uint8_t>().swap(encoded);  // no longer what the pixels came from
}

void Texture::SetPixels(int newWidth, int newHeight, std::span<const std::uint8_t> data) {
    CheckPixels(newWidth, newHeight, data.size());
    pixels.assign(data.begin(), data.end());
    width = newWidth;
    height = newHeight;
    Touch();
}

void Texture::SetPixels(int newWidth, int newHeight, std::vector<std::uint8_t>&& data) {
    CheckPixels(newWidth, newHeight, data.size());
    pixels = std::move(data);
    width = newWidth;
    height = newHeight;
    Touch();
}

void Texture::ReleasePixels() {
    if (!releasable) return;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // The size fields stay, and Released() goes by that mismatch.
    std::vector<std::uint8_t>().swap(pixels);
}

bool Texture::RestorePixels() {
    if (!Released()) return true;
    if (encoded.empty()) return false;
    try {
        DecodedImage image = ImageCodec::Decode(encoded);
        if (image.width != width || image.height != height) return false;
        pixels = std::move(image.pixels);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Texture::CopyFrom(const Texture& other) {
    // Assigning a vector from its own range is undefined.
    if (&other == this) return;
    if (other.Released())
        throw std::invalid_argument("Texture::CopyFrom: its pixels were released");
    pixels.assign(other.pixels.begin(), other.pixels.end());
    width = other.width;
    height = other.height;
    format = other.format;
    Touch();
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes, Log& log, std::string_view name) {
    // One spare buffer per thread: after a decode it holds this texture's previous pixels,
    // whose capacity the next decode (usually of a picture of the same size) reuses.
    thread_local DecodedImage spare;
    try {
        ImageCodec::DecodeInto(bytes, spare);
    } catch (const std::exception& e) {
        log.Error("picture '" + std::string(name) + "': " + e.what());
        return false;
    }
    // Reached only after a successful decode, so a failure has changed nothing but the spare.
    pixels.swap(spare.pixels);
    width = spare.width;
    height = spare.height;
    format = PixelFormat::RGBA8;
    Touch();
    return true;
}

}  // namespace engine
