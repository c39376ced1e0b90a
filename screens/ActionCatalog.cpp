/*
 * Keeps a table of named actions and runs them on a game object. Both ways of registering store
 * the same kind of callable, while a second table records whether the name takes an argument.
 * Animation events reach the same actions through a sink that ServeAnimationEvents installs.
 */
#include "screens/ActionCatalog.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/ui/AnimationEvents.hpp"

namespace qy {

// The table is built on first use, so registering during static initialisation works in whatever
// order that runs. The std::less<> comparison lets find take a string_view without building a
// string.
std::map<std::string, ActionCatalog::ActionWithArgument, std::less<>>& ActionCatalog::Actions() {
    static std::map<std::string, ActionWithArgument, std::less<>> actions;
    return actions;
}

std::map<std::string, bool, std::less<>>& ActionCatalog::TakesArguments() {
    static std::map<std::string, bool, std::less<>> takes;
    return takes;
}

void ActionCatalog::Register(std::string name, Action action) {
    // Has to come before the next statement, which moves name away. Registering a name again
    // replaces its entry in both tables.
    TakesArguments()[name] = false;
    // Wraps the action to fit the table's type; the argument is dropped.
    Actions()[std::move(name)] = [action = std::move(action)](GameObject& target,
                                                              std::string_view) {
        return action(target);
    };
}

void ActionCatalog::RegisterWithArgument(std::string name, ActionWithArgument action) {
    TakesArguments()[name] = true;
    Actions()[std::move(name)] = std::move(action);
}

bool ActionCatalog::Has(std::string_view name) {
    return Actions().find(name) != Actions().end();
}

bool ActionCatalog::TakesArgument(std::string_view name) {
    auto it = TakesArguments().find(name);
    // An unknown name also gives false, so ask Has to tell the two cases apart.
    return it != TakesArguments().end() && it->second;
}

bool ActionCatalog::Call(std::string_view name, GameObject& target, std::string_view argument) {
    auto it = Actions().find(name);
    if (it == Actions().end()) {
        Debug::LogError("no action named \"" + std::string(name) + "\"");
        return false;
    }
    if (it->second(target, argument)) return true;
    Debug::LogError("action \"" + std::string(name) + "\" found nothing to act on in \"" +
                    target.name() + "\"");
    return false;
}

namespace {

class CatalogEvents : public AnimationEventSink {
  public:
    std::string Check(std::string_view action, bool hasArgument) const override {
        // The name is tested first, since TakesArgument cannot report an unknown one. An empty
        // result means the step is accepted.
        if (!ActionCatalog::Has(action)) return "unknown action \"" + std::string(action) + "\"";
        const bool takes = ActionCatalog::TakesArgument(action);
        if (hasArgument && !takes)
            return "action \"" + std::string(action) + "\" takes no \"argument\"";
        if (!hasArgument && takes)
            return "action \"" + std::string(action) + "\" needs an \"argument\" text";
        return "";
    }
    void Raise(GameObject& target, std::string_view action, std::string_view argument) override {
        // The result is dropped because Call has already logged a failure.
        ActionCatalog::Call(action, target, argument);
    }
};

}  // namespace

void ActionCatalog::ServeAnimationEvents() {
    // Static, because Install is given only the address and the sink has to outlive this call.
    static CatalogEvents events;
    AnimationEventSink::Install(&events);
}

}  // namespace qy
