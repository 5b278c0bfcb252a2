#include "input/UiSuscribeButtonToBack.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "input/BackButtonController.h"

namespace spotfive {

void UiSuscribeButtonToBack::Describe(engine::TypeInfo<UiSuscribeButtonToBack>& type) {
    type.Field("backController", &UiSuscribeButtonToBack::backController);
}

void UiSuscribeButtonToBack::Awake() {
    button = GetComponent<engine::Button>();
}

void UiSuscribeButtonToBack::OnEnable() {
    BackButtonController* back = backController.Get();
    engine::Button* own = button.Get();
    if (!back || !own) {
        GetLog().Error(Label() + ": " + (back ? "no Button on the object" : "no backController") +
                       "; the back key will not press it");
        return;
    }
    back->SuscribeButton(own);
    subscribed = own;
}

void UiSuscribeButtonToBack::OnDisable() {
    BackButtonController* back = backController.Get();
    engine::Button* own = subscribed.Get();
    subscribed.Reset();
    if (back && own) back->UnsuscribeButton(own);
}

}  // namespace spotfive
