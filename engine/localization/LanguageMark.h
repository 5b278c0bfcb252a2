// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/localization/Localization.h"

namespace engine {

// Shows its mark (an object, such as a frame over a language button) while `language` is the
// current language, hides it otherwise, and follows every change of the language while its
// object is active. Without a Localization service the mark is hidden.
class LanguageMark : public Component {
    SPOT_COMPONENT(LanguageMark)
public:
    std::string language;  // a supported code as the Localization names it: "en-US", "es", ...
    ObjectRef mark;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Localization::Subscription subscription;
};

}  // namespace engine
