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

    static void Register(std::string name, Action action);
    static bool Has(std::string_view name);
    // Runs the action on the target; false (and a log line) when the name is unknown or
    // the target has no component the action works on.
    static bool Call(std::string_view name, GameObject& target);

  private:
    static std::map<std::string, Action, std::less<>>& Actions();
};

}  // namespace qy
