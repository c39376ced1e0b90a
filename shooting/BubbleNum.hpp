#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class GameObject;

// Counts the bubbles left on the board for the clear-the-board goal: the children of each
// holder (one pool of pooled bubbles each) that are active, on the board (above the launcher
// area) and neither exploding nor falling.
class BubbleNum : public Component {
  public:
    static constexpr float kLowestBoardY = -1.0f;

    std::vector<Ref<GameObject>> holders;

    int intChangeNum() const;
    bool boolChangeNum() const { return intChangeNum() == 0; }
};

}  // namespace qy
