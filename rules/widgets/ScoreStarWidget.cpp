/*
 * Switches a star between its two sprites and keeps the active flag in step, starting dark.
 */
#include "rules/widgets/ScoreStarWidget.hpp"

namespace qy {

void ScoreStarWidget::Awake() {
    Deactivate();
}

void ScoreStarWidget::Activate() {
    active_ = true;
    if (Image) Image->SetSprite(OnSprite);
}

void ScoreStarWidget::Deactivate() {
    active_ = false;
    if (Image) Image->SetSprite(OffSprite);
}

}  // namespace qy
