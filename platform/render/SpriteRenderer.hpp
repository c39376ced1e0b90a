#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Rect.hpp"
#include "platform/render/Sprites.hpp"

namespace qy {

// A sprite drawn at its object's position: the picture by key, a tint with alpha, a
// sorting order (higher draws on top) and flips. Its bounds decide visibility, the same
// headless and on screen.
class SpriteRenderer : public Component {
  public:
    Color color = Color::white();
    // A brightening drawn over the picture (0 none, 1 twice as bright).
    float flash = 0.0f;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    // A round picture: drawn unturned and centred on a whole pixel, so an owner that moves or
    // turns a little leaves its pixels alone (nothing to redraw) and no turned copy is made.
    bool upright = false;

    const std::string& sprite() const { return spriteKey_; }
    void SetSprite(std::string key);
    const SpriteInfo* spriteInfo() const { return info_; }
    // Size in world units at scale 1: the manifest's, unless overridden.
    Vector2 size() const;
    void SetSize(Vector2 size) {
        sizeOverride_ = size;
        hasSizeOverride_ = true;
    }
    Rect bounds() const;
    bool isVisible() const { return visible_; }
    // Bumped on every change that alters the picture, so drawing can cache what stays.
    unsigned revision() const { return revision_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class Engine;
    void SetVisibleState(bool v) { visible_ = v; }

    std::string spriteKey_;
    const SpriteInfo* info_ = nullptr;
    Vector2 sizeOverride_;
    bool hasSizeOverride_ = false;
    bool visible_ = false;
    std::size_t rendererSlot_ = 0;  // where the engine lists it
    unsigned revision_ = 0;
    // The last bounds, kept while the size and the transform's world stamp stay.
    mutable Rect bounds_{};
    mutable Vector2 boundsSize_{};
    mutable std::uint32_t boundsStamp_ = 0;
    mutable bool boundsKnown_ = false;
};

}  // namespace qy
