#include "screens/ActionCatalog.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {

std::map<std::string, ActionCatalog::Action, std::less<>>& ActionCatalog::Actions() {
    static std::map<std::string, Action, std::less<>> actions;
    return actions;
}

void ActionCatalog::Register(std::string name, Action action) {
    Actions()[std::move(name)] = std::move(action);
}

bool ActionCatalog::Has(std::string_view name) {
    return Actions().find(name) != Actions().end();
}

bool ActionCatalog::Call(std::string_view name, GameObject& target) {
    auto it = Actions().find(name);
    if (it == Actions().end()) {
        Debug::LogError("no action named \"" + std::string(name) + "\"");
        return false;
    }
    if (it->second(target)) return true;
    Debug::LogError("action \"" + std::string(name) + "\" found nothing to act on in \"" +
                    target.name() + "\"");
    return false;
}

}  // namespace qy
