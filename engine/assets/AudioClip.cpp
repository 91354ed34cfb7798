/*
 * Keeps an encoded sound whole and walks the chunks of its WAVE header for channel count,
 * frequency and sample count, which stay 0 when the walk finds no usable format.
 */
#include "engine/assets/AudioClip.h"

#include "engine/core/FieldVisitor.h"

#include <cstdint>

namespace Engine {

QX_REGISTER_TYPE(AudioClip, Object)

void AudioClip::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_Channels", m_Channels);
    v.Field("m_Frequency", m_Frequency);
    v.Field("m_Samples", m_Samples);
}

void AudioClip::SetData(std::string encoded) {
    m_Data = std::move(encoded);
    m_Channels = m_Frequency = m_Samples = 0;
    const std::string& d = m_Data;
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return;
    // Reads n bytes with the lowest first: bytes 44 AC give 0xAC44, which is 44100.
    auto le = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + static_cast<size_t>(i)]);
        return v;
    };
    int bitsPerSample = 0;
    size_t at = 12;
    while (at + 8 <= d.size()) {
        uint32_t size = le(at + 4, 4);
        size_t body = at + 8;
        if (d.compare(at, 4, "fmt ") == 0 && size >= 16 && body + 16 <= d.size()) {
            m_Channels = static_cast<int>(le(body + 2, 2));
            m_Frequency = static_cast<int>(le(body + 4, 4));
            bitsPerSample = static_cast<int>(le(body + 14, 2));
        } else if (d.compare(at, 4, "data") == 0 && m_Channels > 0 && bitsPerSample >= 8) {
            uint64_t available = std::min<uint64_t>(size, d.size() - body);
            // Samples are per channel: 400 bytes of 16-bit stereo give 400 / (2 × 2) = 100.
            m_Samples = static_cast<int>(available / (static_cast<uint64_t>(m_Channels) * static_cast<uint64_t>(bitsPerSample / 8)));
            return;
        }
        if (size > d.size() - body) return;
        // Chunks start at even offsets, so an odd size is followed by one padding byte.
        at = body + size + (size & 1);
    }
}

}  // namespace Engine
