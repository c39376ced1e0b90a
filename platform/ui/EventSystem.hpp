#pragma once

#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/loop/EngineSystem.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/PointerEventData.hpp"

namespace qy {

class Canvas;
class Engine;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas that sorts it
};

// Turns the pointer (the left mouse button, which a phone's first touch drives too) into
// interface events. The ray cast goes over every canvas from the top: higher sorting order
// first, then later in the hierarchy first; it skips inactive objects, graphics that are
// not raycast targets, subtrees whose canvas group blocks ray casts and points outside
// masks. The game's own input code asks IsPointerOverUI before treating a touch as a shot.
class EventSystem : public EngineSystem {
  public:
    explicit EventSystem(Engine& engine);

    static EventSystem& Current();

    // Every graphic hit at a screen point (pixels, y up), topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    static bool IsPointerOverUI(Vector2 screen);
    // At the current pointer position.
    static bool IsPointerOverUI();

    // Pixels the pointer may move before a press becomes a drag.
    float dragThreshold = 12.0f;
    bool enabled = true;

    // The object holding the current press, or nullptr.
    GameObject* pressedObject() const { return press_.get(); }
    GameObject* draggedObject() const { return drag_.get(); }

    void Animate(float dt) override;
    void OnObjectDestroyed(GameObject& object) override;

    // Delivers the pointer events of the current frame's input (run by Animate).
    void Process();

  private:
    Engine& engine_;
    PointerEventData data_;
    bool pressing_ = false;
    Ref<GameObject> pressRaycast_;
    Ref<GameObject> press_;  // takes up and click
    Ref<GameObject> down_;   // took the down
    Ref<GameObject> dragCandidate_;
    Ref<GameObject> drag_;
    Vector2 lastPosition_;
};

}  // namespace qy
