/*
 * Sizes a root canvas to the screen and answers which canvas a given object belongs to, sorts with
 * or is rooted in. These answers come from walking up the transform parents at each call, so
 * reparenting needs no bookkeeping; only the scale is cached. While enabled, a canvas is
 * registered with the UiSystem.
 */
#include "platform/ui/Canvas.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace qy {

float Canvas::scaleFactor() const {
    const ScaleInputs in{engine().screenWidth(), engine().screenHeight(), referenceResolution,
                         matchWidthOrHeight};
    // The cache is keyed on the screen size and both settings, so changing any of them recomputes
    // the scale.
    if (hasScale_ && in == scaleFrom_) return scale_;
    float w = static_cast<float>(in.width) / std::fmax(1.0f, referenceResolution.x);
    float h = static_cast<float>(in.height) / std::fmax(1.0f, referenceResolution.y);
    // A blend on a log scale, so a screen twice as wide and half as tall as the reference
    // keeps the reference scale at 0.5.
    float m = std::fmin(1.0f, std::fmax(0.0f, matchWidthOrHeight));
    // With a 1080x1920 reference, a 2160x1920 screen gives w 2 and h 1; at a match of 0.5 the
    // scale is 2^0.5, about 1.41.
    scale_ = std::exp2(std::log2(w) * (1.0f - m) + std::log2(h) * m);
    scaleFrom_ = in;
    hasScale_ = true;
    return scale_;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

const Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting) return this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c->sortingCanvas();
    return this;
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Canvas::FitScreen() {
    if (!isRootCanvas()) return;
    float s = scaleFactor();
    RectTransform& rt = rectTransform();
    rt.pivot = {0.5f, 0.5f};
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.anchoredPosition = {};
    // The size is in canvas units and the scale below turns it back into pixels: a 540x960 screen
    // at scale 0.5 gets 1080x1920 units.
    rt.sizeDelta = {static_cast<float>(engine().screenWidth()) / s,
                    static_cast<float>(engine().screenHeight()) / s};
    transform().SetPosition({engine().screenWidth() * 0.5f, engine().screenHeight() * 0.5f});
    transform().SetRotation(0.0f);
    transform().SetLocalScale({s, s});
}

Canvas* Canvas::Of(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

void Canvas::Awake() {
    creationIndex_ = UiSystem::Of(engine()).NextCreationIndex();
    engine().GetSystem<EventSystem>();
    // Needed for nested canvases too, for which FitScreen returns early.
    RectTransform::Of(gameObject());
    FitScreen();
}

void Canvas::OnEnable() {
    UiSystem::Of(engine()).Register(this);
}

void Canvas::OnDisable() {
    UiSystem::Of(engine()).Unregister(this);
}

}  // namespace qy
