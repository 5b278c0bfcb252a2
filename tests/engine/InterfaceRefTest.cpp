// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

using engine::Engine;
using engine::Json;
using engine::SceneError;

namespace {

// An interface that a component implements beside Component, as the game's lower folders declare
// what they need of the controller above them.
class Greeter {
public:
    // The text that error messages use for the interface, as in "no Greeter on '/A'" and "missing
    // reference to a Greeter"; the tests below match on it.
    static constexpr const char* kTypeName = "Greeter";
    virtual ~Greeter() = default;
    virtual std::string Greet() const = 0;
};

// Implements no interface, so a search for a Greeter has to pass over it or fail on it.
class Plain : public engine::Component {
    SPOT_COMPONENT(Plain)
};
void Plain::Describe(engine::TypeInfo<Plain>&) {}

// Greeter is the second base, so a Host and its Greeter part generally have different addresses.
// Hence the tests cast to Greeter before they compare pointers. The greeting contains the object's
// name, which tells two hosts apart.
class Host : public engine::Component, public Greeter {
    SPOT_COMPONENT(Host)
public:
    std::string Greet() const override { return "hello from " + Object().Name(); }
};
void Host::Describe(engine::TypeInfo<Host>&) {}

class Caller : public engine::Component {
    SPOT_COMPONENT(Caller)
public:
    engine::Ref<Greeter> greeter;
};
void Caller::Describe(engine::TypeInfo<Caller>& t) {
    // Describing the field is what lets a scene give the reference as a path, such as
    // "greeter":"/A".
    t.Field("greeter", &Caller::greeter);
}

// Registers the component types up front, because scene text names them by string and the build
// has to find them.
struct World {
    Engine engine;
    World() {
        engine.types.Register<Plain>();
        engine.types.Register<Host>();
        engine.types.Register<Caller>();
    }
    void Build(const std::string& text) {
        engine.BuildFromJson(Json::parse(text), "test.json", nullptr);
    }
    // Expects the path to lead to an object with a Caller: both results are dereferenced without a
    // check.
    Caller& CallerAt(const std::string& path) { return *engine.Find(path)->GetComponent<Caller>(); }
};

TEST(InterfaceRef, TheSceneFindsTheComponentThatImplementsTheInterface) {
    World w;
    // The first component of the object is no Greeter: the one that is, is found.
    w.Build(R"({"objects":[
      {"name":"A","components":[{"type":"Plain"},{"type":"Host"}]},
      {"name":"C","components":[{"type":"Caller","greeter":"/A"}]}]})");
    Greeter* g = w.CallerAt("/C").greeter.Get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g, static_cast<Greeter*>(w.engine.Find("/A")->GetComponent<Host>()));
    EXPECT_EQ(w.CallerAt("/C").greeter->Greet(), "hello from A");
    EXPECT_EQ(w.engine.Find("/A")->GetComponent<Greeter>(), g) << "GetComponent of the interface";
}

TEST(InterfaceRef, AnObjectWithoutAnImplementationFailsTheLoadNamingTheInterface) {
    World w;
    try {
        w.Build(R"({"objects":[
          {"name":"A","components":[{"type":"Plain"}]},
          {"name":"C","components":[{"type":"Caller","greeter":"/A"}]}]})");
        // FAIL records the failure and returns from the test; it is reached only if the build did
        // not throw.
        FAIL() << "a reference to no Greeter was accepted";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("no Greeter on '/A'"), std::string::npos) << e.what();
    }
}

TEST(InterfaceRef, SetFromCodeReadsNoneOnceTheImplementationIsDestroyed) {
    World w;
    w.Build(R"({"objects":[{"name":"A","components":[{"type":"Host"}]},
                           {"name":"C","components":[{"type":"Caller"}]}]})");
    Caller& c = w.CallerAt("/C");
    Host* host = w.engine.Find("/A")->GetComponent<Host>();
    // The scene leaves the field out, so the reference starts empty and tests false.
    EXPECT_FALSE(c.greeter);
    c.greeter = host;  // from the implementing type
    EXPECT_EQ(c.greeter.Get(), static_cast<Greeter*>(host));
    w.engine.Destroy(*host);
    // The step lets the destruction run to its end before the reference is read.
    w.engine.Step(0.1f);
    EXPECT_EQ(c.greeter.Get(), nullptr);
    try {
        // Get answers a lost target with null, while the arrow throws, so code that follows the
        // reference cannot go on with a null pointer.
        c.greeter->Greet();
        FAIL() << "a destroyed reference was followed";
    } catch (const engine::MissingReference& e) {
        EXPECT_NE(std::string(e.what()).find("missing reference to a Greeter"), std::string::npos)
            << e.what();
    }
}

// The reference "H" points inside the tree that is copied, so the copy must be rewired to its own
// child H. "/Out" lies outside the copied tree and is shared by original and copy.
TEST(InterfaceRef, ACopyPointsAtTheCopysOwnImplementation) {
    World w;
    w.Build(R"({"objects":[{"name":"T","components":[{"type":"Caller","greeter":"H"}],
                            "children":[{"name":"H","components":[{"type":"Host"}]}]},
                           {"name":"Out","components":[{"type":"Host"}]},
                           {"name":"U","components":[{"type":"Caller","greeter":"/Out"}]}]})");
    engine::SceneObject& copy = w.engine.Instantiate(*w.engine.Find("/T"), nullptr);
    Greeter* g = copy.GetComponent<Caller>()->greeter.Get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g, static_cast<Greeter*>(copy.Child(0)->GetComponent<Host>()));
    // Without the rewiring the copy would still point at the Host under the original /T.
    EXPECT_NE(g, w.CallerAt("/T").greeter.Get());
    // A reference out of the copied tree keeps its target.
    engine::SceneObject& other = w.engine.Instantiate(*w.engine.Find("/U"), nullptr);
    EXPECT_EQ(other.GetComponent<Caller>()->greeter->Greet(), "hello from Out");
}

}  // namespace
