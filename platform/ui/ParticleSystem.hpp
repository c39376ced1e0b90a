#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"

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

    void Play();
    // Stops emitting; particles in flight finish unless clear.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Emitting, or particles still in flight.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    void Seed(std::uint32_t seed) { rng_.seed(seed); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the interface system every frame.
    void Tick(float dt);

  private:
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::minstd_rand rng_{0x51a7u};
};

}  // namespace qy
