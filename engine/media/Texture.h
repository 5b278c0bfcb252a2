// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Log;

enum class PixelFormat { RGBA8 };

// A picture in memory: RGBA8, row-major, top row first, straight (not premultiplied) alpha.
// Shared through std::shared_ptr<Texture>; refilling it in place (LoadImage, SetPixels)
// changes every image that shows it.
class Texture {
public:
    // Zero-filled (transparent black). Negative sizes are treated as 0.
    Texture(int width, int height, PixelFormat format = PixelFormat::RGBA8);

    int Width() const { return width; }
    int Height() const { return height; }
    PixelFormat Format() const { return format; }
    // Width() * Height() * 4 bytes; none once released (ReleasePixels).
    std::span<const std::uint8_t> Pixels() const { return pixels; }

    // A picture that never changes (a sprite of the library) may give its pixels up once a
    // renderer holds its own copy: a second copy in memory is of no use. Released, Width,
    // Height and Version stay and Pixels is empty; refilling it brings pixels back.
    void SetReleasable(bool value) { releasable = value; }
    bool Releasable() const { return releasable; }
    // Frees the pixels of a releasable texture (for the renderer that copied them).
    void ReleasePixels();
    // The encoded picture (PNG or JPEG) the pixels were decoded from, kept so that a renderer
    // whose copy is lost (a graphics device reset) can have them back: kilobytes where the
    // pixels are a hundred times more. Any change of the pixels forgets it.
    void KeepEncoded(std::vector<std::uint8_t> bytes) { encoded = std::move(bytes); }
    // Decodes the kept picture again into a released texture: same size and version. False
    // when there is nothing kept or it does not decode to this size (the texture stays
    // released); true at once when the pixels are there.
    bool RestorePixels();
    bool Released() const { return pixels.size() != static_cast<std::size_t>(width) * height * 4; }
    // Grows on every change of pixels or size. Values come from one process-wide counter, so
    // a (texture, version) pair never repeats, even for a new texture at a recycled address:
    // a renderer re-uploads when the version differs from the one it uploaded.
    std::uint64_t Version() const { return version; }

    // Replaces size and pixels. `data` must hold width * height * 4 bytes (RGBA8, top row
    // first); anything else is a programmer mistake and throws std::invalid_argument.
    void SetPixels(int width, int height, std::span<const std::uint8_t> data);
    // Takes over `data` without copying; same contract as SetPixels.
    void SetPixels(int width, int height, std::vector<std::uint8_t>&& data);
    // Same size and pixels as `other`, reusing this texture's buffer. `other` released is a
    // programmer mistake (std::invalid_argument).
    void CopyFrom(const Texture& other);

    // Decodes PNG or JPEG bytes (told apart by their signature) into this texture, replacing
    // size and pixels. On failure logs an error naming `name` and leaves the texture exactly
    // as it was. Decoding goes into a per-thread spare buffer that is then swapped with this
    // texture's buffer: no pixel copy, and the old buffer is recycled by the next decode.
    bool LoadImage(std::span<const std::uint8_t> bytes, Log& log, std::string_view name);

private:
    void Touch();

    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGBA8;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> encoded;
    std::uint64_t version = 0;
    bool releasable = false;
};

}  // namespace engine
