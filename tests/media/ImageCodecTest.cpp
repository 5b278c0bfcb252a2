// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "tests/media/MediaTestSupport.h"

namespace engine {
namespace {

using mediatest::Gradient;

// Sends pictures through ImageCodec and back, and hands it damaged ones that it must refuse. The
// round trips encode a Gradient, decode the bytes and compare the pixels, exactly for PNG and
// within a tolerance for JPEG. The damaged inputs start from good pictures whose bytes are cut or
// patched. WithChunk relies on PutBigEndian and Crc32 to write a chunk's length and checksum, so
// that a PNG is judged by its contents and not refused for a wrong checksum. BadPictures pairs
// every input with a piece of text that the ImageError must carry.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        // The checksum takes the low bit first, so a byte enters at the low end and the register
        // shifts right.
        crc ^= data[i];
        // `0u - (crc & 1u)` is all ones when the low bit is set and zero when it is not, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four bytes from `at` on, highest first, as PNG stores its integers; the vector must
// already reach to at + 4. 20000 is 0x4E20 and becomes 00 00 4E 20.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// `png` with a chunk of `type` and `size` bytes (valid checksum) after its header.
std::vector<std::uint8_t> WithChunk(const std::vector<std::uint8_t>& png, const char* type,
                                    std::size_t size) {
    // The 12 extra bytes are the length, the type and the checksum, four each. `size` must be at
    // least 2, since the keyword and its end mark are written into the data below.
    std::vector<std::uint8_t> chunk(12 + size, 'x');
    PutBigEndian(chunk, 0, static_cast<std::uint32_t>(size));
    std::copy(type, type + 4, chunk.begin() + 4);
    chunk[8] = 'k';
    chunk[9] = 0;  // keyword "k", then the text
    // The checksum covers the type and the data but not the length, so it starts at byte 4 and
    // runs for 4 + size. It has to be taken after both are filled in.
    PutBigEndian(chunk, 8 + size, Crc32(&chunk[4], 4 + size));
    // 33 bytes are the 8-byte signature and the whole header chunk (4 length, 4 type, 13 data, 4
    // checksum). PNG wants that header first, so the new chunk goes right behind it.
    std::vector<std::uint8_t> out(png.begin(), png.begin() + 33);
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), png.begin() + 33, png.end());
    return out;
}

TEST(ImageCodec, PngRoundTripIsExact) {
    // Width and height differ, so swapped sides or a wrong row length would show.
    auto rgba = Gradient(37, 21);
    auto png = ImageCodec::EncodePng(37, 21, rgba);
    EXPECT_EQ(ImageCodec::Sniff(png), ImageKind::Png);
    DecodedImage image = ImageCodec::Decode(png);
    EXPECT_EQ(image.width, 37);
    EXPECT_EQ(image.height, 21);
    EXPECT_EQ(image.pixels, rgba);
}

TEST(ImageCodec, JpegRoundTripKeepsSizeAndColoursWithinTolerance) {
    const int w = 64, h = 48;
    auto rgba = Gradient(w, h);
    auto jpeg = ImageCodec::EncodeJpeg(w, h, rgba, 92);
    EXPECT_EQ(ImageCodec::Sniff(jpeg), ImageKind::Jpeg);
    DecodedImage image = ImageCodec::Decode(jpeg);
    // Sizes are asserted, not just expected: the probes below index both buffers and would run
    // past the end of a smaller one.
    ASSERT_EQ(image.width, w);
    ASSERT_EQ(image.height, h);
    ASSERT_EQ(image.pixels.size(), rgba.size());
    struct Probe {
        int x, y;
    };
    for (Probe p : {Probe{0, 0}, Probe{w - 1, 0}, Probe{w / 2, h / 2}, Probe{5, h - 1},
                    Probe{w - 1, h - 1}}) {
        // Four bytes a pixel, row by row: the centre (32, 24) lies at (24 * 64 + 32) * 4 = 6272.
        const std::size_t at = (static_cast<std::size_t>(p.y) * w + p.x) * 4;
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(image.pixels[at + c], rgba[at + c], 8)
                << "pixel " << p.x << "," << p.y << " channel " << c;
        }
        // Compared with 255 and not with the source, whose alpha falls to 55 at the right edge.
        EXPECT_EQ(image.pixels[at + 3], 255) << "JPEG has no alpha: decoded opaque";
    }
}

TEST(ImageCodec, DecodeIntoReusesTheBufferAndSetsTheNewSize) {
    auto small = ImageCodec::EncodePng(4, 3, Gradient(4, 3));
    auto large = ImageCodec::EncodePng(40, 30, Gradient(40, 30));
    DecodedImage image;
    ImageCodec::DecodeInto(large, image);
    // Taken after the large picture, which needs 4800 bytes. The small one needs 48, so it fits in
    // the memory already there; the other way round the buffer would have to grow.
    const std::uint8_t* buffer = image.pixels.data();
    ImageCodec::DecodeInto(small, image);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.pixels.size(), 4u * 3 * 4);
    EXPECT_EQ(image.pixels.data(), buffer) << "a smaller picture reuses the buffer";
}

// One input that must be refused. `messagePart` is searched for inside the error's text, so the
// wording around it is free to change.
struct BadBytes {
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* messagePart;
};

std::vector<BadBytes> BadPictures() {
    auto jpeg = ImageCodec::EncodeJpeg(64, 64, Gradient(64, 64), 90);
    auto png = ImageCodec::EncodePng(64, 64, Gradient(64, 64));
    std::vector<BadBytes> cases;
    cases.push_back({"empty", {}, "0 bytes"});
    cases.push_back({"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"});
    cases.push_back({"jpeg magic only", {0xFF, 0xD8, 0xFF}, "JPEG"});
    cases.push_back({"jpeg cut in half",
                     std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2),
                     "JPEG"});
    auto scrambled = jpeg;
    for (std::size_t i = scrambled.size() / 2; i < scrambled.size() / 2 + 64; ++i)
        scrambled[i] = 0xFF;
    cases.push_back({"jpeg with a run of garbage", scrambled, "JPEG"});
    cases.push_back(
        {"png signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8), "PNG"});
    cases.push_back({"png cut in half",
                     std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2), "PNG"});
    auto badCrc = png;
    // An xor with a value other than zero changes the byte whatever it was.
    badCrc[png.size() / 2] ^= 0x5A;  // inside the image data: its checksum no longer holds
    cases.push_back({"png with a damaged data chunk", badCrc, "PNG"});
    // A valid header claiming 20000 x 20000: refused before any allocation.
    auto huge = png;
    // In a PNG the header's type stands at byte 12, the width at 16, the height at 20 and the
    // checksum at 29. The checksum covers the 17 bytes of type and data, and is renewed after both
    // sides are patched so that the size is what gets refused.
    PutBigEndian(huge, 16, 20000);
    PutBigEndian(huge, 20, 20000);
    PutBigEndian(huge, 29, Crc32(&huge[12], 17));
    cases.push_back({"png claiming 20000x20000", huge, "too large"});
    auto hugeJpeg = jpeg;
    // Looks for the baseline frame marker FF C0. Two length bytes and one precision byte follow
    // it, so the height is at +5 and +6 and the width at +7 and +8, which the loop's bound keeps
    // in range. 0x4E20 is 20000. Were no such marker found, the picture would stay valid and the
    // test would report it as decoded.
    for (std::size_t i = 0; i + 8 < hugeJpeg.size(); ++i) {
        if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {  // frame header: height, width
            hugeJpeg[i + 5] = hugeJpeg[i + 7] = 0x4E;
            hugeJpeg[i + 6] = hugeJpeg[i + 8] = 0x20;
            break;
        }
    }
    cases.push_back({"jpeg claiming 20000x20000", hugeJpeg, "too large"});
    // Under 50 bytes, a text chunk claiming 2 GB: refused before libpng allocates for it.
    std::vector<std::uint8_t> claim(png.begin(), png.begin() + 33);  // signature and header
    // The length 0x7FFFFFF0 is the 2147483632 expected in the message. With the type and three
    // bytes of data the input is 44 bytes long. `int{}` around the letters gives the list one
    // element type, which the loop needs.
    for (int b :
         {0x7F, 0xFF, 0xFF, 0xF0, int{'t'}, int{'E'}, int{'X'}, int{'t'}, int{'k'}, 0, int{'v'}})
        claim.push_back(static_cast<std::uint8_t>(b));
    cases.push_back({"png whose text chunk claims 2 GB", claim, "claims 2147483632 bytes"});
    // One byte over the limit, but complete and with a valid checksum, so its size is the only
    // thing wrong with it.
    cases.push_back({"png with a text chunk over the limit",
                     WithChunk(png, "tEXt", ImageCodec::maxAncillaryChunk + 1), "over the limit"});
    return cases;
}

TEST(ImageCodec, BadBytesThrowImageErrorWithAClearMessage) {
    for (const BadBytes& bad : BadPictures()) {
        SCOPED_TRACE(bad.label);
        try {
            ImageCodec::Decode(bad.bytes);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining pictures are still tried.
            ADD_FAILURE() << "decoded";
        } catch (const ImageError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.messagePart), std::string::npos) << e.what();
        }
    }
}

TEST(ImageCodec, PngTextChunksUpToTheLimitDecode) {
    const auto rgba = Gradient(8, 8);
    const auto png = ImageCodec::EncodePng(8, 8, rgba);
    // The second size is exactly the limit, the partner of the one-byte-over case in BadPictures:
    // together they pin down where the limit lies.
    for (std::size_t size : {std::size_t{16}, std::size_t{ImageCodec::maxAncillaryChunk}}) {
        const auto image = ImageCodec::Decode(WithChunk(png, "tEXt", size));
        EXPECT_EQ(image.pixels, rgba) << size;
    }
}

TEST(ImageCodec, EncodingRefusesEmptyOrMismatchedPixels) {
    EXPECT_THROW(ImageCodec::EncodeJpeg(Texture(0, 0), 90), ImageError);
    EXPECT_THROW(ImageCodec::EncodePng(Texture(0, 5)), ImageError);
    // 2 x 2 pixels need 16 bytes; these are 10.
    std::vector<std::uint8_t> tooShort(10);
    EXPECT_THROW(ImageCodec::EncodeJpeg(2, 2, tooShort, 90), ImageError);
}

}  // namespace
}  // namespace engine
