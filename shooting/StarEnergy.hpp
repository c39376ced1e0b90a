#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class ObjectPool;
class ParamData;
class PlayerBubbles;
class RectTransform;

// Flies a star from every falling bubble to the energy orb; each arrival charges the orb by
// one step.
class StarEnergy : public Component {
  public:
    static constexpr float kFlightTime = 0.5f;

    Ref<qy::PlayerBubbles> PlayerBubbles;
    // The orb's place on the interface; its world point is where the stars fly.
    Ref<RectTransform> StarEnergyObj;
    Vector2 targetV3{};
    // The star effects; found on the same object when not set.
    Ref<ObjectPool> Stars;

    // "BirthEnergy": a falling bubble passed the bottom at this world point.
    void OnBirthEnergy(const ParamData& data);
    void BirthStar(Vector2 at);
    // Takes the orb's position at the end of this frame (after the interface is laid out).
    void SetTargetPos();

    void Start() override;
    void OnDestroy() override;

  private:
    Routine TakeTarget();
    bool listening_ = false;
};

}  // namespace qy
