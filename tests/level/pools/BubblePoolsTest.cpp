#include <gtest/gtest.h>

#include <functional>

#include "level/bubbles/CloudCover.hpp"
#include "level/bubbles/CollectableBubble.hpp"
#include "level/bubbles/Leaf.hpp"
#include "level/pools/PooledObject.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/level/BubbleScene.hpp"

namespace qy::test {
namespace {

class BubblePoolsTest : public ::testing::Test {
  protected:
    BubbleScene scene;
    static std::string TemplateOf(ObjectPool* pool) { return pool ? pool->templateKey() : "none"; }
};

// The lists follow their enumerations' numbers; the purchasable getter takes a booster
// number and reads the purchasable list.
TEST_F(BubblePoolsTest, GettersReadTheListEntryAtTheTypesNumber) {
    BubblePool& p = *scene.pools;
    EXPECT_EQ(TemplateOf(p.GetColorBubblePool(ColorBubbleType::Black)), "Prefabs/BlackBubble");
    EXPECT_EQ(TemplateOf(p.GetColorBubblePool(ColorBubbleType::Yellow)), "Prefabs/YellowBubble");
    EXPECT_EQ(TemplateOf(p.GetBlockerBubblePool(BlockerBubbleType::StickyBubble)),
              "Prefabs/StickyBubble");
    EXPECT_EQ(TemplateOf(p.GetBoosterBubblePool(BoosterBubbleType::ColorBomb)),
              "Prefabs/ColorBombBubble");
    EXPECT_EQ(TemplateOf(p.GetCollectableBubblePool(CollectableBubbleType::Fish)), "Prefabs/Fish");
    EXPECT_EQ(TemplateOf(p.GetCoverPool(CoverType::Cloud)), "Prefabs/CloudCover");
    EXPECT_EQ(TemplateOf(p.GetPurchasableBoosterBubblePool(BoosterBubbleType::HorizontalBomb)),
              "Prefabs/RainbowBoosterBubble");
    EXPECT_EQ(TemplateOf(p.GetPurchasableBoosterBubblePool(BoosterBubbleType::ColorBomb)),
              "Prefabs/HorizontalBombBoosterBubble");
    EXPECT_EQ(TemplateOf(p.GetPurchasableBoosterBubblePool(3)), "Prefabs/CircleBombBoosterBubble");
    EXPECT_EQ(p.GetColorBubblePool(ColorBubbleType::All), nullptr);  // logged, not read past
    FxPool& f = *scene.fx;
    EXPECT_EQ(TemplateOf(f.GetColorBubbleParticlePool(ColorBubbleType::Red)),
              "Prefabs/RedBubbleFx");
    EXPECT_EQ(TemplateOf(f.GetCoverParticlePool(CoverType::Ice)), "Prefabs/IceFx");
    EXPECT_EQ(TemplateOf(f.GetBlockerBubbleParticlePool(BlockerBubbleType::VoidBubble)),
              "Prefabs/VoidFx");
}

TEST_F(BubblePoolsTest, RealPoolsResetReturnTwiceAndGrowWhenEmpty) {
    ObjectPool* red = scene.pools->GetColorBubblePool(ColorBubbleType::Red);
    red->InitialSize = 2;
    red->Initialize();
    EXPECT_EQ(red->idleCount(), 2u);
    std::vector<GameObject*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(red->GetObject());  // the third is new
    ASSERT_NE(taken[2], nullptr);
    EXPECT_EQ(taken[2]->name(), "RedBubble(Clone)");
    EXPECT_EQ(red->idleCount(), 0u);
    red->InitialSize = 2;
    red->Initialize();  // two more idle copies: three active and two idle
    red->Reset();
    EXPECT_EQ(red->idleCount(), 5u);
    for (GameObject* g : taken) EXPECT_FALSE(g->activeSelf());

    GameObject* again = red->GetObject();
    red->ReturnObject(again);
    red->ReturnObject(again);
    EXPECT_EQ(red->idleCount(), 5u);
}

TEST_F(BubblePoolsTest, ACoveredBubbleGivesItsCoverBackToTheCoverPool) {
    for (CoverType type : {CoverType::Ice, CoverType::Cloud}) {
        SCOPED_TRACE(std::string(EnumName(type)));
        ObjectPool* coverPool = scene.pools->GetCoverPool(type);
        ObjectPool* bubblePool = scene.pools->GetColorBubblePool(ColorBubbleType::Blue);
        auto* bubble = bubblePool->GetObject()->GetComponent<ColorBubble>();
        scene.factory->AddCover(*bubble, type);
        ASSERT_EQ(bubble->transform().childCount(), 2);
        GameObject& cover = bubble->transform().GetChild(1)->gameObject();
        EXPECT_EQ(bubble->CoverType, type);
        EXPECT_EQ(cover.transform().localPosition(), Vector2{});
        std::size_t idleCovers = coverPool->idleCount();

        bubblePool->ReturnObject(&bubble->gameObject());
        EXPECT_EQ(coverPool->idleCount(), idleCovers + 1);
        EXPECT_EQ(cover.transform().parent(), &coverPool->transform());
        EXPECT_FALSE(cover.activeSelf());
        // Taken again: bare, and the bubble pool hands out no cover by mistake.
        auto* reused = bubblePool->GetObject()->GetComponent<ColorBubble>();
        EXPECT_EQ(reused, bubble);
        EXPECT_EQ(reused->transform().childCount(), 1);
        EXPECT_EQ(reused->CoverType, CoverType::None);
        // The cover comes out of its pool live again.
        EXPECT_EQ(coverPool->GetObject(), &cover);
        EXPECT_TRUE(cover.activeInHierarchy());
        coverPool->ReturnObject(&cover);
        bubblePool->ReturnObject(&reused->gameObject());
    }
}

TEST_F(BubblePoolsTest, PooledCloudAndBubblesPutBackWhatPlayChanged) {
    ObjectPool* clouds = scene.pools->GetCoverPool(CoverType::Cloud);
    GameObject* cloud = clouds->GetObject();
    auto* sprite = cloud->GetComponent<SpriteRenderer>();
    sprite->SetSprite("fx_particle");
    sprite->sortingOrder = 40;
    clouds->ReturnObject(cloud);
    EXPECT_EQ(sprite->sprite(), "cover_cloud");
    EXPECT_EQ(sprite->sortingOrder, CloudCover::kSortingOrder);

    ColorBubble* bubble = scene.Colour(ColorBubbleType::Red, {0.0f, 0.0f});
    Transform* child = bubble->transform().GetChild(0);
    child->SetLocalScale({1.3f, 1.3f});
    bubble->spriteRenderer()->SetSprite("bubble_blue");
    bubble->IsBeingDestroyed = true;
    bubble->ExplodeOrFall = true;
    bubble->Explode();
    bubble->GetComponent<PooledObject>()->ReturnToPool();
    EXPECT_EQ(bubble->spriteRenderer()->sprite(), "bubble_red");
    EXPECT_EQ(child->localScale(), Vector2::one());
    ObjectPool* red = scene.pools->GetColorBubblePool(ColorBubbleType::Red);
    while (red->GetObject() != &bubble->gameObject()) {
    }
    EXPECT_FALSE(bubble->IsBeingDestroyed);
    EXPECT_FALSE(bubble->ExplodeOrFall);
    EXPECT_TRUE(bubble->circleCollider()->enabled());
}

TEST_F(BubblePoolsTest, TheStickyBlockerKeepsItsPictureAndFishCanBeCollectedAgain) {
    auto* sticky = scene.pools->GetBlockerBubblePool(BlockerBubbleType::StickyBubble)
                       ->GetObject()
                       ->GetComponent<Bubble>();
    EXPECT_EQ(sticky->gameObject().name(), "StickyBubble(Clone)");
    sticky->spriteRenderer()->SetSprite("blocker_stone");
    sticky->GetComponent<PooledObject>()->ReturnToPool();
    EXPECT_EQ(sticky->spriteRenderer()->sprite(), "blocker_stone");

    ObjectPool* fishPool = scene.pools->GetCollectableBubblePool(CollectableBubbleType::Fish);
    auto* fish = fishPool->GetObject()->GetComponent<CollectableBubble>();
    fish->HaveCollected = true;
    fish->ExplodeOrFall = true;
    fishPool->ReturnObject(&fish->gameObject());
    while (fishPool->GetObject() != &fish->gameObject()) {
    }
    EXPECT_FALSE(fish->HaveCollected);
    EXPECT_FALSE(fish->ExplodeOrFall);
}

struct BurstCase {
    const char* name;
    std::function<ObjectPool*(const BubblePool&)> pool;
    const char* burstTemplate;  // empty: the kind shows no burst of its own
    bool canBeDestroyed;
};

class BubbleBurstTest : public BubblePoolsTest, public ::testing::WithParamInterface<BurstCase> {};

// Each kind bursts from the effect pool of its own kind and type, where it stands; only iron
// survives a blast.
TEST_P(BubbleBurstTest, BurstComesFromTheKindsOwnEffectPool) {
    const BurstCase& c = GetParam();
    ObjectPool* pool = c.pool(*scene.pools);
    ASSERT_NE(pool, nullptr);
    auto* bubble = pool->GetObject()->GetComponent<Bubble>();
    ASSERT_NE(bubble, nullptr);
    bubble->transform().SetPosition({1.5f, -2.0f});
    EXPECT_EQ(bubble->CanBeDestroyed(), c.canBeDestroyed);

    bubble->ShowExplosionFx(*scene.fx);
    std::vector<std::pair<std::string, GameObject*>> live;
    for (ObjectPool* fxPool : scene.fx->AllPools())
        for (Transform* child : fxPool->transform().children())
            if (child->gameObject().activeSelf())
                live.emplace_back(fxPool->templateKey(), &child->gameObject());
    if (std::string(c.burstTemplate).empty()) {
        EXPECT_TRUE(live.empty());
        return;
    }
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].first, c.burstTemplate);
    EXPECT_EQ(live[0].second->transform().position(), (Vector2{1.5f, -2.0f}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BubbleBurstTest,
    ::testing::Values(
        BurstCase{"Colour",
                  [](const BubblePool& p) { return p.GetColorBubblePool(ColorBubbleType::Pink); },
                  "Prefabs/PinkBubbleFx", true},
        BurstCase{"Iron",
                  [](const BubblePool& p) {
                      return p.GetBlockerBubblePool(BlockerBubbleType::IronBubble);
                  },
                  "Prefabs/IronFx", false},
        BurstCase{"Void",
                  [](const BubblePool& p) {
                      return p.GetBlockerBubblePool(BlockerBubbleType::VoidBubble);
                  },
                  "Prefabs/VoidFx", true},
        BurstCase{"HorizontalBomb",
                  [](const BubblePool& p) {
                      return p.GetBoosterBubblePool(BoosterBubbleType::HorizontalBomb);
                  },
                  "Prefabs/HorizontalBombFx", true},
        BurstCase{"Fish",
                  [](const BubblePool& p) {
                      return p.GetCollectableBubblePool(CollectableBubbleType::Fish);
                  },
                  "Prefabs/FishFx", true},
        BurstCase{"Energy", [](const BubblePool& p) { return p.EnergyBubblePool.get(); }, "", true},
        BurstCase{"Rainbow",
                  [](const BubblePool& p) { return p.GetPurchasableBoosterBubblePool(1); }, "",
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BubblePoolsTest, AReleasedLeafResetsItselfAndGoesBackTwoSecondsLater) {
    ObjectPool* leaves = scene.pools->LeafPool.get();
    ASSERT_NE(leaves, nullptr);
    GameObject* object = leaves->GetObject();
    auto* leaf = object->GetComponent<Leaf>();
    Transform* mouth = object->transform().GetChild(1);
    Transform* tears = object->transform().GetChild(2);
    ASSERT_TRUE(leaf && mouth && tears);
    // What the release animation leaves behind.
    mouth->SetLocalScale({0.4f, 0.4f});
    tears->gameObject().SetActive(false);

    leaf->Destroy();
    scene.harness.RunFor(1.9f);
    EXPECT_TRUE(object->activeSelf());
    scene.harness.RunFor(0.2f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(leaves->IsQueued(object));
    EXPECT_EQ(mouth->localScale(), Vector2::one());
    EXPECT_TRUE(tears->gameObject().activeSelf());

    // Taken again it hangs until released anew.
    while (leaves->GetObject() != object) {
    }
    scene.harness.RunFor(2.5f);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FALSE(leaf->released());
}

}  // namespace
}  // namespace qy::test
