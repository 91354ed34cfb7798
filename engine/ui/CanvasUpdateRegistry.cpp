/*
 * Keeps the pending layout and graphic rebuilds, and a snapshot of each watched behaviour, in one
 * shared state that PerformUpdate works through. Registering an element only appends its pointer;
 * RunQueue later takes the queue through its stages, empties it and then calls the completion
 * methods. Hierarchy and size changes are found by comparing with the snapshots, once before
 * layout and once after it. The queues and the watch list hold raw pointers, so an element must be
 * unregistered and unwatched before it is destroyed.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIBehaviour.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// What a behaviour was last known to look like. The child pointers are compared in order, so
// reordering children counts as a change too.
struct Watched {
    Vector2 size;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
};

// The map gives quick lookup and watchOrder a fixed announcement order, which an unordered map
// lacks. Watch and Unwatch must change both together.
struct State {
    std::vector<ICanvasElement*> layoutQueue;
    std::vector<ICanvasElement*> graphicQueue;
    bool layoutRunning = false;
    bool graphicsRunning = false;
    std::unordered_map<UIBehaviour*, Watched> watched;
    std::vector<UIBehaviour*> watchOrder;
};

State& S() {
    static State* s = new State;  // never destroyed: a Player kept in a static may outlive it at exit
    return *s;
}

bool Contains(const std::vector<ICanvasElement*>& q, ICanvasElement* e) { return std::find(q.begin(), q.end(), e) != q.end(); }

// A root gives 0, its child 1, and a null transform 0.
int ParentCount(Transform* t) {
    int n = 0;
    for (Transform* p = t ? t->GetParent() : nullptr; p; p = p->GetParent()) ++n;
    return n;
}

Vector2 SizeOf(UIBehaviour* b) {
    RectTransform* rt = b->GetRectTransform();
    return rt ? rt->GetRect().size() : Vector2{};
}

void AnnounceChanges() {
    auto& s = S();
    // Iterates over a copy because the callbacks may watch or unwatch behaviours. One unwatched
    // meanwhile is skipped by the lookup below; one added waits for the next pass.
    auto order = s.watchOrder;
    for (UIBehaviour* b : order) {
        auto it = s.watched.find(b);
        if (it == s.watched.end()) continue;
        Transform* parent = b->GetTransform().GetParent();
        if (parent != it->second.parent) {
            // The snapshot is updated before the callbacks, so a further move made inside them is
            // noticed by the next pass. The iterator is looked up again afterwards because a
            // callback may erase the entry or rehash the map.
            it->second.parent = parent;
            b->OnTransformParentChanged();
            b->OnCanvasHierarchyChanged();
            it = s.watched.find(b);
            if (it == s.watched.end()) continue;
        }
        if (b->GetTransform().Children() != it->second.children) {
            it->second.children = b->GetTransform().Children();
            b->OnTransformChildrenChanged();
            it = s.watched.find(b);
            if (it == s.watched.end()) continue;
        }
        // Measured after the parent and children callbacks, so a resize they caused is announced
        // in this same pass.
        Vector2 size = SizeOf(b);
        if (!(size == it->second.size)) {
            it->second.size = size;
            b->OnRectTransformDimensionsChange();
        }
    }
}

void RunQueue(std::vector<ICanvasElement*>& queue, bool layout) {
    if (layout) {
        // Shallow elements come first: one with 1 ancestor runs before one with 3. Equal depths
        // keep their registration order.
        std::stable_sort(queue.begin(), queue.end(), [](ICanvasElement* a, ICanvasElement* b) {
            return ParentCount(a ? a->ElementTransform() : nullptr) < ParentCount(b ? b->ElementTransform() : nullptr);
        });
        // A stage finishes for the whole queue before the next one begins. Entries are tested
        // again at each step because a Rebuild may unregister a later element and blank its slot.
        for (CanvasUpdate stage : {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout})
            for (size_t i = 0; i < queue.size(); ++i)
                if (queue[i] && queue[i]->ElementTransform()) queue[i]->Rebuild(stage);
        auto done = queue;
        // Emptied before the callbacks, but the running flag is still set, so LayoutComplete
        // cannot queue another layout.
        queue.clear();
        for (ICanvasElement* e : done)
            if (e) e->LayoutComplete();
    } else {
        for (CanvasUpdate stage : {CanvasUpdate::PreRender, CanvasUpdate::LatePreRender})
            for (size_t i = 0; i < queue.size(); ++i)
                if (queue[i] && queue[i]->ElementTransform()) queue[i]->Rebuild(stage);
        auto done = queue;
        queue.clear();
        for (ICanvasElement* e : done)
            if (e) e->GraphicUpdateComplete();
    }
}

}  // namespace

bool CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    auto& s = S();
    if (!element || s.layoutRunning || Contains(s.layoutQueue, element)) return false;
    s.layoutQueue.push_back(element);
    return true;
}

bool CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    auto& s = S();
    // Layout code may still queue graphics, since only the graphic loop closes this queue; they
    // are rebuilt in the same update.
    if (!element || s.graphicsRunning || Contains(s.graphicQueue, element)) return false;
    s.graphicQueue.push_back(element);
    return true;
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    auto& s = S();
    // While a queue runs its entries are blanked, not removed, so the loop's indices stay valid.
    for (auto* q : {&s.layoutQueue, &s.graphicQueue}) {
        bool running = q == &s.layoutQueue ? s.layoutRunning : s.graphicsRunning;
        for (auto& e : *q)
            if (e == element) e = nullptr;
        if (!running) q->erase(std::remove(q->begin(), q->end(), nullptr), q->end());
    }
}

bool CanvasUpdateRegistry::IsRebuildingLayout() { return S().layoutRunning; }
bool CanvasUpdateRegistry::IsRebuildingGraphics() { return S().graphicsRunning; }

void CanvasUpdateRegistry::Watch(UIBehaviour* b) {
    auto& s = S();
    if (s.watched.count(b)) return;
    // Starts from the present state, so watching alone announces nothing.
    s.watched[b] = {SizeOf(b), b->GetTransform().GetParent(), b->GetTransform().Children()};
    s.watchOrder.push_back(b);
}

void CanvasUpdateRegistry::Unwatch(UIBehaviour* b) {
    auto& s = S();
    if (!s.watched.erase(b)) return;
    s.watchOrder.erase(std::remove(s.watchOrder.begin(), s.watchOrder.end(), b), s.watchOrder.end());
}

void CanvasUpdateRegistry::PerformUpdate() {
    auto& s = S();
    // Root rectangles come first so that a changed screen size shows up in the first announcement.
    // Callbacks there can still queue layout, as the flag is not yet set.
    Canvas::UpdateAllRootRects();
    AnnounceChanges();
    s.layoutRunning = true;
    RunQueue(s.layoutQueue, true);
    s.layoutRunning = false;
    // Layout may have resized rectangles; their owners hear of it before drawing.
    AnnounceChanges();
    s.graphicsRunning = true;
    RunQueue(s.graphicQueue, false);
    s.graphicsRunning = false;
}

void CanvasUpdateRegistry::Reset() {
    auto& s = S();
    s.layoutQueue.clear();
    s.graphicQueue.clear();
    s.watched.clear();
    s.watchOrder.clear();
    // A flag left true would refuse later registrations.
    s.layoutRunning = s.graphicsRunning = false;
    LayoutRebuilder::InternalReset();
}

}  // namespace Engine
