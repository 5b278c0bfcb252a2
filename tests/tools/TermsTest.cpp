// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// The localized terms file: six languages, every term the game reads, no empty text.
TEST(Terms, EveryTermHasAllSixLanguages) {
    std::ifstream in(std::string(SPOT_SOURCE_DIR) + "/assets/i18n/terms.json");
    // Stops the test at a missing file; parsing the failed stream would throw a parse error that
    // does not name the file.
    ASSERT_TRUE(in) << "assets/i18n/terms.json is missing";
    const nlohmann::json doc = nlohmann::json::parse(in);
    const std::vector<std::string> languages = {"en-US", "es", "ru", "de", "fr", "pt"};
    // Vectors compare in order, so a reordered language list fails as well as a changed one.
    EXPECT_EQ(doc.at("languages").get<std::vector<std::string>>(), languages);
    const auto& terms = doc.at("terms");
    // The terms that code reads by name: the level label, the levels view's notices and the
    // storage notices.
    const std::vector<std::string> read = {"levels_selected",
                                           "levels_empty",
                                           "levels_missing_picture",
                                           "levels_damaged_picture",
                                           "levels_damaged_differences",
                                           "notice_store_memory",
                                           "notice_store_cannot_save",
                                           "notice_store_moved_aside"};
    std::vector<std::string> required = read;
    // The numbered families start at 1 and may have no gaps: modal_msg_1 to modal_msg_5 here,
    // loading_tip_1 to loading_tip_10 below. When code starts to use a higher number, raise the
    // limit, since the loop over all terms checks only the prefix.
    for (int i = 1; i <= 5; ++i) required.push_back("modal_msg_" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) required.push_back("loading_tip_" + std::to_string(i));
    for (const auto& name : required) EXPECT_TRUE(terms.contains(name)) << name;
    for (const auto& [name, texts] : terms.items()) {
        // rfind with position 0 can match only at the start, so it is a prefix test. This is the
        // reverse check: a misspelt key such as levels_emty has no accepted prefix and is not in
        // the read list, so it fails.
        EXPECT_TRUE(name.rfind("label_", 0) == 0 || name.rfind("modal_msg_", 0) == 0 ||
                    name.rfind("loading_tip_", 0) == 0 ||
                    std::find(read.begin(), read.end(), name) != read.end())
            << name;
        for (const auto& language : languages) {
            // Must be an ASSERT, because at() on the next line would throw for a missing language.
            ASSERT_TRUE(texts.contains(language)) << name << " has no " << language;
            EXPECT_FALSE(texts.at(language).get<std::string>().empty())
                << name << " in " << language;
        }
    }
}

}  // namespace
