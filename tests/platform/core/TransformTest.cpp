/*
 * Checks the transform tree: how local position, rotation and scale combine into world values, how
 * parents and sibling order change, and which moves are refused. The small tests use hand-computed
 * numbers on trees of a few objects. The last one makes thousands of random changes to a tree of
 * eight and compares the world values with ones worked out again through the parents, so that a
 * kept value which missed a change shows up.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "tests/support/AssertRecorder.hpp"

namespace qy {
namespace {

// Allows a small error because turning by 90 degrees in float arithmetic does not give exact zeros
// and ones.
void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(TransformTest, WorldValuesComposeThroughParents) {
    Engine engine;
    GameObject* p = engine.CreateObject("p");
    p->transform().SetLocalPosition({10, 0});
    p->transform().SetLocalRotation(90);
    p->transform().SetLocalScale({2, 2});
    GameObject* c = engine.CreateObject("c", &p->transform());
    c->transform().SetLocalPosition({1, 0});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by the
    // parent's (10, 0) to give (10, 2).
    ExpectNear(c->transform().position(), {10, 2});
    // Takes a world position, so the parent's transform has to be undone to get the local one: (7,
    // 3) less (10, 0) is (-3, 3), turned back 90 degrees is (3, 3), halved is (1.5, 1.5).
    c->transform().SetPosition({7, 3});
    ExpectNear(c->transform().position(), {7, 3});
    EXPECT_NEAR(c->transform().rotation(), 90, 1e-4f);
    ExpectNear(c->transform().lossyScale(), {2, 2});
}

TEST(TransformTest, ReparentingKeepsWorldPositionUnlessAsked) {
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    a->transform().SetLocalPosition({5, 5});
    GameObject* c = engine.CreateObject("c");
    c->transform().SetLocalPosition({1, 1});
    c->transform().SetParent(&a->transform());
    ExpectNear(c->transform().position(), {1, 1});
    // World (1, 1) seen from a parent at (5, 5) is (-4, -4).
    ExpectNear(c->transform().localPosition(), {-4, -4});
    // With false the local (-4, -4) is kept instead, and without a parent it becomes the world
    // position.
    c->transform().SetParent(nullptr, false);
    ExpectNear(c->transform().position(), {-4, -4});
}

TEST(TransformTest, SiblingIndexOrdersChildren) {
    Engine engine;
    GameObject* root = engine.CreateObject("root");
    GameObject* a = engine.CreateObject("a", &root->transform());
    GameObject* b = engine.CreateObject("b", &root->transform());
    GameObject* c = engine.CreateObject("c", &root->transform());
    // The order goes from a, b, c to c, a, b, which puts a at index 1; moving a last then gives c,
    // b, a.
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &c->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    a->transform().SetAsLastSibling();
    EXPECT_EQ(root->transform().GetChild(1), &b->transform());
    EXPECT_EQ(root->transform().GetChild(2), &a->transform());
}

TEST(TransformTest, ParentingThatWouldBreakTheTreeIsReportedAndRefused) {
    // a > b > c
    struct Case {
        const char* child;
        const char* parent;
        const char* fault;
    } cases[] = {
        {"a", "a", "its own ancestor"},
        {"a", "b", "its own ancestor"},
        {"a", "c", "its own ancestor"},
        {"b", "c", "its own ancestor"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.child) + " under " + k.parent);
        // A new engine and tree for each case, so one case cannot affect the next.
        Engine engine;
        GameObject* a = engine.CreateObject("a");
        GameObject* b = engine.CreateObject("b", &a->transform());
        GameObject* c = engine.CreateObject("c", &b->transform());
        std::map<std::string, GameObject*> byName{{"a", a}, {"b", b}, {"c", c}};
        Transform& child = byName[k.child]->transform();
        Transform* parentBefore = child.parent();

        // Created once the tree stands, so that the count covers the refused move alone.
        test::AssertRecorder asserts;
        child.SetParent(&byName[k.parent]->transform());
        EXPECT_EQ(asserts.Count(k.fault), 1);
        EXPECT_EQ(child.parent(), parentBefore);
        EXPECT_EQ(b->transform().parent(), &a->transform());
        EXPECT_EQ(c->transform().parent(), &b->transform());
        // a is still the root and holds b alone: a refused move must neither drop a child nor list
        // it twice.
        EXPECT_EQ(a->transform().root().childCount(), 1);
    }
}

TEST(TransformTest, MovingUnderASiblingOrToTheRootIsNoFault) {
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    GameObject* b = engine.CreateObject("b", &a->transform());
    GameObject* c = engine.CreateObject("c", &a->transform());
    test::AssertRecorder asserts;
    // c goes one level deeper, under its former sibling; b then leaves a and must take c along.
    c->transform().SetParent(&b->transform());
    b->transform().SetParent(nullptr);
    EXPECT_TRUE(asserts.failures().empty());
    EXPECT_EQ(c->transform().parent(), &b->transform());
    EXPECT_EQ(b->transform().parent(), nullptr);
}

// World values are kept between reads. Whatever changes above a transform, and in whatever
// order values were read before, what it answers must be what a fresh walk up its parents
// gives, to the bit (a replay depends on it).
float FreshRotation(const Transform& t) {
    return t.parent() ? FreshRotation(*t.parent()) + t.localRotation() : t.localRotation();
}
Vector2 FreshScale(const Transform& t) {
    return t.parent() ? Vector2::Scale(FreshScale(*t.parent()), t.localScale()) : t.localScale();
}
// Goes up one step and leaves the rest to the parent's TransformPoint, where the two helpers above
// recurse over local values themselves.
Vector2 FreshPosition(const Transform& t) {
    return t.parent() ? t.parent()->TransformPoint(t.localPosition()) : t.localPosition();
}

TEST(TransformTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    Engine engine;
    std::vector<Transform*> all;
    for (int i = 0; i < 8; ++i) {
        // Builds a binary tree: t1 and t2 under t0, t3 and t4 under t1, t5 and t6 under t2, t7
        // under t3. A change at t0 thus has to reach t7 three levels down.
        Transform* parent = i == 0 ? nullptr : all[static_cast<size_t>((i - 1) / 2)];
        all.push_back(&engine.CreateObject("t" + std::to_string(i), parent)->transform());
    }
    // The fixed seed repeats the same sequence on each run, so a reported step number can be
    // reached again.
    std::mt19937 rng(11);
    auto pick = [&] { return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)]; };
    auto value = [&] { return std::uniform_real_distribution<float>(-3.0f, 3.0f)(rng); };
    // About a third of the angles are exactly 0, mixing unrotated transforms with ones turned by
    // up to 120 degrees either way.
    auto angle = [&] { return rng() % 3 == 0 ? 0.0f : value() * 40.0f; };
    for (int step = 0; step < 3000; ++step) {
        Transform* t = pick();
        switch (rng() % 8) {
            case 0:
                t->SetLocalPosition({value(), value()});
                break;
            case 1:
                t->SetLocalRotation(angle());
                break;
            case 2:
                t->SetLocalScale({value(), rng() % 2 ? 1.0f : value()});
                break;
            case 3:
                t->SetPosition({value(), value()});
                break;
            case 4:
                t->SetRotation(angle());
                break;
            case 5: {
                Transform* to = rng() % 4 == 0 ? nullptr : pick();
                // A move under one of t's own descendants would be refused as a fault, so it is
                // skipped. The random flag covers both keeping the world position and keeping the
                // local one.
                if (!to || !to->IsChildOf(*t)) t->SetParent(to, rng() % 2 == 0);
                break;
            }
            default:  // reads fill the kept values of this transform and its parents
                (void)t->position();
                (void)t->rotation();
                (void)t->lossyScale();
        }
        // Mostly one transform is looked at, so the others keep what they kept; now and then
        // all of them.
        for (size_t i = 0; i < all.size(); ++i) {
            // All eight are compared at steps 0, 50, 100 and so on, and only t in between.
            if (step % 50 != 0 && all[i] != t) continue;
            const Transform& u = *all[i];
            // Read before the fresh helpers run, so these answers come from the state that the
            // random steps left behind.
            const Vector2 p = u.position(), s = u.lossyScale();
            ASSERT_EQ(p.x, FreshPosition(u).x) << "step " << step << ", t" << i;
            ASSERT_EQ(p.y, FreshPosition(u).y) << "step " << step << ", t" << i;
            ASSERT_EQ(u.rotation(), FreshRotation(u)) << "step " << step << ", t" << i;
            ASSERT_EQ(s.x, FreshScale(u).x) << "step " << step << ", t" << i;
            ASSERT_EQ(s.y, FreshScale(u).y) << "step " << step << ", t" << i;
        }
    }
}

}  // namespace
}  // namespace qy
