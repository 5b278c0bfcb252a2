// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

// The services of one world by type: the platform's devices (renderer, audio, host bridge,
// gallery, HTTP) and the engine packages (preferences, localization, sprites). Owned or not.
class Services {
public:
    template <class T>
    void Provide(T* service) {
        map[std::type_index(typeid(T))] = Slot{service, {}};
    }
    template <class T>
    T& Own(std::shared_ptr<T> service) {
        T* raw = service.get();
        map[std::type_index(typeid(T))] = Slot{raw, std::shared_ptr<void>(std::move(service))};
        return *raw;
    }
    template <class T>
    T* Get() const {
        auto it = map.find(std::type_index(typeid(T)));
        return it == map.end() ? nullptr : static_cast<T*>(it->second.raw);
    }
    template <class T>
    T& Require(const char* what) const {
        if (T* t = Get<T>()) return *t;
        throw std::runtime_error(std::string("no ") + what + " service in this world");
    }
    template <class T>
    void Remove() {
        map.erase(std::type_index(typeid(T)));
    }

private:
    struct Slot {
        void* raw = nullptr;
        std::shared_ptr<void> owned;
    };
    std::unordered_map<std::type_index, Slot> map;
};

}  // namespace engine
