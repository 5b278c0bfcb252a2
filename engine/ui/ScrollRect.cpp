#include "engine/ui/ScrollRect.h"

namespace engine {

void ScrollRect::Describe(TypeInfo<ScrollRect>& type) {
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("clip", &ScrollRect::clip)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Op("StopMovement", &ScrollRect::StopMovement);
}

Vec2 ScrollRect::NormalizedPosition() const { return {}; }
void ScrollRect::SetNormalizedPosition(Vec2) {}
SceneObject* ScrollRect::Viewport() const { return nullptr; }
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}
void ScrollRect::OnBeginDrag(PointerEventData&) {}
void ScrollRect::OnDrag(PointerEventData&) {}
void ScrollRect::OnEndDrag(PointerEventData&) {}
void ScrollRect::OnScroll(PointerEventData&) {}
void ScrollRect::SetHorizontalNormalizedPosition(float) {}
void ScrollRect::SetVerticalNormalizedPosition(float) {}
void ScrollRect::Awake() {}
void ScrollRect::OnDisable() {}
void ScrollRect::Update() {}

}  // namespace engine
