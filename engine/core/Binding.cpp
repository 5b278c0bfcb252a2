// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Binding.h"

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Checks, while a scene is being built, that an operation named in the data exists on its target
// and can take the given argument. BindingProblem finds the components concerned, ArgProblem tests
// the argument against one operation, and an empty string means no problem. The Check functions
// turn a non-empty answer into a failed load through Fail, while BindingProblem itself only
// reports.
std::string Quoted(const Arg& arg) {
    return KindOf(arg) == ArgKind::String ? "\"" + ArgToString(arg) + "\"" : ArgToString(arg);
}

// Why `op` of `c` cannot take `arg`, or empty. An argument given to an operation that takes
// none would be dropped without a word, so it counts as a fault of the binding too.
std::string ArgProblem(const Component& c, const OpInfo& op, const Arg& arg) {
    const std::string what = c.Type().Name() + "." + op.name;
    if (op.arg == ArgKind::None) {
        if (KindOf(arg) == ArgKind::None) return {};
        return what + " takes no argument, not " + Quoted(arg);
    }
    Arg converted;
    // The converted value is dropped: only whether the conversion works matters here.
    if (ConvertArg(arg, op.arg, converted)) return {};
    const bool vowel = op.arg == ArgKind::Int;
    return what + (vowel ? " needs an " : " needs a ") + ArgKindName(op.arg) + " argument, not " +
           (KindOf(arg) == ArgKind::None ? std::string("none") : Quoted(arg));
}

void Fail(LoadContext& ctx, std::string_view binding, const std::string& problem) {
    ctx.Fail(std::string(binding) + ": " + problem);
}

}  // namespace

std::string BindingProblem(const SceneObject& target, std::string_view component,
                           std::string_view operation, const Arg& arg) {
    const std::string op(operation);
    if (op.empty()) return "no operation named";
    if (!component.empty()) {
        // With a component type given, only the component this lookup returns is checked; others
        // on the object that have the operation don't count.
        const Component* c = target.GetComponentByType(component);
        if (!c) return "no " + std::string(component) + " on " + target.Path();
        const OpInfo* info = c->Type().FindOp(op);
        if (!info)
            return c->Type().Name() + " on " + target.Path() + " has no operation '" + op + "'";
        return ArgProblem(*c, *info, arg);
    }
    // Every component that has the operation runs it: each must take the argument.
    bool found = false;
    for (const auto& c : target.Components()) {
        // A destroyed component neither counts as having the operation nor can fail the check.
        if (c->IsDestroyed()) continue;
        const OpInfo* info = c->Type().FindOp(op);
        if (!info) continue;
        found = true;
        if (std::string p = ArgProblem(*c, *info, arg); !p.empty()) return p;
    }
    if (!found) return "no component on " + target.Path() + " has an operation '" + op + "'";
    return {};
}

void CheckBinding(LoadContext& ctx, const SceneObject& target, std::string_view component,
                  std::string_view operation, const Arg& arg, std::string_view binding) {
    std::string problem = BindingProblem(target, component, operation, arg);
    if (!problem.empty()) Fail(ctx, binding, problem);
}

void CheckCallback(LoadContext& ctx, const Component* target, const std::string& name,
                   std::string_view binding) {
    // A null component becomes a null object, which the other overload lets pass.
    CheckCallback(ctx, target ? &target->Object() : nullptr, name, binding);
}

void CheckCallback(LoadContext& ctx, const SceneObject* target, const std::string& name,
                   std::string_view binding) {
    if (!target || name.empty()) return;
    // The empty component type makes every component with the operation count, and the empty
    // argument makes one that needs a value fail.
    CheckBinding(ctx, *target, {}, name, {}, std::string(binding) + " '" + name + "'");
}

void CheckDelayedCall(LoadContext& ctx, const Component& owner, std::string_view name) {
    const std::string binding = "delayed call '" + std::string(name) + "'";
    const OpInfo* info = owner.Type().FindOp(name);
    // Fail throws, so `info` is not null below this line.
    if (!info) Fail(ctx, binding, owner.Type().Name() + " has no operation of that name");
    // The call will come with no value, so an operation that wants one is refused now, not when
    // the delay is over.
    if (info->arg != ArgKind::None)
        Fail(
            ctx, binding,
            owner.Type().Name() + "." + info->name + " takes an argument; a delayed call has none");
}

}  // namespace engine
