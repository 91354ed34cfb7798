#pragma once
// Walks a target along a list of points: the tweened value runs from 0 to the last
// point's index, and each new index starts a local-position move to that point
// lasting duration ÷ number of points.
#include "engine/animation/TweenPosition.h"
#include "engine/animation/ValueTweener.h"

#include <vector>

namespace QXGame {

class uTweenPathTrans : public Engine::ValueTweener {
    QX_OBJECT("uTweenPathTrans")
public:
    Engine::Ref<Engine::Transform> target;  // the own transform when empty
    std::vector<Engine::Vector3> paths;
    int mIndex = -1;
    int mPathsCount = 0;
    bool mCache = false;

    int GetPathIndex() const { return mIndex; }
    void SetPathIndex(int index);
    // Back to the start: current value 0 and no point reached.
    void ResetIndex();

    void Fields(Engine::FieldVisitor& v) override;

protected:
    // The path is measured before the first value is computed, so that value
    // already runs over the points.
    void OnUpdate(float factor, bool isFinished) override;
    void OnValueUpdate(float value, bool isFinished) override;

private:
    void CachePath();
};

}  // namespace QXGame
