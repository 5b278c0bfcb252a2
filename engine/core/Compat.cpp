// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Compat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace engine::portable {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when [p, last) starts with `word` (lower case), in any case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || Lower(*p) != *word) return false;
    return true;
}

template <class T>
T ReadText(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    const T sign = negative ? T(-1) : T(1);

    // The words: the standard reads them itself, strtod would also read hexadecimal after them.
    if (StartsWithWord(p, last, "inf")) {
        p += StartsWithWord(p, last, "infinity") ? 8 : 3;
        value = sign * std::numeric_limits<T>::infinity();
        return {p, std::errc()};
    }
    if (StartsWithWord(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_'))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value = std::copysign(std::numeric_limits<T>::quiet_NaN(), sign);
        return {p, std::errc()};
    }

    // The longest number in fixed or scientific form; what strtod reads beyond it (hexadecimal,
    // blanks before it, a '+') is not ours to read.
    const char* digits = p;
    bool nonzero = false;
    while (p != last && IsDigit(*p)) nonzero |= *p++ != '0';
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && IsDigit(*p)) nonzero |= *p++ != '0';
        any = any || p != fraction;
    }
    if (!any) return {first, std::errc::invalid_argument};
    if (p != last && Lower(*p) == 'e') {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }

    const std::string text(first, p);
    const T read = ReadText<T>(text.c_str(), nullptr);
    // Too large reads as infinity, too small as zero.
    if (std::isinf(read) || (read == T(0) && nonzero)) return {p, std::errc::result_out_of_range};
    value = read;
    return {p, std::errc()};
}

template <class T>
std::to_chars_result Write(char* first, char* last, T value) {
    auto put = [first, last](const std::string& text) -> std::to_chars_result {
        if (text.size() > static_cast<std::size_t>(last - first))
            return {last, std::errc::value_too_large};
        std::memcpy(first, text.data(), text.size());
        return {first + text.size(), std::errc()};
    };
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return put(sign + "nan");
    if (std::isinf(value)) return put(sign + "inf");
    if (value == T(0)) return put(sign + "0");

    // The fewest significant digits that read back as the value, from printf's correctly
    // rounded scientific form: "d.ddde+XX".
    char buffer[64];
    for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        if (ReadText<T>(buffer, nullptr) == value) break;
    }
    const char* p = buffer + (buffer[0] == '-' ? 1 : 0);
    std::string digits;
    for (; *p != 'e'; ++p)
        if (IsDigit(*p)) digits += *p;
    const int exponent = std::atoi(p + 1);
    const int count = static_cast<int>(digits.size());

    // Scientific as printf writes it: at least two digits of exponent.
    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += power;

    std::string fixed;
    if (exponent < 0)
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    else if (exponent + 1 >= count) {
        // A whole number past its shortest digits is written exactly, as printf's %f does.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed = whole;
    } else
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    return put(sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

}  // namespace

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, float value) {
    return Write(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, double value) {
    return Write(first, last, value);
}

}  // namespace engine::portable
