#pragma once

#include "platform/Color.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace qy {

class SpriteRenderer;

// The desktop banner: a strip along the bottom of the main camera's view, in the banner's
// background colour, with a lighter "ad" in its middle. Drawn above the game, below a shown ad.
class AdBannerView : public Component {
  public:
    static constexpr int kSortingOrder = 29000;
    static constexpr float kHeightShare = 0.075f;  // of the view's height

    void SetBackground(Color color);
    void Awake() override;
    void LateUpdate() override;

  private:
    void Layout();
    Ref<SpriteRenderer> strip_;
    Ref<SpriteRenderer> content_;
};

}  // namespace qy
