#include "shooting/AimDots.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace qy {

void AimDots::Awake() {
    own_ = GetComponent<SpriteRenderer>();
    if (!own_) return;
    for (int i = 1; i < Count; ++i) {
        GameObject* dot = GameObject::Create("Dot" + std::to_string(i), &transform());
        dot->transform().SetLocalPosition({0.0f, Spacing * static_cast<float>(i)});
        auto* sprite = dot->AddComponent<SpriteRenderer>();
        sprite->SetSprite(own_->sprite());
        sprite->sortingOrder = own_->sortingOrder;
        dot->SetActive(false);
        dots_.emplace_back(dot);
    }
}

void AimDots::SetLength(float length) {
    length_ = std::max(0.0f, length);
    // The first dot is the segment's own sprite; the rest fill the length and stop short
    // of the next marker.
    int wanted = 1 + static_cast<int>(std::floor(length_ / Spacing - 0.5f));
    visible_ = std::clamp(wanted, 1, static_cast<int>(dots_.size()) + 1);
    for (std::size_t i = 0; i < dots_.size(); ++i)
        if (GameObject* dot = dots_[i].get()) {
            bool on = static_cast<int>(i) + 1 < visible_;
            if (dot->activeSelf() != on) dot->SetActive(on);
        }
}

void AimDots::LateUpdate() {
    if (!own_) return;
    Camera* cam = Camera::main();
    // Pixels matter only to a picture: a run nobody sees (headless play) leaves the dots
    // where the line put them, which was a quarter of its time.
    const bool drawn = engine().drawsFrames();
    for (int i = 0; i + 1 < visible_ && i < static_cast<int>(dots_.size()); ++i) {
        GameObject* dot = dots_[static_cast<std::size_t>(i)].get();
        if (!dot) continue;
        if (auto* sprite = dot->GetComponent<SpriteRenderer>()) sprite->color = own_->color;
        if (!drawn) continue;
        // A dot is round, so it is drawn upright, on a whole pixel: while the line turns a
        // little, the dots near its start keep their pixels and need no redrawing, and none
        // needs a turned copy of its picture.
        Vector2 at = transform().TransformPoint({0.0f, Spacing * static_cast<float>(i + 1)});
        if (cam) {
            Vector2 screen = cam->WorldToScreenPoint(at);
            at = cam->ScreenToWorldPoint({std::round(screen.x), std::round(screen.y)});
        }
        Transform& t = dot->transform();
        if (t.position() != at) t.SetPosition(at);
        if (t.rotation() != 0.0f) t.SetRotation(0.0f);
    }
}

}  // namespace qy
