#include "screens/SceneCatalog.hpp"

#include "audio/SoundSystem.hpp"
#include "platform/content/ContentScenes.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "screens/AdsCheckScreen.hpp"
#include "screens/GalleryEffectsScreen.hpp"
#include "screens/GalleryScreen.hpp"
#include "screens/GameComponents.hpp"
#include "screens/RenderCheckScene.hpp"
#include "screens/endgame/PopupPreview.hpp"
#include "screens/game/GameScene.hpp"
#include "services/PersistentServices.hpp"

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

// The Gallery's effects page. Its grid is in the world (particles draw under the
// interface), so the camera's background is the board and shows a little more of the world.
GalleryEffectsScreen* BuildGalleryEffects(Engine& engine) {
    auto* cam = MakeMainCamera(engine)->GetComponent<Camera>();
    cam->orthographicSize = 10.0f;
    cam->backgroundColor = Color::FromRgba8(38, 52, 92);
    GameObject* canvasObj = engine.CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    GameObject* screenObj = engine.CreateObject("GalleryEffectsScreen");
    auto* screen = screenObj->AddComponent<GalleryEffectsScreen>();
    screen->canvas = canvas;
    return screen;
}

}  // namespace

void SceneCatalog::RegisterAll(Engine& engine) {
    GameComponents::RegisterAll();
    // Scenes without a builder here are made from content/Scenes/<name>.json.
    ContentScenes::Install(engine);
    // The loading scene and the level map are registered above this folder, with the map.
    engine.RegisterScene("Gallery", [](Engine& e) { BuildGallery(e); });
    engine.RegisterScene("GalleryPopup",
                         [](Engine& e) { BuildGallery(e)->openPopupOnStart = true; });
    engine.RegisterScene(GalleryEffectsScreen::kSceneName,
                         [](Engine& e) { BuildGalleryEffects(e); });
    engine.RegisterScene(RenderCheckScene::kName, RenderCheckScene::Build);
    PopupPreview::RegisterScenes(engine);
    engine.RegisterScene(GameScene::kName, GameScene::Build);
    // A desktop check of the ad services: request a rewarded video and an interstitial.
    engine.RegisterScene(AdsCheckScreen::kSceneName, [](Engine& e) {
        MakeMainCamera(e);
        PersistentServices::Ensure(e);
        AdsCheckScreen::Create();
    });
}

}  // namespace qy
