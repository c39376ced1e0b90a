#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/ui/Text.hpp"

namespace qy {

// The score of one destroyed bubble, floating where it was: shown for textDuration, then
// faded out and handed back to its pool. The object stands in the world where the bubble
// was; its text sits on a canvas of its own (the interface draws texts) and is kept over
// that world point every frame, so it follows the board when the camera moves.
class ScoreText : public Component {
  public:
    float textDuration = 1.0f;
    float fadeDuration = 0.2f;
    Ref<Text> scoreText;
    float accTime = 0.0f;

    void Initialize(int score);

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void ReturnToPool();
    Sequence fade_;
};

}  // namespace qy
