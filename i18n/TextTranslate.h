// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace spotfive {

// Puts the text label on its own object through the built-in dictionary, once, the first time
// the object is active. A label with no text of its own uses `str` as the key.
class TextTranslate : public engine::Component {
    SPOT_COMPONENT(TextTranslate)
public:
    std::string str;

protected:
    // Once the dictionary is filled, the label is translated as soon as it is first active, so
    // it never shows untranslated for a frame; before that (components waking in the same
    // scene as the presentation, which fills it) it waits for Start.
    void OnEnable() override;
    void Start() override;

private:
    void Translate();

    engine::Ref<engine::Text> text;
    bool translated = false;
};

}  // namespace spotfive
