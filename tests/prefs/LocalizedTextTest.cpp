// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/localization/LanguageMark.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizationTypes.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

using engine::Localization;
using engine::LocalizedText;

namespace {

// Checks labels that show translated terms, the change events that drive them, the filling of
// placeholders and the mark beside the current language. World joins an engine to a Localization
// service holding this table. A LocalizedText gets the service from its engine, writes its term's
// text into the Text on the same object, and writes it again when the language or the table
// changes. Inactive components are not updated and catch up on activation, so the helpers set an
// object's fields while it is inactive and activate it last. The event and formatting tests use
// the service without an engine.
const char* const kTable = R"({"terms": {
    "label_play":  {"en-US": "Play", "ru": "Играть", "de": "Spielen"},
    "label_found": {"en-US": "Found {0} of {1}", "ru": "Найдено {0} из {1}"},
    "label_only_en": {"en-US": "Only English"}
}})";

// A world with the translations table as its Localization service.
struct World {
    // Must stay declared before loc, which is constructed with this engine's log.
    engine::Engine engine;
    // Shared, because the tests go on changing the language through loc after it has been handed
    // to the engine's services.
    std::shared_ptr<Localization> loc = std::make_shared<Localization>(engine.log);

    World() {
        loc->LoadTable(kTable, "terms.json");
        engine.services.Own(loc);
    }
    // A label with the scene text `text` and the term, made inactive and then activated, as a
    // scene file does.
    engine::Text& Label(const std::string& term, const std::string& text = "scene text",
                        bool active = true) {
        auto& o = engine.CreateObject("label_" + term);
        // The component must not become active before its term is set and the scene text is in
        // place: activation is when it looks up the term, and the scene text is what stays if the
        // lookup finds nothing.
        o.SetActive(false);
        auto& label = o.AddComponent<engine::Text>();
        label.SetText(text);
        o.AddComponent<LocalizedText>().term = term;
        o.SetActive(active);
        return label;
    }
};

TEST(LocalizedText, ShowsTheTermInTheCurrentLanguageAndFollowsItsChanges) {
    World w;
    w.loc->SetCurrentLanguage("ru");
    engine::Text& play = w.Label("label_play");
    engine::Text& only = w.Label("label_only_en");
    EXPECT_EQ(play.GetText(), "Играть");
    EXPECT_EQ(only.GetText(), "Only English") << "the English text stands in";
    w.loc->SetCurrentLanguage("de");
    EXPECT_EQ(play.GetText(), "Spielen") << "at once, without a frame";
    // The table has no Spanish texts, so the label falls back to English instead of keeping the
    // German it showed before.
    w.loc->SetCurrentLanguage("es");
    EXPECT_EQ(play.GetText(), "Play");
    // A new table is shown too.
    w.loc->LoadTable(R"({"terms": {"label_play": {"es": "Jugar"}}})", "terms2.json");
    // The language is still Spanish, so loading a table must by itself tell the labels to look up
    // their terms again.
    EXPECT_EQ(play.GetText(), "Jugar");
}

TEST(LocalizedText, InactiveLabelsCatchUpWhenShown) {
    World w;
    engine::Text& play = w.Label("label_play", "scene text", false);
    // The component has never been active, so the scene text is untouched.
    EXPECT_EQ(play.GetText(), "scene text");
    w.loc->SetCurrentLanguage("de");
    play.Object().SetActive(true);
    EXPECT_EQ(play.GetText(), "Spielen");
    play.Object().SetActive(false);
    w.loc->SetCurrentLanguage("ru");
    EXPECT_EQ(play.GetText(), "Spielen") << "not refreshed while hidden";
    play.Object().SetActive(true);
    EXPECT_EQ(play.GetText(), "Играть");
}

TEST(LocalizedText, ArgumentsFillThePlaceholders) {
    World w;
    engine::Text& found = w.Label("label_found");
    auto* localized = found.Object().GetComponent<LocalizedText>();
    // Setting the arguments rewrites the label at once. {0} takes "3" and {1} takes "5", in the
    // default English.
    localized->SetArguments({"3", "5"});
    EXPECT_EQ(found.GetText(), "Found 3 of 5");
    w.loc->SetCurrentLanguage("ru");
    EXPECT_EQ(found.GetText(), "Найдено 3 из 5") << "the arguments stay across a change";
    // Changing the term also shows at once. The two arguments are still set but have no effect, as
    // the new text has no placeholders.
    localized->SetTerm("label_play");
    EXPECT_EQ(found.GetText(), "Играть");
}

TEST(LocalizedText, UnknownTermOrNoServiceKeepsTheSceneText) {
    World w;
    engine::Text& unknown = w.Label("label_nowhere", "Back");
    // The lookup hands back the term itself when it finds no text. The label must notice this and
    // keep its own wording, or the player would read "label_nowhere".
    EXPECT_EQ(unknown.GetText(), "Back");
    EXPECT_TRUE(w.engine.log.Contains("label_nowhere"));
    engine::Text& bare = w.Label("label_nowhere_either", "");
    EXPECT_EQ(bare.GetText(), "label_nowhere_either") << "an empty scene text shows the term";

    // This engine has no Localization service. The label keeps its text and the log says what is
    // missing, both when the term is set and on a direct Refresh.
    engine::Engine plain;
    auto& o = plain.CreateObject("label");
    o.AddComponent<engine::Text>().SetText("Play");
    auto& localized = o.AddComponent<LocalizedText>();
    localized.SetTerm("label_play");
    localized.Refresh();
    EXPECT_EQ(o.GetComponent<engine::Text>()->GetText(), "Play");
    EXPECT_TRUE(plain.log.Contains("missing the Localization service"));

    // With no Text beside it the component has nowhere to write. That too is logged and does not
    // stop the program.
    auto& noLabel = w.engine.CreateObject("no_label").AddComponent<LocalizedText>();
    noLabel.SetTerm("label_play");
    EXPECT_TRUE(w.engine.log.Contains("missing a Text on the same object"));
}

TEST(LocalizedText, DestroyedLabelsAndAGoneServiceAreSafe) {
    World w;
    engine::Text& play = w.Label("label_play");
    w.engine.Destroy(play.Object());
    w.engine.Step(0.016f);
    w.loc->SetCurrentLanguage("de");  // the destroyed label's listener is gone

    // Held by pointers so that the test can choose the order of destruction: the service first,
    // then the engine with its label still subscribed.
    auto early = std::make_unique<engine::Engine>();
    auto loc = std::make_unique<Localization>(early->log);
    loc->LoadTable(kTable, "terms.json");
    // Provide is given a bare pointer and loc remains the owner, so the service has to be removed
    // from the registry before loc is reset.
    early->services.Provide(loc.get());
    auto& o = early->CreateObject("label");
    o.AddComponent<engine::Text>();
    o.AddComponent<LocalizedText>().SetTerm("label_play");
    early->services.Remove<Localization>();
    loc.reset();    // the service goes first
    early.reset();  // the label's subscription outlives it harmlessly
}

TEST(LocalizedText, SceneFileSetsTheTerm) {
    World w;
    // Both sets of types are registered before the scene is built, because the JSON names its
    // components by type.
    engine::RegisterUiTypes(w.engine.types);
    engine::RegisterLocalizationTypes(w.engine.types);
    w.loc->SetCurrentLanguage("de");
    w.engine.BuildFromJson(engine::Json::parse(R"({"objects":[{"name":"button_play",
        "components":[{"type":"Text","text":"Play"},{"type":"LocalizedText","term":"label_play"}]}]})"),
                           "main.json", nullptr);
    EXPECT_EQ(w.engine.Find("/button_play")->GetComponent<engine::Text>()->GetText(), "Spielen");
}

TEST(LocalizationEvents, ListenersHearEachChangeOfLanguageAndEachTable) {
    engine::Log log;
    Localization loc(log);
    int calls = 0;
    std::string seen;
    auto sub = loc.OnLanguageChanged([&] {
        ++calls;
        // Reads the language from inside the call, which shows that it has already changed when
        // listeners are told.
        seen = loc.CurrentLanguage();
    });
    EXPECT_TRUE(sub.Active());
    loc.SetCurrentLanguage("ru");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "ru") << "told after the change";
    loc.SetCurrentLanguage("ru_RU");
    EXPECT_EQ(calls, 1) << "the same language is no change";
    // The language stays Russian, yet a new table counts as a change because the texts may differ.
    loc.LoadTable(kTable, "terms.json");
    EXPECT_EQ(calls, 2);
    sub.Reset();
    EXPECT_FALSE(sub.Active());
    loc.SetCurrentLanguage("de");
    EXPECT_EQ(calls, 2);
}

TEST(LocalizationEvents, ListenersMayEndThemselvesAndOthersDuringACall) {
    engine::Log log;
    Localization loc(log);
    std::vector<std::string> order;
    // Declared ahead of the listeners because the first one resets two of these handles, its own
    // among them, while it is being called.
    Localization::Subscription first, second, third;
    first = loc.OnLanguageChanged([&] {
        order.push_back("first");
        first.Reset();
        // The third listener has not been reached yet in this round and must now be passed over,
        // although it was subscribed when the round began.
        third.Reset();
    });
    second = loc.OnLanguageChanged([&] {
        order.push_back("second");
        // The service must catch this, so that SetCurrentLanguage returns normally to its caller.
        throw std::runtime_error("label gone");
    });
    third = loc.OnLanguageChanged([&] { order.push_back("third"); });
    loc.SetCurrentLanguage("fr");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log.Contains("label gone")) << "a failing listener is logged";
    // Only the second listener is left. Its exception did not end its subscription, so it is
    // called again.
    loc.SetCurrentLanguage("pt");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "second"}));
    Localization::Subscription moved = std::move(second);
    EXPECT_TRUE(moved.Active());
    EXPECT_FALSE(second.Active());  // NOLINT: moved-from is empty by design
}

TEST(LocalizationFormat, PlaceholdersTakeTheirArguments) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* want;
        bool missing;
    };
    // A number without an argument leaves the placeholder in the text and sets missing. Malformed
    // forms such as {}, {x} and { 0} are plain text and do not count as missing. {10} is read as
    // one number, not as {1} followed by a 0. An argument that looks like a placeholder is
    // inserted as it is and not expanded again.
    const Case cases[] = {
        {"Found {0} of {1}", {"3", "5"}, "Found 3 of 5", false},
        {"{1} before {0}", {"a", "b"}, "b before a", false},
        {"twice {0}{0}", {"x"}, "twice xx", false},
        {"no placeholder", {"x"}, "no placeholder", false},
        {"{2} beyond", {"a"}, "{2} beyond", true},
        {"{} {x} { 0} {0", {"a"}, "{} {x} { 0} {0", false},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten", false},
        {"Уровень {0}", {"12"}, "Уровень 12", false},
        {"{0}", {"{1}"}, "{1}", false},
    };
    for (const Case& c : cases) {
        bool missing = false;
        EXPECT_EQ(Localization::FormatText(c.text, c.args, &missing), c.want) << c.text;
        EXPECT_EQ(missing, c.missing) << c.text;
    }
    engine::Log log;
    Localization loc(log);
    loc.LoadTable(kTable, "terms.json");
    // With one argument for two placeholders, {1} stays visible and the log names the term.
    EXPECT_EQ(loc.FormatTerm("label_found", {"1"}), "Found 1 of {1}");
    EXPECT_TRUE(log.Contains("label_found"));
}

// The language buttons of the settings: the mark of the current language only, moved with
// each change, and a hidden button's mark caught up when it is shown.
TEST(LanguageMark, MarksOnlyTheCurrentLanguageAndMovesWithIt) {
    World w;
    w.loc->SetCurrentLanguage("ru");
    std::vector<engine::SceneObject*> marks;
    const std::vector<std::string> codes = {"en-US", "ru", "de"};
    for (const std::string& code : codes) {
        auto& button = w.engine.CreateObject("button_" + code);
        button.SetActive(false);
        auto& mark = button.AddChild("selected");
        // Starts hidden, so a mark seen later was switched on by the component.
        mark.SetActive(false);
        auto& m = button.AddComponent<engine::LanguageMark>();
        m.language = code;
        m.mark = engine::ObjectRef(&mark);
        button.SetActive(code != "de");
        marks.push_back(&mark);
    }
    auto shown = [&] {
        std::string out;
        // Looks at each mark's own flag and not at whether it is visible on screen, since the
        // German mark sits under a hidden button.
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (marks[i]->ActiveSelf()) out += codes[i] + " ";
        return out;
    };
    EXPECT_EQ(shown(), "ru ");
    w.loc->SetCurrentLanguage("en");
    EXPECT_EQ(shown(), "en-US ") << "\"en\" is en-US";
    w.loc->SetCurrentLanguage("de");
    EXPECT_EQ(shown(), "") << "de's button is hidden and not kept current";
    // Activating the button alone brings its mark up to date, without another change of language.
    marks[2]->Parent()->SetActive(true);
    EXPECT_EQ(shown(), "de ");
    w.loc->SetCurrentLanguage("xx");
    EXPECT_EQ(shown(), "en-US ") << "an unknown code falls back to English";
}

}  // namespace
