#include "engine/localization/Localization.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {

const std::string fallbackLanguage = "en-US";

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

Localization::Localization(Log& log) : log(log) {}

const std::vector<std::string>& Localization::Languages() {
    static const std::vector<std::string> codes = {"en-US", "es", "ru", "de", "fr", "pt"};
    return codes;
}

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
    auto fail = [&](const std::string& what) { throw std::runtime_error(source + ": " + what); };

    nlohmann::json root;
    try {
        root = nlohmann::json::parse(jsonText.begin(), jsonText.end());
    } catch (const nlohmann::json::parse_error& e) {
        fail(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) fail("the table is not a JSON object");
    if (auto it = root.find("languages"); it != root.end()) {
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
            row[code] = text.get<std::string>();
        }
    }
    for (const std::string& code : unknownCodes)
        log.Warning(source + ": language \"" + code +
                    "\" is not one of the game's languages; its texts are ignored");
    terms = std::move(table);
    warned.clear();
}

void Localization::SetCurrentLanguage(std::string_view code) {
    std::string normalized = Normalize(code);
    if (normalized.empty()) {
        log.Warning("localization: language \"" + std::string(code) +
                    "\" is not supported; using " + fallbackLanguage);
        normalized = fallbackLanguage;
    }
    current = normalized;
}

std::string Localization::GetTerm(std::string_view term) const {
    auto row = terms.find(term);
    if (row != terms.end()) {
        auto text = row->second.find(current);
        if (text != row->second.end() && !text->second.empty()) return text->second;
    }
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

std::string Localization::LanguageFromLocale(std::string_view locale) {
    while (!locale.empty()) {
        std::size_t colon = locale.find(':');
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
