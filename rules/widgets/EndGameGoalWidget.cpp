/*
 * Copies the goal widget's sprite and shows either the tick or the cross, skipping any image that
 * is not set.
 */
#include "rules/widgets/EndGameGoalWidget.hpp"

#include "platform/core/GameObject.hpp"
#include "rules/widgets/LevelGoalWidget.hpp"

namespace qy {

void EndGameGoalWidget::Initialize(bool completed, const LevelGoalWidget& widget) {
    if (Image && widget.Image) Image->SetSprite(widget.Image->sprite());
    if (TickImage) TickImage->gameObject().SetActive(completed);
    if (CrossImage) CrossImage->gameObject().SetActive(!completed);
}

}  // namespace qy
