#pragma once
// An audio clip: the encoded sound file, with its format read from a WAVE header.
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace Engine {

class AudioClip : public Object {
    QX_OBJECT("AudioClip")
public:
    // Keeps the bytes; channels, frequency and samples come from a WAVE header (0 otherwise).
    void SetData(std::string encoded);
    const std::string& GetRawData() const { return m_Data; }
    int Channels() const { return m_Channels; }
    int Frequency() const { return m_Frequency; }
    int Samples() const { return m_Samples; }
    float Length() const { return m_Frequency > 0 ? static_cast<float>(m_Samples) / static_cast<float>(m_Frequency) : 0.0f; }
    void Fields(FieldVisitor& v) override;

private:
    std::string m_Data;
    int m_Channels = 0;
    int m_Frequency = 0;
    int m_Samples = 0;
};

}  // namespace Engine
