#pragma once
// Shows the tweened value as a timer on its object's text: the number formatted
// with `format`, a leading "0" below 10, the point shown as ":" and the fractional
// digits in the rich-text size `digitSize` ("05:<size=20>25</size>").
#include "engine/animation/ValueTweener.h"
#include "engine/ui/Text.h"

#include <string>

namespace QXGame {

class uTweenTimer : public Engine::ValueTweener {
    QX_OBJECT("uTweenTimer")
public:
    static constexpr const char* size1 = ":<size=";
    static constexpr const char* size2 = ">";
    static constexpr const char* size3 = "</size>";
    static constexpr const char* zero = "0";

    Engine::Ref<Engine::Text> m_text;
    std::string format = "0.00";
    int digitSize = 20;
    std::string sb;

    uTweenTimer() { sb.reserve(256); }

    // Stores the value as the current one and shows it now.
    void SetValue(float value);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnValueUpdate(float value, bool isFinished) override;
};

}  // namespace QXGame
