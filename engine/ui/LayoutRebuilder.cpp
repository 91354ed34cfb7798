/*
 * Turns a changed rectangle into one queued rebuild of the highest layout root that it affects.
 * Marking climbs to that root, takes a rebuilder from the pool or makes one, and registers it with
 * the canvas update registry. Rebuild then measures and places the tree, and LayoutComplete
 * returns the rebuilder to the pool.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutGroup.h"
#include "engine/ui/ILayoutSelfController.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

namespace {

// A component that is not a Behaviour has no enabled state here and counts as enabled.
bool Enabled(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->IsActiveAndEnabled();
}

template <class I>
std::vector<I*> EnabledOf(RectTransform* rect) {
    std::vector<I*> out;
    for (Component* c : rect->GetGameObject().Components())
        if (auto* i = dynamic_cast<I*>(c); i && Enabled(c)) out.push_back(i);
    return out;
}

bool HasEnabledGroup(RectTransform* rect) { return rect && !EnabledOf<ILayoutGroup>(rect).empty(); }
bool HasEnabledController(RectTransform* rect) { return rect && !EnabledOf<ILayoutController>(rect).empty(); }

// Measuring runs children first, so a group sees its children's sizes.
void Calculate(RectTransform* rect, const std::function<void(ILayoutElement&)>& action) {
    if (!rect) return;
    auto elements = EnabledOf<ILayoutElement>(rect);
    bool group = false;
    for (ILayoutElement* e : elements)
        if (dynamic_cast<ILayoutGroup*>(e)) group = true;
    // Children are measured only below an enabled group; without one, their sizes do not feed into
    // this rectangle.
    if (group)
        for (Transform* child : rect->Children()) Calculate(dynamic_cast<RectTransform*>(child), action);
    for (ILayoutElement* e : elements) action(*e);
}

// Placing runs parents first: self-sizing controllers, then groups, then the children.
void Control(RectTransform* rect, const std::function<void(ILayoutController&)>& action) {
    if (!rect) return;
    auto controllers = EnabledOf<ILayoutController>(rect);
    // The descent ends at a rectangle without an enabled controller, so layouts nested below it
    // are not reached from this root.
    if (controllers.empty()) return;
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    auto children = rect->Children();
    for (Transform* child : children) Control(dynamic_cast<RectTransform*>(child), action);
}

std::vector<std::unique_ptr<LayoutRebuilder>>& Pool() {
    static std::vector<std::unique_ptr<LayoutRebuilder>> pool;
    return pool;
}
std::vector<std::unique_ptr<LayoutRebuilder>>& Queued() {
    static std::vector<std::unique_ptr<LayoutRebuilder>> queued;
    return queued;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !IsAlive(rect)) return;
    RectTransform* root = rect;
    // Climbs while the direct parent has an enabled group. If A and B are groups and A holds B,
    // which holds C, a change in C gives root A; a plain rectangle in between stops the climb.
    for (;;) {
        auto* parent = dynamic_cast<RectTransform*>(root->GetParent());
        if (!HasEnabledGroup(parent)) break;
        root = parent;
    }
    // With no group above and no controller of its own, there is nothing to lay out.
    if (root == rect && !HasEnabledController(root)) return;
    MarkLayoutRootForRebuild(root);
}

void LayoutRebuilder::MarkLayoutRootForRebuild(RectTransform* root) {
    // A root is queued once, however many of its descendants ask for a rebuild.
    for (auto& q : Queued())
        if (q->m_Root.Get() == root) return;
    std::unique_ptr<LayoutRebuilder> rebuilder;
    if (!Pool().empty()) {
        rebuilder = std::move(Pool().back());
        Pool().pop_back();
    } else {
        rebuilder = std::make_unique<LayoutRebuilder>();
    }
    rebuilder->m_Root = Ref<RectTransform>(root);
    // The registry receives a raw pointer, so Queued must own the rebuilder until LayoutComplete.
    // On refusal it goes straight back to the pool with its root released.
    if (!CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(rebuilder.get())) {
        rebuilder->m_Root.Reset();
        Pool().push_back(std::move(rebuilder));
        return;
    }
    Queued().push_back(std::move(rebuilder));
}

// The horizontal pass finishes, placement included, before vertical measuring starts, so heights
// can depend on final widths, as with wrapped text.
void LayoutRebuilder::RunLayout(RectTransform* root) {
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect && IsAlive(rect)) RunLayout(rect);
}

void LayoutRebuilder::Rebuild(CanvasUpdate stage) {
    if (stage == CanvasUpdate::Layout && m_Root) RunLayout(m_Root.Get());
}

void LayoutRebuilder::LayoutComplete() {
    auto& queued = Queued();
    for (size_t i = 0; i < queued.size(); ++i) {
        if (queued[i].get() != this) continue;
        // Ownership moves to a local before the erase; otherwise erasing the entry would destroy
        // this object while its own method is running.
        auto self = std::move(queued[i]);
        queued.erase(queued.begin() + static_cast<std::ptrdiff_t>(i));
        self->m_Root.Reset();
        Pool().push_back(std::move(self));
        return;
    }
}

// Destroys the queued rebuilders instead of pooling them, so the registry must no longer hold
// pointers to them.
void LayoutRebuilder::InternalReset() { Queued().clear(); }

}  // namespace Engine
