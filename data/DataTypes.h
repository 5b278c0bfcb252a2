/*
 * Declares the registration entry point for data components, with TypeRegistry only
 * forward-declared.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace spotfive {

void RegisterDataComponents(engine::TypeRegistry& registry);

}  // namespace spotfive
