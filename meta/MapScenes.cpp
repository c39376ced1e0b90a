#include "meta/MapScenes.hpp"

#include "audio/SoundSystem.hpp"
#include "meta/MetaComponents.hpp"
#include "platform/content/ContentScenes.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "screens/SceneCatalog.hpp"
#include "screens/ScreenTransition.hpp"
#include "screens/Transition.hpp"
#include "services/MessageCenter.hpp"
#include "services/PersistentServices.hpp"

namespace qy {
namespace {

// The services and the scene's sound system first (the scene's screen starts the music and
// reports to analytics), then the scene's objects from content/Scenes/<name>.json.
void BuildContentScene(Engine& engine, const char* name) {
    PersistentServices::Ensure(engine);
    SoundSystem::CreateInScene();
    if (!ContentScenes::Build(engine, name)) {
        Debug::LogError(std::string("the scene \"") + name + "\" could not be built");
        engine.MarkSceneBuildFailed();
    }
}

}  // namespace

void MapScenes::RegisterAll(Engine& engine) {
    SceneCatalog::RegisterAll(engine);
    MetaComponents::RegisterAll();
    engine.RegisterScene(kLoading, [](Engine& e) { BuildContentScene(e, kLoading); });
    engine.RegisterScene(kMap, [](Engine& e) { BuildContentScene(e, kMap); });
}

void MapScenes::GoToScene(Component& from) {
    if (auto* transition = from.GetComponent<ScreenTransition>()) {
        transition->PerformTransition();
        return;
    }
    MessageCenter::ClearALLMessageListener();
    Transition::LoadLevel(kGame, 1.0f, Color::black());
}

}  // namespace qy
