#include "data/LevelData.h"
#include "engine/ui/Image.h"
#include "ui/UiController.h"

namespace spotfive {

void UiController::StateLevelsPopulateGrid(int) {}
void UiController::StateLevelsDepopulateGrid() {}
void UiController::StateLevelsSelectSlot(const LevelData&) {}
void UiController::StateLevelsUpdateSlot(int, bool, bool) {}
void UiController::StateLevelsUpdateTotal(int, int) {}
void UiController::StateLevelsUpdateHints(int) {}
void UiController::StateLevelsResetView(int) {}
void UiController::StateLevelsToggleCredits(bool) {}
void UiController::StateSettingsUpdateLang(int) {}
bool UiController::LevelPicturesAvailable(int) const {
    return true;
}
std::string UiController::LevelLabel(int id) const {
    return std::to_string(id);
}
void UiController::UpdateMedalIcons(engine::Image*, Medals, Results) {}
engine::SceneObject* UiController::MakeLevelSlot(int, bool, bool) {
    return nullptr;
}
std::string UiController::Term(const std::string& term) const {
    return term;
}
void UiController::MoveLevelSelector(engine::SceneObject*) {}

}  // namespace spotfive
