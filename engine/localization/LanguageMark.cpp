// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/localization/LanguageMark.h"

#include "engine/core/Engine.h"

namespace engine {

// Listens for language changes while enabled, and on enabling and after each change shows or hides
// the mark.
void LanguageMark::Describe(TypeInfo<LanguageMark>& type) {
    type.Field("language", &LanguageMark::language).Field("mark", &LanguageMark::mark);
    type.Op("Refresh", &LanguageMark::Refresh);
}

void LanguageMark::OnEnable() {
    if (auto* loc = GetEngine().services.Get<Localization>())
        subscription = loc->OnLanguageChanged([this] { Refresh(); });
    Refresh();
}

void LanguageMark::OnDisable() {
    // The listener captures this, so it must not outlast the enabled time.
    subscription.Reset();
}

void LanguageMark::Refresh() {
    SceneObject* target = mark.Get();
    if (!target) {
        ReportMissing("mark");
        return;
    }
    const auto* loc = GetEngine().services.Get<Localization>();
    // The match is exact: "en" never equals the current "en-US".
    target->SetActive(loc && !language.empty() && loc->CurrentLanguage() == language);
}

}  // namespace engine
