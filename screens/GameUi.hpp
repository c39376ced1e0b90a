#pragma once

#include <functional>

#include "platform/core/Component.hpp"

namespace qy {

// The game screen's relay to its score bar. The bar belongs to the rules (it lives below
// the screens), so the game scene binds it here as its UpdateProgressBar operation.
class GameUi : public Component {
  public:
    std::function<void(int)> ScoreWidget;

    void UpdateScore(int score);
};

}  // namespace qy
