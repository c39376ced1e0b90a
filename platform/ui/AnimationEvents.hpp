#pragma once

#include <string>
#include <string_view>

namespace qy {

class GameObject;

// Where the events of animation clips go. A clip event names an action and, for actions that
// take one, an argument ({"time": 0.1, "action": "PlaySound.Play", "argument": "Popup"}); the
// animator raises it on its own object when the clip's time passes the event's. The engine
// knows no actions itself: the game installs its action catalog here.
class AnimationEventSink {
  public:
    virtual ~AnimationEventSink() = default;
    // "" when the action exists and takes an argument exactly when one is given; otherwise
    // what is wrong, for the controller's reader to report.
    virtual std::string Check(std::string_view action, bool hasArgument) const = 0;
    virtual void Raise(GameObject& target, std::string_view action, std::string_view argument) = 0;

    // The installed sink, or null: then events are read without checking their actions and
    // raising one does nothing.
    static AnimationEventSink* Installed();
    static void Install(AnimationEventSink* sink);
};

}  // namespace qy
