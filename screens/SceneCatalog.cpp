#include "screens/SceneCatalog.hpp"

#include "audio/SoundSystem.hpp"
#include "platform/Camera.hpp"
#include "platform/ContentScenes.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "screens/AdsCheckScreen.hpp"
#include "screens/GameComponents.hpp"
#include "screens/RenderCheckScene.hpp"
#include "services/PersistentServices.hpp"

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
    // The loading scene: for now its camera, the persistent services and the sound system
    // (whose start-up makes the game's sounds); the loading bar and the map follow.
    engine.RegisterScene("Loading", [](Engine& e) {
        MakeMainCamera(e);
        PersistentServices::Ensure(e);
        SoundSystem::CreateInScene();
    });
    engine.RegisterScene(RenderCheckScene::kName, RenderCheckScene::Build);
    // A desktop check of the ad services: request a rewarded video and an interstitial.
    engine.RegisterScene(AdsCheckScreen::kSceneName, [](Engine& e) {
        MakeMainCamera(e);
        PersistentServices::Ensure(e);
        AdsCheckScreen::Create();
    });
}

}  // namespace qy
