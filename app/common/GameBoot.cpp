#include "app/common/GameBoot.hpp"

#include "platform/DataDir.hpp"
#include "platform/Debug.hpp"
#include "platform/Engine.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/Random.hpp"
#include "platform/Resources.hpp"
#include "screens/SceneCatalog.hpp"

namespace qy {

void GameBoot::Prepare(const GameOptions& options) {
    if (options.contentDir) Resources::SetContentRoot(*options.contentDir);
    if (options.seed) Random::InitState(*options.seed);
    if (options.dataDir) DataDir::Set(*options.dataDir);
    if (DataDir::EnsureExists()) {
        Debug::OpenLogFile((DataDir::Current() / "quillamy.log").string());
    } else {
        Debug::LogError("cannot create the data folder " + DataDir::Current().string() +
                        "; progress is kept for this run only");
    }
    PlayerPrefs::Open(DataDir::Current());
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
