#pragma once
// Types a text out character by character on a UI text, keeping rich-text tags
// valid at every step (open tags are closed after what is shown), with an extra
// pause before spaces; hiding the object keeps the place, showing it resumes.
#include "engine/core/FieldVisitor.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/Text.h"
#include "framework/ui/TextPattern.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QXGame {

class UIAvgRichText : public Engine::ScriptComponent {
    QX_OBJECT("UIAvgRichText")
public:
    std::string avgText;
    float _interval = 0.06f;
    float _delayOnSpace = 1;
    std::function<void()> onFinished;
    Engine::Ref<Engine::Text> mLabel;

    void playAvgText(const std::string& content, float interval = 0.06f, float delayOnSpace = 1);
    // Shows the whole text at once; onFinished fires only if callCB.
    void stopAvgText(bool callCB);
    void Finish(bool iscallback);
    bool isActive() const { return mActive; }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    Engine::Routine TypeText(std::string text);

private:
    void ShowWithClosedTags();
    void DropCache();

    bool mReset = false;
    bool mActive = false;
    std::shared_ptr<Engine::Coroutine> co;
    bool waitToActive = false;
    std::optional<std::string> _showTxtCache, _originalCache;
    std::optional<std::vector<std::string>> _richTagsCache;
    bool _hasCache = false;
    std::optional<std::string> showText, original;
    std::optional<std::vector<std::string>> richTags;
    TextPattern richStart{"<[a-z]+.*?>"};
    TextPattern richEnd{"</[a-z]+>"};
    TextPattern richTag{"[a-z]+"};
};

}  // namespace QXGame
