#pragma once

#include "platform/core/Component.hpp"

namespace qy {

class PooledObject;

// Returns a short-lived pooled object (a particle burst) to its pool Delay seconds after
// each activation.
class AutoKillPooled : public Component {
  public:
    float Delay = 1.0f;

    void OnEnable() override;
    void Update() override;

  private:
    PooledObject* pooledObject = nullptr;
    float accTime = 0.0f;
};

}  // namespace qy
