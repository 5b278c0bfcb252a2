#include "engine/ui/EventSystem.h"

namespace engine {

void EventSystem::Describe(TypeInfo<EventSystem>& type) {
    type.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::Current(Engine&) { return nullptr; }
std::vector<RaycastHit> EventSystem::RaycastAll(Vec2) const { return {}; }
void EventSystem::RaycastAll(Vec2, std::vector<RaycastHit>&) const {}
bool EventSystem::IsPointerOverUi(Vec2) const { return false; }
const PointerEventData* EventSystem::Pointer(int) const { return nullptr; }
void EventSystem::Process() {}
void EventSystem::OnEnable() {}
void EventSystem::OnDisable() {}

}  // namespace engine
