// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label: a UTF-8 string laid out in the object's rectangle by the renderer. Measured
// through the world's FontMetrics service (engine.services.Get<FontMetrics>()). fontSize is in
// the object's units (reference pixels under a scaled canvas).
class Text : public Graphic {
    SPOT_COMPONENT(Text)
public:
    // Labels let touches through to what is behind them unless a scene says otherwise.
    Text() { raycastTarget = false; }

    std::string text;
    std::string font;  // family hint; empty: the default chain (Latin, Cyrillic, CJK)
    float fontSize = 32.f;
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;
    bool bold = false;

    const std::string& GetText() const { return text; }
    // Extent of the text at fontSize: unwrapped width, and the height when wrapped at the
    // rect's width (when wrap is on). Zero without a FontMetrics service.
    Vec2 PreferredSize() const override;

    void Render(DrawList& list, const GraphicContext& ctx) override;

    // Operations by name.
    void SetText(std::string value) { text = std::move(value); }
    void SetFontSize(float value) { fontSize = value; }
};

}  // namespace engine
