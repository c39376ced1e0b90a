#pragma once

#include <deque>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class GameObject;

// The pool of one-shot players that sits next to the SoundSystem. It works like the game's
// other object pools (a first-in first-out queue of idle copies under the pool's object, no
// upper limit, double returns ignored, each take starts a new use of the object) but makes
// its players itself, so the sound layer needs no template content.
class SoundFxPool : public Component {
  public:
    int InitialSize = 8;

    // Makes InitialSize idle players.
    void Initialize();
    // An active player: the oldest idle one, else a new one.
    GameObject* GetObject();
    // Deactivates the player and queues it, unless it is already queued.
    void ReturnObject(GameObject* object);

    std::size_t idleCount() const;
    // Players made so far (idle or playing).
    std::size_t createdCount() const { return created_; }

  private:
    GameObject* CreateInstance();

    std::deque<Ref<GameObject>> idle_;
    std::size_t created_ = 0;
};

}  // namespace qy
