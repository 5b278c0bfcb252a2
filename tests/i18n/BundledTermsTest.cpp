// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "i18n/LangMgr.h"

using spotfive::LangMgr;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The built-in dictionary is always Chinese: a translated text that happens to be one of its
// keys would show Chinese to a player who picked another language.
TEST(BundledTerms, NoTextInAnyLanguageIsAKeyOfTheBuiltInDictionary) {
    const auto path = std::filesystem::path(SPOT_SOURCE_DIR) / "assets/i18n/terms.json";
    const nlohmann::json doc = nlohmann::json::parse(ReadFile(path));
    LangMgr::Instance().init();
    ASSERT_EQ(LangMgr::Instance().getWord("LEVEL"), "关卡") << "the dictionary is filled";
    int texts = 0;
    for (const auto& [term, byLanguage] : doc.at("terms").items()) {
        for (const auto& [language, text] : byLanguage.items()) {
            const std::string s = text.get<std::string>();
            EXPECT_EQ(LangMgr::Instance().getWord(s), s)
                << "term \"" << term << "\" in " << language << " reads \"" << s
                << "\", a key of LangMgr";
            ++texts;
        }
    }
    EXPECT_GT(texts, 6 * 16) << "every term the game reads, in six languages";
}

// Labels of the bundled scenes follow the player's language through the translations file; none
// goes through the always-Chinese dictionary.
TEST(BundledTerms, NoBundledSceneTranslatesALabelThroughTheDictionary) {
    const auto dir = std::filesystem::path(SPOT_SOURCE_DIR) / "assets/scenes";
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json doc = nlohmann::json::parse(ReadFile(entry.path()));
        ++scenes;
        std::vector<const nlohmann::json*> open{&doc};
        while (!open.empty()) {
            const nlohmann::json& j = *open.back();
            open.pop_back();
            if (j.is_object()) {
                if (auto t = j.find("type"); t != j.end() && t->is_string())
                    EXPECT_NE(t->get<std::string>(), "TextTranslate")
                        << entry.path().filename().string();
                for (const auto& item : j) open.push_back(&item);
            } else if (j.is_array()) {
                for (const auto& item : j) open.push_back(&item);
            }
        }
    }
    EXPECT_GE(scenes, 1);
}

}  // namespace
