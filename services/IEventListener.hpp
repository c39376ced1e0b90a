#pragma once

#include "services/EventManager.hpp"
#include "services/IBaseEventListener.hpp"

namespace qy {

// A listener for events of type T. It leaves the event table as it is destroyed, so a listener
// that dies without unregistering (a game state of a scene that was left) is never called.
template <class T>
class IEventListener : public IBaseEventListener {
  public:
    virtual void HandleEvent(T evt) = 0;

    ~IEventListener() override { EventManager::Forget<T>(static_cast<IBaseEventListener*>(this)); }
};

}  // namespace qy
