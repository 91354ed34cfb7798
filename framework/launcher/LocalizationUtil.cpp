/*
 * Looks a key up in the launcher's text table, picks the column for the current language and turns
 * line break markers into line feeds. The language is settled on the first lookup and kept in
 * CurrentLanguage; calling SetLanguage earlier with a code of 0 or more skips that decision.
 */
#include "framework/launcher/LocalizationUtil.h"

#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "framework/launcher/CfgLanguageText.h"

#include <string_view>

void LocalizationUtil::DecideLanguage() {
    CurrentLanguage = Engine::SettingsStore::GetInt("Language", 0);
    // Any stored code but 0 wins over the system language. One outside 1 to 3 matches no column,
    // so lookups then give back the key.
    if (CurrentLanguage != 0) return;
    switch (Engine::Application::GetSystemLanguage()) {
        case Engine::SystemLanguage::Chinese:
        case Engine::SystemLanguage::ChineseSimplified: CurrentLanguage = 2; break;
        case Engine::SystemLanguage::English: CurrentLanguage = 1; break;
        case Engine::SystemLanguage::ChineseTraditional: CurrentLanguage = 3; break;
        default: CurrentLanguage = DefaultLanguage; break;
    }
}

std::string LocalizationUtil::GetLocalText(const std::string& key) {
    if (CurrentLanguage < 0) DecideLanguage();
    std::string text = key;
    const auto& dict = CfgLanguageText::TextDict();
    if (auto it = dict.find(key); it != dict.end()) {
        switch (CurrentLanguage) {
            case 3: text = it->second.ChineseTraditional; break;
            case 2: text = it->second.ChineseSimplified; break;
            case 1: text = it->second.English; break;
            default: break;
        }
    }
    const std::string_view marker = LineBreakMarker;
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    // Copies the stretch before each marker, then resumes behind it: "a*【N】*b" becomes "a", a line
    // feed and "b". Positions count bytes, as does marker.size().
    for (size_t pos = text.find(marker); pos != std::string::npos; pos = text.find(marker, from)) {
        out.append(text, from, pos - from).push_back('\n');
        from = pos + marker.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}
