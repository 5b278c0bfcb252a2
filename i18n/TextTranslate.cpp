// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/TextTranslate.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "i18n/LangMgr.h"

namespace spotfive {

// Replaces a label's text with its dictionary entry, from OnEnable if the dictionary is filled by
// then, otherwise from Start.
void TextTranslate::Describe(engine::TypeInfo<TextTranslate>& type) {
    type.Field("str", &TextTranslate::str);
}

void TextTranslate::OnEnable() {
    if (LangMgr::Instance().Size() > 0) Translate();
}

void TextTranslate::Start() {
    Translate();
}

void TextTranslate::Translate() {
    if (translated) return;
    // Set before the label is looked up, so an object without one is warned about once, not again
    // from Start.
    translated = true;
    engine::Text* label = GetComponent<engine::Text>();
    text = label;
    if (!label) {
        GetLog().Warning(Label() + ": no text label to translate");
        return;
    }
    const LangMgr& dict = LangMgr::Instance();
    const std::string& own = label->GetText();
    label->SetText(dict.getWord(own.empty() ? str : own));
}

}  // namespace spotfive
