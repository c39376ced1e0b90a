#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class ScoreWidget;

// The level's score display as the rules see it: every scored bubble lands here.
class GameUi : public Component {
  public:
    Ref<qy::ScoreWidget> ScoreWidget;

    void UpdateScore(int score);
};

}  // namespace qy
