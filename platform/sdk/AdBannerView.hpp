#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Color.hpp"

namespace qy {

class Image;

// The desktop banner: its own canvas with a strip along the bottom of the screen in the
// banner's background colour and a lighter "ad" in its middle. Above the game, below a
// shown ad.
class AdBannerView : public Component {
  public:
    static constexpr int kSortingOrder = 31000;
    static constexpr float kHeight = 150.0f;  // canvas units (1080x1920 reference)

    void SetBackground(Color color);
    void Awake() override;

  private:
    Ref<Image> strip_;
};

}  // namespace qy
