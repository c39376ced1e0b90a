#include "platform/render/SpriteRenderer.hpp"

#include <cmath>

#include "platform/loop/Engine.hpp"

namespace qy {

void SpriteRenderer::SetSprite(std::string key) {
    if (key == spriteKey_) return;
    spriteKey_ = std::move(key);
    info_ = spriteKey_.empty() ? nullptr : Sprites::Find(spriteKey_);
    ++revision_;
}

Vector2 SpriteRenderer::size() const {
    if (hasSizeOverride_) return sizeOverride_;
    return info_ ? info_->size : Vector2{};
}

Rect SpriteRenderer::bounds() const {
    Vector2 s = Vector2::Scale(size(), transform().lossyScale());
    return Rect::FromCenter(transform().position(), {std::fabs(s.x), std::fabs(s.y)});
}

void SpriteRenderer::Awake() {
    engine().RegisterRenderer(this);
}
void SpriteRenderer::OnDestroy() {
    engine().UnregisterRenderer(this);
}

}  // namespace qy
