#pragma once

#include <string>
#include <vector>

#include "level/goals/LevelGoal.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class BoardBubbleCounter;
class GameObject;
class ObjectPool;

// The goals bar at the top of the level: one counter per goal of the level, side by side.
class LevelGoalsWidget : public Component {
  public:
    // Resource keys of the three counter templates.
    std::string CollectBubblesGoalTemplate;
    std::string CollectCollectablesGoalTemplate;
    std::string CollectLeavesGoalTemplate;
    // Pictures by ColorBubbleType (the All entry included) and by CollectableBubbleType.
    std::vector<std::string> BubbleSprites;
    std::vector<std::string> CollectableSprites;
    std::string LeafSprite;
    // Canvas units between the centres of two neighbouring counters.
    float Spacing = 150.0f;
    Ref<BoardBubbleCounter> BubbleNum;

    std::vector<Ref<GameObject>> goalWidgets;

    // One counter per goal, in list order. A random-colour goal learns its colour here (its
    // ConcreteType) from the pool behind its slot.
    void Initialize(std::vector<LevelGoal>& goals,
                    const std::vector<Ref<ObjectPool>>& randomizedBubblePools);
    // Destroys every counter.
    void Reset();

  private:
    GameObject* Create(const std::string& templateKey);
    void Arrange();
};

}  // namespace qy
