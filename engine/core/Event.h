#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class Engine;

// One bound action of an event: an operation by name on a target object, with an optional
// argument. With `component` empty, every component of the target that has the operation runs it.
struct EventAction {
    ObjectRef target;
    std::string component;
    std::string operation;
    Arg arg;
};

// An ordered list of bound actions (from the scene file or code), then code listeners.
// Each runs through the exception boundary; a failing one does not stop the rest.
class Event {
public:
    std::vector<EventAction> actions;

    void AddAction(SceneObject& target, std::string component, std::string operation,
                   Arg arg = {});
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    bool Empty() const { return actions.empty() && listeners.empty(); }
    // True when some bound action calls this operation.
    bool Calls(std::string_view operation) const;

    void Invoke(Engine& engine) const;

private:
    std::vector<std::function<void()>> listeners;
};

// [{"target": "/Main", "component": "LogicController", "op": "SetStateLevels", "arg": 1}, ...]
template <>
struct FieldCodec<Event> {
    static void Read(Event& ev, const Json& j, LoadContext& ctx);
    static Json Write(const Event& ev, SaveContext& ctx);
};

}  // namespace engine
