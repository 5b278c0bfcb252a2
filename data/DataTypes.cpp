// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DataTypes.h"

#include "data/DataController.h"
#include "engine/core/TypeRegistry.h"

namespace spotfive {

// Registers DataController with the given type registry, the one component this function adds.
void RegisterDataComponents(engine::TypeRegistry& registry) {
    registry.Register<DataController>();
}

}  // namespace spotfive
