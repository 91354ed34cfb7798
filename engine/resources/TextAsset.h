/*
 * Holds the content in one string, which the accessors read and SetData replaces.
 */
#pragma once
// A text or binary asset: its bytes as loaded.
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace Engine {

class TextAsset : public Object {
    QX_OBJECT("TextAsset")
public:
    TextAsset() = default;
    explicit TextAsset(std::string bytes) : m_Bytes(std::move(bytes)) {}
    const std::string& GetText() const { return m_Bytes; }
    // Copies on each call, while GetText and Data return references that see a later SetData.
    std::vector<uint8_t> GetBytes() const { return {m_Bytes.begin(), m_Bytes.end()}; }
    const std::string& Data() const { return m_Bytes; }
    size_t GetDataSize() const { return m_Bytes.size(); }
    void SetData(std::string bytes) { m_Bytes = std::move(bytes); }
    void Fields(FieldVisitor& v) override;

private:
    // A std::string keeps zero bytes, so binary content retains its full length.
    std::string m_Bytes;
};

}  // namespace Engine
