#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace qy {

class GameObject;

// The actions a template may bind to an event list, by name ("Popup.Close"). Each action
// looks for its component on the target object and reports whether it found one, so a
// binding to the wrong object shows up in the log instead of doing nothing silently.
class ActionCatalog {
  public:
    using Action = std::function<bool(GameObject& target)>;
    // An action that takes the step's argument text ("PlaySound.Play" takes a sound name).
    using ActionWithArgument = std::function<bool(GameObject& target, std::string_view argument)>;

    static void Register(std::string name, Action action);
    static void RegisterWithArgument(std::string name, ActionWithArgument action);
    static bool Has(std::string_view name);
    // Whether the named action reads an argument; a step giving one to an action that does
    // not is a template fault.
    static bool TakesArgument(std::string_view name);
    // Runs the action on the target; false (and a log line) when the name is unknown or
    // the target has no component the action works on.
    static bool Call(std::string_view name, GameObject& target, std::string_view argument = {});
    // Lets animation clips raise these actions on their animator's object.
    static void ServeAnimationEvents();

  private:
    static std::map<std::string, ActionWithArgument, std::less<>>& Actions();
    static std::map<std::string, bool, std::less<>>& TakesArguments();
};

}  // namespace qy
