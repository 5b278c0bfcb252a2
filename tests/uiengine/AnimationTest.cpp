// SPDX-License-Identifier: GPL-3.0-or-later
// Animator states, triggers and play-by-name from scene JSON; particles.
#include <gtest/gtest.h>

#include "engine/media/SpriteLibrary.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "tests/uiengine/UiWorld.h"

using engine::Vec2;
using uitest::UiWorld;

namespace {

// Drives the animator and the particle system frame by frame and checks what they leave on screen.
// The marker scene below supplies the states: "hidden" waits for a trigger, "show" hands over to
// "idle" by its "next" entry, "idle" loops, and "reset" leads back to "hidden" from any state. The
// animator tests set a trigger or play a state, advance the world's clock, then read the rect,
// group alpha and child activity the clips write. The particle tests emit or play, advance the
// same clock, then read the live particles and the last frame's draw commands.
constexpr const char* kMarker = R"({"objects":[{"name":"marker","components":[
  {"type":"CanvasGroup"},
  {"type":"Image"},
  {"type":"Animator","defaultState":"hidden",
   "anyState":[{"trigger":"reset","to":"hidden"}],
   "states":[
     {"name":"hidden","transitions":[{"trigger":"show","to":"show"}],
      "clip":{"tracks":[{"property":"scale","keys":[[0,[0,0]]]},{"property":"alpha","keys":[[0,0]]}]}},
     {"name":"show","next":"idle",
      "clip":{"length":0.5,"tracks":[
        {"property":"scale","keys":[[0,[0,0]],[0.5,[1,1]]]},
        {"property":"alpha","keys":[[0,0],[0.25,1]]},
        {"target":"ring","property":"active","keys":[[0,true],[0.4,false]]}]}},
     {"name":"idle","clip":{"loop":true,"length":1,"tracks":[
        {"property":"rotation","keys":[[0,0],[1,360]]}]}}]}],
  "children":[{"name":"ring","active":false}]}]})";

// The base world is constructed first, so the canvas already exists when the marker is built under
// it. The pointers are looked up after the build and only borrow objects that belong to the
// engine's scene.
struct AnimWorld : UiWorld {
    engine::SceneObject* marker;
    engine::Animator* animator;
    engine::CanvasGroup* group;
    AnimWorld() {
        engine.BuildFromJson(engine::Json::parse(kMarker), "markers", canvasObject);
        marker = engine.Find("/Canvas/marker");
        animator = marker->GetComponent<engine::Animator>();
        group = marker->GetComponent<engine::CanvasGroup>();
    }
    // Steps whole frames of 1/60 s until `seconds` have passed.
    void Run(float seconds) { clock.Advance(engine, seconds); }
};

// No frame is ticked here, so the zero scale and alpha must come from enabling alone, which
// applies the keys at time 0 of "hidden".
TEST(Animator, EntersItsDefaultStateOnEnableAndShowsItsFirstFrame) {
    AnimWorld w;
    EXPECT_EQ(w.animator->CurrentState(), "hidden");
    EXPECT_EQ(w.marker->rect.localScale, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(w.group->alpha, 0.f);
}

TEST(Animator, TriggerTakesATransitionInTheNextUpdateAndClipsPlayThrough) {
    AnimWorld w;
    w.Tick();
    w.animator->SetTrigger("show");
    // The trigger is only recorded at this point; the state changes in the next tick.
    EXPECT_EQ(w.animator->CurrentState(), "hidden");
    w.Tick();
    EXPECT_EQ(w.animator->CurrentState(), "show");
    EXPECT_FALSE(w.animator->IsTriggerSet("show"));  // consumed
    // The ring is inactive in the scene; the key at time 0 of "show" switches it on.
    EXPECT_TRUE(w.marker->Find("ring")->ActiveSelf());
    // The tick that entered "show" already played one frame, so this run ends at 0.25 s. That is
    // half of the 0.5 s scale track, hence 0.5, and exactly the last alpha key. One frame moves
    // the scale by about 0.033, more than the tolerance, so being a frame off would fail.
    w.Run(0.25f - 1.f / 60.f);
    EXPECT_NEAR(w.marker->rect.localScale.x, 0.5f, 0.02f);
    EXPECT_NEAR(w.group->alpha, 1.f, 0.05f);
    // Now at 0.45 s: past the ring's key at 0.4 s, but before the clip ends at 0.5 s.
    w.Run(0.2f);
    EXPECT_FALSE(w.marker->Find("ring")->ActiveSelf());
    w.Run(0.1f);
    EXPECT_EQ(w.animator->CurrentState(), "idle");       // on by itself when the clip ended
    EXPECT_EQ(w.marker->rect.localScale, (Vec2{1, 1}));  // the last frame of "show" stays
    // Roughly 1.55 s into "idle", more than one full turn of its 1 s loop, so the rotation stays
    // below 360 only if it wraps.
    w.Run(1.5f);
    EXPECT_EQ(w.animator->CurrentState(), "idle");
    EXPECT_GE(w.marker->rect.rotation, 0.f);
    EXPECT_LT(w.marker->rect.rotation, 360.f);  // looping
}

TEST(Animator, TriggersWithoutATransitionWaitAndCanBeReset) {
    AnimWorld w;
    w.animator->Play("idle");
    w.animator->SetTrigger("show");  // idle has no "show" transition
    // Several ticks show that a trigger no transition can use is neither dropped nor acted on; it
    // stays set until it is reset.
    w.Tick(3);
    EXPECT_EQ(w.animator->CurrentState(), "idle");
    EXPECT_TRUE(w.animator->IsTriggerSet("show"));
    w.animator->ResetTrigger("show");
    EXPECT_FALSE(w.animator->IsTriggerSet("show"));
    w.animator->SetTrigger("reset");  // from any state
    w.Tick();
    EXPECT_EQ(w.animator->CurrentState(), "hidden");
}

TEST(Animator, PlayByNameIsAtOnceAndUnknownNamesAreLogged) {
    AnimWorld w;
    w.animator->Play("idle");
    EXPECT_EQ(w.animator->CurrentState(), "idle");
    EXPECT_FLOAT_EQ(w.animator->StateTime(), 0.f);
    // The message reaches the same play-by-name path and also takes effect without a tick.
    EXPECT_TRUE(w.marker->SendMessage("Play", std::string("show")) == 1);
    EXPECT_EQ(w.animator->CurrentState(), "show");
    // An unknown name leaves the current state playing and only logs, with the object's path.
    w.animator->Play("nope");
    EXPECT_EQ(w.animator->CurrentState(), "show");
    EXPECT_TRUE(w.engine.log.Contains("Animator on /Canvas/marker: missing state 'nope' to play"));
}

// Plays a saved state when its object becomes active, like the game's on-enable component.
struct PlayOnEnable : engine::Component {
    SPOT_COMPONENT(PlayOnEnable)
public:
    // Empty means that enabling plays nothing and the animator keeps its own choice.
    std::string state;

protected:
    // Runs at each activation. With a state set, the object must also hold an Animator; while the
    // state is empty none is looked up, so this component can be added first.
    void OnEnable() override {
        if (!state.empty()) GetComponent<engine::Animator>()->Play(state);
    }
};
void PlayOnEnable::Describe(engine::TypeInfo<PlayOnEnable>&) {}

TEST(Animator, ReactivationStartsFromTheDefaultUnlessAStateIsPlayedOnEnable) {
    // The component that plays on enable may stand before or after the animator.
    for (bool playerFirst : {true, false}) {
        UiWorld w;
        engine::SceneObject& o = w.canvasObject->AddChild("marker");
        // When the player goes first it is created before the animator, otherwise after it below,
        // so both orders of enabling are covered.
        PlayOnEnable* player = playerFirst ? &o.AddComponent<PlayOnEnable>() : nullptr;
        auto& animator = o.AddComponent<engine::Animator>();
        // Bare states without clips are enough, as only the names are compared. No default is set,
        // so "hidden", the first one, is the expected start.
        for (const char* name : {"hidden", "idle"}) {
            engine::AnimatorState s;
            s.name = name;
            animator.states.push_back(s);
        }
        if (!player) player = &o.AddComponent<PlayOnEnable>();
        // The states were added after the animator itself, so the object is switched off and on to
        // enable it with them in place.
        o.SetActive(false);
        o.SetActive(true);
        animator.Play("idle");
        w.Tick();
        // "idle" was playing before the object went off; reactivation must forget it and start
        // over.
        o.SetActive(false);
        o.SetActive(true);
        EXPECT_EQ(animator.CurrentState(), "hidden") << playerFirst;
        player->state = "idle";
        o.SetActive(false);
        o.SetActive(true);
        EXPECT_EQ(animator.CurrentState(), "idle") << playerFirst;
        // A later update must not fall back to the default state either.
        w.Tick();
        EXPECT_EQ(animator.CurrentState(), "idle") << playerFirst;
    }
}

TEST(Animator, ACopyOfATemplateAnimatesOnItsOwn) {
    AnimWorld w;
    engine::SceneObject& copy = w.engine.Instantiate(*w.marker, w.canvasObject);
    auto* animator = copy.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(animator->states.size(), 3u);
    animator->SetTrigger("show");
    // 0.2 s keeps the copy inside "show" and before the 0.4 s key that would switch its ring off.
    w.Run(0.2f);
    EXPECT_EQ(animator->CurrentState(), "show");
    EXPECT_TRUE(copy.Find("ring")->ActiveSelf());  // its own child, not the template's
    EXPECT_FALSE(w.marker->Find("ring")->ActiveSelf());
    EXPECT_EQ(w.animator->CurrentState(), "hidden");
}

TEST(Animator, BadClipsFailTheSceneNamingTheField) {
    UiWorld w;
    auto doc = engine::Json::parse(R"({"objects":[{"name":"a","components":[{"type":"Animator",
        "states":[{"name":"s","clip":{"tracks":[{"property":"wobble","keys":[[0,1]]}]}}]}]}]})");
    try {
        w.engine.BuildFromJson(doc, "anim_scene", w.canvasObject);
        // FAIL returns from the test without throwing a SceneError, so the handler below cannot
        // swallow it.
        FAIL() << "an unknown track property was accepted";
    } catch (const engine::SceneError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("anim_scene"), std::string::npos) << what;
        EXPECT_NE(what.find("Animator.states"), std::string::npos) << what;
        EXPECT_NE(what.find("wobble"), std::string::npos) << what;
    }
}

TEST(Animator, SpriteTracksStepThroughNamedSprites) {
    UiWorld w;
    // The loader finds nothing, so only the sprites added below can be resolved by name.
    engine::SpriteLibrary library([](std::string_view) { return std::nullopt; }, w.engine.log);
    for (const char* name : {"star_a", "star_b"}) {
        engine::Sprite s;
        s.texture = std::make_shared<engine::Texture>(2, 2);
        s.name = name;
        library.Add(s);
    }
    // Must come before the scene is built, since the image's sprite is looked up by name and
    // checked right after the build.
    w.engine.services.Provide(&library);
    auto doc = engine::Json::parse(
        R"({"objects":[{"name":"star","components":[{"type":"Image","sprite":"star_a"},
        {"type":"Animator","states":[{"name":"twinkle","clip":{"loop":true,"length":0.2,"tracks":[
          {"property":"sprite","keys":[[0,"star_a"],[0.1,"star_b"]]}]}}]}]}]})");
    w.engine.BuildFromJson(doc, "stars", w.canvasObject);
    auto* image = w.engine.Find("/Canvas/star")->GetComponent<engine::Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->name, "star_a");
    // Sprite keys switch rather than blend: 0.12 s is past the key at 0.1 s. The next step reaches
    // 0.22 s, which wraps round the 0.2 s loop to 0.02 s and the first sprite.
    w.clock.Advance(w.engine, 0.12f);
    EXPECT_EQ(image->sprite->name, "star_b");
    w.clock.Advance(w.engine, 0.1f);
    EXPECT_EQ(image->sprite->name, "star_a");
}

struct ParticleWorld : UiWorld {
    engine::ParticleSystem* ps;
    ParticleWorld() {
        ps = &Box("burst", {0, 0}, {10, 10}).AddComponent<engine::ParticleSystem>();
        // Equal ends give every particle the same life of 0.5 s, so the tests can tell when all
        // are gone. The two colours differ only in alpha, which makes the fade measurable.
        ps->startLifetime = {0.5f, 0.5f};
        ps->startSpeed = {100, 200};
        ps->color = {1, 0, 0, 1};
        ps->endColor = {1, 0, 0, 0};
    }
    // Counts the quads of the last rendered frame, so a frame must be ticked after a change before
    // the number reflects it.
    std::size_t QuadCount() const {
        std::size_t n = 0;
        for (const auto& c : renderer.Last().commands)
            n += std::holds_alternative<engine::DrawQuad>(c);
        return n;
    }
};

TEST(Particles, EmittedParticlesLiveTheirLifetimeAndAreDrawnFading) {
    ParticleWorld w;
    w.ps->Emit(5);
    EXPECT_EQ(w.ps->ParticleCount(), 5u);
    // Emitting by hand does not start the system.
    EXPECT_FALSE(w.ps->IsPlaying());
    w.Tick();
    EXPECT_EQ(w.QuadCount(), 5u);
    // Keeps the alpha of the last quad; any would do, as all five were emitted together with equal
    // lives.
    float alphaEarly = 0;
    for (const auto& c : w.renderer.Last().commands)
        if (auto* q = std::get_if<engine::DrawQuad>(&c)) alphaEarly = q->color.a;
    w.clock.Advance(w.engine, 0.3f);
    float alphaLate = 0;
    for (const auto& c : w.renderer.Last().commands)
        if (auto* q = std::get_if<engine::DrawQuad>(&c)) alphaLate = q->color.a;
    EXPECT_LT(alphaLate, alphaEarly);
    for (const auto& p : w.ps->Particles()) EXPECT_GT(p.position.Length(), 0.f);  // they moved
    // One tick plus 0.3 s and 0.25 s makes about 0.57 s, beyond the 0.5 s life.
    w.clock.Advance(w.engine, 0.25f);
    EXPECT_EQ(w.ps->ParticleCount(), 0u);
    EXPECT_EQ(w.QuadCount(), 0u);
}

TEST(Particles, PlayBurstsAndEmitsForItsDurationThenStops) {
    ParticleWorld w;
    w.ps->burstCount = 3;
    w.ps->emissionRate = 60;
    w.ps->duration = 0.5f;
    // Lives far longer than the 1 s run, so the count equals all that was emitted: a burst of 3
    // plus 60 per second for 0.5 s, about 33.
    w.ps->startLifetime = {5, 5};
    w.ps->maxParticles = 1000;
    w.ps->Play();
    EXPECT_TRUE(w.ps->IsPlaying());
    EXPECT_EQ(w.ps->ParticleCount(), 3u);
    w.clock.Advance(w.engine, 1.f);
    EXPECT_FALSE(w.ps->IsPlaying());
    EXPECT_NEAR(static_cast<float>(w.ps->ParticleCount()), 3 + 30, 2);
    // About 33 are alive, so only a couple of the 100 fit under the limit.
    w.ps->maxParticles = 35;
    w.ps->Emit(100);
    EXPECT_EQ(w.ps->ParticleCount(), 35u);
    w.ps->Clear();
    EXPECT_EQ(w.ps->ParticleCount(), 0u);
}

TEST(Particles, AnEffectWithChildrenPlaysAndStopsItsLayersTogether) {
    ParticleWorld w;
    w.ps->burstCount = 2;
    w.ps->emissionRate = 10;
    w.ps->duration = 5;
    auto& layer =
        w.Box(w.ps->Object(), "ring", {0, 0}, {10, 10}).AddComponent<engine::ParticleSystem>();
    layer.burstCount = 1;
    layer.duration = 5;
    // Two levels below the played system, to show that playing with children starts the layer but
    // does not pass on to the layer's own children.
    auto& grandchild =
        w.Box(layer.Object(), "deeper", {0, 0}, {10, 10}).AddComponent<engine::ParticleSystem>();
    grandchild.burstCount = 1;
    w.ps->Play();
    EXPECT_FALSE(layer.IsPlaying()) << "only when asked for";
    w.ps->withChildren = true;
    w.ps->Play();
    EXPECT_TRUE(layer.IsPlaying());
    EXPECT_EQ(layer.ParticleCount(), 1u);
    EXPECT_FALSE(grandchild.IsPlaying()) << "the layer itself plays alone";
    w.ps->Stop();
    EXPECT_FALSE(w.ps->IsPlaying());
    EXPECT_FALSE(layer.IsPlaying());
    EXPECT_EQ(layer.ParticleCount(), 1u) << "live particles finish their lives";
}

TEST(Particles, GravityPullsAndRunsRepeatWithTheSameSeed) {
    auto run = [](std::uint64_t seed) {
        ParticleWorld w;
        // Seeded before emitting, because the particles' random start values are drawn then.
        w.engine.effectsRandom.Seed(seed);
        w.ps->gravity = {0, -1000};
        // With no spread, the start speed between 100 and 200 is what varies. Gravity takes off
        // 400 in 0.4 s, so even the fastest ends at -200 or lower, and no particle has reached its
        // 0.5 s life yet.
        w.ps->direction = 90;
        w.ps->spread = 0;
        w.ps->Emit(4);
        w.clock.Advance(w.engine, 0.4f);
        std::vector<float> out;
        for (const auto& p : w.ps->Particles()) {
            EXPECT_LT(p.velocity.y, 0.f);  // falling by now
            out.push_back(p.position.y);
        }
        return out;
    };
    // Each run builds its own world, so the seed is the only difference; equal seeds must match
    // exactly, float for float.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

}  // namespace
