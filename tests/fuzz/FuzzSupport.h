// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every fuzz target shares. A target defines LLVMFuzzerTestOneInput (and may define
// LLVMFuzzerInitialize); the fuzz build links it with libFuzzer, the test build with
// ReplayMain.cpp, which runs each file of the corpus through it once.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// A promise of the code under test is broken: the message goes to stderr and the process
// aborts, so libFuzzer and the corpus replay both report the input.
[[noreturn]] void Fail(std::string_view what);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process for the files a target writes, made on first use: under /dev/shm
// when it is there (no disk traffic), else under the temporary folder. Removed at exit.
const std::filesystem::path& ScratchDir();

}  // namespace fuzz

#define FUZZ_CHECK(condition, what)                                                 \
    do {                                                                            \
        if (!(condition)) ::fuzz::Fail(std::string(#condition " failed: ") + what); \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
