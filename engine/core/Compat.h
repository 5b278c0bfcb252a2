// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the web build's older standard library lacks, in one place. The browser's toolchain
// (Emscripten: clang 14 with libc++ 13) has no floating-point std::from_chars / std::to_chars and
// only <experimental/coroutine>. Where the standard library has them (the desktop's), the names
// below are the standard's own, so that build compiles to what it did without this header.
//
// A third gap needs no code here: clang 14 cannot capture a structured binding in a lambda;
// capture a plain variable initialised from it instead.

#include <charconv>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// Clang 14 finds the coroutine types in std::experimental when std has none, and says so at each
// coroutine; the code names them in std, as the standard does.
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif

namespace engine {

// The portable versions, used where the standard library lacks its own (and tested against it
// where it has them). The same contracts as std::from_chars and std::to_chars in their plain
// forms, in the "C" locale:
// - FromChars reads the longest number at `first` in fixed or scientific form (an optional
//   '-', no blanks, no '+'; "inf", "infinity", "nan" and "nan(...)" in any case). With no number
//   there, ec is invalid_argument and ptr is `first`; a number too large or too small for the
//   type (one that would read as infinity, or as zero though it is not) sets ec to
//   result_out_of_range. In both cases `value` is left as it was.
// - ToChars writes the shortest text that reads back as the same value, in fixed form unless
//   the scientific one is shorter ("100", "0.1", "1e+20", "-inf", "nan"); value_too_large, with
//   ptr at `last`, when it does not fit.
namespace portable {
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
}  // namespace portable

// Floating-point text conversions for the game: the standard library's where it has them.
#if defined(__cpp_lib_to_chars)
inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
#else
using portable::FromChars;
using portable::ToChars;
#endif

}  // namespace engine
