// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "data/DataController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/LogicController.h"
#include "platform/null/NullFontMetrics.h"
#include "platform/null/NullInput.h"
#include "platform/null/NullRenderer.h"
#include "ui/AnimatorOnEnableState.h"
#include "ui/UiController.h"
#include "ui/UiFader.h"

namespace gametest {

using engine::SceneObject;
using engine::Vec2;

// A game controller that leaves the screens alone: the presentation is driven by the test.
class QuietController : public spotfive::LogicController {
    // Supplies the declaration of Describe, which is defined just below the class; the two have to
    // stay together for the component to build.
    SPOT_COMPONENT(QuietController)
protected:
    // The override does not call the base version, so the start-up work of LogicController is
    // skipped and no view changes come from it.
    void Start() override {}
};
// Takes over the description of the base class, since this class adds no fields of its own. It is
// inline because the header may be included by several test files.
inline void QuietController::Describe(engine::TypeInfo<QuietController>& t) {
    t.Inherit<spotfive::LogicController>();
}

// Fills only the first component of the value, which is enough for a single-number property such
// as alpha; the others keep their defaults.
inline engine::AnimKey Key(float time, float value) {
    engine::AnimKey k;
    k.time = time;
    k.value[0] = value;
    return k;
}

// A state whose clip fades the object's graphic from `from` to `to` over `length` seconds.
inline engine::AnimatorState AlphaState(std::string name, float from, float to, float length,
                                        std::string next = {}) {
    // For example, AlphaState("show", 0, 1, 0.25f, "game_hit_show_idle") makes one alpha track
    // with keys (0 s, 0) and (0.25 s, 1), followed by the named idle state. A state without a
    // follow-up leaves `next` empty.
    engine::AnimatorState s;
    s.name = std::move(name);
    s.next = std::move(next);
    engine::AnimTrack track;
    track.property = engine::AnimProperty::Alpha;
    // With a length of 0 both keys fall at time 0. The callers that do this pass equal values for
    // `from` and `to`, so it does not matter which key is sampled.
    track.keys = {Key(0.f, from), Key(length, to)};
    s.clip.tracks.push_back(std::move(track));
    return s;
}

// Bundled level 1's difference positions and radii, as its catalogue lists them (the level
// generator places them; the tests hold the game to whatever it placed).
struct Diff {
    // The member order matters: BundledLevel1 fills the struct by position. An attribute missing
    // from the XML reads as 0.
    float x, y, r;
};
// Reads the XML directly with pugixml instead of asking DataController, so the expected values do
// not depend on the code under test. If the file cannot be loaded, the document stays empty and so
// does the returned vector.
inline std::vector<Diff> BundledLevel1() {
    pugi::xml_document doc;
    std::vector<Diff> diffs;
    // SPOT_SOURCE_DIR comes from the build and must be a path to the source tree. load_file
    // accepts both narrow and wide strings, so c_str() fits whichever character type the
    // platform's paths use.
    doc.load_file((std::filesystem::path(SPOT_SOURCE_DIR) / "assets" / "data.xml").c_str());
    for (const auto& d : doc.select_nodes("//level[@id='1']/diff"))
        diffs.push_back({d.node().attribute("x").as_float(), d.node().attribute("y").as_float(),
                         d.node().attribute("r").as_float()});
    return diffs;
}
// One shared copy for the test files that include this header, filled during static
// initialisation. Read it from test bodies, not from the initialiser of another global, whose
// order relative to this one is not fixed.
inline const std::vector<Diff> kLevel1 = BundledLevel1();

// The bundled catalogue and pictures, a canvas at scale 1 on a 720 x 1280 screen (unless told
// otherwise), and the main object with the game controller, the data store, the audio and the
// presentation, its game, win, lose and modal views laid out the way the main scene lays them:
// each picture the content of a masking scroll view, the markers children of their picture,
// anchored at its centre.
struct GameViewWorld {
    // Declared first and therefore destroyed last, after the input, fonts, renderer and audio
    // members whose addresses it is given. Keep this order in mind when adding a device; the
    // destructor body deals with the audio one.
    engine::Engine engine;
    engine::NullInput input;
    engine::NullFontMetrics fonts;
    engine::NullRenderer renderer;
    engine::NullAudioDevice audio;
    std::filesystem::path dir;

    // The pointers from here on are borrowed: the objects are created through the engine, and this
    // struct does not delete them. They are set in the constructor and in BuildViews.
    SceneObject* canvasObject = nullptr;
    SceneObject* main = nullptr;
    QuietController* logic = nullptr;
    spotfive::DataController* data = nullptr;
    spotfive::AudioController* sound = nullptr;
    spotfive::UiController* ui = nullptr;
    engine::EventSystem* events = nullptr;

    SceneObject* viewGame = nullptr;
    SceneObject* maskA = nullptr;
    SceneObject* maskB = nullptr;
    SceneObject* imageA = nullptr;
    SceneObject* imageB = nullptr;
    // Indexed by picture first (0 for a, 1 for b), then by marker from 0, while the object names
    // count from 1: markers[1][2] is "view_game_hit_b_3".
    SceneObject* markers[2][5] = {};
    SceneObject* missA = nullptr;
    SceneObject* missB = nullptr;
    SceneObject* lives[3] = {};
    SceneObject* hits[5] = {};
    SceneObject* groupTop = nullptr;
    SceneObject* groupIcons = nullptr;
    SceneObject* timeFill = nullptr;
    SceneObject* hintsButton = nullptr;
    SceneObject* particlesParent = nullptr;
    engine::ParticleSystem* particlesLife = nullptr;
    engine::ParticleSystem* particlesHint = nullptr;
    engine::ParticleSystem* particlesHintOther = nullptr;
    engine::Image* timeIconImage = nullptr;
    engine::Image* timeBarImage = nullptr;
    SceneObject* zoomSprite = nullptr;
    engine::Text* zoomText = nullptr;
    SceneObject* bannerBg = nullptr;
    // Win, lose and modal.
    SceneObject* winGroups[4] = {};  // lives, time, hints, bottom
    SceneObject* crown = nullptr;
    engine::ParticleSystem* stars = nullptr;
    engine::ParticleSystem* shimmer = nullptr;
    engine::Button* winPlay = nullptr;
    SceneObject* loseBottom = nullptr;
    // In the order smoke, trash symbols, trash icons; only the first one loops.
    engine::ParticleSystem* loseEffects[3] = {};
    engine::Button* loseSkip = nullptr;
    SceneObject* modalOptions = nullptr;
    SceneObject* modalNoOptions = nullptr;
    engine::Text* modalText = nullptr;

    // The marker size as laid out in the scene, before the game changes anything; tests can
    // compare a resized marker with it.
    static constexpr Vec2 kMarkerSceneSize{100.f, 100.f};

    struct Options {
        int width = 720;
        int height = 1280;
        float dpi = 320.f;
        const char* catalogue = nullptr;  // null: the bundled one
        bool endlessHints = false;
    };

    // Delegates instead of giving the other constructor a default argument: Options has default
    // member initialisers, and common compilers reject Options{} as a default argument while the
    // enclosing class is still being defined.
    GameViewWorld() : GameViewWorld(Options{}) {}
    explicit GameViewWorld(const Options& o) {
        // The engine's screen and the renderer's size are set from the same options and must
        // agree, because layout and drawing would otherwise work with different dimensions.
        engine.screen.width = o.width;
        engine.screen.height = o.height;
        engine.screen.dpi = o.dpi;
        renderer.SetSize(o.width, o.height);
        engine.inputSource = &input;
        // Provide receives the address of a member, so the world keeps ownership. The template
        // argument names the interface under which the service is registered, not the null class
        // behind it.
        engine.services.Provide<engine::FontMetrics>(&fonts);
        engine.services.Provide<engine::Renderer>(&renderer);
        engine.services.Provide<engine::AudioDevice>(&audio);
        // The random suffix gives each world its own folder, so tests running in parallel are
        // unlikely to share or delete one another's preferences.
        dir = std::filesystem::temp_directory_path() /
              ("spotfive-gameview-" + std::to_string(std::random_device{}()));
        // The folder has to exist before Preferences is given a file path inside it.
        std::filesystem::create_directories(dir);
        // Unlike the null devices, this object is handed over to the engine's services through a
        // shared pointer. The new folder means that no settings from an earlier world are found.
        engine.services.Own(std::make_shared<engine::Preferences>(dir / "prefs.db", engine.log));
        engine.resources.SetRoot(std::filesystem::path(SPOT_SOURCE_DIR) / "assets");
        // Registered before any component exists, so a test's own catalogue is already in place
        // when the data store wakes.
        if (o.catalogue) engine.resources.AddMemoryText("data", o.catalogue);
        engine::InstallUi(engine);
        events = &engine.CreateObject("event_system").AddComponent<engine::EventSystem>();
        canvasObject =
            &engine.CreateObject("ui_back");  // the canvas, by the name the scene gives it
        canvasObject->AddComponent<engine::Canvas>();

        main = &engine.CreateObject("Main");
        main->SetActive(false);  // woken once every reference is set, as a scene load does
        logic = &main->AddComponent<QuietController>();
        // Copied while the main object is still inactive, so the value is set before the
        // controller wakes.
        logic->endlessHints = o.endlessHints;
        data = &main->AddComponent<spotfive::DataController>();
        // The three sources go on the same object ahead of AudioController, so they are present by
        // the time it wakes.
        for (int i = 0; i < 3; ++i) main->AddComponent<engine::AudioSource>();
        sound = &main->AddComponent<spotfive::AudioController>();
        ui = &main->AddComponent<spotfive::UiController>();
        // Needs `ui` and `canvasObject`, and must run before the main object is activated so that
        // the presentation finds its references filled in.
        BuildViews();
        main->SetActive(true);
        // Called after the wake-up, so nothing done there can override it. Sound effects are thus
        // on whatever the fresh preferences give, and their clips can appear in Played().
        sound->SetSfx(true);
        // Runs one frame, so a test starts from an engine that has already been stepped with the
        // views in place.
        Tick();
    }
    ~GameViewWorld() {
        // The audio member is destroyed before the engine, so the service is withdrawn while the
        // device still exists; otherwise the engine would hold a dangling pointer during its own
        // destruction.
        engine.services.Remove<engine::AudioDevice>();
        std::error_code ec;
        // The overload with an error code reports a failure there instead of throwing, which
        // matters inside a destructor. A folder that cannot be removed does not fail the test.
        std::filesystem::remove_all(dir, ec);
    }

    // Builds a full-screen view under the canvas. The group and the fader sit on the same object,
    // and ShowGame relies on that CanvasGroup being there.
    SceneObject& View(const std::string& name) {
        SceneObject& v = canvasObject->AddChild(name);
        v.rect.Stretch();
        v.AddComponent<engine::CanvasGroup>();
        v.AddComponent<spotfive::UiFader>();
        return v;
    }
    // `size` is written to sizeDelta, which equals the real size only while the anchors coincide.
    // If a caller spreads the anchors afterwards, it is added to the anchored span, as with
    // group_icons below.
    static SceneObject& Box(SceneObject& parent, std::string name, Vec2 pos, Vec2 size) {
        SceneObject& o = parent.AddChild(std::move(name));
        o.rect.anchoredPosition = pos;
        o.rect.sizeDelta = size;
        return o;
    }
    // A box that can fade as a unit, children included, through its own CanvasGroup and UiFader.
    static SceneObject& Group(SceneObject& parent, std::string name) {
        SceneObject& g = Box(parent, std::move(name), {}, {200, 100});
        g.AddComponent<engine::CanvasGroup>();
        g.AddComponent<spotfive::UiFader>();
        return g;
    }
    // A looping system emits 20 particles per second; a one-shot system has rate 0 and relies on
    // its burst of 8. The burst count is set in both cases.
    static engine::ParticleSystem& Particles(SceneObject& parent, std::string name,
                                             bool looping = false) {
        auto& p = Box(parent, std::move(name), {}, {10, 10}).AddComponent<engine::ParticleSystem>();
        p.looping = looping;
        p.emissionRate = looping ? 20.f : 0.f;
        p.burstCount = 8;
        return p;
    }

    void BuildViews() {
        using spotfive::UiController;
        UiController& u = *ui;
        // The table pairs a pointer to a UiController field with an object name. The first entry
        // spells out std::pair so that the element type can be deduced, and the remaining braces
        // convert to it; new entries need a field of the same type.
        for (auto [field, name] : {std::pair{&UiController::view_splash, "view_splash"},
                                   {&UiController::view_main, "view_main"},
                                   {&UiController::view_settings, "view_settings"},
                                   {&UiController::view_help, "view_help"},
                                   {&UiController::view_levels, "view_levels"},
                                   {&UiController::view_loading, "view_loading"},
                                   {&UiController::view_pause, "view_pause"}})
            u.*field = &View(name);
        // Dereferences view_levels, so it has to follow the loop that fills that field; the same
        // goes for view_pause below.
        u.view_levels_sprite_level =
            &Box(*u.view_levels, "sprite_level", {}, {360, 255}).AddComponent<engine::Image>();
        u.view_pause_sprite_level =
            &Box(*u.view_pause, "sprite_level", {}, {360, 255}).AddComponent<engine::Image>();

        // ---- game view: two pictures one above the other, icons on top
        viewGame = &View("view_game");
        u.view_game = viewGame;
        bannerBg = &Box(*viewGame, "banner_bg", {0, -600}, {720, 80});
        bannerBg->SetActive(false);
        u.view_game_banner_bg = bannerBg;
        groupTop = &Box(*viewGame, "group_top", {0, -40}, {720, 80});
        // Anchors and pivot are both at the top centre, so the y of -40 puts the top edge 40 units
        // below the view's top and the strip covers 40 to 120.
        groupTop->rect.anchorMin = groupTop->rect.anchorMax = {0.5f, 1.f};
        groupTop->rect.pivot = {0.5f, 1.f};
        u.view_game_group_top = groupTop;
        groupIcons = &Box(*viewGame, "group_icons", {}, {0, 100});
        // The anchors span the full width, so the sizeDelta of 0 given above means as wide as the
        // view: 720 units on the default screen. The height stays 100.
        groupIcons->rect.anchorMin = {0.f, 1.f};
        groupIcons->rect.anchorMax = {1.f, 1.f};
        groupIcons->rect.pivot = {0.5f, 0.5f};
        u.view_game_group_icons = groupIcons;
        // The controller has a separate field for each icon. An array of pointers to members lets
        // the loop fill them by index, so its order must match the numbering.
        engine::ObjectRef UiController::*const lifeFields[3] = {
            &UiController::view_game_icon_life_1, &UiController::view_game_icon_life_2,
            &UiController::view_game_icon_life_3};
        // The icons stand at x = -300, -230 and -160: a step of 70 with a width of 64 leaves 6
        // units between them.
        for (int i = 0; i < 3; ++i) {
            lives[i] = &Box(*groupIcons, "life_" + std::to_string(i + 1),
                            {-300.f + 70.f * static_cast<float>(i), 0}, {64, 64});
            lives[i]->AddComponent<engine::Image>();
            u.*lifeFields[i] = lives[i];
        }
        engine::ObjectRef UiController::*const hitFields[5] = {
            &UiController::view_game_icon_hit_1, &UiController::view_game_icon_hit_2,
            &UiController::view_game_icon_hit_3, &UiController::view_game_icon_hit_4,
            &UiController::view_game_icon_hit_5};
        // Positions run from x = 20 to x = 300 in steps of 70. Unlike the life icons, these get no
        // Image here.
        for (int i = 0; i < 5; ++i) {
            hits[i] = &Box(*groupIcons, "hit_" + std::to_string(i + 1),
                           {20.f + 70.f * static_cast<float>(i), 0}, {64, 64});
            u.*hitFields[i] = hits[i];
        }
        SceneObject& timeIcon = Box(*groupIcons, "time_icon", {320, 0}, {96, 96});
        auto& timeAnimator = timeIcon.AddComponent<engine::Animator>();
        // The clips hold alpha at 1, so the icon looks the same throughout and only the state name
        // tells a test what is playing. "tilt" and "spent" last 0.5 s, or 30 default ticks, then
        // return to "idle".
        timeAnimator.states = {AlphaState("idle", 1, 1, 0.f),
                               AlphaState("tilt", 1, 1, 0.5f, "idle"),
                               AlphaState("spent", 1, 1, 0.5f, "idle")};
        // These transitions can start from whichever state is playing, so "spent" can interrupt
        // "tilt" without waiting for "idle".
        timeAnimator.anyState = {{"tilt", "tilt"}, {"spent", "spent"}};
        u.view_game_icon_time_animator = &timeAnimator;
        timeIconImage = &timeIcon.AddComponent<engine::Image>();
        SceneObject& bar = Box(*groupIcons, "time_bar", {350, -200}, {40, 300});
        timeBarImage = &bar.AddComponent<engine::Image>();
        u.view_game_image_time_bar = timeBarImage;
        timeFill = &bar.AddChild("fill");
        // The fill starts out covering the whole 40 x 300 bar.
        timeFill->rect.Stretch();
        u.view_game_icon_time_fill = timeFill;
        hintsButton = &Box(*viewGame, "button_hints", {300, -560}, {128, 128});
        hintsButton->AddComponent<engine::Image>();
        hintsButton->AddComponent<engine::Button>();
        u.view_game_button_hints = hintsButton;

        // The two masks are 510 high and 530 apart (290 to -240), which leaves a gap of 20 units
        // between the pictures.
        maskA = &Box(*viewGame, "mask_a", {0, 290}, {720, 510});
        maskB = &Box(*viewGame, "mask_b", {0, -240}, {720, 510});
        // Each picture is exactly as large as its mask, so at normal scale there is nothing to
        // scroll; only an enlarged picture can be moved inside the mask.
        imageA = &Box(*maskA, "view_game_image_a", {}, {720, 510});
        imageB = &Box(*maskB, "view_game_image_b", {}, {720, 510});
        auto& scrollA = maskA->AddComponent<engine::ScrollRect>();
        auto& scrollB = maskB->AddComponent<engine::ScrollRect>();
        // Making the picture the content means that the markers and miss marks, being its
        // children, move and scale with it.
        scrollA.content = imageA;
        scrollB.content = imageB;
        u.view_game_mask_a_scroll = &scrollA;
        u.view_game_mask_b_scroll = &scrollB;
        // Both pictures share one tag and the markers carry another, so an object under the
        // pointer can be told apart by its tag.
        imageA->SetTag("GameSurface");
        imageB->SetTag("GameSurface");
        u.view_game_image_a = &imageA->AddComponent<engine::Image>();
        u.view_game_image_b = &imageB->AddComponent<engine::Image>();
        // Laid out like `markers`, picture first and number second, so one pair of indices serves
        // both arrays.
        engine::ObjectRef UiController::*const markerFields[2][5] = {
            {&UiController::view_game_hit_a_1, &UiController::view_game_hit_a_2,
             &UiController::view_game_hit_a_3, &UiController::view_game_hit_a_4,
             &UiController::view_game_hit_a_5},
            {&UiController::view_game_hit_b_1, &UiController::view_game_hit_b_2,
             &UiController::view_game_hit_b_3, &UiController::view_game_hit_b_4,
             &UiController::view_game_hit_b_5}};
        for (int p = 0; p < 2; ++p) {
            for (int n = 0; n < 5; ++n) {
                const std::string name = std::string("view_game_hit_") + (p == 0 ? 'a' : 'b') +
                                         "_" + std::to_string(n + 1);
                // The markers start stacked at the centre of their picture; nothing here places
                // them on a difference. Their Image keeps its default raycast setting, unlike that
                // of the miss marks.
                SceneObject& m = Box(p == 0 ? *imageA : *imageB, name, {}, kMarkerSceneSize);
                m.SetTag("GameDifference");
                m.AddComponent<engine::Image>();
                auto& a = m.AddComponent<engine::Animator>();
                // A marker starts invisible, fades in over 0.25 s (15 default ticks) once "show"
                // is triggered, then stays at full alpha in "game_hit_show_idle".
                a.states = {AlphaState("game_hit_hidden", 0, 0, 0.f),
                            AlphaState("show", 0, 1, 0.25f, "game_hit_show_idle"),
                            AlphaState("game_hit_show_idle", 1, 1, 0.f)};
                a.defaultState = "game_hit_hidden";
                a.anyState = {{"show", "show"}};
                // Added after the Animator, with its states and default state already set, because
                // it shares the object with it.
                m.AddComponent<spotfive::AnimatorOnEnableState>();
                markers[p][n] = &m;
                u.*markerFields[p][n] = &m;
            }
        }
        // Iterates over the addresses of the two members: comparing `miss` with &missA picks the
        // parent and the name, and the new object is stored through the same pointer at the end.
        for (SceneObject** miss : {&missA, &missB}) {
            SceneObject& m = Box(miss == &missA ? *imageA : *imageB,
                                 miss == &missA ? "miss_a" : "miss_b", {}, {96, 96});
            // A miss mark lies over the picture, so it must not take raycasts; otherwise it would
            // catch taps meant for the picture or a marker beneath it.
            m.AddComponent<engine::Image>().raycastTarget = false;
            auto& a = m.AddComponent<engine::Animator>();
            // The reverse of a marker: "show" begins at full alpha and fades to nothing over one
            // second, then goes back to the hidden state.
            a.states = {AlphaState("miss_hidden", 0, 0, 0.f),
                        AlphaState("show", 1, 0, 1.f, "miss_hidden")};
            a.anyState = {{"show", "show"}};
            *miss = &m;
        }
        u.view_game_miss_a = missA;
        u.view_game_miss_b = missB;
        // Belongs to the view and not to a picture, so the effects are neither clipped by the
        // masks nor moved by scrolling.
        particlesParent = &viewGame->AddChild("particles");
        particlesParent->rect.Stretch();
        u.particles_parent_rect = particlesParent;
        particlesLife = &Particles(*particlesParent, "particles_life");
        particlesHint = &Particles(*particlesParent, "particles_hint");
        u.particles_life = particlesLife;
        u.particles_hint = particlesHint;
        particlesHintOther = &Particles(*particlesParent, "particles_hint_other");
        u.particles_hint_other = particlesHintOther;
        zoomSprite = &Box(*viewGame, "zoom", {-300, -560}, {96, 96});
        // The text below is a child of this object, so hiding the sprite hides the zoom figure
        // too.
        zoomSprite->SetActive(false);
        u.view_game_sprite_zoom = zoomSprite;
        zoomText = &Box(*zoomSprite, "text", {}, {96, 40}).AddComponent<engine::Text>();
        u.view_game_text_zoom = zoomText;
        // The sprites carry a name and no picture data, so a test finds out which one the
        // presentation has chosen by reading its name.
        for (auto [field, name] : {std::pair{&UiController::spriteButtonHints3, "hint_3"},
                                   {&UiController::spriteButtonHints2, "hint_2"},
                                   {&UiController::spriteButtonHints1, "hint_1"},
                                   {&UiController::spriteButtonHints0, "hint_0"},
                                   {&UiController::spriteButtonHints, "hint_endless"},
                                   {&UiController::spriteTime, "icon_time"},
                                   {&UiController::spriteTimeSpent, "icon_time_spent"},
                                   {&UiController::spriteTimeBar, "bar_bg"},
                                   {&UiController::spriteTimeBarSpent, "bar_spent"}}) {
            auto s = std::make_shared<engine::Sprite>();
            s->name = name;
            u.*field = s;
        }

        // ---- win, lose and modal
        SceneObject& win = View("view_win");
        u.view_win = &win;
        const char* winNames[4] = {"group_lives", "group_time", "group_hints", "group_bottom"};
        // The order of winNames fixes the indices used below: 0 lives, 1 time, 2 hints, 3 bottom.
        for (int i = 0; i < 4; ++i) winGroups[i] = &Group(win, winNames[i]);
        u.view_win_group_lives = winGroups[0];
        u.view_win_group_time = winGroups[1];
        u.view_win_group_hints = winGroups[2];
        u.view_win_group_bottom = winGroups[3];
        u.view_win_text_message = &Box(win, "message", {}, {600, 80}).AddComponent<engine::Text>();
        u.view_win_sprite_face = &Box(win, "face", {}, {128, 128}).AddComponent<engine::Image>();
        crown = &Group(win, "crown");
        u.view_win_icon_crown = crown;
        // The medal images sit on the group objects themselves, so a medal appears and fades
        // together with its group.
        u.view_win_icon_medal_lives = &winGroups[0]->AddComponent<engine::Image>();
        u.view_win_icon_medal_time = &winGroups[1]->AddComponent<engine::Image>();
        u.view_win_icon_medal_hints = &winGroups[2]->AddComponent<engine::Image>();
        stars = &Particles(win, "stars");
        shimmer = &Particles(win, "shimmer", true);
        u.particles_stars = stars;
        u.particles_shimmer = shimmer;
        // A child of the bottom group, so the button's visibility follows that group's fade.
        winPlay = &Box(*winGroups[3], "play", {}, {128, 128}).AddComponent<engine::Button>();
        u.view_win_button_play = winPlay;
        SceneObject& lose = View("view_lose");
        u.view_lose = &lose;
        loseBottom = &Group(lose, "group_bottom");
        u.view_lose_group_bottom = loseBottom;
        loseEffects[0] = &Particles(lose, "smoke", true);
        loseEffects[1] = &Particles(lose, "trash_symbols");
        loseEffects[2] = &Particles(lose, "trash_icons");
        u.particles_smoke = loseEffects[0];
        u.particles_trash_symbols = loseEffects[1];
        u.particles_trash_icons = loseEffects[2];
        loseSkip = &Box(*loseBottom, "skip", {}, {128, 128}).AddComponent<engine::Button>();
        u.view_lose_button_skip = loseSkip;
        SceneObject& modal = View("view_modal");
        u.view_modal = &modal;
        // Both groups have the same place and size and are left active here; choosing between them
        // is up to the presentation.
        modalOptions = &Box(modal, "options", {}, {400, 100});
        modalNoOptions = &Box(modal, "nooptions", {}, {400, 100});
        u.view_modal_group_options = modalOptions;
        u.view_modal_group_nooptions = modalNoOptions;
        modalText = &Box(modal, "message", {}, {600, 200}).AddComponent<engine::Text>();
        u.view_modal_text_message = modalText;
        // Pushed in ascending order, so spriteSmileys[0] is "smiley_1" and spriteSmileys[4] is
        // "smiley_5".
        for (int i = 1; i <= 5; ++i) {
            auto s = std::make_shared<engine::Sprite>();
            s->name = "smiley_" + std::to_string(i);
            u.spriteSmileys.push_back(s);
        }
        for (auto [field, name] : {std::pair{&UiController::spriteMedalLivesNull, "lives_null"},
                                   {&UiController::spriteMedalLivesGold, "lives_gold"},
                                   {&UiController::spriteMedalTimeSilver, "time_silver"},
                                   {&UiController::spriteMedalTimeGold, "time_gold"},
                                   {&UiController::spriteMedalHintsGold, "hints_gold"}}) {
            auto s = std::make_shared<engine::Sprite>();
            s->name = name;
            u.*field = s;
        }
    }

    // Shows the game view at once, as the swap from the loading view leaves it.
    void ShowGame() {
        // Sets the alpha on the group directly instead of starting the fader, so no fade time has
        // to pass. The closing tick lets the newly active view go through a frame.
        viewGame->GetComponent<engine::CanvasGroup>()->alpha = 1.f;
        viewGame->SetActive(true);
        Tick();
    }

    // `seconds` is the length of one frame, not the total: Tick(30) advances half a second in 30
    // steps, and Tick(0) does nothing.
    void Tick(int frames = 1, float seconds = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) engine.Step(seconds);
    }

    // The clips played so far, in order.
    std::vector<std::string> Played() const {
        // The history covers the whole life of the device, including anything played during
        // construction. Repeated clips are listed as often as they were played.
        std::vector<std::string> out;
        for (const auto& p : audio.History()) out.push_back(p.clip);
        return out;
    }
    // Error entries of the log that mention `text`.
    std::size_t ErrorsMentioning(const std::string& text) const {
        // Counts entries, not occurrences, and the match is case-sensitive. An empty `text`
        // matches any error entry, which gives the same number as Errors().
        std::size_t n = 0;
        for (const auto& e : engine.log.Entries())
            if ((e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) &&
                e.text.find(text) != std::string::npos)
                ++n;
        return n;
    }
    std::size_t Errors() const {
        return engine.log.Count(engine::LogLevel::Error) +
               engine.log.Count(engine::LogLevel::Exception);
    }
    // Puts one entry on each line and returns an empty string when there are no errors, which
    // suits the message of a failed expectation.
    std::string ErrorText() const {
        std::string out;
        for (const auto& e : engine.log.Entries())
            if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception)
                out += e.text + "\n";
        return out;
    }

    // The screen position of an object's pivot.
    static Vec2 ScreenOf(const SceneObject& o) { return o.rect.LocalToWorld().Apply({0, 0}); }
    // The screen size of an object's rectangle (width and height of its world bounds).
    static Vec2 ScreenSize(const SceneObject& o) {
        const engine::Rect r = o.rect.WorldRect();
        return {r.width, r.height};
    }
    // Valid once BuildViews has added the scroll components. The returned reference is mutable
    // even though the method is const, because the mask is held by pointer.
    engine::ScrollRect& ScrollA() const { return *maskA->GetComponent<engine::ScrollRect>(); }
    engine::ScrollRect& ScrollB() const { return *maskB->GetComponent<engine::ScrollRect>(); }
    // Keeps the order in which RaycastAll reports its hits. A point from ScreenOf can be passed in
    // to see what lies over an object's pivot.
    std::vector<std::string> HitNames(Vec2 at) {
        std::vector<std::string> out;
        for (auto& h : events->RaycastAll(at)) out.push_back(h.name);
        return out;
    }
};

}  // namespace gametest
