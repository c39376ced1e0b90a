/*
 * Finds the graphics under the pointer and turns button presses, moves and releases into handler
 * calls. A press ray casts once and remembers which objects take the down, the click and a
 * possible drag; later frames work on those objects, and the release ray casts again to decide
 * whether it was a click. The objects are kept in Refs and looked up again before use, since a
 * handler may destroy them.
 */
#include "platform/ui/EventSystem.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerHandlers.hpp"
#include "platform/ui/UiSystem.hpp"

namespace qy {
namespace {

// The first enabled handler of kind T on the object or its parents.
template <class T>
GameObject* HandlerObject(GameObject* object) {
    // Walking up lets a press on a button's label reach the button itself.
    for (GameObject* g = object; g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
        for (const auto& c : g->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return g;
    }
    return nullptr;
}

// Looks on the object alone, without its parents, and accepts null, so a remembered object that is
// gone or has lost its handler simply gets no call.
template <class T>
T* HandlerOn(GameObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* h = dynamic_cast<T*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

EventSystem& EventSystem::Current() {
    return Engine::Current().GetSystem<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> hits;
    if (!Engine::HasCurrent()) return hits;
    auto* ui = Engine::Current().FindSystem<UiSystem>();
    if (!ui) return hits;
    // Hit tests read rectangles, so the layout has to be current first.
    ui->LayoutAll();
    auto canvases = ui->SortedCanvases();
    std::vector<Graphic*> graphics;
    // Both lists run from bottom to top in drawing order; walking them backwards puts the topmost
    // hit first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->raycastTarget) continue;
        graphics.clear();
        ui->CollectGraphics(*canvas, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget) continue;
            if (!CanvasGroup::BlocksRaycastsAt(graphic->gameObject())) continue;
            if (!graphic->HitTest(screen)) continue;
            hits.push_back({&graphic->gameObject(), graphic, canvas});
        }
    }
    return hits;
}

bool EventSystem::IsPointerOverUI(Vector2 screen) {
    return !RaycastAll(screen).empty();
}

bool EventSystem::IsPointerOverUI() {
    if (!Engine::HasCurrent()) return false;
    return IsPointerOverUI(Engine::Current().input().mousePosition());
}

// Switching enabled off stops event delivery only; the static ray cast queries still answer.
void EventSystem::Animate(float /*dt*/) {
    if (enabled) Process();
}

void EventSystem::OnObjectDestroyed(GameObject& /*object*/) {}

void EventSystem::Process() {
    InputState& input = engine_.input();
    Vector2 pos = input.mousePosition();
    data_.delta = pos - lastPosition_;
    data_.position = pos;

    if (input.GetMouseButtonDown()) {
        // This also wipes the position and delta set above, so the position is stored again and a
        // press starts with no delta.
        data_ = {};
        data_.position = data_.pressPosition = pos;
        auto hits = RaycastAll(pos);
        GameObject* target = hits.empty() ? nullptr : hits.front().gameObject;
        data_.pointerCurrentRaycast = target;
        pressing_ = true;
        // The two may be different objects: a child can take the down while its parent takes the
        // click.
        GameObject* downObj = HandlerObject<IPointerDownHandler>(target);
        GameObject* clickObj = HandlerObject<IPointerClickHandler>(target);
        down_ = downObj;
        press_ = clickObj ? clickObj : downObj;
        data_.pointerPress = press_.get();
        dragCandidate_ = HandlerObject<IDragHandler>(target);
        drag_ = nullptr;
        if (auto* h = HandlerOn<IPointerDownHandler>(downObj)) h->OnPointerDown(data_);
        lastPosition_ = pos;
    } else if (pressing_ && input.GetMouseButton()) {
        // Without a drag handler under the press no drag starts, however far the pointer moves. At
        // the default threshold of 12, a press at x 100 moved sideways becomes a drag at x 112,
        // not at 111.
        if (!drag_.get() && dragCandidate_.get() &&
            Vector2::Distance(pos, data_.pressPosition) >= dragThreshold) {
            drag_ = dragCandidate_.get();
            data_.dragging = true;
            if (auto* h = HandlerOn<IBeginDragHandler>(drag_.get())) h->OnBeginDrag(data_);
        }
        // A drag can begin and get its first OnDrag in the same frame; a pointer at rest sends
        // none.
        if (drag_.get() && !(pos == lastPosition_)) {
            if (auto* h = HandlerOn<IDragHandler>(drag_.get())) h->OnDrag(data_);
        }
        lastPosition_ = pos;
    }

    // Not an else branch, so a press and release within one frame still deliver both down and up.
    if (pressing_ && input.GetMouseButtonUp()) {
        auto hits = RaycastAll(pos);
        GameObject* over = hits.empty() ? nullptr : hits.front().gameObject;
        data_.pointerCurrentRaycast = over;
        if (auto* h = HandlerOn<IPointerUpHandler>(down_.get())) h->OnPointerUp(data_);
        // Read after OnPointerUp, which may have destroyed the object.
        GameObject* clickObj = press_.get();
        // The release may land on another child, as long as its nearest click handler is the
        // pressed object. A drag never ends in a click.
        if (!data_.dragging && clickObj && HandlerObject<IPointerClickHandler>(over) == clickObj) {
            if (auto* h = HandlerOn<IPointerClickHandler>(clickObj)) h->OnPointerClick(data_);
        }
        if (data_.dragging) {
            if (auto* h = HandlerOn<IEndDragHandler>(drag_.get())) h->OnEndDrag(data_);
        }
        // Cleared after the calls, so handlers can still ask for the pressed and dragged objects.
        pressing_ = false;
        press_ = nullptr;
        down_ = nullptr;
        drag_ = nullptr;
        dragCandidate_ = nullptr;
        data_.dragging = false;
        lastPosition_ = pos;
    }
}

}  // namespace qy
