#pragma once

#include <cstddef>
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
    // The listeners of one event type. A dispatch walks the list in place: a listener
    // removed while it runs leaves a hole that is skipped and closed when the outermost
    // dispatch of the type ends, and one added while it runs waits for the next event.
    class ListenerList {
      public:
        void Add(IBaseEventListener* listener);
        // The first registration, or every one with `all`.
        void Remove(const IBaseEventListener* listener, bool all);
        int Count() const;

        template <class T>
        void Dispatch(const T& evt) {
            Scope scope(*this);
            const std::size_t n = entries_.size();
            for (std::size_t i = 0; i < n; ++i)
                if (IBaseEventListener* base = entries_[i])
                    static_cast<IEventListener<T>*>(base)->HandleEvent(evt);
        }

      private:
        struct Scope {
            explicit Scope(ListenerList& list) : list_(list) { ++list_.dispatching_; }
            ~Scope() {
                if (--list_.dispatching_ == 0 && list_.holes_) list_.CloseHoles();
            }
            Scope(const Scope&) = delete;
            Scope& operator=(const Scope&) = delete;
            ListenerList& list_;
        };
        void CloseHoles();

        std::vector<IBaseEventListener*> entries_;
        int dispatching_ = 0;
        bool holes_ = false;
    };

    template <class T>
    static void RegisterListener(IEventListener<T>* listener) {
        ListOf<T>().Add(static_cast<IBaseEventListener*>(listener));
    }

    // Removes the first registration of the listener for T.
    template <class T>
    static void UnregisterListener(IEventListener<T>* listener) {
        ListOf<T>().Remove(static_cast<IBaseEventListener*>(listener), false);
    }

    // Each listener registered when the event is raised gets it, unless it is unregistered
    // (or destroyed) by an earlier listener of the same event first.
    template <class T>
    static void RaiseEvent(T evt) {
        ListOf<T>().Dispatch(evt);
    }

    template <class T>
    static int ListenerCount() {
        return ListOf<T>().Count();
    }

    // Drops every registration of a listener for T; a listener calls it as it dies.
    template <class T>
    static void Forget(IBaseEventListener* listener) {
        ListOf<T>().Remove(listener, true);
    }

  private:
    // The type's list, found by name once per program part that raises it: each shared
    // library may keep its own copy of the cached pointer, but all point at one list.
    template <class T>
    static ListenerList& ListOf() {
        static ListenerList* const list = &Table(typeid(T));
        return *list;
    }
    static ListenerList& Table(std::type_index type);
};

}  // namespace qy
