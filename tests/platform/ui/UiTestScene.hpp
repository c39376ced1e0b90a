/*
 * Builds small interface trees: a canvas on its own root object, then rects and images parented to
 * a given transform. An image is a rect with one more component, so both take the same layout
 * path.
 */
#pragma once

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace qy::test {

// Small builders for interface trees in tests.
inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::Create(name);
    Canvas* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// With the default anchors both at the parent's centre, the size is the rect's whole size and the
// position is an offset from that centre. Anchors set apart add a share of the parent's size.
inline GameObject* MakeRect(const std::string& name, Transform* parent, Vector2 anchoredPosition,
                            Vector2 size, Vector2 anchorMin = {0.5f, 0.5f},
                            Vector2 anchorMax = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform& rt = RectTransform::Of(*go);
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = anchoredPosition;
    rt.sizeDelta = size;
    return go;
}

inline Image* MakeImage(const std::string& name, Transform* parent, Vector2 anchoredPosition,
                        Vector2 size) {
    return MakeRect(name, parent, anchoredPosition, size)->AddComponent<Image>();
}

}  // namespace qy::test
