/*
 * Turns a scene name into a resource key, so "Menu" becomes "Scenes/Menu", then loads the template
 * under that key and instantiates it. Install gives the engine both the builder and the existence
 * test.
 */
#include "platform/content/ContentScenes.hpp"

#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"

namespace qy {
namespace {

std::string KeyOf(std::string_view name) {
    return "Scenes/" + std::string(name);
}

}  // namespace

void ContentScenes::Install(Engine& engine) {
    engine.SetSceneFallback(&ContentScenes::Build, &ContentScenes::Exists);
}

bool ContentScenes::Exists(std::string_view name) {
    // An empty name would leave the bare key "Scenes/", so it is refused before the lookup.
    return !name.empty() && Resources::Exists(KeyOf(name));
}

bool ContentScenes::Build(Engine& /*engine*/, const std::string& name) {
    if (!Exists(name)) return false;
    auto scene = Resources::LoadTemplate(KeyOf(name));
    // Checked before anything is instantiated, so a bad template adds no objects.
    if (!scene->ok()) {
        Debug::LogError(scene->error());
        return false;
    }
    InstantiateScene(*scene);
    return true;
}

}  // namespace qy
