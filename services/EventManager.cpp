#include "services/EventManager.hpp"

#include <algorithm>
#include <unordered_map>

namespace qy {
namespace {

std::unordered_map<std::type_index, std::vector<IBaseEventListener*>>& RegisteredListeners() {
    // Never destroyed: a listener with static storage may leave the table after every other
    // static is gone.
    static auto* table = new std::unordered_map<std::type_index, std::vector<IBaseEventListener*>>;
    return *table;
}

}  // namespace

void EventManager::Add(std::type_index type, IBaseEventListener* listener) {
    RegisteredListeners()[type].push_back(listener);
}

void EventManager::Remove(std::type_index type, IBaseEventListener* listener, bool all) {
    auto it = RegisteredListeners().find(type);
    if (it == RegisteredListeners().end()) return;
    auto& list = it->second;
    if (all) {
        list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    } else if (auto first = std::find(list.begin(), list.end(), listener); first != list.end()) {
        list.erase(first);
    }
}

std::vector<IBaseEventListener*> EventManager::Listeners(std::type_index type) {
    auto it = RegisteredListeners().find(type);
    return it == RegisteredListeners().end() ? std::vector<IBaseEventListener*>{} : it->second;
}

bool EventManager::IsRegistered(std::type_index type, const IBaseEventListener* listener) {
    auto it = RegisteredListeners().find(type);
    return it != RegisteredListeners().end() &&
           std::find(it->second.begin(), it->second.end(), listener) != it->second.end();
}

}  // namespace qy
