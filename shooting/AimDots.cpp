#include "shooting/AimDots.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.hpp"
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
        // Round dots: while the line turns a little, the ones near its start keep their pixels.
        sprite->upright = true;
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
    for (int i = 0; i + 1 < visible_ && i < static_cast<int>(dots_.size()); ++i)
        if (GameObject* dot = dots_[static_cast<std::size_t>(i)].get())
            if (auto* sprite = dot->GetComponent<SpriteRenderer>()) sprite->color = own_->color;
}

}  // namespace qy
