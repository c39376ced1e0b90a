#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"

namespace qy {

// One star of the score bar: dark until its threshold is reached.
class ScoreStarWidget : public Component {
  public:
    Ref<qy::Image> Image;
    std::string OnSprite;
    std::string OffSprite;

    void Awake() override;
    void Activate();
    void Deactivate();
    bool isActive() const { return active_; }

  private:
    bool active_ = false;
};

}  // namespace qy
