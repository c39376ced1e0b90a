// Templates, scenes and animator controllers, read against the engine's own components.
#include "fuzz/FuzzInput.hpp"
#include "platform/content/Template.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/EngineComponents.hpp"
#include "platform/ui/AnimatorController.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so the engine components are registered on the
    // first input and reused for later ones instead of being registered again.
    static qy::ComponentRegistry& registry = []() -> qy::ComponentRegistry& {
        qy::RegisterEngineComponents(qy::ComponentRegistry::Global());
        return qy::ComponentRegistry::Global();
    }();
    qy::fuzz::QuietLog();
    std::string_view text = qy::fuzz::Text(data, size);
    qy::Template::Parse(text, "Popups/Fuzz.json", registry);
    std::string error;
    // Reads the same text again as a controller; the call needs somewhere to put its error
    // message, which is then dropped.
    qy::AnimatorController::Parse("Fuzz", text, error);
    return 0;
}
