#include "platform/ui/RectTransform.hpp"

#include <cmath>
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

void RectTransform::Awake() {}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {};
}

Rect RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    if (!parent) return {};
    if (auto* prt = parent->gameObject().GetComponent<RectTransform>()) return prt->rect();
    return {};
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (IsRootCanvasObject(gameObject())) {
        const Canvas* c = gameObject().GetComponent<Canvas>();
        float s = c->scaleFactor();
        size = {static_cast<float>(engine().screenWidth()) / s,
                static_cast<float>(engine().screenHeight()) / s};
    } else {
        Rect p = ParentRect();
        size = {p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect p = ParentRect();
    if (axis == 0) {
        sizeDelta.x = size - p.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - p.height * (anchorMax.y - anchorMin.y);
    }
}

Vector2 RectTransform::ComputeLocalPosition() const {
    Rect p = ParentRect();
    Vector2 lo{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    Vector2 hi{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    return {lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
            lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
}

void RectTransform::SyncSelf() {
    if (IsRootCanvasObject(gameObject())) {
        gameObject().GetComponent<Canvas>()->FitScreen();
        return;
    }
    Transform& t = transform();
    // Someone moved the Transform since the last layout: that is a move of the rect.
    if (hasWritten_ && !(t.localPosition() == written_))
        anchoredPosition += t.localPosition() - written_;
    written_ = ComputeLocalPosition();
    hasWritten_ = true;
    t.SetLocalPosition(written_);
}

void RectTransform::SyncLayout() {
    std::vector<RectTransform*> chain;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) chain.push_back(rt);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf();
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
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
        if (Camera* cam = Camera::main())
            for (auto& p : corners) p = cam->ScreenToWorldPoint(p);
    }
    return corners;
}

Rect RectTransform::screenRect() const {
    auto c = GetScreenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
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
    return rect().Contains(ScreenToLocalPoint(screen));
}

Canvas* RectTransform::canvas() const {
    return Canvas::Of(gameObject());
}

}  // namespace qy
