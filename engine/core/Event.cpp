// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Event.h"

#include "engine/core/Engine.h"

namespace engine {

// The names are stored unchecked here, unlike in Read, so a component or operation that does not
// exist shows up only when Invoke tries it.
void Event::AddAction(SceneObject& target, std::string component, std::string operation, Arg arg) {
    actions.push_back(
        {ObjectRef(&target), std::move(component), std::move(operation), std::move(arg)});
}

void ListenerToken::Remove() {
    // Marks the shared entry instead of touching the list, so an Invoke under way sees the removal
    // in its own copy. If the entry is already gone, nothing happens. The event drops a marked
    // entry at its next Prune.
    if (auto e = entry.lock()) e->removed = true;
    entry.reset();
}

namespace {
// The owned flag tells a listener added without an owner from one whose owner is gone. IsDestroyed
// is asked too, because a destroyed component stays in memory until the safe point.
bool Live(const detail::EventListener& e) {
    if (e.removed) return false;
    if (!e.owned) return true;
    const Component* owner = e.owner.Get();
    return owner && !owner->IsDestroyed();
}
}  // namespace

bool ListenerToken::Active() const {
    auto e = entry.lock();
    return e && Live(*e);
}

ListenerToken Event::Add(std::shared_ptr<detail::EventListener> entry) {
    Prune();
    // Made before the move below, which leaves `entry` null.
    ListenerToken token{std::weak_ptr<detail::EventListener>(entry)};
    listeners.push_back(std::move(entry));
    return token;
}

ListenerToken Event::AddListener(std::function<void()> listener) {
    auto e = std::make_shared<detail::EventListener>();
    e->call = std::move(listener);
    return Add(std::move(e));
}

ListenerToken Event::AddListener(const Component& owner, std::function<void()> listener) {
    auto e = std::make_shared<detail::EventListener>();
    e->call = std::move(listener);
    e->owner = Handle<Component>(&owner);
    e->owned = true;
    return Add(std::move(e));
}

void Event::RemoveListener(const ListenerToken& token) {
    // The mark silences the listener in a running Invoke; Prune then drops it from this list. An
    // expired or empty token changes nothing.
    if (auto e = token.entry.lock()) e->removed = true;
    Prune();
}

void Event::RemoveAllListeners() {
    // Clearing alone would not stop a running Invoke, whose copy shares these entries.
    for (auto& e : listeners) e->removed = true;
    listeners.clear();
}

// Entries leave the list only here, never while Invoke walks its own copy of it.
void Event::Prune() {
    std::erase_if(listeners, [](const auto& e) { return !Live(*e); });
}

bool Event::Empty() const {
    // Counts live listeners because the list can still hold dead entries until the next Prune.
    return actions.empty() && ListenerCount() == 0;
}

std::size_t Event::ListenerCount() const {
    std::size_t n = 0;
    for (const auto& e : listeners)
        if (Live(*e)) ++n;
    return n;
}

// Compares the operation name alone; neither the target nor the component matters.
bool Event::Calls(std::string_view operation) const {
    for (const auto& a : actions)
        if (a.operation == operation) return true;
    return false;
}

void Event::Invoke(Engine& engine) const {
    // Copies: an action may change, or destroy, the event it belongs to. The entries are
    // shared, so a removal made while this runs is seen before each call.
    const std::vector<EventAction> bound = actions;
    const std::vector<std::shared_ptr<detail::EventListener>> code = listeners;
    // Declared after the copies, so it is released before them: the settling this may set off can
    // free the event itself while both lists still exist.
    Engine::Hold hold(engine);  // destruction waits until every action and listener ran
    for (const auto& a : bound) {
        SceneObject* target = a.target.Get();
        if (!target) {
            engine.log.Error("event action '" + a.operation + "' has no target");
            continue;
        }
        if (a.component.empty()) {
            if (target->SendMessage(a.operation, a.arg) == 0)
                engine.log.Error("no component on " + target->Path() + " has an operation '" +
                                 a.operation + "'");
            continue;
        }
        Component* c = target->GetComponentByType(a.component);
        if (!c) {
            engine.log.Error("no " + a.component + " on " + target->Path() + " for '" +
                             a.operation + "'");
            continue;
        }
        c->Call(a.operation, a.arg);
    }
    for (const auto& e : code) {
        // Bound actions ran first, so one that destroyed an owner already silences that owner's
        // listeners in this same call.
        if (!Live(*e)) continue;
        // The entry stays alive through the call even if the listener removes itself.
        const Component* owner = e->owned ? e->owner.Get() : nullptr;
        engine.Guard(owner, "event listener", e->call);
    }
}

void FieldCodec<Event>::Read(Event& ev, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) throw std::runtime_error("an event is an array of actions");
    // A value that is not an array leaves the old actions in place; any later error finds them
    // already gone.
    ev.actions.clear();
    // Sized once up front because the deferred checks below keep references to the elements;
    // growing the vector in the loop could move them.
    ev.actions.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& a = j[i];
        if (!a.is_object() || !a.contains("target") || !a.contains("op"))
            throw std::runtime_error("action " + std::to_string(i) +
                                     " needs \"target\" and \"op\"");
        EventAction& out = ev.actions[i];
        FieldCodec<ObjectRef>::Read(out.target, a.at("target"), ctx);
        out.component = a.value("component", "");
        out.operation = a.at("op").get<std::string>();
        // Integers are tested before numbers in general, which include them: 1 becomes an int, 1.5
        // a float. A null counts as no argument.
        if (auto it = a.find("arg"); it != a.end()) {
            if (it->is_boolean())
                out.arg = it->get<bool>();
            else if (it->is_number_integer())
                out.arg = ReadNumber<int>(*it);
            else if (it->is_number())
                out.arg = ReadNumber<float>(*it);
            else if (it->is_string())
                out.arg = it->get<std::string>();
            else if (!it->is_null())
                throw std::runtime_error("action " + std::to_string(i) +
                                         ": \"arg\" must be a bool, number or string");
        }
        // Checked once the target is resolved (the step above runs first): a name that
        // reaches nothing fails the load, not the press.
        ctx.Defer([&out, i, from = ctx.Current(), where = ctx.Location(), &ctx] {
            // By the time this runs the context has moved on, so the saved position is put back
            // for errors to name the right place. A null target is not checked here; Invoke logs
            // it.
            ctx.SetCurrent(from, where);
            if (SceneObject* target = out.target.Get())
                CheckBinding(ctx, *target, out.component, out.operation, out.arg,
                             "action " + std::to_string(i));
        });
    }
}

Json FieldCodec<Event>::Write(const Event& ev, SaveContext& ctx) {
    Json out = Json::array();
    for (const auto& a : ev.actions) {
        Json j{{"target", FieldCodec<ObjectRef>::Write(a.target, ctx)}, {"op", a.operation}};
        // Left out when empty, which Read takes as the default.
        if (!a.component.empty()) j["component"] = a.component;
        switch (KindOf(a.arg)) {
            case ArgKind::None:
                break;
            case ArgKind::Bool:
                j["arg"] = std::get<bool>(a.arg);
                break;
            case ArgKind::Int:
                j["arg"] = std::get<int>(a.arg);
                break;
            case ArgKind::Float:
                // Stays a JSON float even when whole, so 2.0 is read back as a float and not an
                // int.
                j["arg"] = std::get<float>(a.arg);
                break;
            case ArgKind::String:
                j["arg"] = std::get<std::string>(a.arg);
                break;
        }
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace engine
