#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace qy {

// One goal row of the start and goals popups: the goal's picture and its amount.
class GoalItem : public Component {
  public:
    Ref<Image> bubbleImage;
    Ref<Text> amountText;

    void Initialize(const std::string& sprite, int amount);
};

}  // namespace qy
