/*
 * These tests take copies from the pools of a built board scene, change them as play would, send
 * them back and take them again, and then compare them with a fresh copy. A copy goes back through
 * its pool, through its own PooledObject, or when the whole pool is reset, and the harness moves
 * time on where an animation or a delay matters. One group asks the factory for bubbles and checks
 * which pool supplied them and got them back. The burst suite extends the same fixture and runs
 * one test body over a table of bubble kinds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/bubbles/CollectableBubble.hpp"
#include "level/bubbles/Falling.hpp"
#include "level/bubbles/Leaf.hpp"
#include "level/pools/PooledObject.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Animator.hpp"
#include "tests/level/BubbleScene.hpp"

namespace qy::test {
namespace {

class BubblePoolsTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so slots overwritten and copies added in one
    // test are not there in the next.
    BubbleScene scene;
    // A missing pool reads as "none", so a failed lookup shows up as a readable mismatch and not
    // as a null dereference.
    static std::string TemplateOf(ObjectPool* pool) { return pool ? pool->templateKey() : "none"; }
    // Takes this very copy out of its pool again (the pool is first in, first out).
    static void TakeAgain(ObjectPool* pool, GameObject* copy) {
        // The copy must already be idle in this pool. A pool that runs empty makes new copies, and
        // none of those would ever equal the wanted one. Copies that come out ahead of it are held
        // here until the search is over.
        std::vector<GameObject*> others;
        for (GameObject* got = pool->GetObject(); got != copy; got = pool->GetObject()) {
            // A fatal assertion needs a void function and leaves only this helper; the calling
            // test carries on after it.
            ASSERT_NE(got, nullptr);
            others.push_back(got);
        }
        // The others go back in the order they came out, so they keep their order among
        // themselves, now behind whatever was still queued.
        for (GameObject* other : others) pool->ReturnObject(other);
    }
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
    // The number is used purely as an index, and the purchasable list has its own order.
    // HorizontalBomb therefore lands on the rainbow entry and ColorBomb on the horizontal bomb
    // entry, while the plain number 3 gives the circle bomb.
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
    // Initialize adds InitialSize copies to whatever the pool already has. A count of exactly 2
    // afterwards also shows that the queue was empty before.
    red->InitialSize = 2;
    red->Initialize();
    EXPECT_EQ(red->idleCount(), 2u);
    std::vector<GameObject*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(red->GetObject());  // the third is new
    ASSERT_NE(taken[2], nullptr);
    // A copy made on demand is named like any other copy of the template, with "(Clone)" after the
    // template's name.
    EXPECT_EQ(taken[2]->name(), "RedBubble(Clone)");
    EXPECT_EQ(red->idleCount(), 0u);
    red->InitialSize = 2;
    red->Initialize();  // two more idle copies: three active and two idle
    red->Reset();
    // Reset has to find the three copies that are out without being told about them: 3 returned
    // plus 2 already idle makes 5.
    EXPECT_EQ(red->idleCount(), 5u);
    for (GameObject* g : taken) EXPECT_FALSE(g->activeSelf());

    // Taking one leaves 4 idle and the first return makes 5 again. The second return must not make
    // 6, or one bubble would be queued twice and handed to two users.
    GameObject* again = red->GetObject();
    red->ReturnObject(again);
    red->ReturnObject(again);
    EXPECT_EQ(red->idleCount(), 5u);
}

TEST_F(BubblePoolsTest, ACoveredBubbleGivesItsCoverBackToTheCoverPool) {
    // Both covers run through the same bubble, because the end of the first round puts it back as
    // the blue pool's idle copy. The second round thus also covers a bubble that was covered
    // before.
    for (CoverType type : {CoverType::Ice, CoverType::Cloud}) {
        SCOPED_TRACE(std::string(EnumName(type)));
        ObjectPool* coverPool = scene.pools->GetCoverPool(type);
        ObjectPool* bubblePool = scene.pools->GetColorBubblePool(ColorBubbleType::Blue);
        auto* bubble = bubblePool->GetObject()->GetComponent<ColorBubble>();
        scene.factory->AddCover(*bubble, type);
        // Child 0 is the bubble's own picture and child 1 is the cover just added; the next line
        // relies on that order.
        ASSERT_EQ(bubble->transform().childCount(), 2);
        GameObject& cover = bubble->transform().GetChild(1)->gameObject();
        EXPECT_EQ(bubble->CoverType, type);
        EXPECT_EQ(cover.transform().localPosition(), Vector2{});
        // The count is read just before the return, so the check holds however many covers the
        // pool has idle.
        std::size_t idleCovers = coverPool->idleCount();

        // Only the bubble is returned. Its cover has to find its way home as part of that return.
        bubblePool->ReturnObject(&bubble->gameObject());
        EXPECT_EQ(coverPool->idleCount(), idleCovers + 1);
        // A cover still parented to the bubble would show up again on the bubble's next use, so it
        // must hang under its own pool.
        EXPECT_EQ(cover.transform().parent(), &coverPool->transform());
        EXPECT_FALSE(cover.activeSelf());
        // Taken again: bare, and the bubble pool hands out no cover by mistake.
        auto* reused = bubblePool->GetObject()->GetComponent<ColorBubble>();
        // Copies come out oldest first, so getting this bubble at once means that no other idle
        // copy was waiting ahead of it.
        EXPECT_EQ(reused, bubble);
        EXPECT_EQ(reused->transform().childCount(), 1);
        EXPECT_EQ(reused->CoverType, CoverType::None);
        // The cover comes out of its pool live again.
        EXPECT_EQ(coverPool->GetObject(), &cover);
        EXPECT_TRUE(cover.activeInHierarchy());
        // Both copies go back so that neither pool is left with one out when the next cover type
        // is tried.
        coverPool->ReturnObject(&cover);
        bubblePool->ReturnObject(&reused->gameObject());
    }
}

// A cloud breaking changes its picture and drawing order; every later use of the copy must
// look as the art draws a fresh cloud, on top of the bubble it covers.
TEST_F(BubblePoolsTest, ACloudTakenAgainLooksAsTheArtDrawsItAboveItsBubble) {
    // This instance comes straight from the template and never enters a pool, so it gives the look
    // to compare against without the test spelling out picture names or orders.
    GameObject* art = Instantiate(Resources::LoadTemplate("Prefabs/CloudCover"));
    ASSERT_NE(art, nullptr);
    const auto* drawn = art->GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(drawn, nullptr);
    ObjectPool* clouds = scene.pools->GetCoverPool(CoverType::Cloud);
    GameObject* first = nullptr;
    // The first use gets a copy that has not been broken yet, and the second and third get it
    // after a break. Two reuses show that the restoring works repeatedly and not just once.
    for (int use = 1; use <= 3; ++use) {
        SCOPED_TRACE("use " + std::to_string(use));
        // The copy used before is the only idle one, so the factory takes it again.
        std::vector<GameObject*> held;
        if (first) {
            // The loop goes by idleCount because GetObject on an empty pool would make a new cloud
            // and not return null, so it could not signal the end.
            while (clouds->idleCount() > 0)
                if (GameObject* got = clouds->GetObject(); got != first) held.push_back(got);
            clouds->ReturnObject(first);
        }
        auto* bubble = dynamic_cast<ColorBubble*>(scene.factory->CreateBubble(
            TileInfo{BubbleTileInfo{ColorBubbleType::Red, CoverType::Cloud}}));
        // The clouds held aside go back once the factory has chosen, which leaves the pool whole
        // for the next round.
        for (GameObject* other : held) clouds->ReturnObject(other);
        ASSERT_NE(bubble, nullptr);
        ASSERT_EQ(bubble->transform().childCount(), 2);
        GameObject& cover = bubble->transform().GetChild(1)->gameObject();
        // Without this check the factory could have used a fresh cloud, and the comparisons below
        // would pass without testing any reuse.
        if (first) {
            EXPECT_EQ(&cover, first);
        }
        first = &cover;
        auto* sprite = cover.GetComponentInChildren<SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite(), drawn->sprite());
        EXPECT_EQ(sprite->sortingOrder, drawn->sortingOrder);
        // Equality with the art alone would not show that the cloud covers anything, so its order
        // is also compared with that of the bubble beneath it.
        EXPECT_GT(sprite->sortingOrder, bubble->spriteRenderer()->sortingOrder);
        // What its break does, then the bubble goes back and takes the cloud with it.
        sprite->SetSprite("fx_particle");
        // An order of -40 would draw the cloud behind its bubble if it survived into the next use,
        // and the comparison in the next round would catch it.
        sprite->sortingOrder = -40;
        bubble->GetComponent<PooledObject>()->ReturnToPool();
        EXPECT_TRUE(clouds->IsQueued(&cover));
    }
}

TEST_F(BubblePoolsTest, PooledBubblesPutBackWhatPlayChanged) {
    ColorBubble* bubble = scene.Colour(ColorBubbleType::Red, {0.0f, 0.0f});
    Transform* child = bubble->transform().GetChild(0);
    // Picture scale, sprite and flags are all moved away from their resting values first, so each
    // check below can fail if the return or the next take forgets one.
    child->SetLocalScale({1.3f, 1.3f});
    bubble->spriteRenderer()->SetSprite("bubble_blue");
    bubble->IsBeingDestroyed = true;
    bubble->ExplodeOrFall = true;
    bubble->Explode();
    bubble->GetComponent<PooledObject>()->ReturnToPool();
    // A red bubble was given the blue picture; going back must restore the red one. Picture and
    // scale are checked while the bubble is still idle, so restoring them cannot wait for the next
    // take.
    EXPECT_EQ(bubble->spriteRenderer()->sprite(), "bubble_red");
    EXPECT_EQ(child->localScale(), Vector2::one());
    ObjectPool* red = scene.pools->GetColorBubblePool(ColorBubbleType::Red);
    // Other red copies may be queued ahead, so copies are taken until this one comes round. The
    // flags are checked only after that, which leaves open whether the return or the take clears
    // them.
    while (red->GetObject() != &bubble->gameObject()) {
    }
    EXPECT_FALSE(bubble->IsBeingDestroyed);
    EXPECT_FALSE(bubble->ExplodeOrFall);
    // The bubble was exploded above, yet on its next use it must be solid again or shots would
    // pass through it.
    EXPECT_TRUE(bubble->circleCollider()->enabled());
}

TEST_F(BubblePoolsTest, TheStickyBlockerKeepsItsPictureAndFishCanBeCollectedAgain) {
    auto* sticky = scene.pools->GetBlockerBubblePool(BlockerBubbleType::StickyBubble)
                       ->GetObject()
                       ->GetComponent<Bubble>();
    EXPECT_EQ(sticky->gameObject().name(), "StickyBubble(Clone)");
    // This is the opposite of the colour bubble's rule: a picture set on the sticky blocker must
    // survive the return, so a reset that restored sprites for all bubbles would fail here.
    sticky->spriteRenderer()->SetSprite("blocker_stone");
    sticky->GetComponent<PooledObject>()->ReturnToPool();
    EXPECT_EQ(sticky->spriteRenderer()->sprite(), "blocker_stone");

    ObjectPool* fishPool = scene.pools->GetCollectableBubblePool(CollectableBubbleType::Fish);
    auto* fish = fishPool->GetObject()->GetComponent<CollectableBubble>();
    // A fish that kept either flag would start its next use as already collected or already on its
    // way out.
    fish->HaveCollected = true;
    fish->ExplodeOrFall = true;
    fishPool->ReturnObject(&fish->gameObject());
    while (fishPool->GetObject() != &fish->gameObject()) {
    }
    EXPECT_FALSE(fish->HaveCollected);
    EXPECT_FALSE(fish->ExplodeOrFall);
}

// The burst's picture animation is on when a bubble goes back to its pool (the ripple
// returns it 0.03 s after the trigger); taken again, the bubble shows at its own size.
TEST_F(BubblePoolsTest, ABubblePutAwayMidBurstComesBackAtItsSize) {
    ColorBubble* bubble = scene.Colour(ColorBubbleType::Red, {0.0f, 0.0f});
    Transform* picture = bubble->transform().GetChild(0);
    auto* animator = picture->gameObject().GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The resting size is read before the trigger, so the test compares with the template's own
    // scale and does not assume it to be one.
    const Vector2 rest = picture->localScale();
    animator->SetTrigger("Explode");
    // One frame lets the burst begin but not finish, so the return happens with the animation
    // still running.
    scene.harness.Frames(1);
    bubble->GetComponent<PooledObject>()->ReturnToPool();

    ObjectPool* red = scene.pools->GetColorBubblePool(ColorBubbleType::Red);
    TakeAgain(red, &bubble->gameObject());
    // A few frames pass after the take because a burst that was only paused would go on now and
    // change the scale again.
    scene.harness.Frames(5);
    EXPECT_EQ(picture->localScale(), rest);
    // The right scale is not enough; the animator must also have left the burst, or it could alter
    // the picture later.
    EXPECT_EQ(animator->currentState(), animator->controller()->defaultState);
}

// A fish in the air when its pool is reset (a restart) has its scale doubled by the flight;
// its next use starts at its own size.
TEST_F(BubblePoolsTest, AFishPutAwayMidFlightComesBackAtItsSize) {
    ObjectPool* fishPool = scene.pools->GetCollectableBubblePool(CollectableBubbleType::Fish);
    GameObject* fish = fishPool->GetObject();
    const Vector2 size = fish->transform().localScale();
    fish->GetComponent<Falling>()->Fall();
    scene.harness.RunFor(0.4f);
    // This guards the test itself: unless the flight has already enlarged the fish by more than a
    // fifth, the size check after the reuse would prove nothing.
    ASSERT_GT(fish->transform().localScale().x, size.x * 1.2f);
    // Nobody returns the fish by hand here. Reset alone must catch it in the air and queue it.
    fishPool->Reset();
    ASSERT_TRUE(fishPool->IsQueued(fish));

    TakeAgain(fishPool, fish);
    EXPECT_EQ(fish->transform().localScale(), size);
    // Another half second passes, longer than the 0.4 s flown before, so a flight still running
    // from the earlier use would show in the scale.
    scene.harness.RunFor(0.5f);
    EXPECT_EQ(fish->transform().localScale(), size);
}

// A pool whose copy is not what the board asked for (a wrong template in a pool's slot)
// gets it back at once and says so; nothing is left live and unowned.
TEST_F(BubblePoolsTest, ACopyOfTheWrongKindGoesBackToItsPool) {
    GameObject* holder = GameObject::Create("NotBubbles");
    auto* notBubbles = holder->AddComponent<ObjectPool>();
    // The copies are bare objects with no Bubble component, which brings about the first refusal
    // in the factory.
    notBubbles->MakeCopy = [](Transform& parent) {
        return GameObject::Create("Plain(Clone)", &parent);
    };
    // The real stone pool is read before its slot is overwritten, because it is needed again just
    // below.
    ObjectPool* stones = scene.pools->GetBlockerBubblePool(BlockerBubbleType::Stone);
    ObjectPool* stonePool = stones;
    scene.pools->BlockerBubblePools[static_cast<std::size_t>(BlockerBubbleType::Stone)] =
        notBubbles;
    // A stone in the red slot is a bubble but not a ColorBubble, so it passes the first test of
    // kind and fails the second.
    scene.pools->ColorBubblePools[static_cast<std::size_t>(ColorBubbleType::Red)] = stonePool;

    // The pool named in a case is the one that must get its copy back, and the last field is the
    // part of the log line that tells the two refusals apart.
    struct Case {
        const char* name;
        TileInfo tile;
        ObjectPool* pool;
        const char* said;
    };
    for (const Case& c :
         {Case{"no bubble at all", TileInfo{BlockerTileInfo{BlockerBubbleType::Stone}}, notBubbles,
               "which is not a bubble"},
          Case{"a bubble but no colour", TileInfo{BubbleTileInfo{ColorBubbleType::Red}}, stonePool,
               "which is not a colour bubble"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scene.factory->CreateBubble(c.tile), nullptr);
        EXPECT_TRUE(GameHarness::LogContains(c.said));
        // Copies live under their pool, so as many idle copies as children means that none is
        // still out. For the bare pool that is the single copy made for this request.
        EXPECT_EQ(c.pool->idleCount(), static_cast<std::size_t>(c.pool->transform().childCount()));
        for (Transform* child : c.pool->transform().children())
            EXPECT_FALSE(child->gameObject().activeSelf()) << child->gameObject().name();
    }
}

struct BurstCase {
    const char* name;
    // The pool is looked up by a function because the table is filled when tests are registered,
    // before any scene exists to take a pool from.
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
    // The place is away from the origin, so a burst left at a default position cannot pass by
    // luck.
    bubble->transform().SetPosition({1.5f, -2.0f});
    EXPECT_EQ(bubble->CanBeDestroyed(), c.canBeDestroyed);

    bubble->ShowExplosionFx(*scene.fx);
    // Every effect pool is searched, not just the expected one, so a burst from the wrong pool or
    // a second burst is caught as well.
    std::vector<std::pair<std::string, GameObject*>> live;
    for (ObjectPool* fxPool : scene.fx->AllPools())
        for (Transform* child : fxPool->transform().children())
            if (child->gameObject().activeSelf())
                live.emplace_back(fxPool->templateKey(), &child->gameObject());
    // A kind without a burst must leave all effect pools quiet, and there is then no position to
    // compare.
    if (std::string(c.burstTemplate).empty()) {
        EXPECT_TRUE(live.empty());
        return;
    }
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].first, c.burstTemplate);
    EXPECT_EQ(live[0].second->transform().position(), (Vector2{1.5f, -2.0f}));
}

// The last argument turns the case name into the test's suffix, as in
// "Kinds/BubbleBurstTest.BurstComesFromTheKindsOwnEffectPool/Iron". GoogleTest therefore needs
// these names to be unique and free of spaces.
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
    // The parts are reached by child number, so the leaf template must keep the mouth second and
    // the tears third.
    Transform* mouth = object->transform().GetChild(1);
    Transform* tears = object->transform().GetChild(2);
    ASSERT_TRUE(leaf && mouth && tears);
    // What the release animation leaves behind.
    mouth->SetLocalScale({0.4f, 0.4f});
    tears->gameObject().SetActive(false);

    leaf->Destroy();
    // The two checks bracket the delay: at 1.9 s the leaf must still be out, and at 2.1 s it must
    // be back.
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
    // The wait is longer than the two-second delay, so a timer left over from the first release
    // would send the leaf away again and be noticed.
    scene.harness.RunFor(2.5f);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FALSE(leaf->released());
}

// Released as the rules release it, the leaf's animation carries it down while it waits to go
// back; taken again for another column, it hangs where it is put.
TEST_F(BubblePoolsTest, ALeafTakenAgainHangsWhereItIsPut) {
    ObjectPool* leaves = scene.pools->LeafPool.get();
    ASSERT_NE(leaves, nullptr);
    GameObject* object = leaves->GetObject();
    auto* leaf = object->GetComponent<Leaf>();
    auto* animator = object->GetComponentInChildren<Animator>();
    ASSERT_TRUE(leaf && animator);
    object->transform().SetPosition({1.0f, 6.0f});
    // The trigger moves the leaf and Destroy starts its wait; both are needed to have it fall
    // while it is still in use.
    animator->SetTrigger("Release");
    leaf->Destroy();
    scene.harness.RunFor(1.0f);
    // Starting from a height of 6, the object itself must have dropped by more than half a unit.
    // Otherwise there would be no displacement for the next use to inherit.
    EXPECT_LT(object->transform().position().y, 5.5f);
    scene.harness.RunFor(1.2f);
    ASSERT_TRUE(leaves->IsQueued(object));

    TakeAgain(leaves, object);
    const Vector2 other{-2.0f, 6.0f};
    object->transform().SetPosition(other);
    // Time must pass after placing it, since an animation still in its release state would pull
    // the leaf away only on later frames.
    scene.harness.RunFor(0.5f);
    EXPECT_NEAR(object->transform().position().x, other.x, 1e-4f);
    EXPECT_NEAR(object->transform().position().y, other.y, 1e-4f);
    EXPECT_EQ(animator->currentState(), animator->controller()->defaultState);
}

}  // namespace
}  // namespace qy::test
