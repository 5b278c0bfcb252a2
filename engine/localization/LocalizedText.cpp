// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/localization/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace engine {

// Keeps a label showing its translated term. Awake saves the text the scene gave the label, and
// OnEnable subscribes to language changes and refreshes. Refresh then chooses between the
// translation, the saved text and the bare term.
void LocalizedText::Describe(TypeInfo<LocalizedText>& type) {
    type.Field("term", &LocalizedText::term);
    type.Op("SetTerm", &LocalizedText::SetTerm).Op("Refresh", &LocalizedText::Refresh);
}

void LocalizedText::Awake() {
    if (const Text* label = GetComponent<Text>()) {
        sceneText = label->GetText();
        sceneTextTaken = true;
    }
}

void LocalizedText::OnEnable() {
    // Inactive labels are not kept current: they catch up here.
    if (auto* loc = GetEngine().services.Get<Localization>())
        subscription = loc->OnLanguageChanged([this] { Refresh(); });
    Refresh();
}

void LocalizedText::OnDisable() {
    subscription.Reset();
}

void LocalizedText::SetTerm(std::string value) {
    term = std::move(value);
    // An inactive label only stores the value; the Refresh in OnEnable shows it later.
    if (IsActiveAndEnabled()) Refresh();
}

void LocalizedText::SetArguments(std::vector<std::string> values) {
    arguments = std::move(values);
    if (IsActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
    Text* label = GetComponent<Text>();
    SPOT_REQUIRE(label, "a Text on the same object");
    // Covers a label that Awake did not find; its text must be saved before the first SetText
    // replaces it.
    if (!sceneTextTaken) {
        sceneText = label->GetText();
        sceneTextTaken = true;
    }
    if (term.empty()) return;
    const auto* loc = GetEngine().services.Get<Localization>();
    if (!loc) {
        if (!warnedNoService) ReportMissing("the Localization service (the label keeps its text)");
        warnedNoService = true;
        return;
    }
    // Asked first because GetTerm would return the term itself, hiding the saved scene text.
    if (!loc->HasTerm(term)) {
        label->SetText(sceneText.empty() ? term : sceneText);
        loc->GetTerm(term);  // warns once that the table lacks it
        return;
    }
    label->SetText(loc->FormatTerm(term, arguments));
}

}  // namespace engine
