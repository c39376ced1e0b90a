#include "screens/SceneCatalog.hpp"

#include "audio/SoundSystem.hpp"
#include "platform/Camera.hpp"
#include "platform/ContentScenes.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace qy {
namespace {

GameObject* MakeMainCamera(Engine& engine) {
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 8.0f;
    return cam;
}

// The art board: the camera, the interface canvas and the screen that fills it.
GalleryScreen* BuildGallery(Engine& engine) {
    MakeMainCamera(engine);
    GameObject* canvasObj = engine.CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    GameObject* screenObj = engine.CreateObject("GalleryScreen");
    auto* screen = screenObj->AddComponent<GalleryScreen>();
    screen->canvas = canvas;
    return screen;
}

}  // namespace

void SceneCatalog::RegisterAll(Engine& engine) {
    GameComponents::RegisterAll();
    // Scenes without a builder here are made from content/Scenes/<name>.json.
    ContentScenes::Install(engine);
}

}  // namespace qy
