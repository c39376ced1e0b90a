/*
 * Passes scores on to whatever callback is bound as ScoreWidget.
 */
#include "screens/GameUi.hpp"

namespace qy {

void GameUi::UpdateScore(int score) {
    // Calling an empty std::function throws, so a score that arrives before binding is dropped.
    if (ScoreWidget) ScoreWidget(score);
}

}  // namespace qy
