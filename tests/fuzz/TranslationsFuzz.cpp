// SPDX-License-Identifier: GPL-3.0-or-later
// The translations file (assets/i18n/terms.json): a refused table leaves the one in use.
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "tests/fuzz/FuzzSupport.h"

// Starts from a small known table with German selected, then loads the input as a second table
// while counting language-change notices. A load that throws must leave the text and the count as
// they were; one that succeeds must notify once. After a success, each offered language formats a
// few terms, and the raw input goes through the static formatter and locale mapping.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log log;
    engine::Localization loc(log);
    loc.LoadTable(R"({"terms": {"levels_selected": {"en-US": "Level {0}", "de": "Level {0}"}}})",
                  "base");
    loc.SetCurrentLanguage("de");
    const std::string before = loc.GetTerm("levels_selected");
    int changes = 0;
    auto subscription = loc.OnLanguageChanged([&changes] { ++changes; });
    try {
        loc.LoadTable(fuzz::AsText(data, size), "terms");
    } catch (const std::runtime_error& e) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        FUZZ_CHECK(std::string(e.what()).rfind("terms: ", 0) == 0,
                   std::string("an error that does not name the file: ") + e.what());
        FUZZ_CHECK(loc.GetTerm("levels_selected") == before, "a refused table changed the texts");
        FUZZ_CHECK(changes == 0, "a refused table told the listeners");
        return 0;
    }
    // Checked before the loop below, whose language switches could add to the count.
    FUZZ_CHECK(changes == 1, "a new table did not tell the listeners once");
    // Every language the game offers reads every term without a fault.
    for (const std::string& code : engine::Localization::Languages()) {
        loc.SetCurrentLanguage(code);
        for (const char* term : {"levels_selected", "modal_msg_1", "loading_tip_10", ""})
            (void)loc.FormatTerm(term, {"7"});
    }
    (void)engine::Localization::FormatText(fuzz::AsText(data, size), {"a", "b"});
    (void)engine::Localization::LanguageFromLocale(
        fuzz::AsText(data, std::min<std::size_t>(size, 64)));
    return 0;
}
