/*
 * Keeps both the settings and the running state of a bar in public fields, so outside code can
 * change them without passing through a setter. Awake runs Init when the component starts, and
 * ReInit runs the same Init again on demand. The two inline queries work from progress and
 * maxProgress alone, so they speak of the value held in progress even while showProgress differs
 * from it. Init is not virtual; a subclass changes the bar through the four virtual methods,
 * Awake, Update and Fields.
 */
#pragma once
// A bar showing a value between 0 and maxProgress: it grows in one of four
// directions or fills a sector, moves toward its target at a speed or in a fixed
// time, and may have a lag bar, a pointer, gradual colours, stacked floors, a
// front/back pair hidden at zero and a value text.
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"

#include <string>
#include <vector>

namespace QXGame {

class ProgressBar : public Engine::UIBehaviour {
    QX_OBJECT("ProgressBar")
public:
    // Sector stands apart from the four straight directions, so code that splits them into
    // horizontal and vertical has to test for it separately.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3, Sector = 100 };
    enum class ChangeType { Speed = 0, Timing = 1 };
    using EndFloorDelegate = Engine::Event<>;

    Engine::Ref<Engine::RectTransform> bar;
    Engine::Ref<Engine::RectTransform> barLag;
    Engine::Ref<Engine::RectTransform> pointer;
    Direction direction = Direction::LeftToRight;
    ChangeType changeType = ChangeType::Speed;
    float changeSpeed = 0;
    float lagSpeed = 0;
    float lagDelayTime = 0;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::MeshText> progressTextTMP;
    float progress = 0;
    bool percentShow = false;
    bool showMaxText = true;
    float maxProgress = 100;
    Engine::Ref<Engine::GameObject> nextFloorObj;
    std::vector<Engine::Color> gradualColors;
    int progressFloors = 1;
    std::vector<Engine::Color> floorsColors;
    bool useBottomColor = false;
    Engine::Color bottomColor = Engine::Color::red();
    Engine::Ref<Engine::Text> floorText;
    int barFillType = 0;
    // Starts slightly above progress (0.01 against 0), so the two differ until something sets them
    // equal.
    float showProgress = 0.01f;
    float lagShowProgress = 0;
    Engine::Ref<Engine::Image> barImg, lagImg;
    float baseSideLength = 0;
    float progressPreSecond = 0, lagProgressPreSecond = 0;
    int totalColorStage = 0;
    float progressPreStage = 0;
    float currLagDelayTime = 0;
    float perFloorProgress = 0;
    int currFloor = 0;
    // Starts unequal to currFloor (100 against 0), so a comparison made before either is set finds
    // a change.
    int lastFloor = 100;
    Engine::Ref<Engine::Image> nextFloorImg;
    EndFloorDelegate endFloorEvent;
    Engine::Ref<Engine::GameObject> front, back;
    float zeroRate = 0.01f;
    Engine::Ref<Engine::Image> frontColor, backColor;
    bool isMoving = false;
    float radius = 0, startAngle = 0;
    float fullProgressAngle = 360;
    bool setText = true;

    void ProgressTo(float toProgress);
    void ProgressToMax();
    void SetProgress(float tarProgress);
    void ProgressFromTo(float fromProgress, float toProgress);
    // The parameter has the same name as the field; a body that keeps that name reaches the field
    // only through this->.
    void SetMaxProgress(float maxProgress);
    void SetProgressFloors(int floorNum);
    void SetLevelMax(const std::string& _str);
    void SetProgressText(const std::string& text);
    void SetProgressTextActive(bool active);
    // A value above the maximum counts as full too, since progress is not clamped here.
    bool IsProgressFull() const { return progress >= maxProgress; }
    // A percentage, not a fraction: progress 30 of maxProgress 120 gives 25, and 150 of 100 gives
    // 150. It needs a maxProgress other than 0.
    float GetProgressRatio() const { return progress * 100 / maxProgress; }
    void SetPointer(Engine::RectTransform* pointerTrans, float pointerProgress);
    void ReInit() { Init(); }
    // The value text for a shown value and maximum, as the bar writes it.
    static std::string FormatProgress(float shown, float max, bool percentShow, bool showMaxText);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override { Init(); }
    void Update() override;

    virtual void InitBarAnchor(Engine::RectTransform* barRect);
    virtual void PointerInit(Engine::RectTransform* pointerRect);
    virtual float CptSideLength();
    virtual void UpdateShowProgress();

    void Init();
    void InitMultiFloorProgress();
    void UpdateProgressColor();
    void UpdateFloorsColor();
    void UpdatePointer();
    void UpdateProgressText();
    void WriteFloorText();
    Engine::Color GetFloorColor(int n) const;
    // False for Sector as well as for the two vertical directions, so false alone does not mean
    // vertical.
    bool Horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
};

}  // namespace QXGame

QX_ENUM_NAME(QXGame::ProgressBar::Direction, "ProgressBar.Direction")
QX_ENUM_NAME(QXGame::ProgressBar::ChangeType, "ProgressBar.ChangeType")
