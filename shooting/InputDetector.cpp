/*
 * Sorts each new press by what lies under it, interface first and then world colliders, and sets
 * the shooter's input flag to match. The flag is written here only on the frame a press begins, so
 * this class leaves it alone for the rest of the gesture; a press made while a popup is open does
 * not change it.
 */
#include "shooting/InputDetector.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/input/InputState.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/EventSystem.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"
#include "shooting/ShootingScreen.hpp"

namespace qy {

void InputDetector::Start() {
    mainCamera_ = Camera::main();
}

void InputDetector::Update() {
    // While a finger is down the mouse is ignored, both here and for the position below.
    bool began = Input::touchCount() > 0 ? Input::GetTouch(0).phase == TouchPhase::Began
                                         : Input::GetMouseButtonDown();
    if (!began) return;
    if (ShootingScreen* screen = FindShootingScreen(gameScreen.get());
        screen && screen->IsPopupOpen())
        return;
    Camera* cam = mainCamera_.get();
    if (!cam) return;
    Vector2 screenPoint =
        Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    Shooter* aim = shooter.get();
    qy::PlayerBubbles* queue = playerBubbles.get();

    std::vector<RaycastResult> ui = EventSystem::RaycastAll(screenPoint);
    // Only the topmost object is compared; with another interface object on top, the press goes on
    // to the world test below.
    if (!ui.empty()) {
        GameObject* top = ui.front().gameObject;
        if (top && (top == swapBubblesIcon.get() || top == energyOrb.get())) {
            if (aim) aim->SetInputEnabled(false);
            if (queue) queue->ProcessInput(top);
            return;
        }
    }
    Vector2 world = cam->ScreenToWorldPoint(screenPoint);
    if (Collider2D* hit = Physics2D::OverlapPoint(world)) {
        if (aim) aim->SetInputEnabled(false);
        if (queue) queue->ProcessInput(&hit->gameObject());
    } else if (aim) {
        aim->SetInputEnabled(true);
    }
}

}  // namespace qy
