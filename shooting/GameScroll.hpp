#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"
#include "platform/math/Vector2.hpp"
#include "rules/roles/BoardScroll.hpp"

namespace qy {

class GameObject;
class Level;
class ShootingScreen;

// Keeps the lowest occupied row of the board at a constant height: after every shot it moves
// the whole board (bubbles, the top line, the leaves) by whole rows, until the top row would
// come down to the line at 85% of the screen's height; then it pins the board there for the
// rest of the attempt. It is also the clock of the shot cycle: once the board has settled it
// posts "MoveNextBubble", which loads the next bubble and unlocks input.
class GameScroll : public Component, public BoardScroll {
  public:
    static constexpr float kTriggerDelay = 0.5f;
    static constexpr float kNextBubbleDelay = 0.25f;

    // The object carrying the level controller, whose input lock a scroll takes.
    Ref<GameObject> gameScreen;
    int prevLevelGround = -1;
    bool isScrollDisabled = false;

    void SetGameInfo(Level& lvl, float tileH, std::vector<std::vector<Vector2>>& positions,
                     Ref<GameObject> line, std::vector<Ref<GameObject>> levelLeaves);
    // Asks for a scroll 0.5 s from now; a later request within that time replaces it.
    void PerformScroll() override;
    void UpdateScroll();
    void ScrollLevel(int rows);
    void FixBubblePositions(float temptativePosY);
    void SendMoveNextBubbleMsg();

    bool scrollPending() const { return static_cast<bool>(pending_); }
    // The world height of the line the top row may not come below.
    float TopLimitY() const;

  private:
    Routine UpdateScrollAsync();
    void MoveBy(GameObject& object, float dy);
    void MoveToY(GameObject& object, float y);
    void AddScrolledHeight(float dy);

    Level* level_ = nullptr;
    float tileHeight_ = 0.0f;
    // The controller's list, shifted in place so later cell positions line up.
    std::vector<std::vector<Vector2>>* tilePositions_ = nullptr;
    Ref<GameObject> topLine_;
    std::vector<Ref<GameObject>> leaves_;
    Coroutine pending_;
};

// An inert marker on the board's top bound; its collider stops aim rays and shots.
class TopBound : public Component {
  public:
    Ref<GameObject> gameScreen;
    void Start() override;
};

}  // namespace qy
