/*
 * Passes the score to the score widget, if one is set.
 */
#include "rules/widgets/GameUi.hpp"

#include "rules/widgets/ScoreWidget.hpp"

namespace qy {

void GameUi::UpdateScore(int score) {
    if (ScoreWidget) ScoreWidget->UpdateProgressBar(score);
}

}  // namespace qy
