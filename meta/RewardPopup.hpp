#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "screens/Popup.hpp"

namespace qy {

// One booster for the fifth watched video. Opened by the free-coins popup with the booster
// it has already stored (Given); opened on its own it draws and stores one itself.
class RewardPopup : public Popup {
  public:
    static constexpr float kBobHeight = 10.0f;
    static constexpr float kBobTime = 1.0f;

    // Booster pictures: index i shows booster i; index 0 is never drawn.
    std::vector<std::string> sprites;
    Ref<Image> booster;
    // The booster already stored for this popup, 0 when it is to draw and store one.
    int Given = 0;

    void Start() override;
    // The booster shown (1..sprites - 1), or 0 before Start.
    int shown() const { return shown_; }

  private:
    int shown_ = 0;
};

}  // namespace qy
