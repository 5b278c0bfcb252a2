// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Describes a label to the scene format, measures it through FontMetrics and adds it to the draw
// list. Render does not break lines or place glyphs; it passes on the string, its style, a font
// size in pixels and the four corners of the rect on screen.
const EnumName<TextAlign> kAligns[] = {
    {TextAlign::UpperLeft, "UpperLeft"},       {TextAlign::UpperCenter, "UpperCenter"},
    {TextAlign::UpperRight, "UpperRight"},     {TextAlign::MiddleLeft, "MiddleLeft"},
    {TextAlign::MiddleCenter, "MiddleCenter"}, {TextAlign::MiddleRight, "MiddleRight"},
    {TextAlign::LowerLeft, "LowerLeft"},       {TextAlign::LowerCenter, "LowerCenter"},
    {TextAlign::LowerRight, "LowerRight"}};
}  // namespace

SPOT_ENUM_CODEC(TextAlign, kAligns)

void Text::Describe(TypeInfo<Text>& type) {
    type.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bold", &Text::bold)
        .Op("SetText", &Text::SetText)
        .Op("SetFontSize", &Text::SetFontSize);
}

Vec2 Text::PreferredSize() const {
    auto* metrics = GetEngine().services.Get<FontMetrics>();
    if (!metrics || text.empty()) return {};
    const Vec2 line = metrics->Measure(text, font, fontSize, 0.f);
    if (!wrap) return line;
    const float width = Rect().Size().x;
    if (width <= 0.f) return line;
    const Vec2 wrapped = metrics->Measure(text, font, fontSize, width);
    return {line.x, wrapped.y};
}

void Text::Render(DrawList& list, const GraphicContext& ctx) {
    if (text.empty()) return;
    const Color c = FinalColor(ctx.alpha);
    if (c.a <= 0.f) return;
    DrawText& t = list.AddText();
    t.text.assign(text);
    t.font.assign(font);
    // Screen pixels per unit along the text's vertical axis.
    const Vec2 up = ctx.toScreen.ApplyVector({0.f, 1.f});
    // The length of the transformed vector ignores rotation: size 32 under a scale of 2 gives 64
    // at whatever angle.
    t.fontSize = fontSize * up.Length();
    t.color = c;
    const engine::Rect& r = ctx.rect;
    // The corners run around the rect from lower left by way of upper left, so the text can follow
    // a turned rect.
    t.corners[0] = ctx.toScreen.Apply({r.XMin(), r.YMin()});
    t.corners[1] = ctx.toScreen.Apply({r.XMin(), r.YMax()});
    t.corners[2] = ctx.toScreen.Apply({r.XMax(), r.YMax()});
    t.corners[3] = ctx.toScreen.Apply({r.XMax(), r.YMin()});
    t.align = alignment;
    t.wrap = wrap;
    t.bold = bold;
}

}  // namespace engine
