// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {
class TypeRegistry;
}

namespace spotfive {

// Makes the presentation's component types known to scene files.
void RegisterUiComponents(engine::TypeRegistry& registry);

}  // namespace spotfive
