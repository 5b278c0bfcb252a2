// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A folder of the running test's own under the system's temporary folder, named after the test
// and the process (so parallel runs and parameterised cases never share one), emptied and made.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testfolder {

inline std::filesystem::path Fresh(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const auto root = std::filesystem::temp_directory_path() /
                      (prefix + "_" + std::to_string(getpid()) + "_" + name);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(root);
    return root;
}

}  // namespace testfolder
