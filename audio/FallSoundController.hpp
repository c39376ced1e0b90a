#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// Turns a burst of falling bubbles into a short, capped run of "fall" sounds: requests in a
// 0.04 s window are counted (at most 5), then played 0.06 s apart, and requests during the
// following 0.5 s are ignored, so a collapsing board sounds lively instead of a roar.
class FallSoundController : public Component {
  public:
    static constexpr int kMaxSounds = 5;
    static constexpr float kSoundInterval = 0.06f;

    // Shared by every falling bubble; touched on the main thread only.
    static inline int soundNum = 0;
    static inline bool CanAddSound = true;
    static inline bool Accting = false;

    // Called by each falling bubble (except iron ones) when it first drops to the threshold.
    static void AddSound();

    float AcctingTime = 0.04f;
    float Codetime = 0.5f;

    void Start() override;
    void Update() override;

    bool coolingDown() const { return Coding; }

  private:
    void PlayBurst(int count);
    Routine PlayRun(int count);

    float acctingtimes = 0.0f;
    float codetimes = 0.0f;
    bool Coding = false;
};

}  // namespace qy
