// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {
class TypeRegistry;
}

namespace spotfive {

// Makes the input components (the game surface and the user interface) known to scene files.
void RegisterInputComponents(engine::TypeRegistry& registry);

}  // namespace spotfive
