#pragma once
// A result type as a value, with the reference classes that can serve it, so that a
// back end (a virtual interface) can choose the class for any result type.
#include "framework/resource/AssetReference.h"
#include "framework/resource/AssetReferenceDataBase.h"
#include "framework/resource/ReferenceType.h"

#include <typeinfo>

namespace QXGame::Resource {

struct ResultTypeInfo {
    const std::type_info& type;
    const ReferenceType& plain;     // AssetReference<T>
    const ReferenceType& database;  // AssetReferenceDataBase<T>

    template <class T>
    static const ResultTypeInfo& Of() {
        static const ResultTypeInfo info{typeid(T), ReferenceType::Of<AssetReference<T>>(), ReferenceType::Of<AssetReferenceDataBase<T>>()};
        return info;
    }
};

}  // namespace QXGame::Resource
