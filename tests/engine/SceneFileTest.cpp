// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/engine/Probe.h"

using engine::Engine;
using engine::Json;
using engine::SceneError;
using engine::SceneObject;
using testing_probe::Probe;

namespace {

// Checks what the engine makes of scene JSON: field values, references, event calls, error texts,
// scene switches, copies and calls by name. A test starts from a fresh World, whose constructor
// registers Probe so that the type name in the text can be resolved. Build parses the text and
// hands it to the engine under the name test.json, which the expected errors then quote. The tests
// look objects up by path and read the Probe's fields, or let an event run and compare the journal
// it leaves.
struct World {
    Engine engine;
    World() { engine.types.Register<Probe>(); }
    std::vector<SceneObject*> Build(const std::string& text) {
        return engine.BuildFromJson(Json::parse(text), "test.json", nullptr);
    }
};

TEST(SceneFile, FieldsReferencesAndEventsAreRead) {
    World w;
    // Both /Main's own child Button and the later root /Other are referred to before they appear
    // in the text, so a reference has to resolve whatever the order of the objects.
    w.Build(R"({"objects":[
      {"name":"Main","tag":"GameController",
       "rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
       "components":[{"type":"Probe","label":"main","number":7,"ratio":0.5,"flag":true,
                      "word":"NÍVEL","tint":"#ff000080","spot":[3,-4],
                      "other":"Panel/Button","peer":"/Other","list":[1,2,3],
                      "onPoke":[{"target":"/Other","component":"Probe","op":"SetNumber","arg":42},
                                {"target":".","op":"Ping"}]}],
       "children":[{"name":"Panel","active":false,"children":[{"name":"Button"}]}]},
      {"name":"Other","components":[{"type":"Probe","label":"other"}]}]})");
    SceneObject* main = w.engine.Find("/Main");
    ASSERT_NE(main, nullptr);
    Probe* p = main->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(main->Tag(), "GameController");
    EXPECT_EQ(p->number, 7);
    EXPECT_FLOAT_EQ(p->ratio, 0.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->word, "NÍVEL");
    EXPECT_FLOAT_EQ(p->tint.r, 1.f);
    // The last two hex digits are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(p->spot, (engine::Vec2{3, -4}));
    EXPECT_EQ(p->list, (std::vector<int>{1, 2, 3}));
    // A path without a leading slash starts at the object that holds the component, so
    // Panel/Button is found under /Main; /Other starts at the roots.
    EXPECT_EQ(p->other.Get(), w.engine.Find("/Main/Panel/Button"));
    Probe* other = w.engine.Find("/Other")->GetComponent<Probe>();
    EXPECT_EQ(p->peer.Get(), other);
    EXPECT_FALSE(w.engine.Find("/Main/Panel")->ActiveSelf());

    std::vector<std::string> journal;
    // The journal is attached after the build and only to /Main's Probe. Start-up hooks and the
    // SetNumber that goes to /Other therefore leave no entry, and main.Ping stands alone.
    p->journal = &journal;
    p->onPoke.Invoke(w.engine);
    EXPECT_EQ(other->number, 42);
    EXPECT_EQ(journal, (std::vector<std::string>{"main.Ping"}));
    EXPECT_TRUE(p->onPoke.Calls("SetNumber"));
}

TEST(SceneFile, ConstructorDefaultsStandWhereTheFileIsSilent) {
    World w;
    // A single object without the "objects" list is accepted too and becomes the root /A.
    w.Build(R"({"name":"A","components":[{"type":"Probe"}]})");
    Probe* p = w.engine.Find("/A")->GetComponent<Probe>();
    EXPECT_EQ(p->label, "p");
    EXPECT_EQ(p->number, 0);
    EXPECT_FALSE(p->other);
}

TEST(SceneFile, BadFilesGiveErrorsNamingFileObjectAndFieldAndLeaveNothing) {
    struct Case {
        const char* json;
        // Only a part of the expected text. It may begin in the middle of the message or stop
        // early, as after "Probe.number:", where the rest of the wording is left open.
        const char* message;
    } cases[] = {
        {R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         "test.json: object /A: unknown component type 'Nope'"},
        {R"({"objects":[{"name":"A","components":[{"type":"Probe","numbr":1}]}]})",
         "test.json: object /A, Probe.numbr: no such field"},
        {R"({"objects":[{"name":"A","components":[{"type":"Probe","number":"x"}]}]})",
         "test.json: object /A, Probe.number:"},
        {R"({"objects":[{"name":"A","components":[{"type":"Probe","other":"Missing"}]}]})",
         "test.json: object /A, Probe.other: nothing at 'Missing'"},
        {R"({"objects":[{"name":"A","components":[{"type":"Probe","peer":"/B"}]},{"name":"B"}]})",
         "test.json: object /A, Probe.peer: no Probe on '/B'"},
        {R"({"objects":[{"name":"A","components":[{"type":"Probe","tint":"red"}]}]})",
         "Probe.tint: a colour is"},
        {R"({"objects":[{"name":"A","rect":{"pivto":[0,0]}}]})", "unknown rect key \"pivto\""},
        {R"({"objects":[{"nam":"A"}]})", "needs a \"name\""},
        {R"({"objects":[{"name":"A","components":[{"type":"Probe","onPoke":[{"op":"Ping"}]}]}]})",
         "needs \"target\" and \"op\""},
    };
    for (const auto& c : cases) {
        // A new world for each case, so that whatever is found left over below comes from this
        // case alone.
        World w;
        try {
            w.Build(c.json);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "got: " << e.what();
        }
        EXPECT_TRUE(w.engine.Roots().empty()) << c.json;
        // Empty roots are not enough: something built before the error could be out of the tree
        // and still be registered as live.
        EXPECT_EQ(w.engine.identities.LiveCount(), 0u) << c.json;
    }
}

TEST(SceneFile, LoadSceneReplacesAllButPersistentRoots) {
    World w;
    w.engine.resources.AddMemoryText("one", R"({"objects":[{"name":"A"},{"name":"Keep"}]})");
    w.engine.resources.AddMemoryText("two", R"({"objects":[{"name":"B"}]})");
    w.engine.LoadScene("one");
    // Set between the two loads, because the flag is read when the next scene replaces the current
    // one.
    w.engine.Find("/Keep")->persistent = true;
    w.engine.LoadScene("two");
    EXPECT_EQ(w.engine.Find("/A"), nullptr);
    EXPECT_NE(w.engine.Find("/Keep"), nullptr);
    EXPECT_NE(w.engine.Find("/B"), nullptr);
    // No text is registered under this name. /B is looked up again at the end, so neither this
    // failure nor the bad JSON may clear the scene.
    EXPECT_THROW(w.engine.LoadScene("three"), SceneError);
    w.engine.resources.AddMemoryText("bad", "{not json");
    try {
        w.engine.LoadScene("bad");
        ADD_FAILURE();
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("scene 'bad' is not valid JSON"), std::string::npos);
    }
    EXPECT_NE(w.engine.Find("/B"), nullptr) << "a bad file leaves the current scene alone";
}

TEST(SceneFile, InstantiatedCopyPointsIntoItselfAndKeepsOutsideReferences) {
    World w;
    // The template refers inwards to Icon, by field and by event, and outwards to /Outside. A copy
    // has to treat the two differently.
    w.Build(R"({"objects":[
      {"name":"Outside","components":[{"type":"Probe","label":"outside"}]},
      {"name":"Template","active":false,
       "components":[{"type":"Probe","label":"slot","number":3,"other":"Icon","peer":"/Outside",
                      "onPoke":[{"target":"Icon","op":"Ping"}]}],
       "children":[{"name":"Icon","components":[{"type":"Probe","label":"icon"}]}]},
      {"name":"Grid"}]})");
    SceneObject* grid = w.engine.Find("/Grid");
    SceneObject& copy = w.engine.Instantiate(*w.engine.Find("/Template"), grid);
    copy.SetActive(true);
    Probe* p = copy.GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->number, 3);
    EXPECT_EQ(p->other.Get(), copy.Find("Icon"));
    // The template's own Icon is still there under the same name, so a reference copied unchanged
    // would point at it.
    EXPECT_NE(p->other.Get(), w.engine.Find("/Template/Icon"));
    EXPECT_EQ(p->peer.Get(), w.engine.Find("/Outside")->GetComponent<Probe>());
    std::vector<std::string> journal;
    // Only the copy's Icon gets the journal. An event still aimed at the template's Icon would
    // leave it empty.
    copy.Find("Icon")->GetComponent<Probe>()->journal = &journal;
    p->onPoke.Invoke(w.engine);
    EXPECT_EQ(journal, (std::vector<std::string>{"icon.Ping"}));
}

TEST(SceneFile, CallByNameConvertsArgumentsAndRefusesBadOnes) {
    World w;
    w.Build(R"({"name":"A","components":[{"type":"Probe"}]})");
    Probe* p = w.engine.Find("/A")->GetComponent<Probe>();
    // A float is taken for an int when it is whole: 5.0 becomes 5, while 2.5 below is refused
    // instead of rounded. Text is converted as well, so "12" gives 12.
    EXPECT_TRUE(p->Call("SetNumber", 5.0f));
    EXPECT_EQ(p->number, 5);
    EXPECT_TRUE(p->Call("SetNumber", std::string("12")));
    EXPECT_EQ(p->number, 12);
    EXPECT_FALSE(p->Call("SetNumber", 2.5f));
    EXPECT_FALSE(p->Call("SetNumber"));
    // Neither refused call touched the field, which keeps the 12 from the last accepted one.
    EXPECT_EQ(p->number, 12);
    EXPECT_TRUE(p->Call("Say", 3));
    EXPECT_EQ(p->word, "3");
    // The result counts the components that answered: one Probe here, and none for an unknown
    // name.
    EXPECT_EQ(w.engine.Find("/A")->SendMessage("Ping"), 1);
    EXPECT_EQ(w.engine.Find("/A")->SendMessage("Nothing"), 0);
}

}  // namespace
