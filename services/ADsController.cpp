#include "services/ADsController.hpp"

#include "platform/GameObject.hpp"

namespace qy {

void ADsController::Awake() {
    GameObject::DontDestroyOnLoad(&gameObject());
}

}  // namespace qy
