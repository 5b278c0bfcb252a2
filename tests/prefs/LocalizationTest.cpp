// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"

using engine::Localization;
using engine::Log;
using engine::LogLevel;

namespace {

// Checks the translation service: how locale strings and language codes map to supported
// languages, how a term finds its text through the fallbacks, and how tables are accepted, refused
// or trimmed. Tests built on Fixture start with this table loaded and one log that collects the
// service's warnings, so the warning counts they assert are running totals for the whole test. The
// remaining tests build their own log and service. Filling the gaps in this table would break the
// fallback test, which needs one term without a German text and one without an English text.
const char* const table = R"({
  "languages": ["en-US", "es", "ru", "de", "fr", "pt"],
  "terms": {
    "play":     {"en-US": "Play", "es": "Jugar", "ru": "Играть", "de": "Spielen", "fr": "Jouer", "pt": "Jogar"},
    "settings": {"en-US": "Settings", "ru": "Настройки"},
    "levels":   {"es": "Niveles", "de": ""},
    "hello":    {"en-US": "你好，世界", "ru": "Привет, мир ✓"}
  }
})";

// GoogleTest builds a new Fixture for each test, so neither the language nor the warnings carry
// over. log must stay declared before localization, which is constructed from it.
struct Fixture : ::testing::Test {
    Log log;
    Localization localization{log};
    void SetUp() override { localization.LoadTable(table, "terms.json"); }
};

}  // namespace

TEST(LocalizationLocale, DesktopLocalesGiveTheGameLanguage) {
    // The encoding after the dot, the modifier after @ and the region do not affect the result,
    // and case is ignored. The language part must match whole: "dee_DE" is not German and gives
    // en-US. A colon separates alternatives in order of preference: "fr_CA:en_US" stops at French,
    // while "zh_CN:de" passes over the unsupported Chinese and gives de.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"},    {"pt_BR", "pt"},
        {"pt_PT.utf8", "pt"},     {"en_US.UTF-8", "en-US"},
        {"en_GB", "en-US"},       {"en", "en-US"},
        {"es_MX.UTF-8", "es"},    {"ru_RU.KOI8-R", "ru"},
        {"fr_CA@euro", "fr"},     {"de", "de"},
        {"C", "en-US"},           {"C.UTF-8", "en-US"},
        {"POSIX", "en-US"},       {"", "en-US"},
        {"zh_CN.UTF-8", "en-US"}, {"ja_JP", "en-US"},
        {"dee_DE", "en-US"},      {"fr_CA:en_US", "fr"},
        {"zh_CN:de", "de"},       {"DE_de", "de"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(Localization::LanguageFromLocale(locale), language)
            << "locale \"" << locale << "\"";
}

TEST(LocalizationLanguage, CodesAreNormalizedAndUnknownOnesFallBackWithAWarning) {
    Log log;
    Localization localization(log);
    // The default holds before a table is loaded or a language is set.
    EXPECT_EQ(localization.CurrentLanguage(), "en-US");
    // Regional forms shrink to the supported code whether joined by a hyphen or an underscore:
    // "pt-BR" gives pt and "de_AT" gives de. English goes the other way, as "en" and "en-GB" both
    // become en-US.
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "ru"}, {"en", "en-US"}, {"en-GB", "en-US"}, {"pt-BR", "pt"},
        {"ES", "es"}, {"de_AT", "de"}, {"fr", "fr"},       {"en-US", "en-US"},
    };
    for (const auto& [code, expected] : cases) {
        localization.SetCurrentLanguage(code);
        EXPECT_EQ(localization.CurrentLanguage(), expected) << code;
    }
    // Normalizing a known language is silent. The zero here also means that the three warnings
    // counted below come from the bad codes alone.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    for (const char* bad : {"zh", "klingon", ""}) {
        // Starting from German shows that a bad code really switches to en-US. Without this line
        // the second and third codes would find en-US already set and prove nothing.
        localization.SetCurrentLanguage("de");
        localization.SetCurrentLanguage(bad);
        EXPECT_EQ(localization.CurrentLanguage(), "en-US") << bad;
    }
    // One warning for each bad code, the empty one included.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains("\"klingon\""));
}

TEST_F(Fixture, TermsComeInTheCurrentLanguage) {
    for (const std::string& code : Localization::Languages()) {
        localization.SetCurrentLanguage(code);
        // A term without any usable text comes back as itself, so a result other than "play"
        // proves a text was found. The English "Play" passes because the comparison is
        // case-sensitive.
        EXPECT_NE(localization.GetTerm("play"), "play") << code;
    }
    localization.SetCurrentLanguage("ru");
    EXPECT_EQ(localization.GetTerm("play"), "Играть");
    localization.SetCurrentLanguage("pt-BR");
    EXPECT_EQ(localization.GetTerm("play"), "Jogar");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(Fixture, MissingTextsFallBackToEnglishThenToTheTermWithOneWarningEach) {
    localization.SetCurrentLanguage("de");
    struct Case {
        const char* term;
        const char* shown;
    };
    const Case cases[] = {
        {"settings", "Settings"},  // no German text
        {"levels", "levels"},      // empty German text and no English one
        {"no_such_term", "no_such_term"},
    };
    // Three rounds over three terms make nine lookups but must give three warnings: a missing text
    // is reported once per term, not at each call. Labels that ask repeatedly would otherwise
    // flood the log.
    for (int call = 0; call < 3; ++call)
        for (const Case& c : cases) EXPECT_EQ(localization.GetTerm(c.term), c.shown) << c.term;
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains("\"settings\""));
    EXPECT_TRUE(log.Contains("\"no_such_term\""));

    // The term that had nothing to show in German has a Spanish text, so this lookup succeeds and
    // the count stays at 3.
    localization.SetCurrentLanguage("es");
    EXPECT_EQ(localization.GetTerm("levels"), "Niveles");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);

    localization.LoadTable(table, "terms.json");  // a new table may fix them: warn afresh
    localization.SetCurrentLanguage("de");
    // The returned text does not matter here; the lookup is made for its warning. It is the
    // fourth, because loading the table cleared the record of terms already reported.
    localization.GetTerm("settings");
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
}

TEST_F(Fixture, UnicodeTextsComeBackByteForByte) {
    EXPECT_EQ(localization.GetTerm("hello"), "你好，世界");
    localization.SetCurrentLanguage("ru");
    EXPECT_EQ(localization.GetTerm("hello"), "Привет, мир ✓");
    EXPECT_EQ(localization.GetTerm("settings"), "Настройки");
    localization.LoadTable(
        R"({"terms": {"ключ": {"en-US": "\u043a\u043b\u044e\u0447 \ud83d\ude00"}}})", "x");
    EXPECT_EQ(localization.GetTerm("ключ"), "ключ 😀");
}

TEST_F(Fixture, BadTablesAreRefusedWithTheSourceAndTheFaultAndTheOldTableStays) {
    struct Case {
        const char* json;
        std::vector<std::string> message;  // parts the message must contain
    };
    // The first document lacks its last closing brace and the second is empty. The later ones are
    // valid JSON with the wrong shape, and the deeper the fault lies, the more the message must
    // name: the file, then the term, then the language.
    const Case cases[] = {
        {R"({"terms": {"a": {"en-US": "A"}})", {"i18n/bad.json", "not valid JSON"}},
        {"", {"i18n/bad.json", "not valid JSON"}},
        // Past double's range: an error of its own kind in the JSON reader.
        {R"({"terms": {}, "size": 2e308})", {"i18n/bad.json", "not valid JSON", "overflow"}},
        {R"(["terms"])", {"i18n/bad.json", "not a JSON object"}},
        {R"({"languages": ["en-US"]})", {"i18n/bad.json", "no \"terms\""}},
        {R"({"terms": ["a"]})", {"\"terms\" is not an object"}},
        {R"({"terms": {"play": "Play"}})", {"term \"play\"", "not an object"}},
        {R"({"terms": {"play": {"en-US": "Play", "es": 5}}})",
         {"i18n/bad.json", "term \"play\"", "language \"es\"", "not a string"}},
        {R"({"terms": {"play": {"de": null}}})", {"term \"play\"", "language \"de\""}},
        {R"({"languages": "en-US", "terms": {}})", {"\"languages\" is not a list"}},
    };
    for (const Case& c : cases) {
        // LoadTable must report each fault as a std::runtime_error. The JSON library's own
        // exceptions do not derive from that type, so one that leaked out would pass this handler
        // and fail the test.
        try {
            localization.LoadTable(c.json, "i18n/bad.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::runtime_error& e) {
            for (const std::string& part : c.message)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos)
                    << e.what() << " lacks " << part;
        }
    }
    // After ten refused loads the French text from SetUp's table is still there, so a table may
    // replace the old one only once it has been checked whole. One refused document even held a
    // good English text for this same term.
    localization.SetCurrentLanguage("fr");
    EXPECT_EQ(localization.GetTerm("play"), "Jouer");
}

TEST_F(Fixture, TextsOfUnknownLanguagesAreIgnoredWithOneWarningPerCode) {
    // "zh" occurs in two terms and "it" in one. Two warnings, not three, show that the count goes
    // by code and not by text.
    localization.LoadTable(
        R"({"terms": {"a": {"en-US": "A", "zh": "甲"}, "b": {"zh": "乙", "it": "B"}}})", "t.json");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("\"zh\""));
    EXPECT_EQ(localization.GetTerm("a"), "A");
}

// Texts over the limits (the sizes that once took a windowed run 21 s and 1.5 GB, or minutes)
// are cut to them, each with one warning naming the file, the term and the language; texts at
// the limits and the other languages of a term stay whole.
TEST_F(Fixture, TextsOverTheLimitsAreCutToThemWithAWarningNamingTheTerm) {
    const std::size_t chars = Localization::kMaxTextCharacters, lines = Localization::kMaxTextLines;
    // Takes a whole string because a Cyrillic letter or a combining mark is several bytes in
    // UTF-8, which std::string's own repeating constructor cannot produce.
    auto repeat = [](std::size_t n, std::string_view piece) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += piece;
        return out;
    };
    struct Case {
        std::string text;
        std::string kept;     // empty: the text stays whole
        std::string warning;  // what the warning says beside the file, the term and language
    };
    // Fifteen line breaks and a last line without one make exactly 16 lines, the most that is kept
    // whole.
    const std::string atLimits = repeat(lines - 1, "line\n") + "end";
    // A text has one line more than it has line breaks, so 100000 breaks count as 100001 lines. In
    // the case that breaks both limits, 16 lines of "ab" are only 47 characters, so the line limit
    // decides and the message speaks of lines. The break after the last kept line is dropped.
    const Case cases[] = {
        {repeat(100000, "\n") + "x", repeat(lines - 1, "\n"),
         "100001 lines (at most 16); it is cut to its first 16 lines"},
        {repeat(2000000, "a"), repeat(chars, "a"),
         "2000000 characters (at most 1000); it is cut to its first 1000 characters"},
        // A combining mark is a character; Cyrillic and marks are cut between characters.
        {"e" + repeat(50000, "\u0301"), "e" + repeat(chars - 1, "\u0301"), "50001 characters"},
        {repeat(chars + 1, "Ж"), repeat(chars, "Ж"), "1001 characters"},
        {repeat(600, "ab\n"), repeat(lines - 1, "ab\n") + "ab",
         "1800 characters (at most 1000) in 601 lines (at most 16); it is cut to its first 16 "
         "lines"},
        {atLimits, "", ""},
        {repeat(chars, "ё"), "", ""},
    };
    for (const Case& c : cases) {
        // A new log and service for each case keep the count to that case's own warnings. Both are
        // used here instead of the fixture's.
        Log log;
        Localization loc(log);
        const nlohmann::json table = {
            {"terms", {{"label_help_1", {{"ru", c.text}, {"en-US", "Help"}}}}}};
        // dump() escapes the line breaks inside the texts; raw ones would make the JSON invalid.
        loc.LoadTable(table.dump(), "i18n/long.json");
        loc.SetCurrentLanguage("ru");
        const std::string want = c.kept.empty() ? c.text : c.kept;
        EXPECT_EQ(loc.GetTerm("label_help_1"), want) << c.warning;
        loc.SetCurrentLanguage("en-US");
        EXPECT_EQ(loc.GetTerm("label_help_1"), "Help");
        if (c.kept.empty()) {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << want.size();
            continue;
        }
        // Stops the test on a wrong count, since the next line reads the last log entry and needs
        // one to exist.
        ASSERT_EQ(log.Count(LogLevel::Warning), 1u) << c.warning;
        const std::string& message = log.Entries().back().text;
        for (const std::string& part :
             {std::string("i18n/long.json"), std::string("\"label_help_1\""),
              std::string("language \"ru\""), c.warning})
            EXPECT_NE(message.find(part), std::string::npos) << message << " lacks " << part;
    }
}

TEST(LocalizationAssets, TheShippedTableLoadsAndCoversEveryLanguage) {
    std::ifstream in(std::string(SPOT_SOURCE_DIR) + "/assets/i18n/terms.json", std::ios::binary);
    // A checkout without the table skips the test instead of failing it.
    if (!in) GTEST_SKIP() << "no assets/i18n/terms.json yet";
    std::stringstream text;
    text << in.rdbuf();
    Log log;
    Localization localization(log);
    ASSERT_NO_THROW(localization.LoadTable(text.str(), "assets/i18n/terms.json"));
    // Loading warns about unknown language codes and about texts over the limits, so zero warnings
    // mean the shipped table has neither.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}
