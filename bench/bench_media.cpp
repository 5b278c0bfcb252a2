// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding a level picture (720 x 510) into its texture, beside the same library decoding the
// same bytes into a plain buffer, and copying a texture. The pictures are made here (a
// gradient with noise, like a photo to the encoders) so the numbers do not depend on assets.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"

namespace {

// The decode benchmarks work on one JPEG and one PNG, each encoded from the same generated pixels
// on first use and then kept, so the engine's loader and the bare decoders read identical bytes.
// The bare decoders write into buffers sized from these two constants, so a change here reaches
// pictures and buffers alike. The copy benchmark needs no encoded picture and uses its own 720 x
// 720 size.
constexpr int levelWidth = 720;
constexpr int levelHeight = 510;

std::vector<std::uint8_t> PhotoLike(int width, int height) {
    // The fixed seed repeats the same noise on each call, so the JPEG and the PNG start from equal
    // pixels.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-12, 12);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Integer division keeps each base within 0 to 254: at x = 360, y = 255 in a 720 x 510
            // picture all three are 127. With noise the range is -12 to 266, hence the clamp
            // before the cast: 266 would otherwise wrap to 10.
            int base[3] = {x * 255 / width, y * 255 / height, (x + y) * 255 / (width + height)};
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::clamp(base[c] + noise(random), 0, 255));
            p[3] = 255;
        }
    }
    return rgba;
}

const std::vector<std::uint8_t>& LevelJpeg() {
    // A function-local static: the encoding runs on the first call alone, and callers fetch the
    // bytes before their timed loop, so its cost stays out of the figures.
    static const auto bytes = engine::ImageCodec::EncodeJpeg(
        levelWidth, levelHeight, PhotoLike(levelWidth, levelHeight), 92);
    return bytes;
}

const std::vector<std::uint8_t>& LevelPng() {
    static const auto bytes =
        engine::ImageCodec::EncodePng(levelWidth, levelHeight, PhotoLike(levelWidth, levelHeight));
    return bytes;
}

void LoadInto(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    engine::Log log;
    engine::Texture texture(levelWidth, levelHeight);
    for (auto _ : state) {
        if (!texture.LoadImage(bytes, log, "level_1_b")) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(texture.Pixels().data());
    }
    // The encoded size, not the 1,468,800 bytes of decoded RGBA.
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_LoadImageJpeg(benchmark::State& state) {
    LoadInto(state, LevelJpeg());
}
void BM_LoadImagePng(benchmark::State& state) {
    LoadInto(state, LevelPng());
}

// libjpeg-turbo on its own: the same settings as the codec (RGBA out, default DCT), into a
// buffer allocated once. Errors are not expected here; the default handler exits.
void BM_BareDecodeJpeg(benchmark::State& state) {
    const auto& bytes = LevelJpeg();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(levelWidth) * levelHeight * 4);
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr errors;
        // The error handler must be in place before the decompressor is created, since creating it
        // can already report errors.
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo, TRUE);
        // Reading the header sets a default output colour space, so this choice must come after it
        // and before decompression starts.
        cinfo.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&cinfo);
        const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 4;
        // Each read advances output_scanline, which both ends the loop and places the next row:
        // row 3 starts at byte 3 * 2880 = 8640.
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = out.data() + cinfo.output_scanline * stride;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(out.data());
    }
}

// libpng's simplified reader, which the codec uses, into a buffer allocated once.
void BM_BareDecodePng(benchmark::State& state) {
    const auto& bytes = LevelPng();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(levelWidth) * levelHeight * 4);
    for (auto _ : state) {
        png_image image;
        // The simplified API requires a zeroed struct with its version set before reading begins.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
        // Beginning the read fills in the file's own format; overriding it afterwards makes the
        // finishing call convert to RGBA.
        image.format = PNG_FORMAT_RGBA;
        png_image_finish_read(&image, nullptr, out.data(), levelWidth * 4, nullptr);
        png_image_free(&image);
        benchmark::DoNotOptimize(out.data());
    }
}

// A read cursor over borrowed bytes, which must outlive it. Each iteration makes a new one, so
// reading restarts at 0.
struct PngReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

void ReadPngBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    // png_error does not return, so a short input never reaches the copy.
    if (reader->at + count > reader->size) png_error(png, "read past the end");
    std::memcpy(into, reader->data + reader->at, count);
    reader->at += count;
}

// libpng's classic reader with the usual transforms, as a second opinion on the baseline.
void BM_BareDecodePngClassic(benchmark::State& state) {
    const auto& bytes = LevelPng();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(levelWidth) * levelHeight * 4);
    // The row pointers stay valid for the whole run because the buffer is never resized.
    std::vector<png_bytep> rows(levelHeight);
    for (int y = 0; y < levelHeight; ++y)
        rows[y] = out.data() + static_cast<std::size_t>(y) * levelWidth * 4;
    for (auto _ : state) {
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        PngReader reader{bytes.data(), bytes.size()};
        // setjmp returns 0 at first; a later libpng error jumps back here with a nonzero value, so
        // it must precede the reading calls.
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_read_struct(&png, &info, nullptr);
            state.SkipWithError("decode failed");
            break;
        }
        png_set_read_fn(png, &reader, ReadPngBytes);
        png_read_info(png, info);
        // Transforms are requested after the header is read and before the info is updated.
        // Together they give four bytes a pixel, as the rows expect; the filler adds alpha only
        // where the picture has none.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_CopyTexture720(benchmark::State& state) {
    engine::Texture source(720, 720);
    source.SetPixels(720, 720, PhotoLike(720, 720));
    engine::Texture target(720, 720);
    for (auto _ : state) {
        target.CopyFrom(source);
        benchmark::DoNotOptimize(target.Pixels().data());
    }
    // Each copy counts as 720 * 720 * 4 = 2,073,600 bytes, from which the library reports a
    // throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 720 * 720 * 4);
}

}  // namespace

BENCHMARK(BM_LoadImageJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadImagePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDecodePngClassic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyTexture720)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
