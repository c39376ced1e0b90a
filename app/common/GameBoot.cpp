#include "app/common/GameBoot.hpp"

#include "platform/Debug.hpp"
#include "platform/Engine.hpp"
#include "platform/Random.hpp"
#include "platform/Resources.hpp"
#include "screens/SceneCatalog.hpp"

namespace qy {

void GameBoot::Prepare(const GameOptions& options) {
    if (options.contentDir) Resources::SetContentRoot(*options.contentDir);
    if (options.seed) Random::InitState(*options.seed);
}

void GameBoot::StartScenes(Engine& engine, const GameOptions& options) {
    SceneCatalog::RegisterAll(engine);
    std::string scene = options.scene.empty() ? SceneCatalog::kStartScene : options.scene;
    if (!engine.HasScene(scene)) {
        Debug::LogError("no scene named \"" + scene + "\"; starting " + SceneCatalog::kStartScene);
        scene = SceneCatalog::kStartScene;
    }
    engine.LoadScene(scene);
    engine.FlushSceneLoad();
}

}  // namespace qy
