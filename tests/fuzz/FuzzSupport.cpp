// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace fuzz {

// Ends the process with a message when a check fails, and hands out one scratch folder per
// process.
void Fail(std::string_view what) {
    // A string_view need not end in a zero byte, so the length is passed along.
    std::fprintf(stderr, "fuzz check: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

namespace {

struct Scratch {
    std::filesystem::path dir;
    Scratch() {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec) || access(base.c_str(), W_OK) != 0)
            base = std::filesystem::temp_directory_path();
        dir = base / ("spotfive-fuzz-" + std::to_string(getpid()));
        // Fail aborts without running the destructor, so a folder from an earlier process with the
        // same id may still be here.
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

const std::filesystem::path& ScratchDir() {
    static Scratch scratch;
    return scratch.dir;
}

}  // namespace fuzz
