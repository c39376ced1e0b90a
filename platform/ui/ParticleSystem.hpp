#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/UiListSlot.hpp"

namespace qy {

// Simple particle bursts: Play emits burstCount particles at once (and emissionRate per
// second while the duration runs, or forever when looping). Each particle flies from the
// object's position in a random direction within the spread, slows under gravity, shrinks
// from startSize to endSize and fades from startColor to endColor over its lifetime. They
// are drawn as small sprites with the sorting order given. The random numbers are the
// system's own, so effects never change the game's random sequence.
class ParticleSystem : public Component {
  public:
    struct Particle {
        Vector2 position;  // world units
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float rotation = 0.0f;
    };

    std::string sprite = "fx_particle";
    int sortingOrder = 50;
    int burstCount = 16;
    float emissionRate = 0.0f;
    float duration = 0.0f;
    bool loop = false;
    bool playOnAwake = false;
    float startLifetime = 0.6f;
    float startSpeedMin = 1.5f;
    float startSpeedMax = 4.0f;
    float startSize = 0.2f;  // world units
    float endSize = 0.05f;
    float directionDegrees = 90.0f;
    float spreadDegrees = 360.0f;
    Vector2 gravity{0.0f, -6.0f};
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0.0f);
    int maxParticles = 200;

    // Starts the effect. The burst's particles are born where the object is now, but made
    // when the system next updates or is read, whichever comes first, so starting an effect
    // (a burst per bubble in a ripple) costs its caller next to nothing.
    void Play();
    // Stops emitting; particles in flight finish unless clear.
    void Stop(bool clear = false);
    void Clear() {
        particles_.clear();
        pendingBurst_ = 0;
    }
    void Emit(int count);
    // Emitting, or particles still in flight.
    bool isPlaying() const { return emitting_ || !particles_.empty() || pendingBurst_ > 0; }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const {
        EmitPending();
        return particles_;
    }
    void Seed(std::uint32_t seed) { rng_.seed(seed); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the interface system every frame.
    void Tick(float dt);

  private:
    friend class UiSystem;
    UiListSlot uiSlot_;
    void EmitAt(Vector2 origin, int count) const;
    void EmitPending() const {
        if (pendingBurst_ > 0) EmitAt(pendingOrigin_, std::exchange(pendingBurst_, 0));
    }

    // Mutable: reading the particles makes a pending burst first.
    mutable std::vector<Particle> particles_;
    mutable int pendingBurst_ = 0;
    Vector2 pendingOrigin_{};
    bool emitting_ = false;
    float elapsed_ = 0.0f;
    float emitDebt_ = 0.0f;
    mutable std::minstd_rand rng_{0x51a7u};
};

}  // namespace qy
