/*
 * Adds a fixed step to its object's local rotation on each update.
 */
#include "meta/RotateShine.hpp"

#include "platform/core/GameObject.hpp"

namespace qy {

void RotateShine::Update() {
    Transform& t = gameObject().transform();
    t.SetLocalRotation(t.localRotation() + kStep);
}

}  // namespace qy
