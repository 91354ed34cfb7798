#pragma once
// A reference class as a value: its name for logs, its hash code (the key of the
// cache and the pool) and its parameterless constructor.
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>

namespace QXGame::Resource {

class IAssetReference;

struct ReferenceType {
    std::string name;
    size_t hash;
    std::shared_ptr<IAssetReference> (*create)();

    template <class R>
    static const ReferenceType& Of() {
        static const ReferenceType type{R::ClassName(), typeid(R).hash_code(),
                                        []() -> std::shared_ptr<IAssetReference> { return std::make_shared<R>(); }};
        return type;
    }
    bool operator==(const ReferenceType& o) const { return hash == o.hash; }
};

}  // namespace QXGame::Resource
