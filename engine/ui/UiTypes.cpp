// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FitChildren.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Reticle.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeLayout.h"
#include "engine/ui/Text.h"

namespace engine {

// Hands the UI component classes to the registry it is given, with one Register call for each
// class named as a template argument, which is why their headers are included here. The calls pass
// nothing to one another, and the function keeps no state: whatever they record is held by the
// registry. A new UI component needs its own line here, or this function leaves it unregistered.
void RegisterUiTypes(TypeRegistry& registry) {
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<Graphic>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<ScrollRect>();
    registry.Register<RectMask>();
    registry.Register<GridLayout>();
    registry.Register<EventSystem>();
    registry.Register<Animator>();
    registry.Register<ParticleSystem>();
    registry.Register<Camera>();
    registry.Register<ShapeLayout>();
    registry.Register<FitChildren>();
    registry.Register<FocusOrder>();
    registry.Register<Reticle>();
}

}  // namespace engine
