// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameTypes.h"

#include "audio/GameAudioTypes.h"
#include "data/DataTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/localization/LocalizationTypes.h"
#include "engine/ui/ApplicationQuit.h"
#include "engine/ui/UiSystem.h"
#include "game/LoadAsync.h"
#include "game/LogicController.h"
#include "i18n/I18nTypes.h"
#include "input/InputTypes.h"
#include "promo/PromoComponents.h"
#include "ui/GameUiTypes.h"

namespace spotfive {

void RegisterGameTypes(engine::Engine& world) {
    engine::InstallUi(world);
    engine::RegisterLocalizationTypes(world.types);
    engine::RegisterAudioTypes(world.types);
    RegisterGameAudioComponents(world.types);
    RegisterUiComponents(world.types);
    RegisterInputComponents(world.types);
    RegisterPromoComponents(world.types);
    RegisterDataComponents(world.types);
    RegisterI18nComponents(world.types);
    // The game controller has no registration function of its own yet.
    world.types.Register<LogicController>();
    world.types.Register<LoadAsync>();
    // A control may ask the application to end; the frame loop honours it.
    world.types.Register<engine::ApplicationQuit>();
}

}  // namespace spotfive
