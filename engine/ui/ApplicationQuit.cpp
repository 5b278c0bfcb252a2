// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/ApplicationQuit.h"

#include "engine/core/Engine.h"
#include "engine/core/QuitRequest.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// The product of the enabled group alphas from `object` up, as the renderer sees it.
float GroupAlpha(const SceneObject& object) {
    float a = 1.f;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        a *= g->alpha;
        if (g->ignoreParentGroups) break;
    }
    return a;
}

}  // namespace

void ApplicationQuit::Describe(TypeInfo<ApplicationQuit>& type) {
    type.Op("Quit", &ApplicationQuit::Quit);
}

void ApplicationQuit::Quit() {
    if (GroupAlpha(Object()) < 1.f) return;  // mid-fade: the tap does nothing
    auto* request = GetEngine().services.Get<QuitRequest>();
    SPOT_REQUIRE(request, "a QuitRequest service (no application to end)");
    GetLog().Info("quit requested by " + Object().Path());
    request->Request();
}

}  // namespace engine
