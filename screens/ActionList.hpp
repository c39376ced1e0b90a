#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

// One step of an event list written in a template: a named action (see ActionCatalog)
// on an object of the same tree.
struct PersistentCall {
    Ref<GameObject> target;
    std::string action;
    // What the action is given, for actions that take one (a sound's name).
    std::string argument;
};

// An event list: the steps a template binds ("calls") followed by the functions code adds.
// Running it works on a copy, so a step that destroys the list's owner or adds listeners
// does not disturb the run in progress.
class ActionList {
  public:
    std::vector<PersistentCall> calls;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return calls.empty() && listeners_.empty(); }
    void Invoke() const;

  private:
    std::vector<std::function<void()>> listeners_;
};

// Templates write an event list as [{"target": "@Buttons/Close", "action": "Popup.Close"}];
// an action that takes an argument is given it as "argument": {"target": "@", "action":
// "PlaySound.Play", "argument": "Click"}.
template <>
struct FieldCodec<PersistentCall> {
    static std::string Check(const nlohmann::json& v, const FieldLinks& links);
    static PersistentCall Decode(const nlohmann::json& v, const FieldLinks& links);
    static nlohmann::json Encode(const PersistentCall& value, const FieldLinks& links);
    static PersistentCall Remap(const PersistentCall& value, const FieldLinks& links);
};

template <>
struct FieldCodec<ActionList> {
    static std::string Check(const nlohmann::json& v, const FieldLinks& links) {
        return FieldCodec<std::vector<PersistentCall>>::Check(v, links);
    }
    static ActionList Decode(const nlohmann::json& v, const FieldLinks& links) {
        ActionList list;
        list.calls = FieldCodec<std::vector<PersistentCall>>::Decode(v, links);
        return list;
    }
    static nlohmann::json Encode(const ActionList& value, const FieldLinks& links) {
        return FieldCodec<std::vector<PersistentCall>>::Encode(value.calls, links);
    }
    // Code-added listeners belong to the object they were added on; a copy gets only the
    // template's steps.
    static ActionList Remap(const ActionList& value, const FieldLinks& links) {
        ActionList list;
        list.calls = FieldCodec<std::vector<PersistentCall>>::Remap(value.calls, links);
        return list;
    }
};

}  // namespace qy
