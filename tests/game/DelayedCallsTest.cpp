// SPDX-License-Identifier: GPL-3.0-or-later
// The game's delayed calls by name: each component declares the names it passes to Invoke and
// CancelInvoke (TypeInfo::DelayedCalls), so a misspelled one fails the scene load instead of
// doing nothing when its time comes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/LogicController.h"
#include "promo/PromoController.h"
#include "ui/UiController.h"

namespace {

using engine::Json;

// Each game type, with one more declared name that is misspelled or wants an argument.
class LogicMisspelled : public spotfive::LogicController {
    SPOT_COMPONENT(LogicMisspelled)
};
// Inheriting the real controller's description first leaves the extra name as the only difference,
// so a refused load can be traced to that name.
void LogicMisspelled::Describe(engine::TypeInfo<LogicMisspelled>& t) {
    t.Inherit<spotfive::LogicController>().DelayedCalls({"GameOverWn"});
}
class LogicWithArgument : public spotfive::LogicController {
    SPOT_COMPONENT(LogicWithArgument)
};
// Unlike the misspelled names, GameHit is an operation the controller has. It is refused for
// taking an argument, which is a separate message in the test below.
void LogicWithArgument::Describe(engine::TypeInfo<LogicWithArgument>& t) {
    t.Inherit<spotfive::LogicController>().DelayedCalls({"GameHit"});
}
class UiMisspelled : public spotfive::UiController {
    SPOT_COMPONENT(UiMisspelled)
};
void UiMisspelled::Describe(engine::TypeInfo<UiMisspelled>& t) {
    t.Inherit<spotfive::UiController>().DelayedCalls({"StateWinShowGroupLive"});
}
class PromoMisspelled : public spotfive::PromoController {
    SPOT_COMPONENT(PromoMisspelled)
};
void PromoMisspelled::Describe(engine::TypeInfo<PromoMisspelled>& t) {
    t.Inherit<spotfive::PromoController>().DelayedCalls({"WebViewCancelLod"});
}

// Registers the real types next to their altered versions, so that Build can name either kind.
// Registration has to come before Build, which refers to components by their type name.
struct World {
    engine::Engine engine;
    World() {
        engine.types.Register<spotfive::LogicController>();
        engine.types.Register<spotfive::UiController>();
        engine.types.Register<spotfive::PromoController>();
        engine.types.Register<LogicMisspelled>();
        engine.types.Register<LogicWithArgument>();
        engine.types.Register<UiMisspelled>();
        engine.types.Register<PromoMisspelled>();
    }
    // The main object with the components of `types`, and nothing else.
    void Build(const std::vector<std::string>& types) {
        Json components = Json::array();
        for (const auto& t : types) components.push_back({{"type", t}});
        // The file name and the object name given here reappear in the expected errors as
        // "main.json: object /Main".
        engine.BuildFromJson(Json{{"objects", {{{"name", "Main"}, {"components", components}}}}},
                             "main.json", nullptr);
    }
};

// The counterpart of the failure test: the unaltered controllers load together, so the errors
// expected there come from the added names and not from the base types.
TEST(DelayedCalls, TheGameTypesDeclareOnlyOperationsTheyHave) {
    World w;
    EXPECT_NO_THROW(w.Build({"LogicController", "UiController", "PromoController"}));
}

TEST(DelayedCalls, AMisspelledOrArgumentTakingNameFailsTheLoadNamingIt) {
    const struct {
        const char* type;
        const char* message;
    } cases[] = {
        {"LogicMisspelled",
         "main.json: object /Main, LogicMisspelled: delayed call 'GameOverWn': LogicMisspelled has "
         "no operation of that name"},
        {"LogicWithArgument",
         "main.json: object /Main, LogicWithArgument: delayed call 'GameHit': "
         "LogicWithArgument.GameHit takes an argument; a delayed call has none"},
        {"UiMisspelled",
         "main.json: object /Main, UiMisspelled: delayed call 'StateWinShowGroupLive': "
         "UiMisspelled "
         "has no operation of that name"},
        {"PromoMisspelled",
         "main.json: object /Main, PromoMisspelled: delayed call 'WebViewCancelLod': "
         "PromoMisspelled has no operation of that name"},
    };
    for (const auto& c : cases) {
        // A new world for each case, so a load that stopped halfway leaves nothing behind for the
        // next one.
        World w;
        try {
            w.Build({c.type});
            // Reached only when Build did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.type << ": the load passed";
        } catch (const engine::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.type << ": " << e.what();
        }
    }
}

// ---- every name passed to Invoke is declared ---------------------------------------------

// The source of the game's folders, line comments blanked.
struct SourceFile {
    std::string path;  // relative to the source tree
    std::string text;
};

// Reads the .cpp and .h files lying directly in each listed folder, without descending into
// subfolders. Directory order is unspecified, so callers must not depend on which file comes
// first. A listed folder that does not exist throws and fails the test.
std::vector<SourceFile> GameSources() {
    const std::filesystem::path root(SPOT_SOURCE_DIR);
    std::vector<SourceFile> files;
    for (const char* folder : {"i18n", "data", "audio", "ui", "input", "promo", "game", "app"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::string text, line;
            while (std::getline(in, line)) {
                // Only the text from the slashes on is cut. The line break is added back below, so
                // LineOf still gives the line number of the real source file.
                const auto comment = line.find("//");
                if (comment != std::string::npos) line.erase(comment);
                text += line + "\n";
            }
            files.push_back({std::string(folder) + "/" + entry.path().filename().string(), text});
        }
    }
    return files;
}

bool IdentifierChar(char c) {
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

int LineOf(const std::string& text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// The class of the member function defined around `at`: "X" of the last line before it that
// starts a definition "... X::Name(".
std::string ClassAt(const std::string& text, std::size_t at) {
    std::string found;
    std::size_t lineStart = 0;
    while (lineStart < at) {
        const std::size_t lineEnd = text.find('\n', lineStart);
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        // Only lines starting in the first column can open a definition, which keeps indented
        // calls inside a body from being taken for one. A later match replaces an earlier one, so
        // the nearest definition before the position wins.
        if (!line.empty() && !std::isspace(static_cast<unsigned char>(line[0]))) {
            const auto paren = line.find('(');
            const auto colons = paren == std::string::npos ? paren : line.rfind("::", paren);
            if (colons != std::string::npos) {
                // Walks back from the last "::" before the parenthesis. For "std::string
                // Foo::Bar(int a)" that is the one after Foo, so the result is "Foo" and the
                // return type's "std" is ignored.
                std::size_t b = colons;
                while (b > 0 && IdentifierChar(line[b - 1])) --b;
                found = line.substr(b, colons - b);
            }
        }
        if (lineEnd == std::string::npos) break;
        lineStart = lineEnd + 1;
    }
    return found;
}

// The string a name argument stands for: a literal, or a constant of the file
// (`... kName = "Text";`). Empty when it is neither.
std::string NameOf(const std::string& text, std::string arg) {
    while (!arg.empty() && std::isspace(static_cast<unsigned char>(arg.front()))) arg.erase(0, 1);
    while (!arg.empty() && std::isspace(static_cast<unsigned char>(arg.back()))) arg.pop_back();
    // The size check keeps a lone quote from counting as both ends. An empty literal returns an
    // empty string, which callers treat as unreadable.
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"')
        return arg.substr(1, arg.size() - 2);
    if (arg.empty() || !IdentifierChar(arg[0])) return {};
    for (std::size_t at = text.find(arg); at != std::string::npos; at = text.find(arg, at + 1)) {
        // Skips a match that is the tail of a longer identifier. A longer name that merely begins
        // with the argument drops out below, because the next character after any spaces must be
        // '='.
        if (at > 0 && IdentifierChar(text[at - 1])) continue;
        std::size_t p = at + arg.size();
        while (p < text.size() && text[p] == ' ') ++p;
        if (p >= text.size() || text[p] != '=') continue;
        const auto open = text.find('"', p);
        const auto close = open == std::string::npos ? open : text.find('"', open + 1);
        // The closing quote has to come before the statement's semicolon. With kHide = "Hide"; the
        // result is Hide, while kCount = 3; followed by a string in a later statement yields
        // nothing from this match.
        const auto end = text.find(';', p);
        if (close != std::string::npos && close < end)
            return text.substr(open + 1, close - open - 1);
    }
    return {};
}

// Works on source text in two steps: every file is scanned for declared and used names, and only
// then are they compared. A declaration may therefore sit in a file read after the one that uses
// it. Names that cannot be resolved are collected and reported rather than skipped.
TEST(DelayedCalls, EveryNamePassedToInvokeIsDeclaredByItsComponent) {
    std::map<std::string, std::set<std::string>> declared;  // class -> names
    struct Use {
        std::string cls, name, where;
    };
    std::vector<Use> uses;
    std::vector<std::string> unreadable;
    for (const SourceFile& f : GameSources()) {
        const std::string& t = f.text;
        for (std::size_t at = t.find("DelayedCalls("); at != std::string::npos;
             at = t.find("DelayedCalls(", at + 1)) {
            // The names are the comma-separated items between the braces. NameOf trims surrounding
            // whitespace, so a list may span several lines.
            const auto open = t.find('{', at);
            const auto close = t.find('}', open);
            std::stringstream items(t.substr(open + 1, close - open - 1));
            for (std::string item; std::getline(items, item, ',');) {
                const std::string name = NameOf(t, item);
                if (name.empty())
                    unreadable.push_back(f.path + ":" + std::to_string(LineOf(t, at)) + ": " +
                                         item);
                else
                    declared[ClassAt(t, at)].insert(name);
            }
        }
        // The component's own Invoke and CancelInvoke, not an event's Invoke(engine).
        for (std::size_t at = t.find("Invoke("); at != std::string::npos;
             at = t.find("Invoke(", at + 1)) {
            std::size_t start = at;
            // The search text also matches inside "CancelInvoke(". Stepping back over the six
            // letters of "Cancel" lets the next check look at the character before the whole name;
            // otherwise the 'l' would make it skip every cancel.
            if (start >= 6 && t.compare(start - 6, 6, "Cancel") == 0) start -= 6;
            // A preceding identifier character means a longer function name; '.', '>' or ':' means
            // a call through an object, pointer or scope. So onClick.Invoke(engine) is passed
            // over, and a bare Invoke("Hide", 2.f) is kept.
            if (start > 0 && (IdentifierChar(t[start - 1]) || t[start - 1] == '.' ||
                              t[start - 1] == '>' || t[start - 1] == ':'))
                continue;
            // Seven is the length of "Invoke(". The first argument runs to the next comma or
            // closing parenthesis, so Invoke("Hide", 2.f) gives "Hide" with its quotes, which
            // NameOf then removes.
            const auto args = at + 7;
            const auto end = t.find_first_of(",)", args);
            const std::string arg = t.substr(args, end - args);
            if (arg.find_first_not_of(" ") == std::string::npos) continue;  // CancelInvoke()
            const std::string where = f.path + ":" + std::to_string(LineOf(t, at));
            const std::string name = NameOf(t, arg);
            if (name.empty())
                unreadable.push_back(where + ": " + arg);
            else
                uses.push_back({ClassAt(t, at), name, where});
        }
    }
    EXPECT_TRUE(unreadable.empty())
        << "pass a delayed call's name as a literal or a named constant of the file: "
        << testing::PrintToString(unreadable);
    // Guards against a scan that finds nothing: with no uses, the final loop would pass without
    // checking anything. Each of the three controllers must therefore appear at least once.
    std::set<std::string> invokers;
    for (const Use& u : uses) invokers.insert(u.cls);
    for (const char* cls : {"LogicController", "UiController", "PromoController"})
        EXPECT_TRUE(invokers.count(cls)) << "the scan found no Invoke of " << cls;
    // Looking up a class that declares nothing creates an empty set, so its uses fail here like
    // any other undeclared name.
    for (const Use& u : uses)
        EXPECT_TRUE(declared[u.cls].count(u.name))
            << u.where << ": " << u.cls << " invokes '" << u.name
            << "' by name without declaring it in DelayedCalls";
}

}  // namespace
