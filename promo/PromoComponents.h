// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {
class TypeRegistry;
}

namespace spotfive {

// Registers the promotion components a scene file may name: PromoController, AdsController,
// AdsManagerInfo.
void RegisterPromoComponents(engine::TypeRegistry& registry);

}  // namespace spotfive
