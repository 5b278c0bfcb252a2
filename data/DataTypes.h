// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {
class TypeRegistry;
}

namespace spotfive {

void RegisterDataComponents(engine::TypeRegistry& registry);

}  // namespace spotfive
