/*
 * Spawns, moves and expires simple particles on the CPU. A burst requested by Play is only
 * recorded; EmitPending turns it into particles at the start of Tick, Emit or OnDisable, or when
 * the particles are read. Tick then moves what exists, drops the expired and adds the steady
 * stream, and both sources end in EmitAt, which enforces maxParticles.
 */
#include "platform/ui/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.hpp"
#include "platform/ui/UiSystem.hpp"

namespace qy {

void ParticleSystem::Play() {
    emitting_ = emissionRate > 0.0f && (loop || duration > 0.0f);
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
    // Flushes a burst still waiting from an earlier Play at its own origin, before the next two
    // lines overwrite it.
    EmitPending();
    pendingOrigin_ = transform().position();
    pendingBurst_ = burstCount;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    EmitPending();
    EmitAt(transform().position(), count);
}

void ParticleSystem::EmitAt(Vector2 origin, int count) const {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    const int room = maxParticles - static_cast<int>(particles_.size());
    if (count > room) count = room;
    if (count <= 0) return;
    // One allocation for a burst rather than one per doubling (a pooled burst's first use).
    const std::size_t need = particles_.size() + static_cast<std::size_t>(count);
    // Taking at least twice the capacity keeps growth geometric; reserving the exact need would
    // reallocate on nearly every small emission.
    if (need > particles_.capacity()) particles_.reserve(std::max(need, 2 * particles_.capacity()));
    for (int i = 0; i < count; ++i) {
        float angle = (directionDegrees + (unit(rng_) - 0.5f) * spreadDegrees) * kDeg;
        float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * unit(rng_);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // Lifetimes vary by a quarter either way: 0.6 gives 0.45 to 0.75 seconds.
        p.lifetime = startLifetime * (0.75f + 0.5f * unit(rng_));
        p.rotation = unit(rng_) * 360.0f;
        particles_.push_back(p);
    }
}

void ParticleSystem::Tick(float dt) {
    EmitPending();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting_) return;
    elapsed_ += dt;
    emitDebt_ += emissionRate * dt;
    // Whole particles are emitted and the fraction is carried over: at 20 per second and 0.02 s
    // ticks the debt grows by 0.4, so the third tick emits one and keeps 0.2.
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (!loop && elapsed_ >= duration) emitting_ = false;
}

void ParticleSystem::Awake() {}

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    UiSystem::Of(engine()).Register(this);
}

void ParticleSystem::OnDisable() {
    EmitPending();
    UiSystem::Of(engine()).Unregister(this);
}

void ParticleSystem::OnDestroy() {
    UiSystem::Of(engine()).Unregister(this);
}

}  // namespace qy
