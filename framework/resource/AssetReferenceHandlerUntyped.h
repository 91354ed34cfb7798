#pragma once
// The untyped handle, AssetReferenceHandler<> (T = void), for code that holds an
// IAssetReference. It keeps routines waiting while the reference is not done, so a
// failed load keeps them waiting; it has no Completed.
#include "framework/resource/AssetReferenceHandler.h"

namespace QXGame::Resource {

template <>
class AssetReferenceHandler<void> : public Engine::IEnumerator {
public:
    explicit AssetReferenceHandler(std::shared_ptr<IAssetReference> reference)
        : m_Reference(std::move(reference)), m_Version(m_Reference ? m_Reference->Version() : 0) {}

    IAssetReference& InternalReference() const {
        if (!IsValid()) throw InvalidReferenceException();
        return *m_Reference;
    }
    bool IsValid() const noexcept { return m_Reference && m_Reference->Version() == m_Version; }
    bool IsDone() const { return InternalReference().IsDone(); }
    std::any Result() const { return InternalReference().GetResultAsObject(); }
    const std::string& GetID() const { return InternalReference().GetID(); }
    void AddDestroyed(IAssetReference::Callback callback) { InternalReference().AddDestroyed(std::move(callback)); }
    void RemoveDestroyed(const IAssetReference::Callback& callback) { InternalReference().RemoveDestroyed(callback); }
    void Release() {
        InternalReference().Release();
        m_Reference.reset();
    }

    bool MoveNext() override { return !InternalReference().IsDone(); }
    const Engine::Yield& Current() const override {
        static const Engine::Yield none;
        return none;
    }

private:
    std::shared_ptr<IAssetReference> m_Reference;
    int m_Version;
};

}  // namespace QXGame::Resource
