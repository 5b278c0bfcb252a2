// SPDX-License-Identifier: GPL-3.0-or-later
// Every label of the bundled main scene fits its box in every language and in every layout of
// the canvas (portrait and landscape, at the reference size and at the shapes between), measured
// with the fonts and the wrapping the renderer uses: no line runs out of the box, no word is
// broken in two. The texts are the translations of the labels' terms, and for the labels the
// game writes, the longest texts it can write there. No label's words run into another's or
// into a control, and every control is a comfortable touch target.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ShapeLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/TextLayout.h"
#include "tests/sdl/SdlTestEnv.h"

using namespace engine;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(SPOT_SOURCE_DIR) / "assets";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scene with only what decides where text and touches go: the object tree, the rects and
// their layouts for each shape, the labels and their terms, and the controls (as plain buttons
// without actions). The game's components are left out, so nothing runs.
Json LabelsOnly(Json node) {
    if (node.is_object()) {
        if (node.contains("components")) {
            Json kept = Json::array();
            for (const Json& c : node["components"]) {
                const std::string type = c.value("type", "");
                if (type == "Text" || type == "LocalizedText" || type == "ShapeLayout")
                    kept.push_back(c);
                if (type == "Button" || type == "UiHoldableButton")
                    kept.push_back(Json{{"type", "Button"}});
            }
            node["components"] = kept;
        }
        if (node.contains("children"))
            for (Json& child : node["children"]) child = LabelsOnly(child);
        if (node.contains("objects"))
            for (Json& o : node["objects"]) o = LabelsOnly(o);
    }
    return node;
}

// Capitals as the loading view writes them (Latin, Latin-1 and Cyrillic are enough here).
std::string Upper(const std::string& s) {
    std::u32string t = TextLayout::Decode(s);
    for (char32_t& c : t) {
        if (c >= U'a' && c <= U'z')
            c -= 32;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            c -= 32;
        else if (c >= 0x430 && c <= 0x44F)
            c -= 32;
        else if (c >= 0x450 && c <= 0x45F)
            c -= 80;
    }
    return TextLayout::Encode(t);
}

struct Sample {
    std::string where;  // object name
    std::string text;
};

// A layout of the canvas: its shape and its size in units. The reference sizes (720 x 1280 and
// 1280 x 720) are the narrowest and the lowest of each shape (the canvas expands from them);
// the others are the shapes between: a tablet upright (3:4), a tall phone (9:20), a square-ish
// window just short of landscape, a 4:3 screen and a 21:9 one.
struct CanvasLayout {
    const char* name;
    ScreenShape shape;
    Vec2 size;
};

void PrintTo(const CanvasLayout& layout, std::ostream* out) {
    *out << layout.name;
}

const CanvasLayout kLayouts[] = {
    {"portrait", ScreenShape::Portrait, {720, 1280}},
    {"portrait_3x4", ScreenShape::Portrait, {960, 1280}},
    {"portrait_9x20", ScreenShape::Portrait, {720, 1600}},
    {"portrait_wide", ScreenShape::Portrait, {1660, 1280}},
    {"landscape", ScreenShape::Landscape, {1280, 720}},
    {"landscape_4x3", ScreenShape::Landscape, {1280, 960}},
    {"landscape_21x9", ScreenShape::Landscape, {1680, 720}},
};

class MainSceneText : public testing::TestWithParam<CanvasLayout> {
protected:
    void SetUp() override {
        UseHeadlessSdl();
        ASSERT_TRUE(fonts.Ok()) << "install the fonts of scripts/deps.sh";
        RegisterUiTypes(world.types);
        world.types.Register<LocalizedText>();
        loc = &world.services.Own(std::make_shared<Localization>(world.log));
        loc->LoadTable(ReadFile(kAssets / "i18n/terms.json"), "terms.json");
        const Json scene = Json::parse(ReadFile(kAssets / "scenes/main.json"));
        world.BuildFromJson(LabelsOnly(scene), "main.json", nullptr);
        // The canvas in the layout's shape and size; every object takes its rect of that shape.
        SceneObject* canvas = world.Find("/ui_back");
        ASSERT_NE(canvas, nullptr) << "the canvas object is named ui_back";
        canvas->rect.sizeDelta = GetParam().size;
        int layouts = 0;
        for (const auto& root : world.Roots())
            root->Walk([&](SceneObject& o) {
                if (auto* l = o.GetComponent<ShapeLayout>()) {
                    l->Apply(GetParam().shape);
                    ++layouts;
                }
                return true;
            });
        ASSERT_GT(layouts, 20) << "the views have their layouts for each shape";
    }

    // What `text` needs in the label `t`: a failure message, or empty when it fits.
    std::string Problem(const Text& t, const std::string& text) {
        const Vec2 box = t.Object().rect.Size();
        int missing = 0;
        const Vec2 need =
            metrics.Measure(text, t.font, t.fontSize, t.wrap ? box.x : 0.f, t.bold, &missing);
        std::ostringstream why;
        if (missing > 0) why << missing << " characters without a glyph; ";
        if (need.y > box.y + 1.f)
            why << "needs " << need.y << " units of height, the box has " << box.y << "; ";
        if (!t.wrap && need.x > box.x + 1.f)
            why << "needs " << need.x << " units of width, the box has " << box.x << "; ";
        if (t.wrap) {
            std::istringstream words(text);
            std::string word;
            while (words >> word) {
                const float w = metrics.Measure(word, t.font, t.fontSize, 0.f, t.bold, nullptr).x;
                if (w > box.x + 1.f)
                    why << "the word \"" << word << "\" (" << w << " units) is wider than the box ("
                        << box.x << "); ";
            }
        }
        return why.str();
    }

    void Check(const Text& t, const std::string& text, const std::string& what) {
        const std::string why = Problem(t, text);
        EXPECT_TRUE(why.empty()) << GetParam().name << ": " << t.Object().Path() << " with " << what
                                 << " \"" << text << "\" at " << t.fontSize << ": " << why;
    }

    // The texts the game writes into labels that have no term of their own, in language `lang`.
    std::vector<Sample> GameTexts(const std::string& lang) {
        loc->SetCurrentLanguage(lang);
        const std::string level = loc->GetTerm("levels_selected") + " 200";
        std::vector<Sample> out = {
            {"view_levels_text_level", level},
            {"view_pause_text_level", level},
            {"view_loading_text_level", Upper(level)},
            {"view_levels_text_levels", "200/200"},
            {"view_levels_text_hints", "999"},
            {"view_levels_text_author", "Spot Five studio"},
            {"view_pause_text_author", "Spot Five studio"},
            {"view_help_text_pages", "4/4"},
            {"view_game_text_zoom", "100%"},
            {"view_win_text_message", "恭喜成功！"},
            {"view_levels_text_empty", loc->GetTerm("levels_empty")},
            {"view_levels_text_missing", loc->GetTerm("levels_missing_picture")},
            {"view_levels_text_missing", loc->GetTerm("levels_damaged_picture")},
        };
        // Past the pack: up to 999 levels (in Russian, "УРОВЕНЬ 1000" takes two lines in the
        // loading view of a landscape screen); the daily puzzle, a year of days in a row.
        const std::string far = loc->GetTerm("levels_selected") + " 999";
        const std::string daily = loc->GetTerm("label_daily");
        std::string streak = loc->GetTerm("label_daily_streak");
        streak.replace(streak.find("%d"), 2, "365");
        for (const Sample& sample : std::vector<Sample>{{"view_levels_text_level", far},
                                                        {"view_loading_text_level", Upper(far)},
                                                        {"view_levels_text_levels", "998/999"},
                                                        {"view_pause_text_level", daily},
                                                        {"view_loading_text_level", "2027-01-03"},
                                                        {"view_win_text_streak", streak},
                                                        {"view_main_text_streak", "365"}})
            out.push_back(sample);
        for (int n = 1; n <= 10; ++n)
            out.push_back(
                {"view_loading_text_tip", loc->GetTerm("loading_tip_" + std::to_string(n))});
        for (int n = 1; n <= 5; ++n) {
            std::string m = loc->GetTerm("modal_msg_" + std::to_string(n));
            if (n == 3) m += "\n\n★★★★★";  // the rating question carries its stars
            out.push_back({"view_modal_text_message", m});
        }
        return out;
    }

    Engine world;
    Log log;
    FontLibrary fonts{log};
    SdlFontMetrics metrics{fonts};
    Localization* loc = nullptr;
};

TEST_P(MainSceneText, EveryLabelFitsItsBoxInEveryLanguage) {
    std::vector<std::pair<Text*, std::string>> labels;
    for (const auto& root : world.Roots())
        root->Walk([&](SceneObject& o) {
            auto* t = o.GetComponent<Text>();
            auto* l = o.GetComponent<LocalizedText>();
            if (t && l) labels.push_back({t, l->term});
            return true;
        });
    ASSERT_GT(labels.size(), 60u) << "the scene's labels are bound to terms";
    for (const std::string& lang : Localization::Languages()) {
        loc->SetCurrentLanguage(lang);
        for (auto& [text, term] : labels) {
            ASSERT_TRUE(loc->HasTerm(term)) << text->Object().Path() << ": no term " << term;
            Check(*text, loc->GetTerm(term), lang + " term " + term);
        }
    }
}

TEST_P(MainSceneText, TheTextsTheGameWritesFitTheirLabels) {
    for (const std::string& lang : Localization::Languages()) {
        for (const Sample& s : GameTexts(lang)) {
            SceneObject* o = world.FindByName(s.where);
            ASSERT_NE(o, nullptr) << "no label named " << s.where;
            const auto* t = o->GetComponent<Text>();
            ASSERT_NE(t, nullptr) << s.where << " has no Text";
            Check(*t, s.text, lang + " text");
        }
    }
    // The slots' numbers, up to a catalogue of 9999 levels.
    const SceneObject* number = world.Find("/ui_back/templates/template_slot_locked/number/label");
    ASSERT_NE(number, nullptr);
    Check(*number->GetComponent<Text>(), "9999", "the number");
}

// Where the words of label `t` showing `text` stand on the screen: their measured size placed
// in the label's box by its alignment.
Rect Ink(const Text& t, const std::string& text, SdlFontMetrics& metrics) {
    const Vec2 box = t.Object().rect.Size();
    const Rect world = t.Object().rect.WorldRect();
    const float k = box.x > 0 ? world.width / box.x : 1.f;
    Vec2 need = metrics.Measure(text, t.font, t.fontSize, t.wrap ? box.x : 0.f, t.bold, nullptr);
    need = {std::min(need.x, box.x) * k, std::min(need.y, box.y) * k};
    const int a = static_cast<int>(t.alignment);
    const float fx = (a % 3) * 0.5f, fy = 1.f - (a / 3) * 0.5f;  // 0 left/bottom .. 1 right/top
    return {world.x + (world.width - need.x) * fx, world.y + (world.height - need.y) * fy, need.x,
            need.y};
}

// In each view as it first shows (its inactive parts left out), no label's words run into
// another label's or into a control they do not belong to, in any language.
TEST_P(MainSceneText, NoLabelRunsIntoAnotherOrIntoAControl) {
    SceneObject* canvas = world.Find("/ui_back");
    int views = 0;
    for (const auto& view : canvas->Children()) {
        if (view->Name().rfind("view_", 0) != 0) continue;
        ++views;
        std::vector<std::pair<Text*, std::string>> labels;
        std::vector<SceneObject*> controls;
        view->Walk([&](SceneObject& o) {
            if (&o != view.get() && !o.ActiveSelf()) return false;
            auto* t = o.GetComponent<Text>();
            auto* l = o.GetComponent<LocalizedText>();
            if (t && l) labels.push_back({t, l->term});
            if (o.GetComponent<Button>()) controls.push_back(&o);
            return true;
        });
        auto overlap = [](const Rect& a, const Rect& b) {
            const Rect i = a.Intersect(b);
            return i.width > 1.f && i.height > 1.f;
        };
        for (const std::string& lang : Localization::Languages()) {
            loc->SetCurrentLanguage(lang);
            std::vector<Rect> ink;
            for (auto& [t, term] : labels) ink.push_back(Ink(*t, loc->GetTerm(term), metrics));
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const SceneObject& a = labels[i].first->Object();
                for (std::size_t j = i + 1; j < labels.size(); ++j)
                    EXPECT_FALSE(overlap(ink[i], ink[j]))
                        << GetParam().name << ", " << lang << ": " << a.Path() << " runs into "
                        << labels[j].first->Object().Path();
                for (SceneObject* c : controls)
                    EXPECT_FALSE(!a.IsDescendantOf(*c) && overlap(ink[i], c->rect.WorldRect()))
                        << GetParam().name << ", " << lang << ": " << a.Path()
                        << " runs into the control " << c->Path();
            }
        }
    }
    EXPECT_GT(views, 8) << "the views are the canvas's children named view_*";
}

// 48 dp on the reference phone (720 x 1280 at 320 dots per inch, two pixels to the dp, upright
// or turned), with the scales of the groups the controls sit in; a canvas of another shape has
// units of the same size on a phone of the same density.
TEST_P(MainSceneText, EveryControlIsAtLeastATouchTargetOf48Dp) {
    constexpr float kTarget = 96.f;
    int controls = 0;
    for (const auto& root : world.Roots())
        root->Walk([&](SceneObject& o) {
            if (!o.GetComponent<Button>()) return true;
            ++controls;
            const Rect r = o.rect.WorldRect();
            EXPECT_GE(std::min(r.width, r.height), kTarget - 0.5f)
                << GetParam().name << ": " << o.Path() << " is " << r.width << " x " << r.height
                << " on the screen";
            return true;
        });
    EXPECT_GT(controls, 40) << "the controls of the eleven views";
}

INSTANTIATE_TEST_SUITE_P(Layouts, MainSceneText, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<CanvasLayout>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
