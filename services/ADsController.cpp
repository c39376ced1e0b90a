/*
 * Exempts the whole owning object, not just this component, from unloading.
 */
#include "services/ADsController.hpp"

#include "platform/core/GameObject.hpp"

namespace qy {

void ADsController::Awake() {
    GameObject::DontDestroyOnLoad(&gameObject());
}

}  // namespace qy
