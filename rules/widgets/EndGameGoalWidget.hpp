#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"

namespace qy {

class LevelGoalWidget;

// A goal as the end popups show it: the goal's picture with a tick when it was met, a cross
// when not.
class EndGameGoalWidget : public Component {
  public:
    Ref<qy::Image> Image;
    Ref<qy::Image> TickImage;
    Ref<qy::Image> CrossImage;

    void Initialize(bool completed, const LevelGoalWidget& widget);
};

}  // namespace qy
