// SPDX-License-Identifier: GPL-3.0-or-later
// Scene values outside their fields' ranges, and trees too deep to walk, fail the load with a
// SceneError naming the file, the object and the field; values inside the limits load.
#include <gtest/gtest.h>

#include "engine/core/SceneBuild.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ParticleSystem.h"
#include "tests/uiengine/UiWorld.h"

namespace {

// One object "item" under a canvas, with one component.
std::string Item(const std::string& component) {
    // The component text is pasted in as raw JSON, so a caller can pass malformed or extreme
    // values unchanged. The object's path comes out as /Canvas/item, which the expected messages
    // and the lookup after a refusal both spell out; rename either object and those must follow.
    return R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[)"
           R"({"name":"item","components":[)" +
           component + "]}]}]}";
}

// `levels` objects, each the only child of the one before.
std::string Nested(int levels) {
    // Built from the innermost object outwards: the loop wraps the text levels - 1 times, so
    // Nested(1) is a single object and Nested(3) is an object in an object in an object.
    std::string s = R"({"name":"n"})";
    for (int i = 1; i < levels; ++i) s = R"({"name":"n","children":[)" + s + "]}";
    return R"({"objects":[)" + s + "]}";
}

// The message is matched as a substring of the error, so a row may give the whole text with file
// and object path, or only the part that matters to it.
struct Refused {
    const char* label;
    std::string scene;
    const char* message;  // a part of the error
};

std::vector<Refused> RefusedScenes() {
    return {
        {"a float in an int field", Item(R"({"type":"GridLayout","constraintCount":1e30})"),
         "limits: object /Canvas/item, GridLayout.constraintCount: expected a whole number"},
        {"a fraction in an int field", Item(R"({"type":"GridLayout","constraintCount":2.5})"),
         "GridLayout.constraintCount: expected a whole number"},
        {"a huge column count", Item(R"({"type":"GridLayout","constraintCount":2147483647})"),
         "GridLayout.constraintCount: 2147483647 is out of range (from 0 to 100000)"},
        {"a huge padding", Item(R"({"type":"GridLayout","padding":[0,2147483647,0,0]})"),
         "GridLayout.padding: a padding of 2147483647 is out of range"},
        {"a padding beyond int", Item(R"({"type":"GridLayout","padding":{"top":1e12}})"),
         "GridLayout.padding: expected a whole number"},
        {"two billion particles",
         Item(R"({"type":"ParticleSystem","maxParticles":2000000000,"burstCount":2000000000})"),
         "ParticleSystem.burstCount: 2000000000 is out of range (from 0 to 10000)"},
        {"a huge emission rate", Item(R"({"type":"ParticleSystem","emissionRate":1e30})"),
         "ParticleSystem.emissionRate: 1e+30 is out of range (from 0 to 100000)"},
        {"a float beyond float", Item(R"({"type":"GridLayout","cellSize":[1e300,1]})"),
         "GridLayout.cellSize: the number 1e+300 is out of range"},
        {"a position beyond float", R"({"objects":[{"name":"a","rect":{"pos":[0,-1e39]}}]})",
         "limits: object /a: the number"},
        {"objects nested too deep", Nested(engine::SceneBuild::kMaxDepth + 1),
         "objects are nested more than 100 deep"},
        {"values nested too deep",
         Item(R"({"type":"Text","text":)" + std::string(5000, '[') + std::string(5000, ']') + "}"),
         "limits: values are nested more than 232 deep"},
    };
}

// Each row gets a world of its own, so nothing left by one scene can affect the next.
TEST(SceneLimits, ValuesOutsideTheirRangeAndTreesTooDeepAreRefusedNamingTheField) {
    for (const Refused& r : RefusedScenes()) {
        SCOPED_TRACE(r.label);
        uitest::UiWorld w;
        // The error's text is needed, hence a catch block instead of EXPECT_THROW. Another
        // exception type is not caught here and fails the test, ending the loop early.
        try {
            w.engine.BuildFromJson(engine::Json::parse(r.scene), "limits", nullptr);
            // Non-fatal on purpose: the remaining rows still run after one scene loads by mistake.
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(w.engine.Find("/Canvas/item"), nullptr) << "nothing of a refused file stays";
    }
}

TEST(SceneLimits, ValuesAtTheLimitsLoadAndLayOut) {
    uitest::UiWorld w;
    std::string cells;
    // The comma goes before each cell but the first, since JSON allows no trailing one.
    for (int i = 0; i < 3; ++i) cells += std::string(i ? "," : "") + R"({"name":"c"})";
    // The counts sit exactly on the upper bounds quoted by the refusals above: 100000 for
    // constraintCount and emissionRate, 10000 for burstCount. Cells of 1e-30 with no spacing would
    // let a width of 700 hold about 7e32 columns, far beyond an int.
    const std::string scene =
        R"({"objects":[{"name":"grid","rect":{"size":[700,300]},"components":[{"type":"GridLayout",)"
        R"("padding":[100000,-100000,100000,100000],"constraintCount":100000,"cellSize":[1e-30,1e-30],)"
        R"("spacing":[0,0],"fitContent":true}],"children":[)" +
        cells +
        R"(]},{"name":"sparks","components":[{"type":"ParticleSystem","playOnAwake":true,)"
        R"("maxParticles":10000,"burstCount":10000,"emissionRate":100000,"looping":true,"duration":0.01}]}]})";
    w.engine.BuildFromJson(engine::Json::parse(scene), "limits", w.canvasObject);
    // Exactly kMaxDepth levels must load; the refused table uses one level more, so the two tests
    // pin both sides of the limit.
    w.engine.BuildFromJson(engine::Json::parse(Nested(engine::SceneBuild::kMaxDepth)), "deep",
                           nullptr);
    // The burst of 10000 fills the system at once, and the looping emission then keeps asking for
    // more on later frames.
    for (int frame = 0; frame < 3; ++frame) w.clock.Tick(w.engine);
    auto* grid = w.engine.Find("/Canvas/grid")->GetComponent<engine::GridLayout>();
    EXPECT_EQ(grid->Columns(), engine::GridLayout::kMaxCount) << "tiny cells: the most columns";
    auto* sparks = w.engine.Find("/Canvas/sparks")->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(sparks->ParticleCount(), 10000u) << "capped, however much is due";
}

// Fields assigned in code do not pass through the scene loader's range checks, so the component
// has to apply the cap itself.
TEST(SceneLimits, ParticleCountsSetFromCodeAreCappedToo) {
    uitest::UiWorld w;
    auto& sparks = w.engine.CreateObject("sparks").AddComponent<engine::ParticleSystem>();
    sparks.maxParticles = 2000000000;
    // Fits a float but no integer type; converting such a value to an int is undefined in C++, so
    // a count derived from it has to be bounded first.
    sparks.emissionRate = 1e30f;
    sparks.Emit(2000000000);
    EXPECT_EQ(sparks.ParticleCount(), std::size_t{engine::ParticleSystem::kMaxParticles});
    // Drops the particles from Emit, so the last check measures what Simulate produces.
    sparks.Clear();
    sparks.Play();
    // Rate times time is 1e60 here, beyond float. Only the upper bound is checked, not how many
    // particles outlive such a step.
    sparks.Simulate(1e30f);
    EXPECT_LE(sparks.ParticleCount(), std::size_t{engine::ParticleSystem::kMaxParticles});
}

}  // namespace
