// SPDX-License-Identifier: GPL-3.0-or-later
#include "promo/PromoComponents.h"

#include "engine/core/TypeRegistry.h"
#include "promo/AdsController.h"
#include "promo/AdsManagerInfo.h"
#include "promo/PromoController.h"

namespace spotfive {

// Makes the component types known to the registry; a further promotion component needs its own
// line here before a scene file can name it.
void RegisterPromoComponents(engine::TypeRegistry& registry) {
    registry.Register<PromoController>();
    registry.Register<AdsController>();
    registry.Register<AdsManagerInfo>();
}

}  // namespace spotfive
