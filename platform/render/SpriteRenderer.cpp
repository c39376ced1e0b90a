/*
 * Ties a sprite key to its manifest entry, works out the world bounds on demand and keeps the
 * engine told of the renderer from Awake to OnDestroy.
 */
#include "platform/render/SpriteRenderer.hpp"

#include <cmath>
#include <cstring>

#include "platform/loop/Engine.hpp"

namespace qy {

void SpriteRenderer::SetSprite(std::string key) {
    if (key == spriteKey_) return;
    spriteKey_ = std::move(key);
    // An empty key means no picture and skips the lookup; an unknown one also leaves info_ null,
    // and size() is then zero unless overridden.
    info_ = spriteKey_.empty() ? nullptr : Sprites::Find(spriteKey_);
    ++revision_;
}

Vector2 SpriteRenderer::size() const {
    if (hasSizeOverride_) return sizeOverride_;
    return info_ ? info_->size : Vector2{};
}

Rect SpriteRenderer::bounds() const {
    const Transform& t = transform();
    // SetSize does not touch the transform, so the stamp alone would miss it.
    const Vector2 unscaled = size();
    // The stamp moves with any change of the world position or scale read below.
    if (boundsKnown_ && boundsStamp_ == t.worldStamp() &&
        std::memcmp(&unscaled, &boundsSize_, sizeof unscaled) == 0)
        return bounds_;
    Vector2 s = Vector2::Scale(unscaled, t.lossyScale());
    // A mirrored object has a negative scale: 2 x 1 at scale (-1.5, 1) still gives a 3 x 1
    // rectangle.
    bounds_ = Rect::FromCenter(t.position(), {std::fabs(s.x), std::fabs(s.y)});
    boundsSize_ = unscaled;
    boundsStamp_ = t.worldStamp();
    boundsKnown_ = true;
    return bounds_;
}

void SpriteRenderer::Awake() {
    engine().RegisterRenderer(this);
}
void SpriteRenderer::OnEnable() {
    engine().NoteRendererLive(this);
}
void SpriteRenderer::OnDisable() {
    engine().NoteRendererLive(this);
}
void SpriteRenderer::OnDestroy() {
    engine().UnregisterRenderer(this);
}

}  // namespace qy
