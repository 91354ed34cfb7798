/*
 * Reveals rich text step by step from a coroutine that moves characters from original to showText
 * while richTags holds the tags still open. playAvgText starts it, or leaves waitToActive for
 * Update when the object is hidden. OnDisable copies the three working values and OnEnable resumes
 * from that copy by passing an empty text. Both the natural end and stopAvgText go through Finish,
 * which clears the state and then reports.
 */
#include "framework/ui/UIAvgRichText.h"

#include "engine/runtime/Yield.h"
#include "engine/scene/GameObject.h"

namespace QXGame {

QX_REGISTER_TYPE(UIAvgRichText, Engine::ScriptComponent)

namespace {
// Bytes of the UTF-8 character at the front of s.
size_t FirstCharLength(const std::string& s) {
    if (s.empty()) return 0;
    unsigned char c = static_cast<unsigned char>(s[0]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // Clamped so that a character cut off at the end of the text cannot reach past it.
    return std::min(n, s.size());
}
}  // namespace

void UIAvgRichText::playAvgText(const std::string& content, float interval, float delayOnSpace) {
    if (!mLabel) mLabel = GetGameObject().GetComponent<Engine::Text>();
    // Written "\\n" sequences become line feeds (built anew: an in-place replace trips -Wrestrict at -O2).
    std::string text;
    text.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back(content[i]);
        }
    }
    avgText = text;
    // Stays true unless stopAvgText clears it, so a Finish at the natural end leaves label and
    // coroutine alone.
    mReset = true;
    mActive = true;
    _interval = interval;
    _delayOnSpace = delayOnSpace;
    // A place held from a hidden earlier text belongs to that text.
    DropCache();
    // Handled here because TypeText takes an empty text as the order to resume.
    if (text.empty()) {
        if (mLabel) mLabel->SetText(text);
        Finish(true);
        return;
    }
    if (GetGameObject().ActiveInHierarchy()) {
        if (co) StopCoroutine(co);
        co = StartCoroutine(TypeText(avgText));
    } else {
        // Shown later, the object must not show the old text until the new one starts.
        if (mLabel) mLabel->SetText("");
        waitToActive = true;
    }
}

void UIAvgRichText::DropCache() {
    _hasCache = false;
    _showTxtCache.reset();
    _originalCache.reset();
    _richTagsCache.reset();
}

void UIAvgRichText::Update() {
    if (mActive && waitToActive && GetGameObject().ActiveInHierarchy()) {
        if (co) StopCoroutine(co);
        co = StartCoroutine(TypeText(avgText));
        waitToActive = false;
    }
}

void UIAvgRichText::ShowWithClosedTags() {
    std::string shown = *showText;
    // Innermost first: with a color tag and then a b tag open, the closing tags added are b, then
    // color. showText itself stays without them, since more text follows.
    for (auto it = richTags->rbegin(); it != richTags->rend(); ++it)
        if (auto name = richTag.Search(*it)) shown += "</" + name->groups[0] + ">";
    if (mLabel) mLabel->SetText(shown);
}

Engine::Routine UIAvgRichText::TypeText(std::string text) {
    if (!text.empty()) {
        richTags = std::vector<std::string>{};
        showText = std::string();
        original = text;
        if (mLabel) mLabel->SetText("");
    } else {
        richTags = _richTagsCache ? *_richTagsCache : std::vector<std::string>{};
        showText = _showTxtCache ? *_showTxtCache : std::string();
        original = _originalCache ? *_originalCache : std::string();
    }
    for (;;) {
        // Finish unsets original, so a coroutine that wakes after it ends here.
        if (!original || original->empty()) {
            if (mActive) {
                if (mLabel && showText) mLabel->SetText(*showText);
                Finish(true);
            }
            co_return;
        }
        // Tags move across whole and cost no time.
        bool tagMoved = false;
        // An opening tag is remembered and a closing one drops the latest, whatever its name, so
        // tags are expected to nest properly.
        while (!original->empty() && (*original)[0] == '<') {
            std::optional<TextPattern::Match> m;
            if ((m = richStart.MatchAt(*original, 0))) {
                richTags->push_back(m->groups[0]);
            } else if ((m = richEnd.MatchAt(*original, 0))) {
                if (!richTags->empty()) richTags->pop_back();
            } else {
                break;  // an ordinary "<"
            }
            *showText += m->groups[0];
            original->erase(0, m->groups[0].size());
            tagMoved = true;
        }
        // A text ending in a tag finishes now rather than after one more wait.
        if (tagMoved && original->empty()) continue;
        size_t n = FirstCharLength(*original);
        // The wait follows the character just shown: with the defaults a space holds for 0.06 + 1
        // = 1.06 seconds.
        float wait = _interval + ((*original)[0] == ' ' ? _delayOnSpace : 0);
        *showText += original->substr(0, n);
        original->erase(0, n);
        ShowWithClosedTags();
        co_yield Engine::WaitForSeconds(wait);
    }
}

void UIAvgRichText::Finish(bool iscallback) {
    // A second call does nothing until another text is played, so onFinished fires at most once
    // for each text.
    if (!mActive) return;
    mActive = false;
    if (!mReset) {
        if (mLabel) mLabel->SetText(avgText);
        if (co) StopCoroutine(co);
    }
    DropCache();
    showText.reset();
    original.reset();
    richTags.reset();
    // Last, so that a callback that plays the next text keeps what that text set up.
    if (onFinished && iscallback) onFinished();
}

void UIAvgRichText::stopAvgText(bool callCB) {
    mReset = false;
    Finish(callCB);
}

void UIAvgRichText::OnDisable() {
    // The working values are set only while a text is being typed, so there is nothing to keep
    // otherwise; a copy not yet resumed from is not overwritten.
    if (_hasCache || !showText || !original || !richTags) return;
    _hasCache = true;
    _showTxtCache = *showText;
    _originalCache = *original;
    _richTagsCache = *richTags;
}

void UIAvgRichText::OnEnable() {
    if (mActive && co && _hasCache) {
        _hasCache = false;
        co = StartCoroutine(TypeText(std::string()));
    }
}

void UIAvgRichText::OnDestroy() {
    // With the callback gone, a later Finish reports to nobody.
    onFinished = nullptr;
    if (co) StopCoroutine(co);
}

void UIAvgRichText::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("avgText", avgText);
    v.Field("_interval", _interval);
    v.Field("_delayOnSpace", _delayOnSpace);
    v.Field("mLabel", mLabel);
}

}  // namespace QXGame
