#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

namespace qy {

// The desktop banner: while it is live the window keeps a strip along its bottom for it, in the
// banner's background colour, outside the game's rectangle (BannerStrip), so it covers nothing
// of the game. Its sorting order still places it between the game and a shown ad.
class AdBannerView : public Component {
  public:
    static constexpr int kSortingOrder = 31000;

    void SetBackground(Color color);
    void OnEnable() override;
    void OnDisable() override;

  private:
    Color color_ = Color::black();
};

}  // namespace qy
