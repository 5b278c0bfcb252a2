// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

class TypeRegistry;

// Makes the UI component types known to scene files: Canvas, CanvasGroup, Graphic, Image, Text,
// Button, ScrollRect, RectMask, GridLayout, EventSystem, Animator, ParticleSystem, Camera.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
