#pragma once
// How a reference holds its result: engine objects through Engine::Ref (null once the
// engine destroyed them, e.g. with their bundle), plain objects such as bundle
// loaders through shared ownership.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace QXGame::Resource {

template <class T>
struct AssetResult {
    static constexpr bool IsEngineObject = std::is_base_of_v<Engine::Object, T>;
    using Holder = std::conditional_t<IsEngineObject, Engine::Ref<T>, std::shared_ptr<T>>;

    static bool IsPresent(const Holder& h) { return static_cast<bool>(h); }
    static T* Get(const Holder& h) {
        if constexpr (IsEngineObject) return h.Get();
        else return h.get();
    }
};

namespace detail {
template <class T, class = void>
struct HasStaticTypeName : std::false_type {};
template <class T>
struct HasStaticTypeName<T, std::void_t<decltype(T::StaticTypeName)>> : std::true_type {};
std::string DemangledTypeName(const std::type_info& type);
}  // namespace detail

// The short name of a result type, as it appears in reference class names in logs.
template <class T>
const std::string& AssetTypeName() {
    static const std::string name = [] {
        if constexpr (detail::HasStaticTypeName<T>::value) return std::string(T::StaticTypeName);
        else return detail::DemangledTypeName(typeid(T));
    }();
    return name;
}

}  // namespace QXGame::Resource
