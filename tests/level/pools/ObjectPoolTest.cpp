/*
 * The pool is tested here on its own, with small hand-made copies and no board. The fixture's
 * helper hosts a pool on a new object and gives it a copy maker; the tests then follow copies
 * through making, taking, returning and resetting, and use the engine to run frames where a delay
 * or a destruction has to take effect. One test builds its copies from a parsed template to bring
 * physics in. The list shuffle is checked at the end, with fixed seeds so that its results repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/pools/AutoKillPooled.hpp"
#include "level/pools/ListShuffle.hpp"
#include "level/pools/ObjectPool.hpp"
#include "level/pools/PooledObject.hpp"
#include "platform/content/Template.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace qy {
namespace {

// Counts the hooks a pooled copy goes through.
class UseProbe : public Component {
  public:
    int enables = 0;
    // This keeps the use number as it stood inside OnEnable, so a test can tell whether the count
    // went up before or after the copy was switched on.
    std::uint32_t useSeenOnEnable = 0;
    void OnEnable() override {
        ++enables;
        useSeenOnEnable = gameObject().useCount();
    }
};

class ObjectPoolTest : public ::testing::Test {
  protected:
    Engine engine;
    // One counter serves all pools of a test, so the number in a copy's name gives the order in
    // which copies were made across those pools.
    int made = 0;

    ObjectPool* MakePool(const std::string& name, int initialSize) {
        GameObject* host = GameObject::Create(name);
        auto* pool = host->AddComponent<ObjectPool>();
        pool->InitialSize = initialSize;
        // The name is captured by value because the pool calls this long after MakePool has
        // returned, both when filling up and when it runs empty.
        pool->MakeCopy = [this, name](Transform& parent) {
            GameObject* copy = GameObject::Create(name + "Copy" + std::to_string(made++), &parent);
            copy->AddComponent<UseProbe>();
            return copy;
        };
        return pool;
    }
};

TEST_F(ObjectPoolTest, InitializeMakesInactiveCopiesUnderThePool) {
    ObjectPool* pool = MakePool("Red", 3);
    pool->Initialize();
    EXPECT_EQ(pool->idleCount(), 3u);
    ASSERT_EQ(pool->transform().childCount(), 3);
    for (Transform* child : pool->transform().children()) {
        EXPECT_FALSE(child->gameObject().activeSelf());
        auto* pooled = child->gameObject().GetComponent<PooledObject>();
        // The copy maker adds only a UseProbe, so the PooledObject that knows the way home must
        // come from the pool.
        ASSERT_NE(pooled, nullptr);
        EXPECT_EQ(pooled->Pool.get(), pool);
    }
}

TEST_F(ObjectPoolTest, TakesOldestFirstAndGrowsWhenEmpty) {
    ObjectPool* pool = MakePool("Red", 2);
    pool->Initialize();
    GameObject* a = pool->GetObject();
    GameObject* b = pool->GetObject();
    EXPECT_EQ(a->name(), "RedCopy0");
    EXPECT_EQ(b->name(), "RedCopy1");
    EXPECT_TRUE(a->activeSelf());
    GameObject* c = pool->GetObject();  // queue empty: a new copy, no failure
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "RedCopy2");
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_EQ(c->GetComponent<PooledObject>()->Pool.get(), pool);

    // They go back in the opposite order to their making, so the next takes show that the queue
    // follows returns and not age.
    pool->ReturnObject(b);
    pool->ReturnObject(a);
    EXPECT_EQ(pool->GetObject(), b);  // first returned, first taken again
    EXPECT_EQ(pool->GetObject(), a);
}

TEST_F(ObjectPoolTest, DoubleReturnQueuesOnce) {
    ObjectPool* pool = MakePool("Red", 0);
    // The pool was never filled, so this first take already makes its copy on demand.
    GameObject* a = pool->GetObject();
    pool->ReturnObject(a);
    pool->ReturnObject(a);
    EXPECT_EQ(pool->idleCount(), 1u);
    EXPECT_EQ(pool->GetObject(), a);
    EXPECT_NE(pool->GetObject(), a);  // not handed out twice
}

TEST_F(ObjectPoolTest, ResetReturnsEveryActiveCopyOfThisPoolOnly) {
    ObjectPool* bubbles = MakePool("Bubble", 5);
    ObjectPool* covers = MakePool("Ice", 1);
    bubbles->Initialize();
    covers->Initialize();
    std::vector<GameObject*> taken = {bubbles->GetObject(), bubbles->GetObject(),
                                      bubbles->GetObject()};
    // A cover sits under a bubble, as covers do on the board.
    GameObject* cover = covers->GetObject();
    // The cover belongs to one pool while hanging under a copy of another, so Reset must go by
    // ownership and not sweep up whatever lies beneath its copies.
    cover->transform().SetParent(&taken[0]->transform(), false);

    bubbles->Reset();
    EXPECT_EQ(bubbles->idleCount(), 5u);  // three active and two idle
    for (GameObject* g : taken) EXPECT_FALSE(g->activeSelf());
    EXPECT_FALSE(bubbles->IsQueued(cover));
    // activeSelf is the object's own switch and ignores its parents, so it stays true although the
    // bubble above it is now inactive.
    EXPECT_TRUE(cover->activeSelf());  // still in use as far as its own pool knows

    covers->ReturnObject(cover);  // goes home, out from under the bubble
    EXPECT_EQ(cover->transform().parent(), &covers->transform());
    EXPECT_EQ(taken[0]->transform().childCount(), 0);
    EXPECT_EQ(covers->idleCount(), 1u);
}

TEST_F(ObjectPoolTest, EveryTakeIsANewUse) {
    ObjectPool* pool = MakePool("Red", 1);
    pool->Initialize();
    GameObject* first = pool->GetObject();
    auto* probe = first->GetComponent<UseProbe>();
    std::uint32_t firstUse = first->useCount();
    EXPECT_EQ(probe->useSeenOnEnable, firstUse);  // OnEnable already sees the new use
    // A UseRef remembers the use as well as the object, so it goes null once the copy starts
    // another use, while a plain pointer would silently refer to the new one.
    UseRef<GameObject> earlier(first);
    UseRef<UseProbe> earlierProbe(probe);
    EXPECT_EQ(earlier.get(), first);

    pool->ReturnObject(first);
    // The take ends the earlier use, not the return, so code that still holds the reference can
    // reach the copy while it lies idle.
    EXPECT_EQ(earlier.get(), first);  // returned but not yet taken again
    GameObject* again = pool->GetObject();
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->useCount(), firstUse + 1);
    EXPECT_EQ(earlier.get(), nullptr);
    EXPECT_EQ(earlierProbe.get(), nullptr);
    EXPECT_EQ(UseRef<GameObject>(again).get(), again);

    // The pool's only copy is out, so this one is newly made and starts its own count at 1.
    GameObject* fresh = pool->GetObject();  // a brand-new copy counts as a use too
    EXPECT_EQ(fresh->useCount(), 1u);
}

// Copies made from a template, with the physics components the bubble templates carry; a
// queued copy's collider is out of the world until it is taken again.
TEST_F(ObjectPoolTest, TemplateCopiesTakePartInPhysicsOnlyWhileInUse) {
    GameObject* host = GameObject::Create("RedPool");
    auto* pool = host->AddComponent<ObjectPool>();
    pool->Template = std::make_shared<const Template>(Template::Parse(
        R"({"name": "RedBubble", "layer": 3, "components": [
              {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": true},
              {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0}]})",
        "RedBubble.json"));
    ASSERT_TRUE(pool->Template->ok()) << pool->Template->error();
    pool->InitialSize = 1;
    pool->Initialize();
    GameObject* copy = &pool->transform().GetChild(0)->gameObject();
    EXPECT_EQ(copy->name(), "RedBubble(Clone)");
    // The copy lies at the origin but is inactive, so a point query there must find nothing.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);

    GameObject* taken = pool->GetObject();
    ASSERT_EQ(taken, copy);
    auto* collider = taken->GetComponent<CircleCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->radius(), 0.4f);
    EXPECT_TRUE(taken->GetComponent<Rigidbody2D>()->isKinematic());
    // The point at 0.39 is just inside the radius of 0.4. The mask also shows that the copy got
    // its layer from the template.
    EXPECT_EQ(Physics2D::OverlapPoint({0.39f, 0.0f}, LayerMask::GetMask("Bubble")), collider);
    pool->ReturnObject(taken);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
}

TEST_F(ObjectPoolTest, CopiesDestroyedBehindThePoolAreSkipped) {
    ObjectPool* pool = MakePool("Red", 2);
    pool->Initialize();
    GameObject* doomed =
        pool->transform().GetChild(0) ? &pool->transform().GetChild(0)->gameObject() : nullptr;
    ASSERT_NE(doomed, nullptr);
    GameObject::Destroy(doomed);
    // The frame lets the destruction take effect while the pool's queue still has the entry for
    // that copy.
    engine.Frame(0.02f);
    GameObject* got = pool->GetObject();
    ASSERT_NE(got, nullptr);
    // RedCopy0 was first in the queue and is gone. The pool must pass over it and hand out
    // RedCopy1, neither giving null nor making a RedCopy2.
    EXPECT_EQ(got->name(), "RedCopy1");
}

TEST_F(ObjectPoolTest, AutoKillReturnsAfterItsDelayOnEveryUse) {
    GameObject* host = GameObject::Create("Fx");
    auto* pool = host->AddComponent<ObjectPool>();
    pool->MakeCopy = [](Transform& parent) {
        GameObject* g = GameObject::Create("Burst", &parent);
        g->AddComponent<AutoKillPooled>()->Delay = 0.5f;
        return g;
    };
    // The first round makes the copy and the second takes the same one again, so the delay must
    // start over with each use.
    for (int use = 0; use < 2; ++use) {
        GameObject* fx = pool->GetObject();
        for (int i = 0; i < 24; ++i) engine.Frame(0.02f);  // 0.48 s
        EXPECT_TRUE(fx->activeSelf()) << "use " << use;
        // Two more frames bring the time to 0.52 s. One frame would land right on 0.5 s, where
        // rounding of the summed steps could decide the result.
        engine.Frame(0.02f);
        engine.Frame(0.02f);
        EXPECT_FALSE(fx->activeSelf()) << "use " << use;
        EXPECT_TRUE(pool->IsQueued(fx));
    }
}

TEST(ListShuffleTest, SeededShufflesRepeatAndKeepTheEntries) {
    std::vector<int> original = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ListShuffle::Seed(7);
    std::vector<int> a = original;
    ListShuffle::Shuffle(a);
    ListShuffle::Seed(7);
    std::vector<int> b = original;
    ListShuffle::Shuffle(b);
    EXPECT_EQ(a, b);
    // A shuffle may by chance leave a list as it was; the fixed seed makes this outcome the same
    // on every run.
    EXPECT_NE(a, original);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);

    // Lists of one entry and of none have nothing to swap and must come through unchanged.
    std::vector<int> one = {4};
    ListShuffle::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
    std::vector<int> none;
    ListShuffle::Shuffle(none);
    EXPECT_TRUE(none.empty());
}

TEST(ListShuffleTest, EveryOrderOfThreeIsReached) {
    // Fisher-Yates draws k from 0..n inclusive; an off-by-one (0..n-1) never leaves the
    // last entry in place and so misses orders.
    ListShuffle::Seed(1);
    // Each distinct order is kept once, so the size of this list is the number of orders reached.
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> v = {0, 1, 2};
        ListShuffle::Shuffle(v);
        if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    }
    // Three entries have 3 x 2 x 1 = 6 orders, about 100 draws for each in 600 rounds. The
    // off-by-one draw would reach only the two orders in which every entry has moved.
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
}  // namespace qy
