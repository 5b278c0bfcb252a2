// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

class Component;
class LoadContext;
class SceneObject;

// Checks of bindings by name, made while a scene file (or a copy of a template) is built, so a
// name that reaches nothing fails the load instead of the press of a control. Each throws a
// SceneError naming the file, the object path and `binding`.

// Why calling `operation` with `arg` on `target` would fail: through the component whose type
// (or base type) is `component`, or, with `component` empty, on every component of the target
// that has the operation. Empty when the call can run.
std::string BindingProblem(const SceneObject& target, std::string_view component,
                           std::string_view operation, const Arg& arg);

// An event action or any other binding with a target object, a component type and an argument.
void CheckBinding(LoadContext& ctx, const SceneObject& target, std::string_view component,
                  std::string_view operation, const Arg& arg, std::string_view binding);
// A callback by name: `name`, without argument, on some component of `target`'s object. No
// target or no name is no callback, and passes.
void CheckCallback(LoadContext& ctx, const Component* target, const std::string& name,
                   std::string_view binding);
void CheckCallback(LoadContext& ctx, const SceneObject* target, const std::string& name,
                   std::string_view binding);
// A delayed call of the owner's own operation `name` (without argument).
void CheckDelayedCall(LoadContext& ctx, const Component& owner, std::string_view name);

}  // namespace engine
