#include "engine/ui/UiSystem.h"

#include "engine/ui/UiTypes.h"

namespace engine {

void UiSystem::PointerPhase(Engine&) {}
void UiSystem::LayoutPhase(Engine&) {}
void UiSystem::RenderPhase(Engine&) {}
void UiSystem::Layout(Engine&) {}
void UiSystem::BuildDrawList(Engine&, DrawList&) {}
void UiSystem::RaycastAll(Engine&, Vec2, std::vector<RaycastHit>&) {}
void UiSystem::Add(Canvas*) {}
void UiSystem::Remove(Canvas*) {}
void UiSystem::Add(Camera*) {}
void UiSystem::Remove(Camera*) {}
void UiSystem::Add(EventSystem*) {}
void UiSystem::Remove(EventSystem*) {}

void InstallUi(Engine& engine) {
    RegisterUiTypes(engine.types);
    if (!engine.GetSystem<UiSystem>()) engine.AddSystem(std::make_unique<UiSystem>());
}

UiSystem* GetUiSystem(Engine& engine) { return engine.GetSystem<UiSystem>(); }

}  // namespace engine
