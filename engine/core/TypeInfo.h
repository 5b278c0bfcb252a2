// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class Engine;
class SceneObject;
class LoadContext;
class SaveContext;

using Json = nlohmann::json;

// A field that a scene file may set, read and written through its codec.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&, SaveContext&)> write;
};

// An operation callable by name (delayed calls, fade callbacks, scene event bindings).
struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

class TypeInfoBase {
public:
    explicit TypeInfoBase(std::string name) : name(std::move(name)) {}
    const std::string& Name() const { return name; }
    const std::vector<FieldInfo>& Fields() const { return fields; }
    const std::vector<OpInfo>& Ops() const { return ops; }
    const FieldInfo* FindField(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    // The last registered operation of that name wins, so a subclass may replace its base's.
    const OpInfo* FindOp(std::string_view n) const {
        for (auto it = ops.rbegin(); it != ops.rend(); ++it)
            if (it->name == n) return &*it;
        return nullptr;
    }
    std::unique_ptr<Component> Create() const { return factory ? factory() : nullptr; }
    // The types this one inherits (through Inherit), nearest first.
    const std::vector<std::string>& Bases() const { return bases; }
    // True for its own name and the name of every type it inherits: a binding naming a base
    // type reaches a subclass, as GetComponent<Base> does.
    bool IsA(std::string_view typeName) const {
        if (name == typeName || typeName == "Component") return true;
        for (const auto& b : bases)
            if (b == typeName) return true;
        return false;
    }
    // Run on each component of the type once a scene file is built (references resolved);
    // they throw SceneError through the context for a binding that reaches nothing.
    using LoadCheck = std::function<void(const Component&, LoadContext&)>;
    const std::vector<LoadCheck>& LoadChecks() const { return checks; }

protected:
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<std::string> bases;
    std::vector<LoadCheck> checks;
    std::function<std::unique_ptr<Component>()> factory;
};

template <class V, class Enable = void>
struct FieldCodec;  // static void Read(V&, const Json&, LoadContext&); static Json Write(const V&,
                    // SaveContext&);

// A scene number for a value of type V: for an integer a whole number in V's range (3.0 is 3),
// for a float a finite number in float's range. Anything else throws: converting 1e30 to an
// int, or keeping an infinite size, would be undefined or poison the layout.
template <class V>
V ReadNumber(const Json& j) {
    static_assert(std::is_arithmetic_v<V>);
    if constexpr (std::is_same_v<V, bool>) {
        return j.get<bool>();
    } else if constexpr (std::is_integral_v<V>) {
        using Limits = std::numeric_limits<V>;
        const auto fail = [] {
            return std::runtime_error("expected a whole number from " +
                                      std::to_string(Limits::min()) + " to " +
                                      std::to_string(Limits::max()));
        };
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(Limits::max())) throw fail();
            return static_cast<V>(u);
        }
        if (j.is_number_integer()) {
            const auto i = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<V>) {
                if (i < 0 || static_cast<std::uint64_t>(i) > Limits::max()) throw fail();
            } else {
                if (i < static_cast<std::int64_t>(Limits::min()) ||
                    i > static_cast<std::int64_t>(Limits::max()))
                    throw fail();
            }
            return static_cast<V>(i);
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // Strict bounds one past the range: exact for 32-bit types, and never 2^63 for 64.
            if (std::floor(d) == d && d > static_cast<double>(Limits::min()) - 1.0 &&
                d < static_cast<double>(Limits::max()) + 1.0)
                return static_cast<V>(d);
        }
        throw fail();
    } else {
        if (!j.is_number()) throw std::runtime_error("expected a number");
        const double d = j.get<double>();
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<V>::max())))
            throw std::runtime_error("the number " + j.dump() + " is out of range");
        return static_cast<V>(d);
    }
}

// "from MIN to MAX", for range errors of fields.
template <class V>
std::string RangeText(V min, V max) {
    auto text = [](V v) {
        if constexpr (std::is_integral_v<V>) {
            return std::to_string(v);
        } else {
            std::string t = Json(v).dump();
            if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
            return t;
        }
    };
    return "from " + text(min) + " to " + text(max);
}

template <class T>
class TypeInfo : public TypeInfoBase {
public:
    explicit TypeInfo(std::string name) : TypeInfoBase(std::move(name)) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            factory = [] { return std::unique_ptr<Component>(new T()); };
    }

    template <class M, class C>
    TypeInfo& Field(std::string fieldName, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        // Scene files use these keys for the component itself.
        if (fieldName == "type" || fieldName == "enabled")
            throw std::logic_error(Name() + ": a field may not be named '" + fieldName + "'");
        fields.push_back(FieldInfo{std::move(fieldName),
                                   [member](Component& c, const Json& j, LoadContext& ctx) {
                                       FieldCodec<M>::Read(static_cast<T&>(c).*member, j, ctx);
                                   },
                                   [member](const Component& c, SaveContext& ctx) -> Json {
                                       return FieldCodec<M>::Write(static_cast<const T&>(c).*member,
                                                                   ctx);
                                   }});
        return *this;
    }

    // A number field that must lie in [min, max]; a scene value outside it fails the load
    // with a SceneError naming the file, the object and the field.
    template <class M, class C>
    requires std::is_arithmetic_v<M> TypeInfo& Field(std::string fieldName, M C::*member, M min,
                                                     M max) {
        Field(fieldName, member);
        auto read = std::move(fields.back().read);
        fields.back().read = [read = std::move(read), member, min, max](Component& c, const Json& j,
                                                                        LoadContext& ctx) {
            const M value = ReadNumber<M>(j);
            if (value < min || value > max)
                throw std::runtime_error(j.dump() + " is out of range (" + RangeText(min, max) +
                                         ")");
            read(c, j, ctx);
        };
        return *this;
    }

    template <class R, class C>
    TypeInfo& Op(std::string opName, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        ops.push_back({std::move(opName), ArgKind::None,
                       [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class R, class C, class A>
    TypeInfo& Op(std::string opName, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Plain = std::remove_cvref_t<A>;
        constexpr ArgKind kind = std::is_same_v<Plain, bool>    ? ArgKind::Bool
                                 : std::is_same_v<Plain, int>   ? ArgKind::Int
                                 : std::is_same_v<Plain, float> ? ArgKind::Float
                                                                : ArgKind::String;
        static_assert(std::is_same_v<Plain, bool> || std::is_same_v<Plain, int> ||
                          std::is_same_v<Plain, float> || std::is_same_v<Plain, std::string>,
                      "operations take nothing or one bool, int, float or string");
        ops.push_back({std::move(opName), kind, [fn](Component& c, const Arg& a) {
                           (static_cast<T&>(c).*fn)(std::get<Plain>(a));
                       }});
        return *this;
    }

    // A callback by name set in the scene: the operation named by `nameField` (taking nothing)
    // must exist on some component of the object `targetField` points at. `binding` names it
    // in the error.
    template <class R, class C>
    TypeInfo& Callback(std::string binding, R C::*targetField, std::string C::*nameField) {
        static_assert(std::is_base_of_v<C, T>);
        checks.push_back([binding = std::move(binding), targetField, nameField](const Component& c,
                                                                                LoadContext& ctx) {
            const T& self = static_cast<const T&>(c);
            CheckCallback(ctx, (self.*targetField).Get(), self.*nameField, binding);
        });
        return *this;
    }
    // The names of its own operations that the component schedules by name (Invoke): each
    // must be one of its operations taking nothing.
    TypeInfo& DelayedCalls(std::vector<std::string> names) {
        checks.push_back([names = std::move(names)](const Component& c, LoadContext& ctx) {
            for (const auto& n : names) CheckDelayedCall(ctx, c, n);
        });
        return *this;
    }

    // Takes over the fields, operations, load checks and base names of a base class.
    template <class B>
    TypeInfo& Inherit();
};

template <class T>
const TypeInfoBase& TypeOf() {
    static const TypeInfo<T> info = [] {
        TypeInfo<T> t(T::kTypeName);
        T::Describe(t);
        return t;
    }();
    return info;
}

template <class T>
template <class B>
TypeInfo<T>& TypeInfo<T>::Inherit() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfoBase& base = TypeOf<B>();
    fields.insert(fields.end(), base.Fields().begin(), base.Fields().end());
    ops.insert(ops.end(), base.Ops().begin(), base.Ops().end());
    checks.insert(checks.end(), base.LoadChecks().begin(), base.LoadChecks().end());
    bases.push_back(base.Name());
    bases.insert(bases.end(), base.Bases().begin(), base.Bases().end());
    return *this;
}

// Declares the type metadata of a component class. Put it first in the class body and define
// `static void Describe(engine::TypeInfo<T>&)` in the .cpp.
#define SPOT_COMPONENT(T)                                 \
public:                                                   \
    static constexpr const char* kTypeName = #T;          \
    const ::engine::TypeInfoBase& Type() const override { \
        return ::engine::TypeOf<T>();                     \
    }                                                     \
    static void Describe(::engine::TypeInfo<T>& type);    \
                                                          \
private:

// ---- codecs of plain values -------------------------------------------------------------

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V>>> {
    static void Read(V& v, const Json& j, LoadContext&) { v = ReadNumber<V>(j); }
    static Json Write(const V& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& v, const Json& j, LoadContext&) { v = j.get<std::string>(); }
    static Json Write(const std::string& v, SaveContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static void Read(V& v, const Json& j, LoadContext&) {
        v = static_cast<V>(j.get<std::underlying_type_t<V>>());
    }
    static Json Write(const V& v, SaveContext&) {
        return static_cast<std::underlying_type_t<V>>(v);
    }
};

template <>
struct FieldCodec<Vec2> {
    static void Read(Vec2& v, const Json& j, LoadContext& ctx);
    static Json Write(const Vec2& v, SaveContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Color> {
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    static void Read(Color& v, const Json& j, LoadContext& ctx);
    static Json Write(const Color& v, SaveContext&);
};

template <>
struct FieldCodec<Rect> {
    static void Read(Rect& v, const Json& j, LoadContext& ctx);
    static Json Write(const Rect& v, SaveContext&) {
        return Json::array({v.x, v.y, v.width, v.height});
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(std::vector<V>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) throw std::runtime_error("expected an array");
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<V>::Read(v[i], j[i], ctx);
    }
    static Json Write(const std::vector<V>& v, SaveContext& ctx) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<V>::Write(e, ctx));
        return out;
    }
};

}  // namespace engine
