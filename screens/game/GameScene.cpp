#include "screens/game/GameScene.hpp"

#include "audio/SoundSystem.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/FxPool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/content/ContentScenes.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "rules/GameLogic.hpp"
#include "rules/widgets/GameUi.hpp"
#include "screens/game/GameScreen.hpp"
#include "services/PersistentServices.hpp"

namespace qy {

void GameScene::Build(Engine& engine) {
    PersistentServices::Ensure(engine);
    SoundSystem::CreateInScene();
    if (!ContentScenes::Build(engine, kName)) return;
    GameObject* screenObject = GameObject::Find("GameScreen");
    auto* screen = screenObject ? screenObject->GetComponent<GameScreen>() : nullptr;
    if (!screen) {
        Debug::LogError("Scenes/Game: no GameScreen object with its controller");
        return;
    }
    GameObject* poolObject = Instantiate(Resources::LoadTemplate("Prefabs/BubblePool"));
    GameObject* fxObject = Instantiate(Resources::LoadTemplate("Prefabs/FxPool"));
    auto* pools = poolObject ? poolObject->GetComponent<BubblePool>() : nullptr;
    auto* fx = fxObject ? fxObject->GetComponent<FxPool>() : nullptr;
    screen->BubblePool = pools;
    screen->FxPool = fx;
    if (GameLogic* logic = screen->GameLogic.get()) {
        logic->gameScreen = screen;
        logic->bubbleFactory = screen->BubbleFactory;
        logic->fxPool = fx;
        logic->scoreTextPool = screen->ScoreTextPool;
        logic->gameUi = screen->GameUi;
    }
    if (BubbleFactory* factory = screen->BubbleFactory.get()) {
        factory->BubblePool = pools;
        factory->Allpool.clear();
        if (pools)
            for (auto& pool : pools->ColorBubblePools)
                factory->Allpool.emplace_back(pool ? &pool->gameObject() : nullptr);
    }
}

}  // namespace qy
