/*
 * Reads animator controllers from JSON text, caches them by name and samples their clips. Load
 * looks in the cache, fetches the text and calls Parse, which builds the states first, with their
 * clips, tracks and events, and then checks the default state, next links and transitions against
 * them. The first fault stops the reading: the error string is filled, null goes back up, and Load
 * logs it. Event actions are checked against the sink installed at that moment, so it has to be
 * installed before loading for them to be checked.
 */
#include "platform/ui/AnimatorController.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/content/JsonNesting.hpp"
#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/ui/AnimationEvents.hpp"

namespace qy {
namespace {

using Json = nlohmann::json;

Vector2 SampleTrack(const std::vector<AnimationClip::Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two returns above leave t strictly between the ends,
    // so it is not end() and has a key before it. Of several inner keys at the same time the last
    // becomes a, which makes the value jump there.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const AnimationClip::Key& k) { return v < k.time; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    float span = b.time - a.time;
    float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    return Vector2::Lerp(a.value, b.value, u);
}

std::string KindOf(const Json& j) {
    if (j.is_boolean()) return "true or false";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "text";
    if (j.is_array()) return "a list";
    if (j.is_object()) return "an object";
    return "null";
}

// A number a clip can use: finite and within a float's range.
bool IsUsableNumber(const Json& j) {
    if (!j.is_number()) return false;
    // Read as a double first, so that 1e39, too large for a float, is refused here before any
    // get<float> narrows it.
    double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(FLT_MAX);
}

// Optional fields of one kind: absent leaves out as it is; present and of another kind is a
// fault naming the field.
bool ReadText(const Json& j, const char* key, std::string& out, std::string& error,
              const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // An explicit null counts as present and is a fault, not the same as leaving the field out.
    if (!it->is_string()) {
        error = where + ": field \"" + key + "\": expected text, found " + KindOf(*it);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadFlag(const Json& j, const char* key, bool& out, std::string& error,
              const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) {
        error = where + ": field \"" + key + "\": expected true or false, found " + KindOf(*it);
        return false;
    }
    out = it->get<bool>();
    return true;
}

// [[t, v], ...] or [[t, x, y], ...]; a single value fills both axes when twoAxes.
bool ParseTrack(const Json& j, bool twoAxes, std::vector<AnimationClip::Key>& out,
                std::string& error, const std::string& where) {
    if (!j.is_array()) {
        error = where + ": expected an array of keys";
        return false;
    }
    for (const auto& k : j) {
        if (!k.is_array() || k.size() < 2 || k.size() > 3 ||
            !std::all_of(k.begin(), k.end(), [](const Json& v) { return v.is_number(); })) {
            error = where + ": a key is [time, value] or [time, x, y]";
            return false;
        }
        if (!std::all_of(k.begin(), k.end(), IsUsableNumber) || k[0].get<double>() < 0.0) {
            error = where + ": key times are 0 or more and values finite";
            return false;
        }
        AnimationClip::Key key;
        key.time = k[0].get<float>();
        float x = k[1].get<float>();
        // With [0.2, 1.5] a scale track gets (1.5, 1.5) and the others (1.5, 0), whose y only the
        // offset track uses.
        float y = k.size() == 3 ? k[2].get<float>() : (twoAxes ? x : 0.0f);
        key.value = {x, y};
        // Equal times pass: two keys at 0.5 make the value jump there. The binary search in
        // SampleTrack relies on this order.
        if (!out.empty() && key.time < out.back().time) {
            error = where + ": key times must not go back";
            return false;
        }
        out.push_back(key);
    }
    // SampleTrack reads front() and back() without checking, so an empty track must not get
    // through.
    if (out.empty()) {
        error = where + ": needs at least one key";
        return false;
    }
    return true;
}

bool ParseEvents(const Json& j, AnimationClip& clip, std::string& error, const std::string& where) {
    if (!j.is_array()) {
        error = where + ": field \"events\": expected a list, found " + KindOf(j);
        return false;
    }
    const AnimationEventSink* sink = AnimationEventSink::Installed();
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        const std::string at = where + " event " + std::to_string(i);
        if (!e.is_object()) {
            error = at + ": expected an object {\"time\", \"action\"}, found " + KindOf(e);
            return false;
        }
        // Unknown names are refused so that a misspelt optional argument is reported instead of
        // quietly dropped.
        for (const auto& [key, value] : e.items())
            if (key != "time" && key != "action" && key != "argument") {
                error = at + ": unknown field \"" + key + "\" (time, action, argument)";
                return false;
            }
        auto time = e.find("time");
        if (time == e.end() || !IsUsableNumber(*time) || time->get<double>() < 0.0) {
            error = at + ": field \"time\": expected a number of seconds, 0 or more";
            return false;
        }
        AnimationClip::Event event;
        event.time = time->get<float>();
        // ReadText accepts an absent field, so the required action needs its own test.
        if (!e.contains("action")) {
            error = at + ": missing field \"action\"";
            return false;
        }
        if (!ReadText(e, "action", event.action, error, at) ||
            !ReadText(e, "argument", event.argument, error, at))
            return false;
        if (sink) {
            // Asks whether the field is there, not whether it holds text: an empty "argument"
            // still counts as given.
            if (std::string problem = sink->Check(event.action, e.contains("argument"));
                !problem.empty()) {
                error = at + ": " + problem;
                return false;
            }
        }
        clip.events.push_back(std::move(event));
    }
    // RaiseEvents walks this list in order, so events have to be sorted by time; the stable sort
    // keeps those at the same time in file order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationClip::Event& a, const AnimationClip::Event& b) {
                         return a.time < b.time;
                     });
    return true;
}

std::shared_ptr<AnimationClip> ParseClip(const std::string& name, const Json& j,
                                         std::string& error) {
    // A clip file that failed to parse arrives here as a discarded value, which is not an object,
    // and is refused with this message.
    if (!j.is_object()) {
        error = "clip \"" + name + "\": expected an object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    const std::string where = "clip \"" + name + "\"";
    if (!ReadFlag(j, "loop", clip->loop, error, where)) return nullptr;
    for (const auto& [key, value] : j.items())
        if (key != "loop" && key != "length" && key != "tracks" && key != "events") {
            error = where + ": unknown field \"" + key + "\" (length, loop, tracks, events)";
            return nullptr;
        }
    float last = 0.0f;
    if (j.contains("tracks")) {
        const Json& tracks = j["tracks"];
        if (!tracks.is_object()) {
            error = "clip \"" + name + "\": \"tracks\" must be an object";
            return nullptr;
        }
        for (auto& [track, keys] : tracks.items()) {
            std::vector<AnimationClip::Key>* target = nullptr;
            bool twoAxes = false;
            if (track == "scale") {
                target = &clip->scale;
                twoAxes = true;
            } else if (track == "alpha") {
                target = &clip->alpha;
            } else if (track == "offset") {
                target = &clip->offset;
                twoAxes = false;
            } else if (track == "rotation") {
                target = &clip->rotation;
            } else if (track == "flash") {
                target = &clip->flash;
            } else {
                error = "clip \"" + name + "\": unknown track \"" + track +
                        "\" (scale, alpha, offset, rotation, flash)";
                return nullptr;
            }
            if (!ParseTrack(keys, twoAxes, *target, error,
                            "clip \"" + name + "\" track \"" + track + "\""))
                return nullptr;
            last = std::max(last, target->back().time);
        }
    }
    // Without a "length" the clip ends at the latest key of its tracks: scale to 0.3 and alpha to
    // 0.5 give 0.5. Events do not extend it, so a clip of events alone has length 0 unless it
    // states one.
    clip->length = last;
    if (auto it = j.find("length"); it != j.end()) {
        if (!IsUsableNumber(*it) || it->get<double>() < 0.0) {
            error = where + ": field \"length\": expected a number of seconds, 0 or more";
            return nullptr;
        }
        clip->length = it->get<float>();
    }
    if (auto it = j.find("events"); it != j.end() && !ParseEvents(*it, *clip, error, where))
        return nullptr;
    return clip;
}

// A null entry marks a name that failed to load. std::less<> lets find take a string_view without
// building a string.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

}  // namespace

// Only tracks with keys fill their field, and the animator leaves alone what is not filled.
// One-value tracks keep their number in x.
AnimationClip::Sample AnimationClip::Evaluate(float time) const {
    Sample s;
    if (!scale.empty()) s.scale = SampleTrack(scale, time);
    if (!alpha.empty()) s.alpha = SampleTrack(alpha, time).x;
    if (!offset.empty()) s.offset = SampleTrack(offset, time);
    if (!rotation.empty()) s.rotation = SampleTrack(rotation, time).x;
    if (!flash.empty()) s.flash = SampleTrack(flash, time).x;
    return s;
}

// The pointer leads into this controller's own states, so whoever keeps it must keep the
// controller alive too.
const AnimatorController::State* AnimatorController::FindState(std::string_view state) const {
    auto it = states.find(state);
    return it == states.end() ? nullptr : &it->second;
}

namespace {

std::shared_ptr<const AnimatorController> ParseController(std::string_view name,
                                                          std::string_view text,
                                                          std::string& error) {
    using State = AnimatorController::State;
    using Transition = AnimatorController::Transition;
    std::string where = "Animations/" + std::string(name);
    // Runs on the raw text, so a text it objects to is never parsed.
    if (std::string deep = CheckJsonNesting(text); !deep.empty()) {
        error = where + ": " + deep;
        return nullptr;
    }
    // The last argument turns exceptions off: bad text gives a discarded value, tested on the next
    // line.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = where + ": not a JSON object";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = std::string(name);
    for (const auto& [key, value] : j.items())
        if (key != "defaultState" && key != "states" && key != "transitions") {
            error = where + ": unknown field \"" + key + "\" (defaultState, states, transitions)";
            return nullptr;
        }
    if (!j.contains("states") || !j["states"].is_object() || j["states"].empty()) {
        error = where + ": needs \"states\", an object of states by name";
        return nullptr;
    }
    for (auto& [stateName, s] : j["states"].items()) {
        const std::string at = where + ": state \"" + stateName + "\"";
        if (!s.is_object()) {
            error = at + " must be an object";
            return nullptr;
        }
        for (const auto& [key, value] : s.items())
            if (key != "clip" && key != "next") {
                error = at + ": unknown field \"" + key + "\" (clip, next)";
                return nullptr;
            }
        State state;
        state.name = stateName;
        if (!ReadText(s, "next", state.next, error, at)) return nullptr;
        // The clip is optional. Without one the state applies nothing, and Animator does not
        // follow its next, since it waits for a clip to end.
        if (s.contains("clip")) {
            const Json& clip = s["clip"];
            if (clip.is_string()) {
                // A clip of its own file, shared by several controllers.
                std::string key = "Animations/" + clip.get<std::string>();
                auto clipText = Resources::LoadText(key);
                if (!clipText) {
                    error = at + ": no clip file " + key;
                    return nullptr;
                }
                if (std::string deep = CheckJsonNesting(*clipText); !deep.empty()) {
                    error = at + ": " + key + ": " + deep;
                    return nullptr;
                }
                Json cj = Json::parse(*clipText, nullptr, false);
                // Parsed anew for each state that names it, as the cache holds whole controllers
                // only.
                state.clip = ParseClip(clip.get<std::string>(), cj, error);
            } else {
                state.clip = ParseClip(stateName, clip, error);
            }
            if (!state.clip) {
                error = where + ": " + error;
                return nullptr;
            }
        }
        c->states.emplace(stateName, std::move(state));
    }
    // The preset for a file without "defaultState". states is not empty here, and its first entry
    // need not be the first one written, as nlohmann::json orders object keys by name.
    c->defaultState = c->states.begin()->first;
    if (!ReadText(j, "defaultState", c->defaultState, error, where)) return nullptr;
    if (!c->FindState(c->defaultState)) {
        error = where + ": defaultState \"" + c->defaultState + "\" is not a state";
        return nullptr;
    }
    // Checked once all states are read, because next may name a state that comes later.
    for (auto& [n, s] : c->states)
        if (!s.next.empty() && !c->FindState(s.next)) {
            error = where + ": state \"" + n + "\": next \"" + s.next + "\" is not a state";
            return nullptr;
        }
    if (j.contains("transitions")) {
        if (!j["transitions"].is_array()) {
            error = where + ": \"transitions\" must be an array";
            return nullptr;
        }
        int index = 0;
        // File order is kept, and it matters: TakeTransition takes the first one that matches.
        for (const auto& t : j["transitions"]) {
            std::string at = where + ": transition " + std::to_string(index++);
            if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
                error = at + ": needs \"to\"";
                return nullptr;
            }
            for (const auto& [key, value] : t.items())
                if (key != "from" && key != "to" && key != "trigger" && key != "bool" &&
                    key != "value") {
                    error = at + ": unknown field \"" + key + "\" (from, to, trigger, bool, value)";
                    return nullptr;
                }
            Transition tr;
            // Preset for an absent "from". The word matches every state, so it is not looked up
            // below.
            tr.from = "Any";
            tr.to = t["to"].get<std::string>();
            if (!ReadText(t, "from", tr.from, error, at) ||
                !ReadText(t, "trigger", tr.trigger, error, at) ||
                !ReadText(t, "bool", tr.boolName, error, at) ||
                !ReadFlag(t, "value", tr.boolValue, error, at))
                return nullptr;
            if (!c->FindState(tr.to) || (tr.from != "Any" && !c->FindState(tr.from))) {
                error = at + ": unknown state";
                return nullptr;
            }
            // Equal means both are given or neither is; an empty text counts as not given.
            // Animator tells the two kinds apart by the empty trigger.
            if (tr.trigger.empty() == tr.boolName.empty()) {
                error = at + ": needs exactly one of \"trigger\" and \"bool\"";
                return nullptr;
            }
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view name,
                                                                    std::string_view text,
                                                                    std::string& error) {
    // The reader checks every field it reads; this is the last line for what it missed.
    try {
        return ParseController(name, text, error);
    } catch (const std::exception& e) {
        error = "Animations/" + std::string(name) + ": " + e.what();
        return nullptr;
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name) {
    auto& cache = Cache();
    // A cached null comes back as well, so a missing or broken controller is read and logged once,
    // until ClearCache.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string key = "Animations/" + std::string(name);
    auto text = Resources::LoadText(key);
    std::shared_ptr<const AnimatorController> c;
    if (!text) {
        Debug::LogError(key + ".json: missing");
    } else {
        std::string error;
        c = Parse(name, *text, error);
        if (!c) Debug::LogError(error);
    }
    cache.emplace(std::string(name), c);
    return c;
}

// Animators keep the controllers they hold through their own shared_ptr; the next Load of a name
// reads the text again.
void AnimatorController::ClearCache() {
    Cache().clear();
}

}  // namespace qy
