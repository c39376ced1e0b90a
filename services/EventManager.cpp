#include "services/EventManager.hpp"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace qy {

EventManager::ListenerList& EventManager::Table(std::type_index type) {
    // Never destroyed: a listener with static storage may leave the table after every other
    // static is gone. The lists never move, so their addresses can be kept.
    static auto* table = new std::unordered_map<std::type_index, ListenerList>;
    return (*table)[type];
}

void EventManager::ListenerList::Add(IBaseEventListener* listener) {
    entries_.push_back(listener);
}

void EventManager::ListenerList::Remove(const IBaseEventListener* listener, bool all) {
    if (!listener) return;
    for (std::size_t i = 0; i < entries_.size();) {
        if (entries_[i] != listener) {
            ++i;
            continue;
        }
        if (dispatching_ > 0) {
            entries_[i++] = nullptr;
            holes_ = true;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!all) return;
    }
}

int EventManager::ListenerList::Count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto* l) { return l; }));
}

void EventManager::ListenerList::CloseHoles() {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
    holes_ = false;
}

}  // namespace qy
