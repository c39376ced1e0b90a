/*
 * Runs a leaf's release: Destroy only raises a flag, and Update then adds up time until
 * DestroyDelay has passed, resets the leaf's look and returns it to its pool. PlayParticleFx is
 * separate and does not touch that state.
 */
#include "level/bubbles/Leaf.hpp"

#include "level/pools/FxPool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "level/pools/PooledObject.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Time.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/ParticleSystem.hpp"

namespace qy {

void Leaf::Awake() {
    animator = gameObject().GetComponentInChildren<Animator>(true);
    mouth = transform().GetChild(1);
    tears = transform().GetChild(2);
}

void Leaf::OnEnable() {
    destroy = false;
    accTime = 0.0f;
}

void Leaf::Destroy() {
    destroy = true;
}

void Leaf::Update() {
    if (!destroy) return;
    accTime += Time::deltaTime();
    if (accTime < DestroyDelay) return;
    // Lowered before the return, so a later Update cannot return the leaf a second time.
    destroy = false;
    if (animator) animator->SetTrigger("Reset");
    if (mouth) mouth->SetLocalScale(Vector2::one());
    if (tears) tears->gameObject().SetActive(true);
    if (auto* pooled = GetComponent<PooledObject>()) pooled->ReturnToPool();
}

void Leaf::PlayParticleFx() {
    qy::FxPool* pools = FxPool.get();
    // Without the pools, the leaf pool or an object from it, the effect is simply skipped.
    ObjectPool* pool = pools ? pools->LeafParticlePool.get() : nullptr;
    if (!pool) return;
    GameObject* fx = pool->GetObject();
    if (!fx) return;
    fx->transform().SetPosition(transform().position());
    // Pooled bursts are reused, so they are started here rather than when first made.
    for (auto* particles : fx->GetComponentsInChildren<ParticleSystem>()) particles->Play();
}

}  // namespace qy
