/*
 * Turns anchors, pivot, offset and size into a rectangle and a Transform position. Rectangles are
 * pulled on demand through the parents up to a root canvas, while SyncLayout pushes positions into
 * the Transforms from the top down. Both results are cached with the inputs they came from, so an
 * unchanged input costs a comparison and no new computation. Corner and point queries sync first,
 * then rely on the Transform for scale and rotation.
 */
#include "platform/ui/RectTransform.hpp"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"

namespace qy {
namespace {

bool IsRootCanvasObject(const GameObject& object) {
    Canvas* c = object.GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

namespace {

// Every rect alive, for NoteFieldChanges.
std::vector<RectTransform*>& AllRects() {
    static std::vector<RectTransform*> all;
    return all;
}

}  // namespace

RectTransform::RectTransform() {
    slot_ = AllRects().size();
    AllRects().push_back(this);
}

// Removal without a search: the last rect moves into the freed place and its slot_ is updated
// before the list shrinks. When this rect is itself the last, the two assignments change nothing.
RectTransform::~RectTransform() {
    auto& all = AllRects();
    all[slot_] = all.back();
    all[slot_]->slot_ = slot_;
    all.pop_back();
}

bool RectTransform::NoteFieldChanges() {
    bool changed = false;
    // The loop doesn't stop at the first difference, since each changed rect must have its
    // snapshot refreshed or it would be reported again next time.
    for (RectTransform* rt : AllRects()) {
        const Fields now = rt->fields();
        // Bit for bit: a field set to the value it had is no change, and a NaN is not a
        // change every frame.
        if (rt->hasSeen_ && std::memcmp(&now, &rt->seen_, sizeof now) == 0) continue;
        rt->seen_ = now;
        rt->hasSeen_ = true;
        changed = true;
    }
    return changed;
}

void RectTransform::Awake() {
    // The layout places this transform: its moves are news to the layout.
    transform().SetFeedsLayout(true);
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {};
}

// Without a parent, or under a parent that has no RectTransform, this is an empty rectangle: the
// anchors then contribute nothing and the size is sizeDelta alone.
Rect RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    if (!parent) return {};
    if (auto* prt = parent->gameObject().GetComponent<RectTransform>()) return prt->rect();
    return {};
}

namespace {

long gLayoutComputations = 0;

}  // namespace

long RectTransform::layoutComputations() {
    return gLayoutComputations;
}

// Needs a Canvas on this object, which rect() has checked. The screen is divided by the canvas
// scale to get canvas units: 540 pixels at scale 0.5 are 1080 units. The object's own anchors and
// sizeDelta play no part here.
Rect RectTransform::RootRect() const {
    const Canvas* c = gameObject().GetComponent<Canvas>();
    float s = c->scaleFactor();
    const Rect screen{0.0f, 0.0f, static_cast<float>(engine().screenWidth()) / s,
                      static_cast<float>(engine().screenHeight()) / s};
    // A root canvas spans the screen: the screen stands where a parent's rectangle would.
    const RectInputs in{screen, {0.0f, 0.0f}, {1.0f, 1.0f}, pivot, {}};
    if (!hasRect_ || !(in == rectFrom_)) {
        ++gLayoutComputations;
        rect_ = {-pivot.x * screen.width, -pivot.y * screen.height, screen.width, screen.height};
        rectFrom_ = in;
        hasRect_ = true;
    }
    return rect_;
}

Rect RectTransform::RectIn(const Rect& p) const {
    const RectInputs in{p, anchorMin, anchorMax, pivot, sizeDelta};
    if (!hasRect_ || !(in == rectFrom_)) {
        ++gLayoutComputations;
        // The anchors' span plus sizeDelta: in a parent 400 wide, anchors 0 to 1 with sizeDelta
        // -20 give 380. With pivot 0.5 the rectangle then starts at x -190, as its origin is the
        // pivot.
        const Vector2 size{p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                           p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
        rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        rectFrom_ = in;
        hasRect_ = true;
    }
    return rect_;
}

Rect RectTransform::rect() const {
    if (IsRootCanvasObject(gameObject())) return RootRect();
    return RectIn(ParentRect());
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect p = ParentRect();
    if (axis == 0) {
        // Solves the size formula of RectIn for sizeDelta, so the anchors' share of the parent is
        // taken off. It holds for the parent's present size; with stretched anchors a later parent
        // resize changes the result.
        sizeDelta.x = size - p.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - p.height * (anchorMax.y - anchorMin.y);
    }
}

Vector2 RectTransform::LocalPositionIn(const Rect& p) {
    const PositionInputs in{p, anchorMin, anchorMax, pivot, anchoredPosition};
    if (!hasPosition_ || !(in == positionFrom_)) {
        ++gLayoutComputations;
        // The anchors mark out a box in the parent's space, and the pivot picks the reference
        // point inside it. For a parent from x -200, 400 wide, anchors 0.5 to 1 give 0 to 200, so
        // pivot 0.5 lands on 100 before anchoredPosition is added.
        Vector2 lo{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
        Vector2 hi{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
        position_ = {lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                     lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
        positionFrom_ = in;
        hasPosition_ = true;
    }
    return position_;
}

void RectTransform::SyncSelfIn(const Rect& parentRect) {
    Transform& t = transform();
    // Someone moved the Transform since the last layout: that is a move of the rect.
    if (hasWritten_ && !(t.localPosition() == written_))
        anchoredPosition += t.localPosition() - written_;
    written_ = LocalPositionIn(parentRect);
    hasWritten_ = true;
    t.SetLocalPosition(written_);
}

void RectTransform::SyncSelf() {
    if (IsRootCanvasObject(gameObject())) {
        // A root canvas has no parent rectangle to be placed in, so its Canvas does the fitting.
        gameObject().GetComponent<Canvas>()->FitScreen();
        return;
    }
    SyncSelfIn(ParentRect());
}

void RectTransform::SyncLayout() {
    std::vector<RectTransform*> chain;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) chain.push_back(rt);
    // The chain was gathered from this object upwards, so it is run backwards to settle parents
    // before their children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf();
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    // The query is const for callers but may write Transforms and anchoredPosition, here and in
    // the parents, so that the corners reflect the current fields.
    const_cast<RectTransform*>(this)->SyncLayout();
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y}), t.TransformPoint({r.x, r.yMax()}),
            t.TransformPoint({r.xMax(), r.yMax()}), t.TransformPoint({r.xMax(), r.y})};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetScreenCorners();
    Canvas* c = canvas();
    Canvas* root = c ? c->rootCanvas() : nullptr;
    if (root && root->renderMode == Canvas::RenderMode::ScreenSpaceCamera) {
        // Without a main camera the corners stay in screen pixels.
        if (Camera* cam = Camera::main())
            for (auto& p : corners) p = cam->ScreenToWorldPoint(p);
    }
    return corners;
}

Rect RectTransform::screenRect() const {
    auto c = GetScreenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // A rotated or mirrored rect can have any corner outermost, so all four are compared.
    for (auto& p : c) {
        x0 = std::fmin(x0, p.x);
        x1 = std::fmax(x1, p.x);
        y0 = std::fmin(y0, p.y);
        y1 = std::fmax(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) const {
    const_cast<RectTransform*>(this)->SyncLayout();
    return transform().InverseTransformPoint(screen);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    // The point is taken into the rect's own space, where the rectangle is axis-aligned, so
    // rotation and scale need no special handling.
    return rect().Contains(ScreenToLocalPoint(screen));
}

Canvas* RectTransform::canvas() const {
    return Canvas::Of(gameObject());
}

}  // namespace qy
