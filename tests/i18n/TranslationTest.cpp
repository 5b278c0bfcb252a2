// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "i18n/LangMgr.h"
#include "i18n/TextTranslate.h"

using spotfive::LangMgr;
using spotfive::TextTranslate;

namespace {

// Builds a label with `text` and a translator keyed `str` (as a scene file would: fields set
// before the object first becomes active), steps a frame, returns the text.
std::string Translated(const std::string& text, const std::string& str) {
    engine::Engine e;
    auto& o = e.CreateObject("label");
    o.SetActive(false);
    auto& label = o.AddComponent<engine::Text>();
    label.SetText(text);
    o.AddComponent<TextTranslate>().str = str;
    o.SetActive(true);
    e.Step(0.016f);
    return label.GetText();
}

TEST(LangMgr, EmptyUntilInitThenTranslatesLabels) {
    if (LangMgr::Instance().Size() == 0) {
        // Before the dictionary is filled every key comes back unchanged.
        EXPECT_EQ(LangMgr::Instance().getWord("PAUSE"), "PAUSE");
        EXPECT_EQ(Translated("PAUSE", ""), "PAUSE");
    }
    LangMgr::Instance().init();
    EXPECT_EQ(LangMgr::Instance().Size(), 24u);
    EXPECT_TRUE(LangMgr::Instance().IsCn());

    struct Case {
        const char* text;
        const char* str;
        const char* shown;
    } cases[] = {
        {"PAUSE", "", "暂停"},
        {"Pause", "", "Pause"},  // keys are case-sensitive
        {"level", "", "关卡"},
        {"LEVEL", "", "关卡"},
        {" skip?", "", "跳过？"},  // the key begins with a space
        {"skip?", "", "skip?"},
        {"", "YOU LOSE", "失败"},  // an empty label uses its key
        {"", "", ""},
        {"Hello", "YOU LOSE", "Hello"},  // a label's own text wins over the key
        {"hints", "", "提示"},
        {"quit the game?", "", "真的要离开吗？"},
        {"are you sure to proceed?", "", "你确定要继续吗?"},
        {"(this action can't be undone)", "", "(此操作无法恢复)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Translated(c.text, c.str), c.shown) << c.text;
}

TEST(TextTranslate, TranslatesOnceWhenFirstActive) {
    LangMgr::Instance().init();
    engine::Engine e;
    auto& o = e.CreateObject("label");
    auto& label = o.AddComponent<engine::Text>();
    label.SetText("PAUSE");
    o.AddComponent<TextTranslate>();
    e.Step(0.016f);
    label.SetText("PAUSE");  // written later by code: shown as written
    o.SetActive(false);
    o.SetActive(true);
    e.Step(0.016f);
    EXPECT_EQ(label.GetText(), "PAUSE");
}

}  // namespace
