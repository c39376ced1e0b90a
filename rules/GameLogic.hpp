#pragma once

#include <vector>

#include "level/ShotResolver.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class Level;

// The rules controller. For now it holds only what the bubbles call: the two entry points of a
// shot that ends, each call kept in order (the shot resolution fills them in), and the board.
class GameLogic : public ShotResolver {
  public:
    struct ShotCall {
        enum class Kind { Matches, TopRow };
        Kind kind = Kind::Matches;
        Ref<Bubble> shot;
        Ref<Bubble> touched;  // empty for a top-row hit
    };

    // The running attempt's board; set by the level controller when it builds the board.
    qy::Level* level = nullptr;

    void HandleMatches(Bubble& shotColorBubble, Bubble& touchedBubble) override;
    // A shot that reached the top line stops here, before anything else sees it again.
    void HandleTopRowMatches(Bubble& bubble) override;
    qy::Level* GetLevel() override { return level; }

    const std::vector<ShotCall>& shotCalls() const { return shotCalls_; }

  private:
    std::vector<ShotCall> shotCalls_;
};

}  // namespace qy
