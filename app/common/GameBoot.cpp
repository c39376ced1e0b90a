#include "app/common/GameBoot.hpp"

#include <filesystem>

#include "level/pools/ListShuffle.hpp"
#include "meta/MapScenes.hpp"
#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/math/Random.hpp"
#include "platform/store/DataDir.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "screens/SceneCatalog.hpp"
#include "services/PrefKeys.hpp"

namespace qy {

void GameBoot::Prepare(const GameOptions& options) {
    if (options.contentDir) Resources::SetContentRoot(*options.contentDir);
    if (options.seed) {
        Random::InitState(*options.seed);
        ListShuffle::Seed(*options.seed);
    }
    if (options.dataDir) DataDir::Set(*options.dataDir);
    if (DataDir::EnsureExists()) {
        // Each run starts a fresh log; the previous run's stays beside it for bug reports.
        auto log = DataDir::Current() / "quillamy.log";
        std::error_code ec;
        if (std::filesystem::exists(log, ec))
            std::filesystem::rename(log, DataDir::Current() / "quillamy.previous.log", ec);
        Debug::OpenLogFile(log.string());
    } else {
        Debug::LogError("cannot create the data folder " + DataDir::Current().string() +
                        "; progress is kept for this run only");
    }
    // The store has logged why; the game goes on in memory and tells the player it cannot
    // save (CannotSave).
    if (!PlayerPrefs::Open(DataDir::Current()))
        Debug::LogError(
            "the preference store could not be opened; progress is kept for this run only");
    // The level the game scene plays, as picking it on the map would store it.
    if (options.level) PlayerPrefs::SetInt(PrefKeys::LastSelectedLevel.Name, *options.level);
}

void GameBoot::StartScenes(Engine& engine, const GameOptions& options) {
    MapScenes::RegisterAll(engine);
    std::string scene = options.scene.empty() ? SceneCatalog::kStartScene : options.scene;
    if (!engine.HasScene(scene)) {
        Debug::LogError("no scene named \"" + scene + "\"; starting " + SceneCatalog::kStartScene);
        scene = SceneCatalog::kStartScene;
    }
    engine.LoadScene(scene);
    engine.FlushSceneLoad();
}

void GameBoot::Shutdown() {
    PlayerPrefs::Close();
    Debug::CloseLogFile();
}

}  // namespace qy
