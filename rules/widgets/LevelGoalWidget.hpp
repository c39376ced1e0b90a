#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/Text.hpp"

namespace qy {

// One goal counter of the goals bar: the goal's picture, the number still to collect and a
// tick once it is met. The kinds differ only in which typed event counts them down.
class LevelGoalWidget : public Component {
  public:
    // Scale at rest of the picture after a pulse (the template's picture rests at it too).
    static constexpr float kImageRestScale = 0.7f;
    static constexpr float kPulseStep = 0.1f;

    // Source of the ids that keep two widgets' pulse tweens apart; shared by all widgets.
    static int index;

    Ref<qy::Image> Image;
    Ref<qy::Image> TickImage;
    Ref<qy::Text> Text;
    Ref<ParticleSystem> particle;
    float BubbleScale = 1.0f;
    float TxtScale = 1.0f;
    // This widget's id, taken at start.
    std::string temp;

    // The next id: index + 1 in decimal; index keeps the new value.
    static std::string GetString();

    void Start() override;

    bool tickShown() const;

  protected:
    // A fixed goal's count-down by `amount`: the number never goes below 0, the tick shows
    // (with its sound, once) when it reaches 0, else the counter pulses.
    void CountDown(int& number, int amount);
    // The picture and the number swell and settle, and the particles play.
    void Pulse();
    void ShowNumber(int number);
    // Shows the tick; "ReachedGoal" plays only the first time.
    void ShowTick();
    void HideTick();
};

}  // namespace qy
