// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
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

namespace detail {
struct EventListener {
    std::function<void()> call;
    Handle<Component> owner;
    bool owned = false;
    bool removed = false;
};
}  // namespace detail

// What AddListener hands back: removes that one listener. Copies name the same listener; it
// may outlive the event.
class ListenerToken {
public:
    ListenerToken() = default;
    // The listener is never called again, even if the event is running right now.
    void Remove();
    // Added and neither removed nor left behind by its owner.
    bool Active() const;

private:
    friend class Event;
    explicit ListenerToken(std::weak_ptr<detail::EventListener> entry) : entry(std::move(entry)) {}
    std::weak_ptr<detail::EventListener> entry;
};

// An ordered list of bound actions (from the scene file or code), then code listeners.
// Each runs through the exception boundary; a failing one does not stop the rest. While it
// runs, a listener removed (by itself or another) is not called again, and one added waits
// for the next time.
class Event {
public:
    std::vector<EventAction> actions;

    void AddAction(SceneObject& target, std::string component, std::string operation, Arg arg = {});
    // Keep the token to remove the listener later.
    ListenerToken AddListener(std::function<void()> listener);
    // A listener that belongs to `owner`: never called once the owner is destroyed.
    ListenerToken AddListener(const Component& owner, std::function<void()> listener);
    void RemoveListener(const ListenerToken& token);
    void RemoveAllListeners();
    bool Empty() const;
    std::size_t ListenerCount() const;
    // True when some bound action calls this operation.
    bool Calls(std::string_view operation) const;

    void Invoke(Engine& engine) const;

private:
    ListenerToken Add(std::shared_ptr<detail::EventListener> entry);
    void Prune();

    std::vector<std::shared_ptr<detail::EventListener>> listeners;
};

// [{"target": "/Main", "component": "LogicController", "op": "SetStateLevels", "arg": 1}, ...]
template <>
struct FieldCodec<Event> {
    static void Read(Event& ev, const Json& j, LoadContext& ctx);
    static Json Write(const Event& ev, SaveContext& ctx);
};

}  // namespace engine
