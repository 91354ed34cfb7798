#pragma once
// The untyped face of every asset reference: a counted node of the reference graph
// with a load state, a result and completion / destruction subscribers.
#include "framework/resource/ReferenceType.h"

#include "engine/core/Event.h"

#include <any>
#include <optional>
#include <string>

namespace QXGame::Resource {

class ResourceManager;

class IAssetReference {
public:
    using Callback = Engine::Action<IAssetReference&>;
    virtual ~IAssetReference() = default;

    virtual void Load() = 0;
    virtual void LoadAsync() = 0;
    virtual void Acquire() = 0;
    virtual void Release() = 0;
    virtual void Init(ResourceManager* rm, std::string assetPath, std::optional<std::string> subAssetName) = 0;
    virtual const std::string& GetID() const = 0;
    virtual void AddCompleted(Callback callback) = 0;
    virtual void RemoveCompleted(const Callback& callback) = 0;
    virtual void AddDestroyed(Callback callback) = 0;
    virtual void RemoveDestroyed(const Callback& callback) = 0;
    virtual bool IsDone() const = 0;
    virtual int Version() const = 0;
    virtual std::any GetResultAsObject() const = 0;

    // The class of this object (the cache and pool key).
    virtual const ReferenceType& GetReferenceClass() const = 0;
    // In use: initialised and not destroyed since.
    virtual bool IsValid() const = 0;
    virtual bool IsError() const = 0;
};

}  // namespace QXGame::Resource
