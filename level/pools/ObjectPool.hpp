#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/PointerMap.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class GameObject;
class Template;
class Transform;

// A first-in first-out pool of copies of one template (bubbles, covers, leaves, effects).
// Copies live under the pool's own object and carry a PooledObject pointing back here.
// Idle copies are inactive; a take activates the oldest idle copy, or makes a new one when
// none is idle (there is no upper limit). Every take starts a new use of the object
// (GameObject::BeginNewUse) before it is activated, so UseRef handles to an earlier use
// answer "gone" and OnEnable already sees the new use.
class ObjectPool : public Component {
  public:
    // Makes one copy of the pooled template under the given parent.
    using Factory = std::function<GameObject*(Transform& parent)>;

    // What the pool copies: a template (normally loaded by key), or, when set, a factory
    // function (tests, objects built in code). The factory wins when both are set.
    std::shared_ptr<const qy::Template> Template;
    Factory MakeCopy;
    int InitialSize = 0;

    // Loads Template from a resource key ("Prefabs/RedBubble"); the key is kept for messages
    // and for templates that name the pool's template by key.
    void SetTemplateKey(std::string key);
    const std::string& templateKey() const { return templateKey_; }

    // Makes InitialSize copies up front, each inactive and queued.
    void Initialize();
    GameObject* GetObject();
    // Deactivates the object, puts it back under the pool and queues it. Returning an object
    // that is already queued does nothing.
    void ReturnObject(GameObject* object);
    // Returns every active copy of this pool found under the pool's object.
    void Reset();
    // A new copy of Template, under the pool's object, with its PooledObject; nullptr when
    // the pool has no template.
    GameObject* CreateInstance();

    std::size_t idleCount() const;
    bool IsQueued(const GameObject* object) const;

  private:
    std::deque<Ref<GameObject>> instances;
    // The queued copies, so a return need not search the queue (pools of effects hold a
    // hundred idle copies and more once a level has been played for a while).
    // A copy destroyed behind the pool's back may leave its address to a new object, so an
    // entry counts only while its handle still reaches the object.
    PointerMap<Ref<GameObject>> queued_;
    std::string templateKey_;
};

}  // namespace qy
