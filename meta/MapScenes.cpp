/*
 * Registers the loading and map scenes and the reward popups' preview pages with the engine, and
 * provides the way from the map into the game. Each registered scene is a small builder that ends
 * in BuildContentScene, which sets up services and sound before the content is built.
 */
#include "meta/MapScenes.hpp"

#include "audio/SoundSystem.hpp"
#include "meta/DailyPopup.hpp"
#include "meta/FreeCoinsPopup.hpp"
#include "meta/MetaComponents.hpp"
#include "meta/RewardPopup.hpp"
#include "meta/SpinPopup.hpp"
#include "meta/SpinRewardPopup.hpp"
#include "platform/content/ContentScenes.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "screens/SceneCatalog.hpp"
#include "screens/ScreenTransition.hpp"
#include "screens/Transition.hpp"
#include "screens/endgame/PopupPreview.hpp"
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
        // The builder returns nothing, so a failed build is flagged on the engine besides being
        // logged.
        engine.MarkSceneBuildFailed();
    }
}

}  // namespace

void MapScenes::RegisterAll(Engine& engine) {
    SceneCatalog::RegisterAll(engine);
    MetaComponents::RegisterAll();
    engine.RegisterScene(kLoading, [](Engine& e) { BuildContentScene(e, kLoading); });
    engine.RegisterScene(kMap, [](Engine& e) { BuildContentScene(e, kMap); });
    // The map's reward popups, each on its own designers' page.
    PopupPreview::RegisterPage(engine, "DailyPopup", [](PopupPreview& p) {
        p.OpenPopup<DailyPopup>("Popups/DailyPopup");
    });
    PopupPreview::RegisterPage(engine, "SpinPopup",
                               [](PopupPreview& p) { p.OpenPopup<SpinPopup>("Popups/SpinPopup"); });
    PopupPreview::RegisterPage(engine, "SpinRewardPopup", [](PopupPreview& p) {
        // No spin has chosen a reward on this page, so the setup callback supplies the reward
        // string itself.
        p.OpenPopup<SpinRewardPopup>("Popups/SpinRewardPopup",
                                     [](SpinRewardPopup& popup) { popup.RewardString = "1"; });
    });
    PopupPreview::RegisterPage(engine, "FreeCoinsPopup", [](PopupPreview& p) {
        p.OpenPopup<FreeCoinsPopup>("Popups/FreeCoinsPopup");
    });
    PopupPreview::RegisterPage(engine, "RewardPopup", [](PopupPreview& p) {
        p.OpenPopup<RewardPopup>("Popups/RewardPopup");
    });
}

// The template's own transition takes precedence and decides the destination. Without one, the
// fallback fades to kGame through black with a duration of 1.0.
void MapScenes::GoToScene(Component& from) {
    if (auto* transition = from.GetComponent<ScreenTransition>()) {
        transition->PerformTransition();
        return;
    }
    // Reached just on the fallback path, as the branch above has already returned; the listeners
    // are dropped before the load is requested.
    MessageCenter::ClearALLMessageListener();
    Transition::LoadLevel(kGame, 1.0f, Color::black());
}

}  // namespace qy
