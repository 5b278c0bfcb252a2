// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace engine {

// The component types a scene file may name, by type name. Each layer registers its own.
class TypeRegistry {
public:
    template <class T>
    void Register() {
        const TypeInfoBase& t = TypeOf<T>();
        types[t.Name()] = &t;
    }
    const TypeInfoBase* Find(std::string_view name) const {
        auto it = types.find(name);
        return it == types.end() ? nullptr : it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [n, t] : types) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, const TypeInfoBase*, std::less<>> types;
};

}  // namespace engine
