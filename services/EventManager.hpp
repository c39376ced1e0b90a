#pragma once

#include <typeindex>
#include <typeinfo>
#include <vector>

#include "services/IBaseEventListener.hpp"

namespace qy {

template <class T>
class IEventListener;

// The typed event bus: a listener registers for an event type and receives, by value, every
// event of that type, in registration order.
class EventManager {
  public:
    template <class T>
    static void RegisterListener(IEventListener<T>* listener) {
        Add(typeid(T), static_cast<IBaseEventListener*>(listener));
    }

    // Removes the first registration of the listener for T.
    template <class T>
    static void UnregisterListener(IEventListener<T>* listener) {
        Remove(typeid(T), static_cast<IBaseEventListener*>(listener), false);
    }

    // Each listener registered when the event is raised gets it, unless it is unregistered
    // (or destroyed) by an earlier listener of the same event first.
    template <class T>
    static void RaiseEvent(T evt) {
        for (IBaseEventListener* base : Listeners(typeid(T))) {
            if (!IsRegistered(typeid(T), base)) continue;
            static_cast<IEventListener<T>*>(base)->HandleEvent(evt);
        }
    }

    template <class T>
    static int ListenerCount() {
        return static_cast<int>(Listeners(typeid(T)).size());
    }

    // Drops every registration of a listener for the type; a listener calls it as it dies.
    static void Forget(std::type_index type, IBaseEventListener* listener) {
        Remove(type, listener, true);
    }

  private:
    static void Add(std::type_index type, IBaseEventListener* listener);
    static void Remove(std::type_index type, IBaseEventListener* listener, bool all);
    static std::vector<IBaseEventListener*> Listeners(std::type_index type);
    static bool IsRegistered(std::type_index type, const IBaseEventListener* listener);
};

}  // namespace qy
