// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// The game's translated texts: a table of terms with one text per language, and the current
// language. Languages are "en-US", "es", "ru", "de", "fr", "pt"; "en-US" is the fallback.
class Localization {
    struct Listeners;

public:
    explicit Localization(Log& log);
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // A listener's place in the list: the calls end when it is reset or destroyed. It may
    // outlive the Localization (it then does nothing).
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription() { Reset(); }
        void Reset();
        bool Active() const;

    private:
        friend class Localization;
        std::weak_ptr<Listeners> list;
        std::uint64_t id = 0;
    };

    // The limits of one text of the table (docs/limits.md): a longer text is cut to them when
    // the table is loaded, with a warning naming the file, the term and the language.
    // Characters are Unicode code points (a combining mark is one).
    static constexpr std::size_t kMaxTextCharacters = 1000;
    static constexpr std::size_t kMaxTextLines = 16;

    // The supported language codes, "en-US" first.
    static const std::vector<std::string>& Languages();

    // Replaces the table with the one in `jsonText`:
    //   {"languages": [...], "terms": {"<term>": {"<code>": "<text>", ...}, ...}}
    // "languages" is optional. Texts over the limits above are cut to them. Throws
    // std::runtime_error naming `sourceName` and the fault (bad JSON, no "terms" object, a term
    // that is not an object, a text that is not a string); the table in use is then left as it was.
    // Codes outside the supported list are warned about once and ignored.
    void LoadTable(std::string_view jsonText, std::string_view sourceName);

    const std::string& CurrentLanguage() const { return current; }
    // Accepts any case and "_" or "-": "en"/"en-GB" give "en-US", "pt-BR" gives "pt". Anything
    // else gives "en-US" with a logged warning.
    void SetCurrentLanguage(std::string_view code);

    // The term's text in the current language; missing (or empty) there: the "en-US" text; missing
    // there too: the term itself. Each term that falls back is warned about once per table.
    std::string GetTerm(std::string_view term) const;
    // True when the table has a text for the term (in some language GetTerm would show).
    bool HasTerm(std::string_view term) const;
    // The term's text with "{0}", "{1}", ... replaced by the arguments. A placeholder without
    // an argument stays as it is, with a warning naming the term.
    std::string FormatTerm(std::string_view term, const std::vector<std::string>& arguments) const;
    // The placeholder replacement alone; `missing` (if given) is set when some "{n}" had no
    // argument.
    static std::string FormatText(std::string_view text, const std::vector<std::string>& arguments,
                                  bool* missing = nullptr);

    // Calls `listener` after each change of the current language and after each new table, in
    // the order the listeners were added. Keep the subscription: the calls end with it.
    [[nodiscard]] Subscription OnLanguageChanged(std::function<void()> listener);

    // The language for a POSIX locale name ("de_DE.UTF-8" -> "de", "pt_BR" -> "pt", "en_US" ->
    // "en-US"). A colon list as in $LANGUAGE ("fr_CA:en") gives its first supported entry.
    // "C", "POSIX", "" and unsupported languages give "en-US".
    static std::string LanguageFromLocale(std::string_view locale);

private:
    // The supported code for `code`, or "" when there is none.
    static std::string Normalize(std::string_view code);

    void NotifyLanguageChanged();

    Log& log;
    std::string current = "en-US";
    std::shared_ptr<Listeners> listeners;
    std::map<std::string, std::map<std::string, std::string>, std::less<>>
        terms;  // term -> code -> text
    mutable std::set<std::string, std::less<>> warned;
};

}  // namespace engine
