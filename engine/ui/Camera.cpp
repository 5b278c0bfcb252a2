// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Finds the camera in charge, converts screen points into a rectangle's local space, and keeps
// each enabled camera registered with the UiSystem when there is one. Main depends on that
// registration: with a UiSystem it looks through the registered cameras and never walks the scene.
void Camera::Describe(TypeInfo<Camera>& type) {
    type.Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main(Engine& engine) {
    Camera* first = nullptr;
    // Returns true to stop the search at a tagged camera; otherwise it notes the first usable one
    // in `first` as the fallback.
    auto pick = [&](Camera* c) -> bool {
        if (!c->IsActiveAndEnabled()) return false;
        if (c->Object().Tag() == "MainCamera") return true;
        if (!first) first = c;
        return false;
    };
    if (UiSystem* ui = GetUiSystem(engine)) {
        for (Camera* c : ui->Cameras())
            if (pick(c)) return c;
        return first;
    }
    for (auto& root : engine.Roots())
        for (Camera* c : root->GetComponentsInChildren<Camera>())
            if (pick(c)) return c;
    return first;
}

bool Camera::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                Vec2& local) const {
    const Affine m = rect.LocalToWorld();
    // A zero determinant means the transform has no inverse; `local` is then left untouched.
    if (m.a * m.d - m.b * m.c == 0.f) return false;
    local = m.Inverse().Apply(ScreenToWorldPoint(screen));
    return true;
}

Vec2 Camera::WorldPosition(const RectTransform& rect) {
    return rect.LocalToWorld().Apply({0, 0});
}

void Camera::OnEnable() {
    if (auto* ui = GetUiSystem(GetEngine())) ui->Add(this);
}

void Camera::OnDisable() {
    if (auto* ui = GetUiSystem(GetEngine())) ui->Remove(this);
}

}  // namespace engine
