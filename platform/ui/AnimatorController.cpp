#include "platform/ui/AnimatorController.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {
namespace {

using Json = nlohmann::json;

Vector2 SampleTrack(const std::vector<AnimationClip::Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const AnimationClip::Key& k) { return v < k.time; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    float span = b.time - a.time;
    float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    return Vector2::Lerp(a.value, b.value, u);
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
        AnimationClip::Key key;
        key.time = k[0].get<float>();
        float x = k[1].get<float>();
        float y = k.size() == 3 ? k[2].get<float>() : (twoAxes ? x : 0.0f);
        key.value = {x, y};
        if (!out.empty() && key.time < out.back().time) {
            error = where + ": key times must not go back";
            return false;
        }
        out.push_back(key);
    }
    if (out.empty()) {
        error = where + ": needs at least one key";
        return false;
    }
    return true;
}

std::shared_ptr<AnimationClip> ParseClip(const std::string& name, const Json& j,
                                         std::string& error) {
    if (!j.is_object()) {
        error = "clip \"" + name + "\": expected an object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = j.value("loop", false);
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
    clip->length =
        j.contains("length") && j["length"].is_number() ? j["length"].get<float>() : last;
    return clip;
}

std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

}  // namespace

AnimationClip::Sample AnimationClip::Evaluate(float time) const {
    Sample s;
    if (!scale.empty()) s.scale = SampleTrack(scale, time);
    if (!alpha.empty()) s.alpha = SampleTrack(alpha, time).x;
    if (!offset.empty()) s.offset = SampleTrack(offset, time);
    if (!rotation.empty()) s.rotation = SampleTrack(rotation, time).x;
    if (!flash.empty()) s.flash = SampleTrack(flash, time).x;
    return s;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view state) const {
    auto it = states.find(state);
    return it == states.end() ? nullptr : &it->second;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view name,
                                                                    std::string_view text,
                                                                    std::string& error) {
    Json j = Json::parse(text, nullptr, false);
    std::string where = "Animations/" + std::string(name);
    if (j.is_discarded() || !j.is_object()) {
        error = where + ": not a JSON object";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = std::string(name);
    if (!j.contains("states") || !j["states"].is_object() || j["states"].empty()) {
        error = where + ": needs \"states\", an object of states by name";
        return nullptr;
    }
    for (auto& [stateName, s] : j["states"].items()) {
        if (!s.is_object()) {
            error = where + ": state \"" + stateName + "\" must be an object";
            return nullptr;
        }
        State state;
        state.name = stateName;
        state.next = s.value("next", std::string());
        if (s.contains("clip")) {
            const Json& clip = s["clip"];
            if (clip.is_string()) {
                // A clip of its own file, shared by several controllers.
                std::string key = "Animations/" + clip.get<std::string>();
                auto clipText = Resources::LoadText(key);
                if (!clipText) {
                    error = where + ": state \"" + stateName + "\": no clip file " + key;
                    return nullptr;
                }
                Json cj = Json::parse(*clipText, nullptr, false);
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
    c->defaultState = j.value("defaultState", c->states.begin()->first);
    if (!c->FindState(c->defaultState)) {
        error = where + ": defaultState \"" + c->defaultState + "\" is not a state";
        return nullptr;
    }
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
        for (const auto& t : j["transitions"]) {
            std::string at = where + ": transition " + std::to_string(index++);
            if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
                error = at + ": needs \"to\"";
                return nullptr;
            }
            Transition tr;
            tr.from = t.value("from", std::string("Any"));
            tr.to = t["to"].get<std::string>();
            tr.trigger = t.value("trigger", std::string());
            tr.boolName = t.value("bool", std::string());
            tr.boolValue = t.value("value", true);
            if (!c->FindState(tr.to) || (tr.from != "Any" && !c->FindState(tr.from))) {
                error = at + ": unknown state";
                return nullptr;
            }
            if (tr.trigger.empty() == tr.boolName.empty()) {
                error = at + ": needs exactly one of \"trigger\" and \"bool\"";
                return nullptr;
            }
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name) {
    auto& cache = Cache();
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

void AnimatorController::ClearCache() {
    Cache().clear();
}

}  // namespace qy
