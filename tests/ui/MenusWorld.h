#pragma once

// A main object with the presentation, a data store over a prepared preference store and a
// game controller that only notes the slot and colour clicks, and a canvas with the levels,
// main, settings, help, loading and pause views laid out as the presentation expects them.

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/DataController.h"
#include "engine/core/Engine.h"
#include "engine/localization/Localization.h"
#include "engine/media/ImageCodec.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/LogicController.h"
#include "ui/UiController.h"
#include "ui/UiFader.h"
#include "ui/UiGridController.h"

namespace menustest {

// Notes the clicks of the grid cells; the screen flow itself stays out of these worlds.
class ClickRecorder : public spotfive::LogicController {
    SPOT_COMPONENT(ClickRecorder)
public:
    std::vector<int> slots;
    std::vector<int> colors;
    void Slot(int id) { slots.push_back(id); }
    void Color(int id) { colors.push_back(id); }

protected:
    void Awake() override {}
    void Start() override {}
};
inline void ClickRecorder::Describe(engine::TypeInfo<ClickRecorder>& t) {
    t.Inherit<spotfive::LogicController>()
        .Op("StateLevelsButtonSlot", &ClickRecorder::Slot)
        .Op("StateSettingsButtonColor", &ClickRecorder::Color);
}

// A level catalogue of `n` levels.
inline std::string Catalogue(int n) {
    std::string s = "<levels>";
    for (int i = 1; i <= n; ++i)
        s += "<level id=\"" + std::to_string(i) + "\" author=\"Author " + std::to_string(i) +
             "\" license_url=\"L\" source_url=\"S\"/>";
    return s + "</levels>";
}

constexpr float kFrame = 0.0625f;  // 1/16 s: a 0.25 s fade is four frames

struct MenusWorld {
    // Saved values written before the data store starts (a prepared store).
    using Prefs = std::vector<std::pair<std::string, int>>;

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::Localization> loc;
    engine::SceneObject* main = nullptr;
    ClickRecorder* logic = nullptr;
    spotfive::DataController* data = nullptr;
    spotfive::UiController* ui = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::Camera* camera = nullptr;
    engine::EventSystem* events = nullptr;
    std::vector<engine::SceneObject*> smallButtons;  // tagged "ButtonS"
    engine::SceneObject* plainButton = nullptr;

    // `levels` in the catalogue; the pictures of the levels in `missing` are left out.
    explicit MenusWorld(int levels = 3, const Prefs& saved = {},
                        const std::vector<int>& missing = {}, bool start = true) {
        dir = std::filesystem::temp_directory_path() /
              ("spotfive-menus-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        engine = std::make_unique<engine::Engine>();
        engine::RegisterUiTypes(engine->types);  // the slot templates are copied through them
        engine->version = "1.0.0";
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.db", engine->log);
        prefs->SetString(spotfive::DataController::keyAppVersion, "1.0.0");
        for (const auto& [key, value] : saved) prefs->SetInt(key, value);
        engine->services.Provide(prefs.get());
        loc = std::make_unique<engine::Localization>(engine->log);
        loc->LoadTable(R"({"terms": {
            "levels_selected": {"en-US": "LEVEL", "ru": "Уровень", "es": "nivel"},
            "levels_empty": {"en-US": "No levels", "ru": "Нет уровней"},
            "levels_missing_picture": {"en-US": "Picture missing"},
            "loading_tip_1": {"en-US": "tip 1", "ru": "совет 1"},
            "loading_tip_2": {"en-US": "tip 2", "ru": "совет 2"},
            "loading_tip_3": {"en-US": "tip 3", "ru": "совет 3"},
            "loading_tip_4": {"en-US": "tip 4", "ru": "совет 4"},
            "loading_tip_5": {"en-US": "tip 5", "ru": "совет 5"},
            "loading_tip_6": {"en-US": "tip 6", "ru": "совет 6"},
            "loading_tip_7": {"en-US": "tip 7", "ru": "совет 7"},
            "loading_tip_8": {"en-US": "tip 8", "ru": "совет 8"},
            "loading_tip_9": {"en-US": "tip 9", "ru": "совет 9"},
            "loading_tip_10": {"en-US": "tip 10", "ru": "совет 10"}}})",
                       "test terms");
        engine->services.Provide(loc.get());
        engine->resources.AddMemoryText("data", Catalogue(levels));
        const std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
        const auto png = engine::ImageCodec::EncodePng(4, 4, pixels);
        for (int i = 1; i <= levels; ++i) {
            if (std::find(missing.begin(), missing.end(), i) != missing.end()) continue;
            engine->resources.AddMemory("level_" + std::to_string(i) + "_a", png);
            engine->resources.AddMemory("level_" + std::to_string(i) + "_b", png);
        }
        Build();
        if (start) Start();
    }
    ~MenusWorld() {
        main = nullptr;
        // The store logs to the world's log as it closes: it goes first.
        prefs.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    engine::SceneObject& Node(engine::SceneObject& parent, const std::string& name) {
        return parent.AddChild(name);
    }
    // A faded group or view: a group alpha and a fader.
    engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& g = parent.AddChild(name);
        g.AddComponent<engine::CanvasGroup>();
        g.AddComponent<spotfive::UiFader>();
        return g;
    }
    engine::Text* TextAt(engine::SceneObject& parent, const std::string& name) {
        return &parent.AddChild(name).AddComponent<engine::Text>();
    }
    engine::Image* ImageAt(engine::SceneObject& parent, const std::string& name) {
        return &parent.AddChild(name).AddComponent<engine::Image>();
    }
    static std::shared_ptr<const engine::Sprite> Sprite(const std::string& name) {
        auto s = std::make_shared<engine::Sprite>();
        s->name = name;
        return s;
    }
    // A grid inside a scroll view's viewport.
    engine::SceneObject& Grid(engine::SceneObject& parent, const std::string& name,
                              engine::ScrollRect*& scroll) {
        engine::SceneObject& sv = parent.AddChild(name + "_scroll");
        scroll = &sv.AddComponent<engine::ScrollRect>();
        engine::SceneObject& grid = sv.AddChild(name);
        grid.AddComponent<engine::GridLayout>();
        grid.AddComponent<spotfive::UiGridController>();
        scroll->content = &grid;
        return grid;
    }

    void Build() {
        using spotfive::UiController;
        main = &engine->CreateObject("Main");
        main->SetActive(false);  // wakes once every field is set, as a scene load does
        logic = &main->AddComponent<ClickRecorder>();
        data = &main->AddComponent<spotfive::DataController>();
        ui = &main->AddComponent<UiController>();
        engine->CreateObject("event_system");
        events = &engine->Find("event_system")->AddComponent<engine::EventSystem>();
        engine::SceneObject& cam = engine->CreateObject("camera");
        camera = &cam.AddComponent<engine::Camera>();
        canvas = &engine->CreateObject("ui_back");
        canvas->AddComponent<engine::Canvas>();
        UiController& u = *ui;
        u.view_settings_bg_main = camera;

        u.view_splash = &Group(*canvas, "view_splash");
        engine::SceneObject& vm = Group(*canvas, "view_main");
        u.view_main = &vm;
        u.view_main_group_main = &Group(vm, "group_main");
        u.view_main_group_quit = &Group(vm, "group_quit");
        u.view_main_button_start = &Node(vm, "button_start");

        engine::SceneObject& vs = Group(*canvas, "view_settings");
        u.view_settings = &vs;
        engine::ScrollRect* colorScroll = nullptr;
        engine::SceneObject& colors = Grid(vs, "colors_grid", colorScroll);
        u.view_settings_colors_grid = &colors;
        u.view_settings_colors_grid_scroll = colorScroll;
        engine::SceneObject& randomCell = Node(colors, "color_0");
        randomCell.AddComponent<engine::Button>().onClick.AddAction(*main, "",
                                                                    "StateSettingsButtonColor", 0);
        u.view_settings_group_reset = &Group(vs, "group_reset");
        u.view_settings_group_reset_confirm = &Group(vs, "group_reset_confirm");
        u.view_settings_group_reset_confirmed = &Group(vs, "group_reset_confirmed");
        u.view_settings_button_vibration = ImageAt(vs, "button_vibration");
        u.view_settings_button_sfx = ImageAt(vs, "button_sfx");
        u.view_settings_button_music = ImageAt(vs, "button_music");
        // Buttons of the small-screen rule: one inactive, one on an inactive view.
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& b = Node(vs, "small_" + std::to_string(i));
            b.AddComponent<engine::Button>();
            b.SetTag("ButtonS");
            smallButtons.push_back(&b);
        }
        smallButtons[1]->SetActive(false);
        plainButton = &Node(vs, "plain");
        plainButton->AddComponent<engine::Button>();

        engine::SceneObject& vh = Group(*canvas, "view_help");
        u.view_help = &vh;
        u.view_help_group_top = &Group(vh, "group_top");
        u.view_help_group_1 = &Group(vh, "group_1");
        u.view_help_group_2 = &Group(vh, "group_2");
        u.view_help_group_3 = &Group(vh, "group_3");
        u.view_help_group_4 = &Group(vh, "group_4");
        u.view_help_text_pages = TextAt(vh, "text_pages");
        u.view_help_button_l = &Group(vh, "button_l");
        u.view_help_button_r = &Group(vh, "button_r");
        u.view_help_button_exit = &Group(vh, "button_exit");

        engine::SceneObject& vl = Group(*canvas, "view_levels");
        u.view_levels = &vl;
        engine::ScrollRect* levelScroll = nullptr;
        u.view_levels_grid = &Grid(vl, "grid", levelScroll);
        u.view_levels_grid_scroll = levelScroll;
        engine::SceneObject& info = Group(vl, "group_info");
        u.view_levels_group_info = &info;
        u.view_levels_group_credits = &Group(vl, "group_credits");
        u.view_levels_text_levels = TextAt(info, "text_levels");
        u.view_levels_text_hints = TextAt(info, "text_hints");
        u.view_levels_text_level = TextAt(info, "text_level");
        u.view_levels_text_author = TextAt(*u.view_levels_group_credits, "text_author");
        u.view_levels_sprite_level = ImageAt(info, "sprite_level");
        u.view_levels_icon_crown = ImageAt(info, "icon_crown");
        u.view_levels_icon_medal_lives = ImageAt(info, "medal_lives");
        u.view_levels_icon_medal_time = ImageAt(info, "medal_time");
        u.view_levels_icon_medal_hints = ImageAt(info, "medal_hints");
        u.view_levels_text_empty = TextAt(vl, "text_empty");
        u.view_levels_text_missing = TextAt(info, "text_missing");

        engine::SceneObject& vlo = Group(*canvas, "view_loading");
        u.view_loading = &vlo;
        u.view_loading_text_level = TextAt(vlo, "text_level");
        u.view_loading_text_tip = TextAt(vlo, "text_tip");

        u.view_game = nullptr;
        engine::SceneObject& vp = Group(*canvas, "view_pause");
        u.view_pause = &vp;
        u.view_pause_group_resume = &Group(vp, "group_resume");
        u.view_pause_group_quit = &Group(vp, "group_quit");
        u.view_pause_text_level = TextAt(vp, "text_level");
        u.view_pause_text_author = TextAt(vp, "text_author");
        u.view_pause_sprite_level = ImageAt(vp, "sprite_level");
        u.view_pause_button_vibration = ImageAt(vp, "button_vibration");
        u.view_pause_button_sfx = ImageAt(vp, "button_sfx");
        u.view_pause_button_music = ImageAt(vp, "button_music");
        u.view_win = &Group(*canvas, "view_win");
        u.view_lose = &Group(*canvas, "view_lose");
        u.view_modal = &Group(*canvas, "view_modal");
        u.view_settings_bg_modal = ImageAt(*u.view_modal, "bg");

        // Templates, kept hidden as a scene keeps them.
        engine::SceneObject& templates = engine->CreateObject("templates");
        templates.SetActive(false);
        engine::SceneObject& unlocked = Node(templates, "slot_unlocked");
        unlocked.AddComponent<engine::Image>();
        Node(unlocked, "crown").SetActive(false);
        engine::SceneObject& face = Node(unlocked, "face");
        ImageAt(face, "smiley");
        Node(unlocked, "missing").SetActive(false);
        Node(unlocked, "button").AddComponent<engine::Button>();
        u.templateSlotUnlocked = &unlocked;
        engine::SceneObject& locked = Node(templates, "slot_locked");
        locked.AddComponent<engine::Image>();
        locked.AddComponent<engine::Button>();
        TextAt(Node(locked, "number_holder"), "number");
        Node(locked, "missing").SetActive(false);
        u.templateSlotLocked = &locked;
        u.templateSlotSelector = &Node(templates, "selector");
        engine::SceneObject& cell = Node(templates, "color_cell");
        Node(cell, "frame");
        ImageAt(cell, "swatch");
        cell.AddComponent<engine::Button>();
        u.templateColorSlot = &cell;
        u.templateColorSelector = &Node(templates, "color_selector");

        u.spriteSmileys = {Sprite("smiley_1"), Sprite("smiley_2")};
        u.spriteMedalLivesNull = Sprite("lives_null");
        u.spriteMedalLivesBronze = Sprite("lives_bronze");
        u.spriteMedalLivesSilver = Sprite("lives_silver");
        u.spriteMedalLivesGold = Sprite("lives_gold");
        u.spriteMedalTimeNull = Sprite("time_null");
        u.spriteMedalTimeBronze = Sprite("time_bronze");
        u.spriteMedalTimeSilver = Sprite("time_silver");
        u.spriteMedalTimeGold = Sprite("time_gold");
        u.spriteMedalHintsNull = Sprite("hints_null");
        u.spriteMedalHintsBronze = Sprite("hints_bronze");
        u.spriteMedalHintsSilver = Sprite("hints_silver");
        u.spriteMedalHintsGold = Sprite("hints_gold");
        u.spriteButtonVibrationOn = Sprite("vibration_on");
        u.spriteButtonVibrationOff = Sprite("vibration_off");
        u.spriteButtonSfxOn = Sprite("sfx_on");
        u.spriteButtonSfxOff = Sprite("sfx_off");
        u.spriteButtonMusicOn = Sprite("music_on");
        u.spriteButtonMusicOff = Sprite("music_off");
        // The pictures the game half makes on creation: the level preview shows textureA.
        u.textureA = std::make_shared<engine::Texture>(1, 1);
    }

    // Wakes the main object: creation of the data store and the presentation.
    void Start() { main->SetActive(true); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }
    engine::SceneObject* Slot(int id) const { return ui->view_levels_grid->Child(id - 1); }
    std::size_t Errors() const {
        return engine->log.Count(engine::LogLevel::Error) +
               engine->log.Count(engine::LogLevel::Exception);
    }
    static std::string SpriteOf(const engine::Image* image) {
        return image && image->sprite ? image->sprite->name : std::string();
    }
    static float Alpha(const engine::SceneObject& o) {
        return o.GetComponent<engine::CanvasGroup>()->alpha;
    }
};

}  // namespace menustest
