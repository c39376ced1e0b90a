#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"

namespace qy {

// Switches an image between two pictures (sound on / off, music on / off).
class SpriteSwapper : public Component {
  public:
    std::string enabledSprite;
    std::string disabledSprite;
    Ref<Image> image;

    void Awake() override;
    // Shows the other picture.
    void SwapSprite();
    void SetEnabled(bool enabled);
};

}  // namespace qy
