#pragma once

#include <vector>

#include "platform/core/Ref.hpp"
#include "rules/BoardBubbleCounter.hpp"

namespace qy {

class GameObject;

// Counts the bubbles left on the board for the clear-the-board goal: the children of each
// holder (one pool of pooled bubbles each) that are active, on the board (above the launcher
// area) and neither exploding nor falling.
// The rules' goal check and the any-colour goal counter read it through its base.
class BubbleNum : public BoardBubbleCounter {
  public:
    static constexpr float kLowestBoardY = -1.0f;

    std::vector<Ref<GameObject>> holders;

    int intChangeNum() const override;
};

}  // namespace qy
