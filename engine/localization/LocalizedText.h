// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/localization/Localization.h"

namespace engine {

class Text;

// Shows a term of the translations file in the Text label of its object, in the current
// language, and shows it again whenever the language (or the table) changes while the label is
// active. "{0}", "{1}", ... in the term's text take the arguments that code sets. With no
// Localization service, or a term the table does not know, the label keeps the text the scene
// gave it.
class LocalizedText : public Component {
    SPOT_COMPONENT(LocalizedText)
public:
    std::string term;

    void SetTerm(std::string value);
    void SetArguments(std::vector<std::string> values);
    const std::vector<std::string>& Arguments() const { return arguments; }
    // Writes the term's current text into the label (the language-change listener calls it).
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::string> arguments;
    std::string sceneText;  // the label's own text, shown when there is no translation
    bool sceneTextTaken = false;
    Localization::Subscription subscription;
    bool warnedNoService = false;
};

}  // namespace engine
