#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.hpp"

namespace qy {

// A short procedural animation: key frames of scale, alpha, offset, rotation and flash (a
// brightening: 0 none, 1 the picture drawn twice as bright), linearly interpolated (a track holds
// its first value before its first key and its last after).
struct AnimationClip {
    struct Key {
        float time = 0.0f;
        Vector2 value;  // alpha and rotation use x
    };
    // An action raised on the animator's object when the clip's time reaches time.
    struct Event {
        float time = 0.0f;
        std::string action;
        std::string argument;
    };
    struct Sample {
        std::optional<Vector2> scale;
        std::optional<float> alpha;
        std::optional<Vector2> offset;
        std::optional<float> rotation;
        std::optional<float> flash;
    };

    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<Key> scale;
    std::vector<Key> alpha;
    std::vector<Key> offset;
    std::vector<Key> rotation;
    std::vector<Key> flash;
    std::vector<Event> events;  // by time

    Sample Evaluate(float time) const;
};

// The states of an animator and the ways between them, read from content:
// content/Animations/<name>.json
//   { "defaultState": "Open",
//     "states": { "Open": { "clip": {...} or "OtherClipFile", "next": "Idle" },
//                 "Idle": {}, "Close": { "clip": {...} } },
//     "transitions": [ { "from": "Any", "to": "Pressed", "trigger": "Pressed" },
//                      { "from": "Off", "to": "On", "bool": "IsOn", "value": true } ] }
// A clip is { "length": 0.3, "loop": false, "tracks": { "scale": [[t, s] or [t, x, y]...],
//   "alpha": [[t, a]...], "offset": [[t, x, y]...], "rotation": [[t, deg]...],
//   "flash": [[t, amount]...] }, "events": [{"time": t, "action": "PlaySound.Play",
//   "argument": "Popup"}...] }.
// "next" moves on when the clip ends. Offsets are canvas units on interface objects and
// world units elsewhere. An event is raised once each time the clip passes its time (each
// round of a looping clip); an event at 0 is raised when the state is entered. Files that
// nest too deep, fields of the wrong kind and unknown fields are refused with the file and
// the field.
class AnimatorController {
  public:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // may be null: a resting state
        std::string next;
    };
    struct Transition {
        std::string from;  // a state name or "Any"
        std::string to;
        std::string trigger;
        std::string boolName;
        bool boolValue = true;
    };

    std::string name;
    std::string defaultState;
    std::map<std::string, State, std::less<>> states;
    std::vector<Transition> transitions;

    const State* FindState(std::string_view state) const;

    // Loads "Animations/<name>" (cached); nullptr with a logged reason when it is missing or
    // malformed.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> Load(std::string_view name);
    // Parses a controller from JSON text; on failure returns nullptr and sets error.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> Parse(std::string_view name,
                                                                         std::string_view json,
                                                                         std::string& error);
    static void ClearCache();
};

}  // namespace qy
