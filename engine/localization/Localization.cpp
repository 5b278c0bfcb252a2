// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/localization/Localization.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Loads a table of translated texts and answers lookups in the current language, falling back on
// the language below and then on the term itself. LoadTable builds a new table aside and swaps it
// in, SetCurrentLanguage changes the code that lookups use, and both then call the listeners.
// Subscriptions hold the listener list weakly, so they can end after its owner is gone. Lookups
// are const but still write to the set of warned terms, which loading clears.
const std::string fallbackLanguage = "en-US";

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Cuts `text` (valid UTF-8: the JSON reader refuses anything else) to the table's limits on
// characters and lines, and says what was over them and what is kept; empty when nothing was.
std::string CutToLimits(std::string& text, std::size_t maxCharacters, std::size_t maxLines) {
    // The scan goes on past the cut so that the message can give full totals. The cut falls where
    // the first limit is passed: with 3 characters allowed, "añbc" is cut at byte 4, the start of
    // "c".
    std::size_t characters = 0, lines = 1, cut = std::string::npos;
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;  // inside a character
        if (cut == std::string::npos) {
            if (characters == maxCharacters) {
                cut = i;
                kept = "its first " + std::to_string(characters) + " characters";
            } else if (byte == '\n' && lines == maxLines) {
                // The newline that would begin a line too many is dropped with the rest: with 16
                // lines allowed, the cut falls on the 16th newline.
                cut = i;
                kept = "its first " + std::to_string(lines) + " lines";
            }
        }
        ++characters;
        if (byte == '\n') ++lines;
    }
    if (cut == std::string::npos) return {};
    std::string over;
    if (characters > maxCharacters)
        over = std::to_string(characters) + " characters (at most " +
               std::to_string(maxCharacters) + ")";
    if (lines > maxLines)
        over += (over.empty() ? "" : " in ") + std::to_string(lines) + " lines (at most " +
                std::to_string(maxLines) + ")";
    text.resize(cut);
    return "the text has " + over + "; it is cut to " + kept;
}

}  // namespace

struct Localization::Listeners {
    std::map<std::uint64_t, std::function<void()>> calls;
    // Starts at 1 because 0 is the id of an empty subscription.
    std::uint64_t next = 1;
};

Localization::Localization(Log& log) : log(log), listeners(std::make_shared<Listeners>()) {}

Localization::~Localization() = default;

Localization::Subscription& Localization::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The old listener must leave its list before list and id are overwritten, or its entry
        // would stay there.
        Reset();
        list = std::move(other.list);
        id = other.id;
        other.list.reset();
        other.id = 0;
    }
    return *this;
}

void Localization::Subscription::Reset() {
    // The lock fails once the list is gone, and erasing an absent id does nothing, so repeated
    // calls are harmless.
    if (auto l = list.lock()) l->calls.erase(id);
    list.reset();
    id = 0;
}

bool Localization::Subscription::Active() const {
    auto l = list.lock();
    return l && l->calls.count(id) > 0;
}

Localization::Subscription Localization::OnLanguageChanged(std::function<void()> listener) {
    Subscription s;
    if (!listener) return s;
    // Ids only grow and the map is walked in id order, which gives the order of adding.
    s.id = listeners->next++;
    s.list = listeners;
    listeners->calls.emplace(s.id, std::move(listener));
    return s;
}

void Localization::NotifyLanguageChanged() {
    // A listener may add or remove listeners (its own included) while the list is walked.
    std::vector<std::uint64_t> ids;
    // The ids are copied first and each is looked up again below: a listener removed by an earlier
    // one is skipped, and one added meanwhile waits for the next change.
    for (const auto& [id, call] : listeners->calls) ids.push_back(id);
    for (std::uint64_t id : ids) {
        auto it = listeners->calls.find(id);
        if (it == listeners->calls.end()) continue;
        // The copy keeps the function alive while it runs, even when it removes its own entry.
        const std::function<void()> call = it->second;
        try {
            call();
        } catch (const std::exception& e) {
            log.Error(std::string("localization: a language-change listener failed: ") + e.what());
        }
    }
}

const std::vector<std::string>& Localization::Languages() {
    static const std::vector<std::string> codes = {"en-US", "es", "ru", "de", "fr", "pt"};
    return codes;
}

// Only the part before the first dash counts: "pt_BR" becomes "pt-br", then "pt". "en" needs its
// own case because the list holds "en-US".
std::string Localization::Normalize(std::string_view code) {
    std::string lower = Lower(code);
    std::replace(lower.begin(), lower.end(), '_', '-');
    std::string language = lower.substr(0, lower.find('-'));
    if (language == "en") return fallbackLanguage;
    for (const std::string& known : Languages())
        if (known == language) return known;
    return {};
}

void Localization::LoadTable(std::string_view jsonText, std::string_view sourceName) {
    const std::string source(sourceName);
    // This always throws, so the lines after a check may count on it, such as the use of termsIt
    // after the test for end().
    auto fail = [&](const std::string& what) { throw std::runtime_error(source + ": " + what); };

    nlohmann::json root;
    try {
        root = nlohmann::json::parse(jsonText.begin(), jsonText.end());
    } catch (const nlohmann::json::exception& e) {
        // Not only parse errors: a number beyond double's range is an out_of_range error.
        fail(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) fail("the table is not a JSON object");
    if (auto it = root.find("languages"); it != root.end()) {
        // The list is checked for shape only; Languages() decides which codes are kept.
        if (!it->is_array()) fail("\"languages\" is not a list");
        for (const auto& code : *it)
            if (!code.is_string()) fail("\"languages\" holds something that is not a string");
    }
    auto termsIt = root.find("terms");
    if (termsIt == root.end()) fail("no \"terms\" object");
    if (!termsIt->is_object()) fail("\"terms\" is not an object");

    decltype(terms) table;
    std::set<std::string> unknownCodes;
    for (const auto& [term, texts] : termsIt->items()) {
        if (!texts.is_object()) fail("term \"" + term + "\" is not an object of texts by language");
        auto& row = table[term];
        for (const auto& [code, text] : texts.items()) {
            if (!text.is_string())
                fail("term \"" + term + "\", language \"" + code + "\": the text is not a string");
            auto known = std::find(Languages().begin(), Languages().end(), code);
            if (known == Languages().end()) {
                unknownCodes.insert(code);
                continue;
            }
            std::string value = text.get<std::string>();
            const std::string cut = CutToLimits(value, kMaxTextCharacters, kMaxTextLines);
            if (!cut.empty())
                log.Warning(source + ": term \"" + term + "\", language \"" + code + "\": " + cut);
            row[code] = std::move(value);
        }
    }
    for (const std::string& code : unknownCodes)
        log.Warning(source + ": language \"" + code +
                    "\" is not one of the game's languages; its texts are ignored");
    // The checks that throw all come before this point. Clearing the warned terms lets gaps in the
    // new table be reported afresh, and listeners come last because they read that table.
    terms = std::move(table);
    warned.clear();
    NotifyLanguageChanged();
}

void Localization::SetCurrentLanguage(std::string_view code) {
    std::string normalized = Normalize(code);
    if (normalized.empty()) {
        log.Warning("localization: language \"" + std::string(code) +
                    "\" is not supported; using " + fallbackLanguage);
        normalized = fallbackLanguage;
    }
    // Normalized codes are compared, so asking for "en-GB" while "en-US" is current calls no
    // listener.
    if (normalized == current) return;
    current = normalized;
    NotifyLanguageChanged();
}

std::string Localization::GetTerm(std::string_view term) const {
    auto row = terms.find(term);
    if (row != terms.end()) {
        auto text = row->second.find(current);
        if (text != row->second.end() && !text->second.empty()) return text->second;
    }
    // The insert reports true only for a term not yet in the set. The language is not part of the
    // key: a term warned about in "es" stays silent in "de".
    const bool firstTime = warned.insert(std::string(term)).second;
    if (row != terms.end()) {
        auto text = row->second.find(fallbackLanguage);
        if (text != row->second.end() && !text->second.empty()) {
            if (firstTime)
                log.Warning("localization: term \"" + std::string(term) + "\" has no \"" + current +
                            "\" text; showing the " + fallbackLanguage + " one");
            return text->second;
        }
    }
    if (firstTime) {
        std::string languages = "\"" + current + "\"";
        if (current != fallbackLanguage) languages += " or \"" + fallbackLanguage + "\"";
        log.Warning("localization: term \"" + std::string(term) + "\" has no " + languages +
                    " text; showing the term itself");
    }
    return std::string(term);
}

// Applies the same tests as GetTerm, where an empty text counts as missing, so false means that
// GetTerm would return the term itself.
bool Localization::HasTerm(std::string_view term) const {
    auto row = terms.find(term);
    if (row == terms.end()) return false;
    for (const std::string& code : {current, fallbackLanguage}) {
        auto text = row->second.find(code);
        if (text != row->second.end() && !text->second.empty()) return true;
    }
    return false;
}

std::string Localization::FormatText(std::string_view text,
                                     const std::vector<std::string>& arguments, bool* missing) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // Reads at most three digits. For "{12}" at i = 0, index becomes 1, then 12, and j
            // stops at 3 on the brace; "{1000}" stops on its last digit and is copied as plain
            // text.
            while (j < text.size() && j - i <= 3 && text[j] >= '0' && text[j] <= '9')
                index = index * 10 + static_cast<std::size_t>(text[j++] - '0');
            if (j > i + 1 && j < text.size() && text[j] == '}') {
                if (index < arguments.size()) {
                    // Argument text goes straight to the output and is not scanned again, so a
                    // "{0}" inside it stays.
                    out += arguments[index];
                } else {
                    out.append(text.substr(i, j + 1 - i));
                    if (missing) *missing = true;
                }
                i = j + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string Localization::FormatTerm(std::string_view term,
                                     const std::vector<std::string>& arguments) const {
    bool missing = false;
    std::string out = FormatText(GetTerm(term), arguments, &missing);
    if (missing)
        log.Warning("localization: term \"" + std::string(term) + "\" in \"" + current +
                    "\" has a placeholder beyond its " + std::to_string(arguments.size()) +
                    " argument(s)");
    return out;
}

std::string Localization::LanguageFromLocale(std::string_view locale) {
    while (!locale.empty()) {
        std::size_t colon = locale.find(':');
        // Without a colon, substr takes all that is left and the next line empties locale, which
        // ends the loop. For "fr_CA:en", entry is "fr_CA" and locale becomes "en".
        std::string_view entry = locale.substr(0, colon);
        locale = colon == std::string_view::npos ? std::string_view() : locale.substr(colon + 1);
        entry = entry.substr(0, entry.find_first_of(".@"));  // drop ".UTF-8" and "@euro"
        if (entry == "C" || entry == "POSIX") continue;
        std::string code = Normalize(entry);
        if (!code.empty()) return code;
    }
    return fallbackLanguage;
}

}  // namespace engine
