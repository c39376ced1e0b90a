/*
 * Builds the level scene and connects its objects before the controller starts. The content scene
 * supplies the objects; the two pool templates are instantiated afterwards, and their components
 * go to the controller, the shooting queue, the bubble counter, the rules and the bubble factory.
 * Build must finish before GameScreen::Start, which measures a tile from the bubble pool and hands
 * the level to these same objects. A missing pool, counter or queue leaves a null link, while a
 * missing GameScreen ends the build.
 */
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
#include "platform/ui/RectTransform.hpp"
#include "rules/GameLogic.hpp"
#include "rules/widgets/GameUi.hpp"
#include "rules/widgets/LevelGoalsWidget.hpp"
#include "screens/game/GameScreen.hpp"
#include "services/PersistentServices.hpp"
#include "shooting/BubbleNum.hpp"
#include "shooting/GameScroll.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/boosters/InGameBoosters.hpp"

namespace qy {

void GameScene::Build(Engine& engine) {
    PersistentServices::Ensure(engine);
    SoundSystem::CreateInScene();
    // The lookups by name below need the objects of the content scene, so a failed build ends
    // here.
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
    PlayerBubbles* queue = screen->PlayerBubbles.get();
    if (queue) queue->BubblePool = pools;
    BubbleNum* boardCount = nullptr;
    if (GameObject* counter = GameObject::Find("BubbleNum"))
        boardCount = counter->GetComponent<BubbleNum>();
    // The bubble pools only: covers sit on bubbles and leaves hang above the board, and
    // neither is a bubble left to clear.
    if (boardCount && pools) {
        // Each pool's own object becomes a holder, and empty slots are passed over, so these lists
        // add no null holder.
        for (const auto* list :
             {&pools->ColorBubblePools, &pools->BoosterBubblePools, &pools->BlockerBubblePools,
              &pools->CollectableBubblePools, &pools->PurchasableBoosterBubblePools})
            for (const Ref<ObjectPool>& pool : *list)
                if (pool) boardCount->holders.emplace_back(&pool->gameObject());
        if (ObjectPool* energy = pools->EnergyBubblePool.get())
            boardCount->holders.emplace_back(&energy->gameObject());
    }
    // The clear-the-board goal and its counter read the board through the counter.
    if (LevelGoalsWidget* goals = screen->LevelGoalsWidget.get()) goals->BubbleNum = boardCount;
    if (GameLogic* logic = screen->GameLogic.get()) {
        logic->gameScreen = screen;
        if (screen->GameScroll) logic->gameScroll = screen->GameScroll.get();
        logic->playerBubbles = queue;
        logic->bubbleFactory = screen->BubbleFactory;
        logic->fxPool = fx;
        logic->scoreTextPool = screen->ScoreTextPool;
        logic->gameUi = screen->GameUi;
        logic->BubbleNum = boardCount;
    }
    // The booster row, in its place above the banner's strip.
    if (GameObject* row = GameObject::Find("BoosterRow")) {
        GameObject* boosters =
            Instantiate(Resources::LoadTemplate("Prefabs/InGameBoosters"), &row->transform());
        if (boosters) {
            RectTransform& rect = RectTransform::Of(*boosters);
            // Both anchors at the middle and a zero offset centre the boosters in the row,
            // whatever its size.
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.anchoredPosition = {0.0f, 0.0f};
            // GameScreen::Start initializes this widget later, once it has the level record to
            // pass along.
            screen->inGameBoostersWidget = boosters->GetComponent<InGameBoostersWidget>();
        }
    }
    if (BubbleFactory* factory = screen->BubbleFactory.get()) {
        factory->BubblePool = pools;
        // The list is rebuilt slot for slot from ColorBubblePools: an absent pool becomes a null
        // entry, so index 2 means the same pool in both. Clearing first keeps earlier entries from
        // shifting that match.
        factory->Allpool.clear();
        if (pools)
            for (auto& pool : pools->ColorBubblePools)
                factory->Allpool.emplace_back(pool ? &pool->gameObject() : nullptr);
    }
}

}  // namespace qy
