#include "platform/ui/UiSystem.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/TrailRenderer.hpp"

namespace qy {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

// Registration is asked for on every enable and disable (pooled effects and bubbles come
// and go by the hundred), so neither searches the list: each item keeps where it sits, and
// a removal moves the last item into the hole. An index that does not point back at the
// item (never registered, or left over from another engine's system) means "not listed".
template <class T>
bool UiSystem::Listed(const std::vector<T*>& list, const T* item) {
    const std::size_t at = item->uiSlot_.index_;
    return at < list.size() && list[at] == item;
}

template <class T>
void UiSystem::AddOnce(std::vector<T*>& list, T* item) {
    if (!item || Listed(list, item)) return;
    item->uiSlot_.index_ = list.size();
    list.push_back(item);
    ++listChanges_;
}

template <class T>
void UiSystem::RemoveFrom(std::vector<T*>& list, T* item) {
    if (!item || !Listed(list, item)) return;
    ++listChanges_;
    const std::size_t hole = item->uiSlot_.index_;
    item->uiSlot_.index_ = SIZE_MAX;
    if (hole + 1 != list.size()) {
        list[hole] = list.back();
        list[hole]->uiSlot_.index_ = hole;
    }
    list.pop_back();
}

// Ticks the items listed when the pass began, so a tick that enables or disables others
// leaves the loop sound: an item is ticked if it is still listed at its turn (asked only
// once some tick has changed the lists) and active. Nothing is freed during a frame's update,
// so a pointer taken at the start still points at its item.
template <class T>
void UiSystem::TickAll(const std::vector<T*>& list, float dt) {
    pass_.assign(list.begin(), list.end());
    const std::uint64_t before = listChanges_;
    for (void* item : pass_) {
        T* t = static_cast<T*>(item);
        if (listChanges_ != before && !Listed(list, t)) continue;
        if (t->isActiveAndEnabled()) t->Tick(dt);
    }
}

UiSystem& UiSystem::Of(Engine& engine) {
    return engine.GetSystem<UiSystem>();
}

void UiSystem::Register(Canvas* c) {
    AddOnce(canvases_, c);
    Transform::NoteLayoutChange();
}
void UiSystem::Unregister(Canvas* c) {
    RemoveFrom(canvases_, c);
    Transform::NoteLayoutChange();
}
void UiSystem::Register(Animator* a) {
    AddOnce(animators_, a);
}
void UiSystem::Unregister(Animator* a) {
    RemoveFrom(animators_, a);
}
void UiSystem::Register(ParticleSystem* p) {
    AddOnce(particles_, p);
}
void UiSystem::Unregister(ParticleSystem* p) {
    RemoveFrom(particles_, p);
}
void UiSystem::Register(TrailRenderer* t) {
    AddOnce(trails_, t);
}
void UiSystem::Unregister(TrailRenderer* t) {
    RemoveFrom(trails_, t);
}
void UiSystem::Register(ScrollRect* s) {
    AddOnce(scrolls_, s);
}
void UiSystem::Unregister(ScrollRect* s) {
    RemoveFrom(scrolls_, s);
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> sorted;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && !c->gameObject().IsDestroying() && c->sortingCanvas() == c)
            sorted.push_back(c);
    std::sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationIndex() < b->creationIndex();
    });
    return sorted;
}

void UiSystem::CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) const {
    CollectFrom(canvas.gameObject(), canvas, out);
}

void UiSystem::CollectFrom(const GameObject& object, const Canvas& canvas,
                           std::vector<Graphic*>& out) const {
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
            out.push_back(g);
    for (Transform* child : object.transform().children()) {
        const GameObject& go = child->gameObject();
        if (auto* nested = go.GetComponent<Canvas>();
            nested && nested->overrideSorting && nested != &canvas)
            continue;  // drawn in its own place
        CollectFrom(go, canvas, out);
    }
}

namespace {

long gLayoutVisits = 0;

}  // namespace

long UiSystem::layoutVisits() {
    return gLayoutVisits;
}

void UiSystem::LayoutAll() {
    // Root canvases follow the screen first: that writes their own rect fields, which the
    // look for changes below then sees.
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->FitScreen();
    // The fields are compared only when nothing else says there is news: a walk brings the
    // fields of every rect it visits up to date itself.
    const bool news = !laidOut_ || laidOutVersion_ != Transform::layoutVersion() ||
                      laidOutWidth_ != engine_.screenWidth() ||
                      laidOutHeight_ != engine_.screenHeight();
    if (!news && !RectTransform::NoteFieldChanges()) return;

    // Down each root canvas's tree, each object handed its parent's rectangle (an empty one
    // under an object without a rect), so no object asks its parents again.
    struct Item {
        const Transform* t;
        Rect parent;
    };
    std::vector<Item> stack;
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        stack.assign(1, Item{&c->transform(), {}});
        while (!stack.empty()) {
            const Item item = stack.back();
            stack.pop_back();
            ++gLayoutVisits;
            Rect own;
            if (auto* rt = item.t->gameObject().GetComponent<RectTransform>()) {
                if (item.t == &c->transform()) {
                    own = rt->rect();
                } else {
                    rt->SyncSelfIn(item.parent);
                    own = rt->RectIn(item.parent);
                }
                rt->seen_ = rt->fields();
                rt->hasSeen_ = true;
            }
            for (auto it = item.t->children().rbegin(); it != item.t->children().rend(); ++it)
                if ((*it)->gameObject().activeInHierarchy()) stack.push_back(Item{*it, own});
        }
    }
    // The walk's own writes (positions placed, a moved transform folded into its rect's
    // position) are what it has already seen.
    laidOut_ = true;
    laidOutVersion_ = Transform::layoutVersion();
    laidOutWidth_ = engine_.screenWidth();
    laidOutHeight_ = engine_.screenHeight();
}

void UiSystem::Animate(float dt) {
    TickAll(animators_, dt);
    TickAll(scrolls_, dt);
    TickAll(particles_, dt);
    // A trail is only ever drawn: frames that cannot be drawn leave it alone, and the first
    // frame that can starts every trail afresh rather than show points that did not age.
    if (!engine_.drawsFrames()) {
        trailsHeld_ = true;
        return;
    }
    if (trailsHeld_) {
        for (TrailRenderer* t : trails_) t->Clear();
        trailsHeld_ = false;
    }
    TickAll(trails_, dt);
}

void UiSystem::PreRender() {
    LayoutAll();
}

}  // namespace qy
