/*
 * Drives a bar that moves towards a target value, with an optional trailing bar, stacked floors,
 * colours, a pointer and a label. ProgressTo and ProgressToMax set the target; Update moves
 * showProgress and lagShowProgress towards it each frame and calls UpdateShowProgress, which
 * redraws everything from those values. SetProgress skips the movement. Init has to run first, as
 * it measures the full length, finds the images and decides whether the bar is drawn by resizing
 * it or by its fill amount.
 */
#include "framework/ui/ProgressBar.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace QXGame {

QX_REGISTER_TYPE(ProgressBar, Engine::UIBehaviour)

using Engine::Mathf;
using Engine::Vector2;

namespace {
// Registers the enum names during static initialisation, so that they can be looked up by type
// name and number.
struct ProgressBarEnumNames {
    ProgressBarEnumNames() {
        auto& r = Engine::TypeRegistry::Get();
        r.RegisterEnum("ProgressBar.Direction", {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}, {"Sector", 100}});
        r.RegisterEnum("ProgressBar.ChangeType", {{"Speed", 0}, {"Timing", 1}});
    }
} g_ProgressBarEnumNames;

// At most two decimals, trailing zeros dropped; halves round away from zero.
std::string UpToTwoDecimals(float value) {
    // 1.5 prints as 1.50 and is cut to 1.5; 2 prints as 2.00 and loses the point as well.
    double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    std::string s = fmt::format("{:.2f}", rounded);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.001 rounds to minus zero and would otherwise show its sign.
    if (s == "-0") s = "0";
    return s;
}

std::string Whole(float value) {
    // Rounding before formatting settles the halves: 2.5 reads 3 and -2.5 reads -3. A value such
    // as -0.4 would read -0 without the next line.
    std::string s = fmt::format("{:.0f}", std::round(static_cast<double>(value)));
    return s == "-0" ? "0" : s;
}

// The middle of the edge the bar grows from, used for anchors and pivot alike; a sector gets the
// centre.
Vector2 AnchorFor(ProgressBar::Direction d) {
    switch (d) {
        case ProgressBar::Direction::LeftToRight: return {0, 0.5f};
        case ProgressBar::Direction::RightToLeft: return {1, 0.5f};
        case ProgressBar::Direction::BottomToTop: return {0.5f, 0};
        case ProgressBar::Direction::TopToBottom: return {0.5f, 1};
        default: return {0.5f, 0.5f};
    }
}

// A pointer d along the bar, the other coordinate kept (or set).
Vector2 Along(ProgressBar::Direction d, float distance, Vector2 other) {
    // Bars that start at the right or the top run towards negative coordinates, hence the minus
    // signs.
    switch (d) {
        case ProgressBar::Direction::LeftToRight: return {distance, other.y};
        case ProgressBar::Direction::RightToLeft: return {-distance, other.y};
        case ProgressBar::Direction::BottomToTop: return {other.x, distance};
        case ProgressBar::Direction::TopToBottom: return {other.x, -distance};
        default: return other;
    }
}
}  // namespace

void ProgressBar::Init() {
    if (!bar) return;
    barImg = bar->GetGameObject().GetComponent<Engine::Image>();
    if (front && back) {
        frontColor = front->GetComponent<Engine::Image>();
        backColor = back->GetComponent<Engine::Image>();
    }
    // Colours mark the ends of stages, so there is one stage fewer than colours: three colours on
    // a maximum of 100 give two stages of 50.
    if (gradualColors.size() > 1) {
        totalColorStage = static_cast<int>(gradualColors.size()) - 1;
        progressPreStage = maxProgress / static_cast<float>(gradualColors.size() - 1);
    }
    // InitMultiFloorProgress divides by the number of floors, so it must be at least 1 beforehand.
    if (progressFloors <= 0) progressFloors = 1;
    InitMultiFloorProgress();
    UpdateProgressColor();
    // The bar's anchors must be set first, because PointerInit copies them.
    InitBarAnchor(bar.Get());
    PointerInit(pointer.Get());
    // The full length is that of this component's own rectangle, not of the bar, whose length
    // changes with the progress.
    baseSideLength = CptSideLength();
    // A sector can only be drawn by fill amount, so its image is forced to Filled; an image that
    // is already Filled selects the same mode.
    if (direction == Direction::Sector || (barImg && barImg->GetType() == Engine::Image::Type::Filled)) {
        barFillType = 1;
        if (barImg) barImg->SetType(Engine::Image::Type::Filled);
    }
    if (barLag)
        if (auto img = barLag->GetGameObject().GetComponent<Engine::Image>()) {
            lagImg = img;
            // The trailing image takes over the bar's fill settings so that both sweep from the
            // same origin in the same direction.
            if (barFillType == 1 && barImg) {
                lagImg->SetFillMethod(barImg->GetFillMethod());
                lagImg->SetFillOrigin(barImg->GetFillOrigin());
                lagImg->SetFillClockwise(barImg->GetFillClockwise());
            }
        }
}

void ProgressBar::InitBarAnchor(Engine::RectTransform* barRect) {
    if (!barRect || direction == Direction::Sector) return;
    // With both anchors on one point the size does not depend on the parent, and with the pivot
    // there too the starting edge stays put while the bar grows.
    Vector2 a = AnchorFor(direction);
    barRect->SetAnchorMin(a);
    barRect->SetAnchorMax(a);
    barRect->SetPivot(a);
}

void ProgressBar::PointerInit(Engine::RectTransform* pointerRect) {
    if (!pointerRect || !bar) return;
    pointerRect->SetParent(&GetTransform(), true);
    // Sharing the bar's anchors makes the distances set by UpdatePointer count from the bar's
    // starting edge.
    pointerRect->SetAnchorMin(bar->GetAnchorMin());
    pointerRect->SetAnchorMax(bar->GetAnchorMax());
}

float ProgressBar::CptSideLength() {
    Engine::RectTransform* own = GetRectTransform();
    if (!own || direction == Direction::Sector) return 0;
    return Horizontal() ? own->GetRect().width : own->GetRect().height;
}

void ProgressBar::InitMultiFloorProgress() {
    // Floors need their share of the maximum whether or not a next-floor image exists.
    if (progressFloors > 1) perFloorProgress = maxProgress / static_cast<float>(progressFloors);
    if (!nextFloorObj) {
        // With no image for the next floor, the last floor colour tints the bar and its front and
        // back.
        if (!floorsColors.empty()) {
            Engine::Color last = floorsColors.back();
            if (barImg) barImg->SetColor(last);
            if (frontColor && backColor) {
                frontColor->SetColor(last);
                backColor->SetColor(last);
            }
        }
    } else if (!floorsColors.empty()) {
        perFloorProgress = maxProgress / static_cast<float>(progressFloors);
        // A single floor has nothing beneath it to show.
        if (progressFloors < 2) {
            nextFloorObj->SetActive(false);
        } else {
            nextFloorObj->SetActive(true);
            if (bar) nextFloorObj->GetTransform().SetLocalScale(bar->GetLocalScale());
            nextFloorImg = nextFloorObj->GetComponent<Engine::Image>();
            // The last floor has no successor, so there is no colour to give the image.
            if (nextFloorImg && currFloor < progressFloors - 1) nextFloorImg->SetColor(GetFloorColor(currFloor + 1));
        }
    }
    WriteFloorText();
}

void ProgressBar::Update() {
    // Without a lag bar its value never moves, so it cannot keep the bar busy.
    bool lagArrived = !barLag || lagShowProgress == progress;
    // Nothing to do once both values have arrived. The test on maxProgress also keeps the drawing
    // below from running with a maximum of zero or less.
    if (!bar || (showProgress == progress && lagArrived) || maxProgress <= 0) {
        isMoving = false;
        return;
    }
    float dt = Engine::Time::DeltaTime();
    // In Speed mode changeSpeed is a share of the maximum per second: 0.5 on a maximum of 200
    // moves 100 a second. In Timing mode the rate was fixed when the target was set.
    float rate = changeType == ChangeType::Speed ? maxProgress * changeSpeed : progressPreSecond;
    if (changeSpeed > 0) {
        showProgress = Mathf::MoveTowards(showProgress, progress, rate * dt);
        if (showProgress == progress) isMoving = false;
    } else {
        // A changeSpeed of zero or less means no animation: the shown value jumps to the target.
        showProgress = progress;
    }
    if (barLag) {
        currLagDelayTime += dt;
        bool waited = currLagDelayTime >= lagDelayTime;
        if (lagSpeed > 0 && waited) {
            // The trailing value slides only when the target is lower: after a drop from 80 to 50
            // it stays at 80 until the delay is over, then follows. On a rise it is set to the
            // shown value, so it does not run ahead of the bar.
            if (progress < lagShowProgress) {
                float lagRate = changeType == ChangeType::Timing ? lagProgressPreSecond : lagSpeed * maxProgress;
                lagShowProgress = Mathf::MoveTowards(lagShowProgress, progress, lagRate * dt);
            } else if (progress > lagShowProgress) {
                lagShowProgress = showProgress;
            }
        } else if (lagSpeed <= 0 && waited) {
            // Without a trailing speed it jumps to the target once the delay is over.
            lagShowProgress = progress;
        }
    }
    UpdateShowProgress();
}

void ProgressBar::ProgressTo(float t) {
    progress = t;
    isMoving = true;
    // In Timing mode a move takes 1 / changeSpeed seconds whatever its distance: 60 units at
    // changeSpeed 2 run at 120 a second and take half a second. The rate must be taken from the
    // distance now, before Update shortens it.
    if (changeType == ChangeType::Timing && changeSpeed > 0) {
        progressPreSecond = std::fabs(showProgress - t) * changeSpeed;
        if (lagSpeed > 0 && barLag) lagProgressPreSecond = std::fabs(lagShowProgress - t) * lagSpeed;
        currLagDelayTime = 0;
    }
}

void ProgressBar::ProgressToMax() {
    progress = maxProgress;
    isMoving = true;
    if (changeType == ChangeType::Timing && changeSpeed > 0) {
        // Uses the whole maximum rather than the remaining distance, so a half-full bar arrives in
        // half the time an empty one needs.
        progressPreSecond = maxProgress * changeSpeed;
        if (lagSpeed > 0 && barLag) lagProgressPreSecond = maxProgress * lagSpeed;
        currLagDelayTime = 0;
    }
}

void ProgressBar::SetProgress(float t) {
    // With all three values equal, the next Update finds nothing to move. The value is not clamped
    // here.
    progress = showProgress = lagShowProgress = t;
    UpdateShowProgress();
}

void ProgressBar::ProgressFromTo(float from, float to) {
    // The jump has to come first, because ProgressTo measures the distance from the shown value.
    SetProgress(from);
    ProgressTo(to);
}

void ProgressBar::SetMaxProgress(float m) {
    // Ignoring zero and negative values keeps the current maximum, which the drawing code divides
    // by.
    if (m <= 0) return;
    maxProgress = m;
    if (progressFloors > 1) perFloorProgress = m / static_cast<float>(progressFloors);
    UpdateShowProgress();
}

void ProgressBar::SetProgressFloors(int floorNum) {
    // Anything below 2 means a bar without floors.
    progressFloors = floorNum < 2 ? 1 : floorNum;
    InitMultiFloorProgress();
}

void ProgressBar::SetLevelMax(const std::string& str) {
    if (bar) bar->SetSizeWithCurrentAnchors(0, baseSideLength);
    SetProgressText(str);
}

void ProgressBar::SetProgressText(const std::string& text) {
    if (progressText) progressText->SetText(text);
    if (progressTextTMP) progressTextTMP->SetText(text);
}

void ProgressBar::SetProgressTextActive(bool active) {
    if (progressText) progressText->GetGameObject().SetActive(active);
    if (progressTextTMP) progressTextTMP->GetGameObject().SetActive(active);
}

void ProgressBar::UpdateShowProgress() {
    if (!bar) return;
    const int F = progressFloors;
    const float P = perFloorProgress, L = baseSideLength, M = maxProgress, S = showProgress;
    float share = 0;
    if (F > 1 && P > 0) {
        // Floors count from 0 at the top. With a maximum of 300 and 3 floors of 100, a value of
        // 250 is on floor 0 with a share of 0.5, and 200 is on floor 1 with a share of 1. A value
        // of 0 would compute floor 3, which does not exist, so it is held on the last floor with
        // an empty bar.
        currFloor = S <= 0 ? F - 1 : static_cast<int>((M - S) / P);
        share = (S - P * static_cast<float>(F - 1 - currFloor)) / P;
    }
    if (barFillType == 0) {
        int axis = Horizontal() ? 0 : 1;
        // The next floor is still whole, so its image spans the full length.
        if (F > 1 && nextFloorObj)
            if (auto* next = dynamic_cast<Engine::RectTransform*>(&nextFloorObj->GetTransform())) next->SetSizeWithCurrentAnchors(axis, L);
        float length = F > 1 ? L * share : (M != 0 ? S * L / M : 0);
        // The shown value may lie outside its range, so the length is clamped; the inner max keeps
        // the upper bound from falling below the lower one.
        bar->SetSizeWithCurrentAnchors(axis, Mathf::Clamp(length, 0.0f, std::max(0.0f, L)));
        if (barLag) barLag->SetSizeWithCurrentAnchors(axis, Mathf::Clamp(M != 0 ? lagShowProgress * L / M : 0, 0.0f, std::max(0.0f, L)));
        if (axis == 0 && front && back) {
            // With one floor, a maximum of 100 and a zeroRate of 0.05, front and back are hidden
            // while progress is below 5.
            if (M <= 0 || zeroRate > progress * static_cast<float>(F) / M) {
                front->SetActive(false);
                back->SetActive(false);
            } else if (!front->ActiveSelf() || !back->ActiveSelf()) {
                front->SetActive(true);
                back->SetActive(true);
            }
        }
    } else {
        if (F > 1) {
            if (barImg) barImg->SetFillAmount(share);
            if (nextFloorImg) nextFloorImg->SetFillAmount(1);
        } else if (barImg) {
            barImg->SetFillAmount(M > 0 ? S / M : 0);
        }
        if (lagImg) lagImg->SetFillAmount(M > 0 ? lagShowProgress / M : 0);
    }
    // The order decides the bar's tint: UpdateProgressColor runs after the floor colours and so
    // wins when there are gradual colours.
    UpdateFloorsColor();
    UpdateProgressColor();
    UpdatePointer();
    UpdateProgressText();
}

void ProgressBar::UpdateProgressColor() {
    if (!barImg || gradualColors.empty()) return;
    float S = showProgress;
    if (gradualColors.size() == 1) {
        // A single colour is blended in from white: at half progress the tint is halfway between
        // the two.
        barImg->SetColor(Engine::Color::Lerp(Engine::Color::white(), gradualColors[0], S / maxProgress));
        return;
    }
    // Rules out a negative index and a division by zero in the stage calculation below.
    if (S < 0 || progressPreStage <= 0) {
        barImg->SetColor(gradualColors.front());
        return;
    }
    // With three colours and stages of 50, a value of 75 is in stage 1 and mixes the second and
    // third colours equally. From 100 on, k is past the last stage and the last colour is used.
    int k = static_cast<int>(S / progressPreStage);
    if (k < totalColorStage)
        barImg->SetColor(Engine::Color::Lerp(gradualColors[static_cast<size_t>(k)], gradualColors[static_cast<size_t>(k) + 1],
                                             (S - progressPreStage * static_cast<float>(k)) / progressPreStage));
    else
        barImg->SetColor(gradualColors.back());
}

Engine::Color ProgressBar::GetFloorColor(int n) const {
    // The bottom colour replaces the list's colour on the last floor only. Other floors cycle
    // through the list: floor 4 with three colours takes index 1. The index must not be negative.
    if (useBottomColor && n == progressFloors - 1) return bottomColor;
    if (floorsColors.empty()) return Engine::Color::white();
    return floorsColors[static_cast<size_t>(n) % floorsColors.size()];
}

void ProgressBar::WriteFloorText() {
    if (!floorText) return;
    std::string text = "x";
    // Counts the current floor as still remaining: floor 1 of 3 reads x2.
    text += std::to_string(progressFloors - currFloor);
    floorText->SetText(text);
}

void ProgressBar::UpdateFloorsColor() {
    const int F = progressFloors;
    if (F < 2 || !nextFloorImg) return;
    // Goes on only when the floor has changed, so the colours and the event are not repeated on
    // each redraw within one floor.
    if (currFloor < 0 || currFloor == lastFloor || currFloor >= F) return;
    // Raised when the value falls to a deeper floor, not when it climbs back. A jump across
    // several floors raises it once.
    if (lastFloor < currFloor && currFloor > 0) endFloorEvent.Invoke();
    lastFloor = currFloor;
    Engine::Color c = GetFloorColor(currFloor);
    if (barImg) barImg->SetColor(c);
    if (frontColor && backColor) {
        frontColor->SetColor(c);
        backColor->SetColor(c);
    }
    if (currFloor < F - 1) {
        if (nextFloorObj && !nextFloorObj->ActiveSelf()) nextFloorObj->SetActive(true);
        nextFloorImg->SetColor(GetFloorColor(currFloor + 1));
    } else if (nextFloorObj) {
        // Nothing lies below the last floor; the branch above shows the image again if the value
        // climbs.
        nextFloorObj->SetActive(false);
    }
    WriteFloorText();
}

void ProgressBar::UpdatePointer() {
    if (!pointer || direction == Direction::Sector) return;
    float L = baseSideLength;
    // The same proportion as a bar without floors, clamped so that the pointer stays within the
    // full length. A sector is left to SetPointer.
    float d = Mathf::Clamp(maxProgress != 0 ? showProgress * L / maxProgress : 0, 0.0f, std::max(0.0f, L));
    pointer->SetAnchoredPosition(Along(direction, d, pointer->GetAnchoredPosition()));
}

void ProgressBar::SetPointer(Engine::RectTransform* p, float pointerProgress) {
    if (!p) return;
    // Parent and anchors are set only when p is not yet a child of this object; a pointer that
    // already is one keeps the anchors it has.
    if (p->GetParent() != &GetTransform()) {
        p->SetParent(&GetTransform(), false);
        Vector2 a = AnchorFor(direction);
        p->SetAnchorMin(a);
        p->SetAnchorMax(a);
    }
    if (direction == Direction::Sector) {
        // Angles grow anticlockwise, so a clockwise fill needs the opposite sign. From a start
        // angle of 90 with a full sweep of 360, a clockwise quarter ends at 0 degrees, which is
        // (radius, 0).
        float s = barImg && barImg->GetFillClockwise() ? -1.0f : 1.0f;
        float angle = (startAngle + fullProgressAngle * s * pointerProgress / maxProgress) * 0.017453292f;
        p->SetAnchoredPosition({std::cos(angle) * radius, std::sin(angle) * radius});
        return;
    }
    float L = baseSideLength;
    float d = Mathf::Clamp(L * pointerProgress / maxProgress, 0.0f, std::max(0.0f, L));
    // The coordinate across the bar is set to zero, whereas UpdatePointer keeps it.
    p->SetAnchoredPosition(Along(direction, d, {0, 0}));
}

std::string ProgressBar::FormatProgress(float S, float M, bool percent, bool withMax) {
    if (percent) {
        // A bar without a maximum reads 0% rather than an undefined number.
        double ratio = M != 0 ? static_cast<double>(S) * 100.0 / static_cast<double>(M) : 0.0;
        // A value that is not finite or is too large for the integer conversion reads as 0%.
        if (!std::isfinite(ratio) || std::fabs(ratio) > 1e15) ratio = 0;
        // The fraction is cut off, not rounded: 2 of 3 reads 66%, and 100% appears only once the
        // maximum is reached.
        return fmt::format("{}%", static_cast<long long>(ratio));
    }
    // A maximum of 1 or less needs decimals, since whole numbers would hide the movement: 0.25 of
    // 1 reads 0.25/1, while 30.4 of 100 reads 30/100.
    if (withMax) return M <= 1 ? UpToTwoDecimals(S) + "/" + UpToTwoDecimals(M) : Whole(S) + "/" + Whole(M);
    return M <= 1 ? UpToTwoDecimals(S) : Whole(S);
}

void ProgressBar::UpdateProgressText() {
    // With setText off the label keeps whatever was last passed to SetProgressText.
    if (!setText || (!progressText && !progressTextTMP)) return;
    SetProgressText(FormatProgress(showProgress, maxProgress, percentShow, showMaxText));
}

void ProgressBar::Fields(Engine::FieldVisitor& v) {
    // A visitor can match fields by these strings, so renaming one changes what it finds.
    UIBehaviour::Fields(v);
    v.Field("bar", bar);
    v.Field("barLag", barLag);
    v.Field("pointer", pointer);
    v.Field("direction", direction);
    v.Field("changeType", changeType);
    v.Field("changeSpeed", changeSpeed);
    v.Field("lagSpeed", lagSpeed);
    v.Field("lagDelayTime", lagDelayTime);
    v.Field("progressText", progressText);
    v.Field("progressTextTMP", progressTextTMP);
    v.Field("progress", progress);
    v.Field("percentShow", percentShow);
    v.Field("showMaxText", showMaxText);
    v.Field("maxProgress", maxProgress);
    v.Field("nextFloorObj", nextFloorObj);
    v.Field("gradualColors", gradualColors);
    v.Field("progressFloors", progressFloors);
    v.Field("floorsColors", floorsColors);
    v.Field("useBottomColor", useBottomColor);
    v.Field("bottomColor", bottomColor);
    v.Field("floorText", floorText);
    v.Field("barFillType", barFillType);
    v.Field("showProgress", showProgress);
    v.Field("front", front);
    v.Field("back", back);
    v.Field("zeroRate", zeroRate);
    v.Field("radius", radius);
    v.Field("startAngle", startAngle);
    v.Field("fullProgressAngle", fullProgressAngle);
    v.Field("setText", setText);
}

}  // namespace QXGame
