// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SceneErrorView.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace spotfive {

namespace {

// Above every canvas of the game; kept across scene switches, so that it stays up.
constexpr const char* kPanel = R"json({"name": "scene_error", "components": [
  {"type": "Canvas", "sortingOrder": 32000, "referenceResolution": [720, 1280],
   "matchMode": "Expand"}],
 "children": [{"name": "panel", "rect": {"stretch": true},
   "components": [{"type": "Image", "color": "#1B1B24F0", "raycastTarget": true}],
   "children": [{"name": "message",
     "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [48, 48],
              "offsetMax": [-48, -48]},
     "components": [{"type": "Text", "fontSize": 30, "color": "#FFFFFF",
                     "alignment": "MiddleCenter", "wrap": true}]}]}]})json";

}  // namespace

std::string SceneErrorView::Message(const std::string& scene, const std::string& error) {
    return "The game could not start: the scene '" + scene + "' did not load.\n\n" + error;
}

// Looks for the panel by its root name, builds it only if absent, and then sets the text in both
// cases, so a second failure replaces the first message and does not stack another panel.
void SceneErrorView::Show(engine::Engine& world, const std::string& scene,
                          const std::string& error) {
    engine::SceneObject* root = world.Find(kRootName);
    if (!root) {
        try {
            auto built =
                world.BuildFromJson(engine::Json::parse(kPanel), "scene error panel", nullptr);
            // The JSON describes a single top-level object, so the first one built is the panel's
            // root.
            root = built.front();
            root->persistent = true;
        } catch (const std::exception& e) {
            // A failure to build the panel is logged and goes no further, so the caller gets no
            // exception from it.
            world.log.Error(std::string("the scene error panel could not be shown: ") + e.what());
            return;
        }
    }
    // Found by path, since an existing panel gives no pointer to its label. If the label or its
    // Text is missing, nothing changes.
    if (engine::SceneObject* label = world.Find(kLabelPath))
        if (auto* text = label->GetComponent<engine::Text>()) text->text = Message(scene, error);
}

}  // namespace spotfive
