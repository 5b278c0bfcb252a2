// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/media/ImageCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// libjpeg's headers need FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include "engine/media/Texture.h"

namespace engine {
namespace {

constexpr std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void CheckSize(long long width, long long height) {
    if (width <= 0 || height <= 0) {
        throw ImageError("picture has no pixels (" + std::to_string(width) + "x" +
                         std::to_string(height) + ")");
    }
    if (width > ImageCodec::maxSide || height > ImageCodec::maxSide ||
        width * height > ImageCodec::maxPixels) {
        throw ImageError("picture too large (" + std::to_string(width) + "x" +
                         std::to_string(height) + ")");
    }
}

void CheckBuffer(int width, int height, std::span<const std::uint8_t> rgba) {
    CheckSize(width, height);
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw ImageError("pixel buffer does not match " + std::to_string(width) + "x" +
                         std::to_string(height) + " RGBA");
    }
}

// ---- JPEG ------------------------------------------------------------------------------------
// libjpeg reports fatal errors through error_exit, which must not return; we longjmp back to
// the frame that called setjmp and throw from there, in C++ code only. Objects with
// destructors in that frame are all constructed before setjmp, so the jump skips none.

struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegFail(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings about damaged data would otherwise give a half-grey picture that reads as success;
// they fail the decode. Harmless notes (odd JFIF revision, unknown Adobe transform, bad ICC
// profile) are ignored, as are trace messages (level > 0).
void JpegMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    int code = cinfo->err->msg_code;
    if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC) return;
    JpegFail(cinfo);
}

void JpegSilent(j_common_ptr) {}

void InstallJpegErrors(JpegErrors& errors, j_common_ptr cinfo) {
    cinfo->err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = JpegFail;
    errors.mgr.emit_message = JpegMessage;
    errors.mgr.output_message = JpegSilent;
    errors.message[0] = '\0';
}

// Returns an empty string on success, else libjpeg's message. Throws only std::bad_alloc
// (from resizing `into`, in this frame, outside any libjpeg call).
std::string DecodeJpegInto(std::span<const std::uint8_t> bytes, DecodedImage& into) {
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    InstallJpegErrors(errors, reinterpret_cast<j_common_ptr>(&cinfo));
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return std::string(errors.message[0] ? errors.message : "corrupt JPEG data");
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_calc_output_dimensions(&cinfo);
    const long long width = cinfo.output_width;
    const long long height = cinfo.output_height;
    if (width <= 0 || height <= 0 || width > ImageCodec::maxSide || height > ImageCodec::maxSide ||
        width * height > ImageCodec::maxPixels) {
        jpeg_destroy_decompress(&cinfo);
        return "picture too large (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    }
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    try {
        into.pixels.resize(stride * static_cast<std::size_t>(height));
    } catch (...) {
        jpeg_destroy_decompress(&cinfo);
        throw;
    }
    jpeg_start_decompress(&cinfo);
    std::uint8_t* base = into.pixels.data();
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[16];
        JDIMENSION count = std::min<JDIMENSION>(16, cinfo.output_height - cinfo.output_scanline);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = base + (cinfo.output_scanline + i) * stride;
        jpeg_read_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    into.width = static_cast<int>(width);
    into.height = static_cast<int>(height);
    return {};
}

std::string EncodeJpegRaw(int width, int height, const std::uint8_t* rgba,
                          const JpegOptions& options, std::vector<std::uint8_t>& out) {
    jpeg_compress_struct cinfo;
    JpegErrors errors;
    InstallJpegErrors(errors, reinterpret_cast<j_common_ptr>(&cinfo));
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return std::string(errors.message[0] ? errors.message : "JPEG encoder failed");
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(options.quality, 1, 100), TRUE);
    if (options.fullChroma) {
        for (int c = 0; c < cinfo.num_components; ++c) {
            cinfo.comp_info[c].h_samp_factor = 1;
            cinfo.comp_info[c].v_samp_factor = 1;
        }
    }
    if (options.optimize) {
        cinfo.optimize_coding = TRUE;
        cinfo.dct_method = JDCT_ISLOW;
    }
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(rgba + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    try {
        out.assign(buffer, buffer + size);
    } catch (...) {
        std::free(buffer);
        throw;
    }
    std::free(buffer);
    return {};
}

// ---- PNG -------------------------------------------------------------------------------------
// libpng's simplified API keeps its setjmp inside the library and reports failures through
// png_image::message, so nothing jumps across our frames.

struct PngImage {
    png_image image;
    PngImage() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

// libpng allocates a chunk's buffer for the length its header claims before it reads the
// chunk, and its own limit on that length only warns in release builds: a 44-byte file whose
// text chunk claims 2 GB made it allocate 2 GB. The chunk list is walked here first.
void CheckPngChunks(std::span<const std::uint8_t> bytes) {
    std::size_t at = sizeof pngSignature;
    // Fewer bytes than a chunk header left: libpng reports the truncated file itself.
    while (bytes.size() - at >= 8) {
        const std::uint32_t length = static_cast<std::uint32_t>(bytes[at]) << 24 |
                                     static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
                                     static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        for (char& c : type)
            if (c < 0x20 || c > 0x7e) c = '?';
        const std::size_t left = bytes.size() - at - 8;  // the data and the checksum
        if (std::uint64_t{length} + 4 > left) {
            throw ImageError("PNG: chunk '" + type + "' claims " + std::to_string(length) +
                             " bytes; the file has " + std::to_string(left) + " after its header");
        }
        // A lower-case first letter marks an ancillary chunk.
        if ((bytes[at + 4] & 0x20) && length > ImageCodec::maxAncillaryChunk) {
            throw ImageError("PNG: ancillary chunk '" + type + "' of " + std::to_string(length) +
                             " bytes is over the limit of " +
                             std::to_string(ImageCodec::maxAncillaryChunk));
        }
        at += 12 + length;
        if (type == "IEND") return;
    }
}

// Writing goes through libpng's classic interface, whose errors longjmp back to the setjmp in
// EncodePngRaw: that frame holds no object with a destructor, and the write callback turns a
// failed allocation into a libpng error outside its catch block.
struct PngSink {
    std::vector<std::uint8_t> bytes;
};

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    bool ok = true;
    try {
        sink->bytes.insert(sink->bytes.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) png_error(png, "out of memory");
}

void PngFlush(png_structp) {}

[[noreturn]] void PngFail(png_structp png, png_const_charp what) {
    std::snprintf(static_cast<char*>(png_get_error_ptr(png)), 256, "%s", what);
    png_longjmp(png, 1);
}

void PngWarn(png_structp, png_const_charp) {}

// Rows unfiltered rather than libpng's adaptive choice of filters: the PNGs the game decodes
// are drawn art (its sprites), whose runs of equal pixels deflate finds better unfiltered. Their
// files come out a quarter smaller and decode almost twice as fast (no Paeth filter to undo).
bool EncodePngRaw(int width, int height, png_bytep* rows, PngSink& sink, char* message) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, PngFail, PngWarn);
    if (!png) {
        std::snprintf(message, 256, "cannot start libpng");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(message, 256, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, PngWrite, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);  // as the simplified interface writes
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

void DecodePngInto(std::span<const std::uint8_t> bytes, DecodedImage& into) {
    CheckPngChunks(bytes);
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
        throw ImageError(std::string("PNG: ") + png.image.message);
    }
    CheckSize(png.image.width, png.image.height);
    png.image.format = PNG_FORMAT_RGBA;
    const std::size_t stride = static_cast<std::size_t>(png.image.width) * 4;
    into.pixels.resize(stride * png.image.height);
    if (!png_image_finish_read(&png.image, nullptr, into.pixels.data(),
                               static_cast<png_int_32>(stride), nullptr)) {
        throw ImageError(std::string("PNG: ") + png.image.message);
    }
    into.width = static_cast<int>(png.image.width);
    into.height = static_cast<int>(png.image.height);
}

}  // namespace

ImageKind ImageCodec::Sniff(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= sizeof pngSignature &&
        std::equal(std::begin(pngSignature), std::end(pngSignature), bytes.begin())) {
        return ImageKind::Png;
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return ImageKind::Jpeg;
    }
    return ImageKind::Unknown;
}

DecodedImage ImageCodec::Decode(std::span<const std::uint8_t> bytes) {
    DecodedImage image;
    DecodeInto(bytes, image);
    return image;
}

void ImageCodec::DecodeInto(std::span<const std::uint8_t> bytes, DecodedImage& into) {
    switch (Sniff(bytes)) {
        case ImageKind::Png:
            DecodePngInto(bytes, into);
            return;
        case ImageKind::Jpeg: {
            std::string problem = DecodeJpegInto(bytes, into);
            if (!problem.empty()) throw ImageError("JPEG: " + problem);
            return;
        }
        case ImageKind::Unknown:
            break;
    }
    if (bytes.empty()) throw ImageError("no picture data (0 bytes)");
    throw ImageError("not a PNG or JPEG picture (" + std::to_string(bytes.size()) + " bytes)");
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(const Texture& picture, int quality) {
    return EncodeJpeg(picture.Width(), picture.Height(), picture.Pixels(), quality);
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(int width, int height,
                                                 std::span<const std::uint8_t> rgba, int quality) {
    JpegOptions options;
    options.quality = quality;
    return EncodeJpeg(width, height, rgba, options);
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(int width, int height,
                                                 std::span<const std::uint8_t> rgba,
                                                 const JpegOptions& options) {
    CheckBuffer(width, height, rgba);
    std::vector<std::uint8_t> out;
    std::string problem = EncodeJpegRaw(width, height, rgba.data(), options, out);
    if (!problem.empty()) throw ImageError("JPEG: " + problem);
    return out;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(const Texture& picture) {
    return EncodePng(picture.Width(), picture.Height(), picture.Pixels());
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height,
                                                std::span<const std::uint8_t> rgba) {
    CheckBuffer(width, height, rgba);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * width * 4);
    PngSink sink;
    char message[256] = "";
    if (!EncodePngRaw(width, height, rows.data(), sink, message))
        throw ImageError(std::string("PNG: ") + message);
    return std::move(sink.bytes);
}

}  // namespace engine
