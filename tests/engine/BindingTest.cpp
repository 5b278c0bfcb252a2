// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

using engine::Engine;
using engine::Json;
using engine::SceneError;

namespace {

// What bindings reach: operations without argument, with an int, a float and a string.
class Target : public engine::Component {
    SPOT_COMPONENT(Target)
public:
    // Each operation appends its name and the argument it received, so one comparison of this list
    // checks which operations ran, in what order, and what the JSON argument had become by then.
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void SetNumber(int n) { calls.push_back("SetNumber(" + std::to_string(n) + ")"); }
    // std::to_string writes a float with six decimals, so a ratio of 3 is recorded as
    // "SetRatio(3.000000)".
    void SetRatio(float r) { calls.push_back("SetRatio(" + std::to_string(r) + ")"); }
    void Say(std::string w) { calls.push_back("Say(" + w + ")"); }
};
// The quoted names are what an action's "op" is matched against. Changing one here breaks the
// scenes and the expected messages below, which spell it out again.
void Target::Describe(engine::TypeInfo<Target>& t) {
    t.Op("Ping", &Target::Ping)
        .Op("SetNumber", &Target::SetNumber)
        .Op("SetRatio", &Target::SetRatio)
        .Op("Say", &Target::Say);
}

class DerivedTarget : public Target {
    SPOT_COMPONENT(DerivedTarget)
public:
    void Extra() { calls.push_back("Extra"); }
};
// Inherit brings in the operations of Target, so a scene can call Ping or SetNumber on a
// DerivedTarget although only Extra is listed here.
void DerivedTarget::Describe(engine::TypeInfo<DerivedTarget>& t) {
    t.Inherit<Target>().Op("Extra", &DerivedTarget::Extra);
}

// Holds the bindings a scene sets: an event, a callback by name and its delayed calls.
class Caller : public engine::Component {
    SPOT_COMPONENT(Caller)
public:
    engine::Event onPoke;
    engine::Ref<engine::Component> callback;
    std::string callbackName;
    void Later() {}
};
// Callback ties the reference to the name stored beside it, so a load can check that the named
// operation exists on the target and takes no argument. Later is both an operation and a delayed
// call, which lets a scene with a Caller pass the delayed call check that BadDelay and
// MissingDelay fail.
void Caller::Describe(engine::TypeInfo<Caller>& t) {
    t.Field("onPoke", &Caller::onPoke)
        .Field("callback", &Caller::callback)
        .Field("callbackName", &Caller::callbackName)
        .Callback("callback", &Caller::callback, &Caller::callbackName)
        .Op("Later", &Caller::Later)
        .DelayedCalls({"Later"});
}

// Schedules by name operations it does not have, or that want an argument.
class BadDelay : public engine::Component {
    SPOT_COMPONENT(BadDelay)
public:
    // A delayed call is given by name alone and has no argument to pass, so the int parameter is
    // what makes the load refuse this type.
    void Take(int) {}
};
void BadDelay::Describe(engine::TypeInfo<BadDelay>& t) {
    t.Op("Take", &BadDelay::Take).DelayedCalls({"Take"});
}
class MissingDelay : public engine::Component {
    SPOT_COMPONENT(MissingDelay)
};
// No Op is listed here. Caller has an operation called Later, but the name is looked up on the
// component's own type, so that one does not count.
void MissingDelay::Describe(engine::TypeInfo<MissingDelay>& t) {
    t.DelayedCalls({"Later"});
}

// A fresh engine with the test types registered, which has to happen before Build can create them
// by name. Registering BadDelay and MissingDelay raises no error; their faulty delayed calls are
// reported when a scene holds one of them.
struct World {
    Engine engine;
    World() {
        engine.types.Register<Target>();
        engine.types.Register<DerivedTarget>();
        engine.types.Register<Caller>();
        engine.types.Register<BadDelay>();
        engine.types.Register<MissingDelay>();
    }
    // The second argument is the source name that load errors begin with, hence "test.json:" in
    // the expected messages.
    void Build(const std::string& text) {
        engine.BuildFromJson(Json::parse(text), "test.json", nullptr);
    }
    // A caller on /C (or /C/Inner) with `fields`, and a target /T with `targetType`.
    static std::string Scene(const std::string& fields, const std::string& targetType = "Target",
                             bool nested = false) {
        // The fields are pasted in as raw JSON after a comma, so they must hold at least one
        // member; an empty string would leave a trailing comma that does not parse.
        const std::string caller = R"({"name":")" + std::string(nested ? "Inner" : "C") +
                                   R"(","components":[{"type":"Caller",)" + fields + "}]}";
        // With `nested` the caller becomes a child, at /C/Inner, to show that errors give the
        // whole path. /T comes after the caller in the text, so its bindings name an object that
        // is read later.
        return R"({"objects":[)" +
               (nested ? R"({"name":"C","children":[)" + caller + "]}" : caller) +
               R"(,{"name":"T","components":[{"type":")" + targetType + R"("}]}]})";
    }
    // `action` may be several JSON objects separated by commas. Messages count them from 0, so a
    // fault in the second one reads "action 1".
    static std::string Poke(const std::string& action) { return R"("onPoke":[)" + action + "]"; }
};

TEST(Bindings, NamesThatReachNothingFailTheLoadNamingFileObjectAndBinding) {
    struct Case {
        std::string scene;
        const char* message;
    } cases[] = {
        {World::Scene(World::Poke(R"({"target":"/T","component":"Target","op":"Pong"})")),
         "test.json: object /C, Caller.onPoke: action 0: Target on /T has no operation 'Pong'"},
        {World::Scene(World::Poke(R"({"target":"/T","op":"Pong"})")),
         "test.json: object /C, Caller.onPoke: action 0: no component on /T has an operation "
         "'Pong'"},
        {World::Scene(World::Poke(R"({"target":"/T","component":"Caller","op":"Ping"})")),
         "Caller.onPoke: action 0: no Caller on /T"},
        {World::Scene(World::Poke(R"({"target":"/T","op":"SetNumber","arg":"twelve"})")),
         "Caller.onPoke: action 0: Target.SetNumber needs an int argument, not \"twelve\""},
        {World::Scene(World::Poke(R"({"target":"/T","op":"SetNumber","arg":2.5})")),
         "Target.SetNumber needs an int argument, not 2.5"},
        {World::Scene(World::Poke(R"({"target":"/T","op":"SetNumber"})")),
         "Target.SetNumber needs an int argument, not none"},
        {World::Scene(World::Poke(R"({"target":"/T","op":"Ping","arg":"es"})")),
         "Target.Ping takes no argument, not \"es\""},
        {World::Scene(World::Poke(R"({"target":"/T","op":"Ping"},{"target":"/T","op":"Pnig"})")),
         "Caller.onPoke: action 1: no component on /T has an operation 'Pnig'"},
        {World::Scene(World::Poke(R"({"target":"/T","op":"Pong"})"), "Target", true),
         "test.json: object /C/Inner, Caller.onPoke: action 0:"},
        // A subclass has its base's operations, not the other way round.
        {World::Scene(World::Poke(R"({"target":"/T","component":"Target","op":"Extra"})")),
         "action 0: Target on /T has no operation 'Extra'"},
        {World::Scene(R"("callback":"/T","callbackName":"Pong")"),
         "test.json: object /C, Caller: callback 'Pong': no component on /T has an operation "
         "'Pong'"},
        {World::Scene(R"("callback":"/T","callbackName":"SetNumber")"),
         "Caller: callback 'SetNumber': Target.SetNumber needs an int argument, not none"},
        {R"({"name":"B","components":[{"type":"BadDelay"}]})",
         "test.json: object /B, BadDelay: delayed call 'Take': BadDelay.Take takes an argument"},
        {R"({"name":"M","components":[{"type":"MissingDelay"}]})",
         "test.json: object /M, MissingDelay: delayed call 'Later': MissingDelay has no "
         "operation of that name"},
    };
    // Each case gets its own World, so the checks for leftovers after a failed load see nothing
    // from an earlier case.
    for (const auto& c : cases) {
        World w;
        try {
            w.Build(c.scene);
            // ADD_FAILURE records the failure without throwing, so the loop goes on to the other
            // cases.
            ADD_FAILURE() << "no error for " << c.scene;
        } catch (const SceneError& e) {
            // The expected text may be any part of the message; several cases leave out the file
            // and object because others already cover them.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "got: " << e.what() << "\nwanted: " << c.message;
        }
        // A refused load must leave nothing behind: no root objects, and no live identities of
        // objects built before the error was found.
        EXPECT_TRUE(w.engine.Roots().empty()) << c.scene;
        EXPECT_EQ(w.engine.identities.LiveCount(), 0u) << c.scene;
    }
}

TEST(Bindings, SoundBindingsLoadAndRunWithTheirArguments) {
    World w;
    // Numbers convert as calls by name convert them; no callback name is no callback.
    w.Build(World::Scene(World::Poke(R"({"target":"/T","op":"SetNumber","arg":"12"},
                                        {"target":"/T","op":"SetRatio","arg":3},
                                        {"target":"/T","component":"Target","op":"Say","arg":5},
                                        {"target":"/T","op":"Ping"})") +
                         R"(,"callback":"/T")"));
    auto* caller = w.engine.Find("/C")->GetComponent<Caller>();
    auto* target = w.engine.Find("/T")->GetComponent<Target>();
    // The four actions run in the order of the scene text. The string "12" arrives as the int 12,
    // the whole number 3 as a float, and the number 5 as the string "5".
    caller->onPoke.Invoke(w.engine);
    EXPECT_EQ(target->calls,
              (std::vector<std::string>{"SetNumber(12)", "SetRatio(3.000000)", "Say(5)", "Ping"}));
    // The callback has a target but no name, which must count as unset and not be logged as an
    // error.
    EXPECT_EQ(w.engine.log.Count(engine::LogLevel::Error), 0u);
}

TEST(Bindings, ASubclassAnswersToItsBaseTypeName) {
    World w;
    // /T holds only a DerivedTarget. The actions ask for it as Target, as DerivedTarget and as
    // Component, and each must reach that same object; the callback does the same for Extra
    // without naming a type.
    w.Build(World::Scene(World::Poke(R"({"target":"/T","component":"Target","op":"Ping"},
                       {"target":"/T","component":"DerivedTarget","op":"Extra"},
                       {"target":"/T","component":"Component","op":"SetNumber","arg":1})") +
                             R"(,"callback":"/T","callbackName":"Extra")",
                         "DerivedTarget"));
    auto* target = w.engine.Find("/T")->GetComponent<DerivedTarget>();
    w.engine.Find("/C")->GetComponent<Caller>()->onPoke.Invoke(w.engine);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Ping", "Extra", "SetNumber(1)"}));
    // Lookup by type name follows the base types too, so "Target" gives the derived component,
    // while an unrelated registered type gives null.
    EXPECT_EQ(w.engine.Find("/T")->GetComponentByType("Target"), target);
    EXPECT_EQ(w.engine.Find("/T")->GetComponentByType("Caller"), nullptr);
    EXPECT_EQ(w.engine.log.Count(engine::LogLevel::Error), 0u);
}

TEST(Bindings, CopiesOfTemplatesAreCheckedAndKeepWorkingBindings) {
    World w;
    // Slot is an inactive template whose action names its child by the relative path "Icon". The
    // copy is made under Grid, which is active.
    w.Build(R"({"objects":[
      {"name":"Slot","active":false,
       "components":[{"type":"Caller","onPoke":[{"target":"Icon","op":"SetNumber","arg":4}]}],
       "children":[{"name":"Icon","components":[{"type":"Target"}]}]},
      {"name":"Grid"}]})");
    engine::SceneObject& copy =
        w.engine.Instantiate(*w.engine.Find("/Slot"), w.engine.Find("/Grid"));
    // The action is invoked on the copy, not on the template, to find out which Icon its binding
    // reaches.
    copy.GetComponent<Caller>()->onPoke.Invoke(w.engine);
    // The call has to show up on the copy's own Icon. Had the binding kept pointing into the
    // template, this list would be empty.
    EXPECT_EQ(copy.Find("Icon")->GetComponent<Target>()->calls,
              (std::vector<std::string>{"SetNumber(4)"}));
}

}  // namespace
