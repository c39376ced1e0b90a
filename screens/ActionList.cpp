/*
 * Runs event lists and converts their steps to and from JSON. Invoke sends the bound steps through
 * ActionCatalog and then calls the listeners added in code. Actions have to be registered before
 * Check or Encode runs, since both ask the catalog about them.
 */
#include "screens/ActionList.hpp"

#include "screens/ActionCatalog.hpp"

namespace qy {

void ActionList::Invoke() const {
    std::vector<PersistentCall> steps = calls;
    // As the run uses the copy, a listener added meanwhile waits for the next Invoke, and one
    // removed meanwhile is still called in this one.
    std::vector<std::function<void()>> listeners = listeners_;
    // A step whose target is null is skipped without a log line, and the later steps still run.
    for (const PersistentCall& step : steps)
        if (GameObject* target = step.target.get())
            ActionCatalog::Call(step.action, *target, step.argument);
    for (const auto& listener : listeners)
        if (listener) listener();
}

// Returns the first problem found, or an empty text if the step is valid. Each key is tested for
// presence before it is read, because operator[] on a const json object requires the key to exist.
std::string FieldCodec<PersistentCall>::Check(const nlohmann::json& v, const FieldLinks& links) {
    if (!v.is_object()) return field_detail::Expected("an object {\"target\", \"action\"}", v);
    if (!v.contains("target")) return "missing \"target\"";
    if (std::string error = FieldCodec<Ref<GameObject>>::Check(v["target"], links); !error.empty())
        return "target: " + error;
    if (!v.contains("action") || !v["action"].is_string()) return "missing \"action\" text";
    const auto& action = v["action"].get_ref<const std::string&>();
    if (!ActionCatalog::Has(action)) return "unknown action \"" + action + "\"";
    // Reports a misspelt key such as "argumant" instead of ignoring it.
    for (const auto& [key, value] : v.items())
        if (key != "target" && key != "action" && key != "argument")
            return "unknown key \"" + key + "\"";
    const bool takes = ActionCatalog::TakesArgument(action);
    if (v.contains("argument") && !takes) return "action \"" + action + "\" takes no \"argument\"";
    if (takes && (!v.contains("argument") || !v["argument"].is_string()))
        return "action \"" + action + "\" needs an \"argument\" text";
    return "";
}

PersistentCall FieldCodec<PersistentCall>::Decode(const nlohmann::json& v,
                                                  const FieldLinks& links) {
    // Relies on Check having passed: the target and action are read here without testing for them.
    return {FieldCodec<Ref<GameObject>>::Decode(v["target"], links), v["action"].get<std::string>(),
            v.contains("argument") ? v["argument"].get<std::string>() : std::string()};
}

nlohmann::json FieldCodec<PersistentCall>::Encode(const PersistentCall& value,
                                                  const FieldLinks& links) {
    nlohmann::json out = {{"target", FieldCodec<Ref<GameObject>>::Encode(value.target, links)},
                          {"action", value.action}};
    // Decided by the catalog and not by whether the text is empty, so an empty argument is still
    // written and Check accepts the result.
    if (ActionCatalog::TakesArgument(value.action)) out["argument"] = value.argument;
    return out;
}

PersistentCall FieldCodec<PersistentCall>::Remap(const PersistentCall& value,
                                                 const FieldLinks& links) {
    // Only the target refers to an object and needs remapping; the action and argument are plain
    // text.
    return {FieldCodec<Ref<GameObject>>::Remap(value.target, links), value.action, value.argument};
}

}  // namespace qy
