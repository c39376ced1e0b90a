#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "tests/support/AssertRecorder.hpp"

namespace qy {
namespace {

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
    ExpectNear(c->transform().position(), {10, 2});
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
    ExpectNear(c->transform().localPosition(), {-4, -4});
    c->transform().SetParent(nullptr, false);
    ExpectNear(c->transform().position(), {-4, -4});
}

TEST(TransformTest, SiblingIndexOrdersChildren) {
    Engine engine;
    GameObject* root = engine.CreateObject("root");
    GameObject* a = engine.CreateObject("a", &root->transform());
    GameObject* b = engine.CreateObject("b", &root->transform());
    GameObject* c = engine.CreateObject("c", &root->transform());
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
        Engine engine;
        GameObject* a = engine.CreateObject("a");
        GameObject* b = engine.CreateObject("b", &a->transform());
        GameObject* c = engine.CreateObject("c", &b->transform());
        std::map<std::string, GameObject*> byName{{"a", a}, {"b", b}, {"c", c}};
        Transform& child = byName[k.child]->transform();
        Transform* parentBefore = child.parent();

        test::AssertRecorder asserts;
        child.SetParent(&byName[k.parent]->transform());
        EXPECT_EQ(asserts.Count(k.fault), 1);
        EXPECT_EQ(child.parent(), parentBefore);
        EXPECT_EQ(b->transform().parent(), &a->transform());
        EXPECT_EQ(c->transform().parent(), &b->transform());
        EXPECT_EQ(a->transform().root().childCount(), 1);
    }
}

TEST(TransformTest, MovingUnderASiblingOrToTheRootIsNoFault) {
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    GameObject* b = engine.CreateObject("b", &a->transform());
    GameObject* c = engine.CreateObject("c", &a->transform());
    test::AssertRecorder asserts;
    c->transform().SetParent(&b->transform());
    b->transform().SetParent(nullptr);
    EXPECT_TRUE(asserts.failures().empty());
    EXPECT_EQ(c->transform().parent(), &b->transform());
    EXPECT_EQ(b->transform().parent(), nullptr);
}

}  // namespace
}  // namespace qy
