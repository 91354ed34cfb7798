/*
 * Formats the tweened value and rebuilds the rich text from its whole and fractional parts on each
 * update.
 */
#include "framework/ui/tween/uTweenTimer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenTimer, Engine::ValueTweener)

void uTweenTimer::Fields(Engine::FieldVisitor& v) {
    ValueTweener::Fields(v);
    v.Field("format", format);
    v.Field("digitSize", digitSize);
}

void uTweenTimer::SetValue(float value) {
    m_Value = value;
    OnValueUpdate(value, false);
}

// With the format "0.00", 12.5 becomes "12.50" and then "12:<size=20>50</size>".
void uTweenTimer::OnValueUpdate(float value, bool isFinished) {
    (void)isFinished;
    const std::string number = Engine::NumberFormat::Format(value, format);
    const size_t point = number.find('.');
    sb.clear();
    if (value < 10) sb += zero;
    // Without a point, npos as the count copies the whole number, and the size tags stay empty.
    sb.append(number, 0, point);
    sb += size1;
    sb += std::to_string(digitSize);
    sb += size2;
    if (point != std::string::npos) sb.append(number, point + 1, std::string::npos);
    sb += size3;
    if (!m_text) m_text = GetComponent<Engine::Text>();
    if (m_text) m_text->SetText(sb);
}

}  // namespace QXGame
