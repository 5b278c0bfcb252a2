// SPDX-License-Identifier: GPL-3.0-or-later
// The portable number conversions that the web build uses in place of the standard library's
// read and write what the standard library does, here where it has its own to compare with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/Compat.h"

namespace {

// Plain == would not do here: it calls 0 and -0 equal and a NaN unequal to itself. Two NaNs count
// as the same when their signs agree, whatever their other bits, and other values must match in
// sign as well as in value.
template <class T>
bool Same(T a, T b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

template <class T>
void ExpectReadsAsStd(const std::string& text) {
    SCOPED_TRACE("'" + text + "' as " + (sizeof(T) == 4 ? "float" : "double"));
    const char* first = text.data();
    const char* last = first + text.size();
    // Both results start at 42, a value no text in the list spells, so a conversion that writes to
    // its output on failure differs from the standard one, which leaves it alone.
    T mine = T(42);
    T theirs = T(42);  // left as it was on errors
    const auto a = engine::portable::FromChars(first, last, mine);
    const auto b = std::from_chars(first, last, theirs);
    // The end is compared as an offset, which shows how much text was used: "12abc" stops after 2
    // characters, and "1e" after 1 because an exponent without digits is not part of the number.
    EXPECT_EQ(a.ptr - first, b.ptr - first);
    EXPECT_EQ(static_cast<int>(a.ec), static_cast<int>(b.ec));
    EXPECT_TRUE(Same(mine, theirs)) << mine << " vs " << theirs;
}

template <class T>
std::string Portable(T value) {
    char buffer[64];
    const auto r = engine::portable::ToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(r.ec, std::errc());
    // The text has no terminating zero, so the string must be built from the start and the
    // returned end.
    return std::string(buffer, r.ptr);
}

template <class T>
std::string Standard(T value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

TEST(Compat, FromCharsReadsWhatTheStandardReads) {
    const char* texts[] = {
        // Numbers, and where they end.
        "0",
        "-0",
        "1",
        "0.1",
        "-2.5",
        "1e3",
        "1E+3",
        "1e-3",
        ".5",
        "5.",
        "-.5e1",
        "00012",
        "3.14159265358979323846264338327950288",
        "123456789012345678901234567890",
        "1.5e-5x",
        "12abc",
        "1e",
        "1e+",
        "1e-x",
        "1ex",
        "1.e2",
        "0.000000000000000000000000000001",
        // Not numbers here: the standard does not skip blanks or read a '+' or hexadecimal.
        "",
        "-",
        ".",
        "-.",
        "e5",
        "+1",
        " 1",
        "\t1",
        "x1",
        "0x1p3",
        "0X10",
        // The words, in any case, and partial words.
        "inf",
        "-INF",
        "Infinity",
        "-infinityx",
        "infinit",
        "in",
        "nan",
        "-NaN",
        "nan(123)",
        "nan(ab_1)x",
        "nan(",
        "nan(1",
        "nan(a-b)",
        // Out of range for one type or both, and the smallest numbers that still read.
        "1e400",
        "-1e400",
        "1e-400",
        "-1e-400",
        "3.4028236e38",
        "3.4028234e38",
        "1e39",
        "1e-46",
        "1e-45",
        "1.4e-45",
        "1e-40",
        "2.2250738585072014e-308",
        "4.9e-324",
        "1e-320",
        "0e999999",
        "1e99999999999999999999",
        "1e-99999999999999999999",
    };
    for (const char* text : texts) {
        // Each text is read as both types because their ranges differ: 1e39 is too large for a
        // float but an ordinary double, and 1e-46 is too small for a float only.
        ExpectReadsAsStd<float>(text);
        ExpectReadsAsStd<double>(text);
    }
}

TEST(Compat, FromCharsStopsAtTheEndItIsGiven) {
    const std::string text = "12.5e3";
    double value = 0;
    // Only the 4 characters "12.5" are handed over. Reading on into "e3" would give 12500, so the
    // result shows that the end pointer is respected.
    const auto r = engine::portable::FromChars(text.data(), text.data() + 4, value);
    EXPECT_EQ(r.ptr, text.data() + 4);
    EXPECT_EQ(value, 12.5);
    const std::string word = "infinity";
    float f = 0;
    // The range holds "infin", which must still read as infinity from its first three letters,
    // without looking past the end for the rest of the word.
    engine::portable::FromChars(word.data(), word.data() + 5, f);
    EXPECT_TRUE(std::isinf(f));
}

TEST(Compat, ToCharsWritesWhatTheStandardWrites) {
    const float floats[] = {0.f,
                            -0.f,
                            1.f,
                            -1.f,
                            0.1f,
                            0.5f,
                            100.f,
                            1e20f,
                            1e21f,
                            123456789.f,
                            1e-5f,
                            1.5e-5f,
                            0.3f,
                            2.f / 3.f,
                            12.5f,
                            99.9f,
                            33.333332f,
                            3.4028235e38f,
                            1.17549435e-38f,
                            1.4e-45f,
                            16777216.f,
                            0.0001f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    // Comparing the texts also covers the choice between plain and exponent notation, and the sign
    // of -0, which a comparison of values would miss.
    for (float f : floats) EXPECT_EQ(Portable(f), Standard(f)) << f;
    // 0.1 + 0.2 is not the double nearest to 0.3, so it needs all 17 digits, 0.30000000000000004,
    // to read back as the same value.
    const double doubles[] = {
        0.0,       0.1,  1e100, 1e-300,   5e-324, 1.7976931348623157e308, 123456789012345678.0,
        2.0 / 3.0, 1e16, 1e15,  0.1 + 0.2};
    for (double d : doubles) EXPECT_EQ(Portable(d), Standard(d)) << d;
}

TEST(Compat, ToCharsMatchesTheStandardOverManyValues) {
    // Every kind of float by its bits (tiny, huge, whole numbers, powers of two), and doubles.
    std::mt19937 random(7);
    // Every mismatch is counted, but only the first five are printed, so a broken conversion does
    // not flood the output with up to 200000 messages.
    int floatsOff = 0;
    for (int i = 0; i < 200000; ++i) {
        std::uint32_t bits = random();
        float f;
        // Copying the bytes turns the random bits into a float with exactly that pattern; a cast
        // would convert the number instead.
        std::memcpy(&f, &bits, sizeof f);
        // NaN patterns are left out of the random run; the fixed list above has a quiet NaN.
        if (std::isnan(f)) continue;
        if (Portable(f) != Standard(f) && ++floatsOff <= 5)
            ADD_FAILURE() << "float bits " << bits << ": " << Portable(f) << " vs " << Standard(f);
    }
    EXPECT_EQ(floatsOff, 0);
    int doublesOff = 0;
    for (int i = 0; i < 50000; ++i) {
        // One draw gives 32 bits, so a double takes two, one for each half.
        std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) | random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isnan(d)) continue;
        if (Portable(d) != Standard(d) && ++doublesOff <= 5)
            ADD_FAILURE() << "double bits " << bits << ": " << Portable(d) << " vs " << Standard(d);
    }
    EXPECT_EQ(doublesOff, 0);
    // Whole and tenths, as the game writes percentages and screen points.
    for (int i = -20000; i <= 20000; ++i) {
        // This covers -2000.0 to 2000.0 in steps of 0.1. Dividing a whole number each time gives
        // the float nearest to each tenth, where adding 0.1 repeatedly would drift.
        const float tenth = static_cast<float>(i) / 10.f;
        EXPECT_EQ(Portable(tenth), Standard(tenth)) << i;
    }
}

TEST(Compat, ToCharsSaysWhenTheTextDoesNotFit) {
    char buffer[8];
    // "0.5" fills the three characters exactly, so a conversion that wanted room for a terminating
    // zero would fail here.
    const auto fits = engine::portable::ToChars(buffer, buffer + 3, 0.5f);
    EXPECT_EQ(fits.ec, std::errc());
    EXPECT_EQ(std::string(buffer, fits.ptr), "0.5");
    const auto tooLong = engine::portable::ToChars(buffer, buffer + 2, 0.5f);
    EXPECT_EQ(tooLong.ec, std::errc::value_too_large);
    // On failure the returned pointer is the end of the range, as with std::to_chars, and not the
    // place where writing stopped.
    EXPECT_EQ(tooLong.ptr, buffer + 2);
    // An empty range is the smallest case: even the single character "1" does not fit, and the
    // error must be reported without writing anything.
    EXPECT_EQ(engine::portable::ToChars(buffer, buffer, 1.f).ec, std::errc::value_too_large);
}

}  // namespace
