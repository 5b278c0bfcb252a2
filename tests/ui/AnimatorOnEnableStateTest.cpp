// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "ui/AnimatorOnEnableState.h"

using spotfive::AnimatorOnEnableState;

namespace {

// The clip's length of 1 is ten times the 0.1 step used in these tests.
engine::AnimatorState State(const std::string& name) {
    engine::AnimatorState s;
    s.name = name;
    s.clip.length = 1.f;
    return s;
}

// One object with an animator and the component under test. The default state is idle, so finding
// the animator in shown means the saved name was applied. The pointers lead into objects made by
// the engine member and are good only as long as this world lives.
struct AnimWorld {
    engine::Engine engine;
    engine::SceneObject* obj = nullptr;
    engine::Animator* animator = nullptr;
    AnimatorOnEnableState* onEnable = nullptr;

    // `keeperFirst`: the component comes before the animator, so it is woken first.
    explicit AnimWorld(bool keeperFirst) {
        obj = &engine.CreateObject("medal");
        obj->SetActive(false);  // as a scene builds it: fields set before anything wakes
        if (keeperFirst) onEnable = &obj->AddComponent<AnimatorOnEnableState>();
        animator = &obj->AddComponent<engine::Animator>();
        animator->states = {State("idle"), State("shown")};
        animator->defaultState = "idle";
        if (!keeperFirst) onEnable = &obj->AddComponent<AnimatorOnEnableState>();
        obj->SetActive(true);
        // Lets the first activation run a frame, so each test starts from an object already awake
        // and in its default state.
        engine.Step(0.1f);
    }
    // Steps once while the object is off, but not after it is back on, so a caller can check the
    // state before any further frame has run.
    void Reactivate() {
        obj->SetActive(false);
        engine.Step(0.1f);
        obj->SetActive(true);
    }
};

TEST(AnimatorOnEnableState, SavedStatePlaysAtEveryActivationUntilReset) {
    // Runs with both component orders, since the saved state must win whether the animator is
    // woken before or after the component.
    for (bool keeperFirst : {true, false}) {
        AnimWorld w(keeperFirst);
        EXPECT_EQ(w.animator->CurrentState(), "idle");
        w.onEnable->Save("shown");
        w.Reactivate();
        EXPECT_EQ(w.animator->CurrentState(), "shown") << "at once, keeperFirst=" << keeperFirst;
        w.engine.Step(0.1f);
        EXPECT_EQ(w.animator->CurrentState(), "shown") << "not overridden by the default state";
        w.Reactivate();
        w.engine.Step(0.1f);
        EXPECT_EQ(w.animator->CurrentState(), "shown") << "the name stays for later activations";
        // Clears the name only; the reactivation that follows is what brings the default state
        // back.
        w.onEnable->Reset();
        w.Reactivate();
        w.engine.Step(0.1f);
        EXPECT_EQ(w.animator->CurrentState(), "idle") << "after Reset the default state stands";
    }
}

TEST(AnimatorOnEnableState, SaveAndResetAreReachableByName) {
    AnimWorld w(false);
    // Goes through the operation name with the argument as a value, so it also covers the
    // registration of Save and not just the method.
    EXPECT_TRUE(w.onEnable->Call("Save", std::string("shown")));
    w.Reactivate();
    EXPECT_EQ(w.animator->CurrentState(), "shown");
    EXPECT_TRUE(w.onEnable->Call("Reset"));
    // An empty name is the state in which nothing is saved and the default state stands.
    EXPECT_TRUE(w.onEnable->stateName.empty());
}

}  // namespace
