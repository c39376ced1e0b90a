#include "screens/SceneCatalog.hpp"

#include "audio/SoundSystem.hpp"
#include "platform/Camera.hpp"
#include "platform/ContentScenes.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "screens/GameComponents.hpp"
#include "screens/RenderCheckScene.hpp"

namespace qy {
namespace {

GameObject* MakeMainCamera(Engine& engine) {
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 8.0f;
    return cam;
}

}  // namespace

void SceneCatalog::RegisterAll(Engine& engine) {
    GameComponents::RegisterAll();
    // Scenes without a builder here are made from content/Scenes/<name>.json.
    ContentScenes::Install(engine);
    // The loading scene: for now its camera and the sound system (whose start-up makes the
    // game's sounds); the loading bar and the map follow.
    engine.RegisterScene("Loading", [](Engine& e) {
        MakeMainCamera(e);
        SoundSystem::CreateInScene();
    });
    engine.RegisterScene(RenderCheckScene::kName, RenderCheckScene::Build);
}

}  // namespace qy
