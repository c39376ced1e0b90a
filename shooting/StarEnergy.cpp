/*
 * Turns each "BirthEnergy" message into a star that flies to the energy orb and charges it on
 * landing. Start subscribes, OnBirthEnergy unpacks the position, and BirthStar borrows a star from
 * the pool and gives it back after the flight. SetTargetPos has to run before the first star,
 * since targetV3 stays at (0, 0) until then.
 */
#include "shooting/StarEnergy.hpp"

#include "level/pools/ObjectPool.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "services/MessageCenter.hpp"
#include "shooting/InterfacePoint.hpp"
#include "shooting/PlayerBubbles.hpp"

namespace qy {

void StarEnergy::Start() {
    if (!Stars) Stars = GetComponent<ObjectPool>();
    // A second Start would otherwise subscribe again, and each message would then charge the orb
    // twice.
    if (listening_) return;
    listening_ = true;
    MessageCenter::AddMsgListener("BirthEnergy", this, &StarEnergy::OnBirthEnergy);
}

void StarEnergy::OnDestroy() {
    if (listening_)
        MessageCenter::RemoveMsgListener("BirthEnergy", this, &StarEnergy::OnBirthEnergy);
}

void StarEnergy::OnBirthEnergy(const ParamData& data) {
    // A message that carries no Vector2 is ignored.
    if (const Vector2* at = data.Get<Vector2>()) BirthStar(*at);
}

void StarEnergy::BirthStar(Vector2 at) {
    ObjectPool* pool = Stars.get();
    GameObject* star = pool ? pool->GetObject() : nullptr;
    // Inside this class PlayerBubbles names the field, so the type needs its qy:: prefix. The
    // callbacks capture this local reference and test it again on arrival.
    Ref<qy::PlayerBubbles> queue = PlayerBubbles;
    if (!star) {
        // No picture to fly: the charge still arrives, as late as a star would.
        Invoke("StarArrived", kFlightTime, [queue] {
            if (qy::PlayerBubbles* q = queue.get()) q->FillEnergyOrb();
        });
        return;
    }
    star->transform().SetPosition(at);
    UseRef<GameObject> flying = star;
    Ref<ObjectPool> home = Stars;
    Tweens::Move(star->transform(), targetV3, kFlightTime).OnComplete([queue, flying, home] {
        if (qy::PlayerBubbles* q = queue.get()) q->FillEnergyOrb();
        // The orb is charged even if the star is gone by now; only the return to the pool needs
        // both star and pool.
        if (GameObject* s = flying.get(); s && home) home->ReturnObject(s);
    });
}

void StarEnergy::SetTargetPos() {
    StartCoroutine(TakeTarget());
}

Routine StarEnergy::TakeTarget() {
    co_await EndOfFrame{};
    // Without an orb rectangle the previous target stays in place.
    if (RectTransform* rect = StarEnergyObj.get()) targetV3 = WorldPointOf(*rect);
}

}  // namespace qy
