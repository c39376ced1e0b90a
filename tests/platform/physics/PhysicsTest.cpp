#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace qy {
namespace {

constexpr float kStep = Engine::kFixedDeltaTime;

// Records the trigger contacts its object receives, and can act on them.
class ContactLog : public Component {
  public:
    std::vector<std::string> others;
    std::function<void(ContactLog&, Collider2D&)> onContact;
    void OnTriggerEnter2D(Collider2D& other) override {
        others.push_back(other.gameObject().name());
        if (onContact) onContact(*this, other);
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    Engine engine;

    GameObject* Circle(const std::string& name, Vector2 at, float radius, bool trigger = true,
                       const char* layer = "Bubble") {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        g->SetLayer(LayerMask::NameToLayer(layer));
        auto* c = g->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetTrigger(trigger);
        return g;
    }
    GameObject* Box(const std::string& name, Vector2 at, Vector2 size, const char* layer,
                    bool trigger = true) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        g->SetLayer(LayerMask::NameToLayer(layer));
        auto* b = g->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        b->SetTrigger(trigger);
        return g;
    }
    // A flying shot: a trigger circle with a rigid body of the given kind and no gravity.
    GameObject* Shot(Vector2 at, Vector2 velocity, RigidbodyType2D type, float radius = 0.4f) {
        GameObject* g = Circle("Shot", at, radius);
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        rb->SetGravityScale(0.0f);
        rb->SetVelocity(velocity);
        return g;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kStep);
    }
};

TEST_F(PhysicsTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    for (const char* name : {"Bubble", "Wall", "Return", "TopLine", "Fx"}) {
        int layer = LayerMask::NameToLayer(name);
        ASSERT_GE(layer, 0) << name;
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
        EXPECT_EQ(LayerMask::GetMask(name), 1 << layer);
    }
    EXPECT_EQ(LayerMask::GetMask("Bubble", "Wall", "Misspelt"),
              LayerMask::GetMask("Bubble") | LayerMask::GetMask("Wall"));
}

// A shot flying into static trigger bubbles, for each way a shot can be simulated.
class ShotKindTest : public PhysicsTest, public ::testing::WithParamInterface<RigidbodyType2D> {};

TEST_P(ShotKindTest, TriggerContactReachesBothObjectsOnceAfterTheStep) {
    GameObject* target = Circle("Target", {0.0f, 2.0f}, 0.4f);
    // Two static bubbles that overlap each other: static pairs never report.
    GameObject* left = Circle("Left", {5.0f, 5.0f}, 0.4f);
    Circle("Right", {5.5f, 5.0f}, 0.4f);
    GameObject* shot = Shot({0.0f, 0.0f}, {0.0f, 5.0f}, GetParam());
    auto* targetLog = target->AddComponent<ContactLog>();
    auto* leftLog = left->AddComponent<ContactLog>();
    auto* shotLog = shot->AddComponent<ContactLog>();
    Vector2 shotPositionSeen;
    std::size_t hitsSeen = 0;
    shotLog->onContact = [&](ContactLog& self, Collider2D&) {
        shotPositionSeen = self.transform().position();
        // Box2D is unlocked here: the callback may change the world and query it.
        GameObject* extra = GameObject::Create("Extra");
        extra->transform().SetPosition({-5.0f, -5.0f});
        extra->AddComponent<CircleCollider2D>();
        hitsSeen = Physics2D::RaycastAll({-5.0f, -7.0f}, {0.0f, 1.0f}).size();
    };

    Steps(40);  // 0.8 s: the shot passes through the target and beyond

    EXPECT_EQ(shotLog->others, std::vector<std::string>{"Target"});
    EXPECT_EQ(targetLog->others, std::vector<std::string>{"Shot"});
    EXPECT_TRUE(leftLog->others.empty());
    EXPECT_EQ(hitsSeen, 1u);
    // Handed out after the step: the transform already shows where the step took the shot
    // (first overlap at y >= 1.2, reached by a step that ends there).
    EXPECT_GE(shotPositionSeen.y, 1.2f - 1e-4f);
    EXPECT_LT(shotPositionSeen.y, 1.2f + 5.0f * kStep + 1e-4f);
    EXPECT_GT(shot->transform().position().y, 3.5f);
}

// The side wall case: the shot bounces between two walls at constant speed, reversing in
// its own contact callback.
TEST_P(ShotKindTest, ShotReversesAtEachSideWall) {
    Box("LeftWall", {-3.25f, 0.0f}, {0.5f, 20.0f}, "Wall");
    Box("RightWall", {3.25f, 0.0f}, {0.5f, 20.0f}, "Wall");
    GameObject* shot = Shot({0.0f, -5.0f}, {-12.0f, 2.0f}, GetParam());
    auto* log = shot->AddComponent<ContactLog>();
    auto* rb = shot->GetComponent<Rigidbody2D>();
    log->onContact = [rb](ContactLog&, Collider2D& other) {
        if (other.gameObject().layer() != LayerMask::NameToLayer("Wall")) return;
        Vector2 v = rb->velocity();
        rb->SetVelocity({-v.x, v.y});
    };
    float minX = 0.0f, maxX = 0.0f;
    for (int i = 0; i < 100; ++i) {  // 2 s: 24 units of horizontal travel
        Steps(1);
        float x = shot->transform().position().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        EXPECT_NEAR(rb->velocity().magnitude(), std::sqrt(12.0f * 12.0f + 4.0f), 1e-3f);
    }
    ASSERT_GE(log->others.size(), 4u);
    for (std::size_t i = 0; i < log->others.size(); ++i)
        EXPECT_EQ(log->others[i], i % 2 == 0 ? "LeftWall" : "RightWall");
    // The shot's edge reaches into the wall by at most one step, never through it.
    EXPECT_GT(minX, -3.0f - 0.4f);
    EXPECT_LT(maxX, 3.0f + 0.4f);
    EXPECT_NEAR(shot->transform().position().y, -5.0f + 2.0f * 2.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShotKindTest,
                         ::testing::Values(RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic),
                         [](const auto& info) {
                             return info.param == RigidbodyType2D::Kinematic ? "Kinematic"
                                                                             : "Dynamic";
                         });

// A shot moved by game code every fixed step (as the bubbles fly) rather than by velocity.
class TransformFlight : public Component {
  public:
    Vector2 dir{-1.0f, 0.0f};
    float speed = 14.0f;
    void FixedUpdate() override { transform().Translate(dir * speed * kStep); }
    void OnTriggerEnter2D(Collider2D&) override { dir.x = -dir.x; }
};

TEST_F(PhysicsTest, ShotMovedByItsTransformStillMeetsStaticTriggers) {
    Box("LeftWall", {-3.25f, 0.0f}, {0.5f, 20.0f}, "Wall");
    GameObject* shot = Shot({0.0f, 0.0f}, {}, RigidbodyType2D::Kinematic);
    auto* flight = shot->AddComponent<TransformFlight>();
    Steps(30);
    EXPECT_EQ(flight->dir.x, 1.0f);
    EXPECT_GT(shot->transform().position().x, -2.0f);
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsTakeNoPart) {
    GameObject* off = Circle("Off", {0.0f, 1.0f}, 0.4f);
    off->GetComponent<CircleCollider2D>()->SetEnabled(false);
    GameObject* asleep = Circle("Asleep", {0.0f, 2.0f}, 0.4f);
    asleep->SetActive(false);
    GameObject* shot = Shot({0.0f, 0.0f}, {0.0f, 5.0f}, RigidbodyType2D::Kinematic);
    auto* log = shot->AddComponent<ContactLog>();
    Steps(40);
    EXPECT_TRUE(log->others.empty());
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 1.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 2.0f}), nullptr);
    EXPECT_TRUE(Physics2D::RaycastAll({0.0f, -3.0f}, {0.0f, 1.0f}, 2.0f).empty());

    // Coming back puts them where their transforms are now.
    asleep->transform().SetPosition({5.0f, 5.0f});
    asleep->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 5.0f}), asleep->GetComponent<CircleCollider2D>());
}

// Colliders switched off in the middle of a frame (bubbles bursting and falling by the
// hundred) and on again before the next step.
TEST_F(PhysicsTest, ASwitchedOffColliderIsGoneAtOnceAndComesBackAsNew) {
    GameObject* target = Circle("Target", {0.0f, 2.0f}, 0.4f);
    GameObject* other = Circle("Other", {3.0f, 2.0f}, 0.4f);
    auto* collider = target->GetComponent<CircleCollider2D>();
    auto& world = engine.GetSystem<PhysicsWorld>();
    const int colliders = world.colliderCount();

    collider->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 2.0f}), nullptr);
    EXPECT_FALSE(collider->OverlapPoint({0.0f, 2.0f}));
    EXPECT_TRUE(Physics2D::RaycastAll({0.0f, 0.0f}, {0.0f, 1.0f}, 5.0f).empty());
    EXPECT_EQ(world.colliderCount(), colliders - 1);
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 2.0f}), other->GetComponent<CircleCollider2D>());

    // On again before any step: one collider, found again, and later than Other in the
    // enabling order that breaks ties.
    collider->SetEnabled(true);
    EXPECT_EQ(world.colliderCount(), colliders);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 2.0f}), collider);
    EXPECT_EQ(Physics2D::RaycastAll({0.0f, 0.0f}, {0.0f, 1.0f}, 5.0f).size(), 1u);
    other->transform().SetPosition({0.2f, 2.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 2.0f}), other->GetComponent<CircleCollider2D>());
    other->transform().SetPosition({3.0f, 2.0f});

    // A shot resting inside it met it once; off and on again it is a new collider, met once
    // more, and the old one adds no contact of its own.
    GameObject* shot = Shot({0.0f, 2.0f}, {}, RigidbodyType2D::Kinematic);
    auto* log = shot->AddComponent<ContactLog>();
    Steps(2);
    ASSERT_EQ(log->others, std::vector<std::string>{"Target"});
    collider->SetEnabled(false);
    collider->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(log->others, (std::vector<std::string>{"Target", "Target"}));
    collider->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(log->others.size(), 2u);
}

TEST_F(PhysicsTest, ABodyWhoseColliderWasSwitchedOffAndOnWeighsTheSame) {
    auto falling = [&](const std::string& name, float x) {
        GameObject* g = Circle(name, {x, 0.0f}, 0.4f, false);
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Dynamic);
        rb->SetGravityScale(0.0f);
        return rb;
    };
    Rigidbody2D* plain = falling("Plain", -5.0f);
    Rigidbody2D* switched = falling("Switched", 5.0f);
    auto* collider = switched->GetComponent<CircleCollider2D>();
    collider->SetEnabled(false);
    collider->SetEnabled(true);
    plain->AddForce({0.0f, 1.0f}, ForceMode2D::Impulse);
    switched->AddForce({0.0f, 1.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(switched->velocity().y, plain->velocity().y, 1e-5f);
    EXPECT_GT(plain->velocity().y, 0.0f);
}

// One step, three board bubbles met at once; the first contact handed out changes the
// others. Pairs whose other side is gone by then must be skipped.
struct ChangeCase {
    const char* name;
    std::function<void(GameObject&)> change;
};

class ContactChangeTest : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ContactChangeTest, LaterPairsOfAChangedObjectAreSkipped) {
    std::vector<GameObject*> board = {Circle("A", {-0.5f, 0.0f}, 0.4f),
                                      Circle("B", {0.0f, 0.5f}, 0.4f),
                                      Circle("C", {0.5f, 0.0f}, 0.4f)};
    GameObject* shot = Circle("Shot", {0.0f, -5.0f}, 0.4f);
    auto* log = shot->AddComponent<ContactLog>();
    int boardHeard = 0;
    for (GameObject* g : board)
        g->AddComponent<ContactLog>()->onContact = [&](ContactLog&, Collider2D&) { ++boardHeard; };
    auto change = GetParam().change;
    log->onContact = [&](ContactLog&, Collider2D& first) {
        for (GameObject* g : board)
            if (g != &first.gameObject()) change(*g);
    };
    shot->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Steps(1);
    shot->transform().SetPosition({0.0f, 0.0f});  // a teleport into all three
    Steps(1);
    EXPECT_EQ(log->others.size(), 1u);
    EXPECT_EQ(boardHeard, 1);
    Steps(3);  // and nothing is left behind for later steps or destroyed objects
    EXPECT_EQ(log->others.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ContactChangeTest,
    ::testing::Values(ChangeCase{"Deactivated", [](GameObject& g) { g.SetActive(false); }},
                      ChangeCase{"Destroyed", [](GameObject& g) { GameObject::Destroy(&g); }},
                      ChangeCase{"ColliderDisabled",
                                 [](GameObject& g) {
                                     g.GetComponent<CircleCollider2D>()->SetEnabled(false);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CallbackDestroyingItsOwnObjectEndsItsDelivery) {
    GameObject* target = Circle("Target", {0.0f, 0.0f}, 0.4f);
    GameObject* shot = Shot({0.0f, -3.0f}, {0.0f, 10.0f}, RigidbodyType2D::Kinematic);
    std::vector<std::string> heard;
    target->AddComponent<ContactLog>()->onContact = [&](ContactLog&, Collider2D&) {
        heard.push_back("target");
    };
    shot->AddComponent<ContactLog>()->onContact = [&](ContactLog& self, Collider2D&) {
        heard.push_back("first");
        GameObject::Destroy(&self.gameObject());
    };
    shot->AddComponent<ContactLog>()->onContact = [&](ContactLog&, Collider2D&) {
        heard.push_back("second");
    };
    Ref<GameObject> shotRef(shot);
    Steps(30);
    EXPECT_TRUE(shotRef.gone());
    // Which side Box2D names first is its business; after the shot's destruction nothing
    // more is handed out, to its own components or to the target.
    using Names = std::vector<std::string>;
    EXPECT_TRUE(heard == Names{"first"} || heard == (Names{"target", "first"}))
        << ::testing::PrintToString(heard);
    EXPECT_EQ(engine.GetSystem<PhysicsWorld>().bodyCount(), 1);
}

TEST_F(PhysicsTest, RayReportsStartInsideFirstThenHitsByDistanceWithTriggers) {
    // Made out of order so the sorting shows.
    GameObject* far = Circle("Far", {0.0f, 6.0f}, 0.4f);
    GameObject* wall = Box("Wall", {0.0f, 9.0f}, {4.0f, 1.0f}, "Wall", false);
    GameObject* near = Circle("Near", {0.0f, 3.0f}, 0.4f);
    GameObject* start = Circle("Start", {0.0f, 0.2f}, 0.4f);
    GameObject* strip = Box("Strip", {0.0f, 4.5f}, {4.0f, 0.2f}, "Return");
    Box("Aside", {3.0f, 3.0f}, {1.0f, 1.0f}, "Wall");

    auto hits = Physics2D::RaycastAll({0.0f, 0.0f}, {0.0f, 2.0f}, 20.0f);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Start", "Near", "Strip", "Far", "Wall"}));
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Vector2(0.0f, 0.0f));
    EXPECT_EQ(hits[0].normal, Vector2(0.0f, -1.0f));
    EXPECT_NEAR(hits[1].distance, 2.6f, 1e-4f);
    EXPECT_NEAR(hits[1].point.y, 2.6f, 1e-4f);
    EXPECT_NEAR(hits[1].normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[1].fraction, 2.6f / 20.0f, 1e-5f);
    EXPECT_NEAR(hits[4].distance, 8.5f, 1e-4f);

    struct Case {
        const char* what;
        float distance;
        int mask;
        std::vector<GameObject*> expected;
    };
    const int all = Physics2D::kDefaultRaycastLayers;
    for (const Case& c : std::vector<Case>{
             {"walls only", 20.0f, LayerMask::GetMask("Wall"), {wall}},
             {"bubbles and strips",
              20.0f,
              LayerMask::GetMask("Bubble", "Return"),
              {start, near, strip, far}},
             {"cut short", 5.0f, all, {start, near, strip}},
             {"infinite", Physics2D::kInfinity, all, {start, near, strip, far, wall}},
             {"zero length is a point test", 0.0f, all, {start}},
         }) {
        auto got = Physics2D::RaycastAll({0.0f, 0.0f}, {0.0f, 1.0f}, c.distance, c.mask);
        std::vector<GameObject*> objects;
        for (auto& h : got) objects.push_back(&h.collider->gameObject());
        EXPECT_EQ(objects, c.expected) << c.what;
    }
    EXPECT_TRUE(Physics2D::RaycastAll({0.0f, 0.0f}, {0.0f, 0.0f}).empty());
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 1.0f}).collider,
              start->GetComponent<CircleCollider2D>());
}

TEST_F(PhysicsTest, QueryConventionsCanBeSwitchedOff) {
    Circle("Start", {0.0f, 0.0f}, 0.4f);
    Circle("SolidNear", {0.0f, 2.0f}, 0.4f, false);
    Circle("TriggerFar", {0.0f, 4.0f}, 0.4f, true);
    auto& world = engine.GetSystem<PhysicsWorld>();
    auto names = [] {
        std::vector<std::string> n;
        for (auto& h : Physics2D::RaycastAll({0.0f, 0.0f}, {0.0f, 1.0f}))
            n.push_back(h.collider->gameObject().name());
        return n;
    };
    world.queriesStartInColliders = false;
    EXPECT_EQ(names(), (std::vector<std::string>{"SolidNear", "TriggerFar"}));
    world.queriesHitTriggers = false;
    EXPECT_EQ(names(), (std::vector<std::string>{"SolidNear"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
}

TEST_F(PhysicsTest, OverlapPointFindsTheContainingCollider) {
    GameObject* bubble = Circle("Bubble", {1.0f, 1.0f}, 0.4f);
    GameObject* wall = Box("Wall", {-2.0f, 0.0f}, {1.0f, 4.0f}, "Wall");
    GameObject* under = Circle("Under", {1.2f, 1.0f}, 0.4f);
    auto* bubbleCollider = bubble->GetComponent<CircleCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({1.3f, 1.0f}), bubbleCollider);  // enabled first wins
    EXPECT_EQ(Physics2D::OverlapPointAll({1.3f, 1.0f}).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapPoint({1.55f, 1.0f}), under->GetComponent<CircleCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({-2.4f, 1.9f}), wall->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({-2.6f, 1.9f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 1.0f}, LayerMask::GetMask("Wall")), nullptr);
    EXPECT_TRUE(bubbleCollider->OverlapPoint({1.0f, 1.39f}));
    EXPECT_FALSE(bubbleCollider->OverlapPoint({1.0f, 1.41f}));
    // Ignore Raycast stays out of default queries, but an explicit mask finds it.
    wall->SetLayer(LayerMask::kIgnoreRaycast);
    EXPECT_EQ(Physics2D::OverlapPoint({-2.0f, 0.0f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({-2.0f, 0.0f}, LayerMask::kEverything), nullptr);
}

TEST_F(PhysicsTest, MovedTransformsMoveTheirBodies) {
    GameObject* board = GameObject::Create("Board");
    GameObject* bubble = Circle("Bubble", {0.0f, 0.0f}, 0.4f);
    bubble->transform().SetParent(&board->transform());
    auto* collider = bubble->GetComponent<CircleCollider2D>();

    bubble->transform().SetPosition({2.0f, 0.0f});  // the object itself
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 0.0f}), collider);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);

    board->transform().SetPosition({0.0f, -1.0f});  // its parent (a board scroll)
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, -1.0f}), collider);

    board->transform().SetLocalScale({2.0f, 2.0f});  // the parent's scale: radius and offset
    collider->SetOffset({0.5f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({4.0f + 1.0f + 0.75f, -1.0f}), collider);

    board->transform().SetLocalScale({1.0f, 1.0f});
    board->transform().SetRotation(90.0f);  // offsets turn with the object
    Vector2 centre = bubble->transform().TransformPoint({0.5f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint(centre), collider);
    Steps(2);  // a static body is not written back: the transform stays where game code put it
    EXPECT_EQ(bubble->transform().TransformPoint({0.5f, 0.0f}), centre);
}

TEST_F(PhysicsTest, MovingBodiesWriteBackAndAcceptTeleports) {
    GameObject* ball = Circle("Ball", {0.0f, 10.0f}, 0.4f, false);
    auto* rb = ball->AddComponent<Rigidbody2D>();
    Steps(50);  // 1 s of free fall
    EXPECT_NEAR(ball->transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint(ball->transform().position()),
              ball->GetComponent<CircleCollider2D>());

    ball->transform().SetPosition({3.0f, 20.0f});  // teleport; the velocity is kept
    Steps(1);
    EXPECT_NEAR(ball->transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(ball->transform().position().y, 20.0f - (9.81f + 9.81f * kStep) * kStep, 1e-3f);

    rb->SetGravityScale(0.0f);
    rb->SetVelocity({1.0f, 0.0f});
    rb->AddForce({0.0f, 2.0f * rb->gameObject().GetComponent<Rigidbody2D>()->velocity().x},
                 ForceMode2D::Impulse);
    EXPECT_GT(rb->velocity().y, 0.0f);  // an impulse acts at once

    // A body that goes inactive and comes back resumes where its transform is.
    rb->SetVelocity({0.0f, 0.0f});
    ball->SetActive(false);
    ball->transform().SetPosition({-4.0f, 0.0f});
    ball->SetActive(true);
    Steps(1);
    EXPECT_NEAR(ball->transform().position().x, -4.0f, 1e-5f);
    EXPECT_EQ(engine.GetSystem<PhysicsWorld>().bodyCount(), 1);
}

}  // namespace
}  // namespace qy

namespace qy {
namespace {

// Resting board bubbles fall asleep; a shot arriving later, a bubble teleported onto a
// trigger, and a collider switched back on must all still report their contacts.
TEST_F(PhysicsTest, RestingBodiesThatFellAsleepStillReportContacts) {
    auto boardBubble = [&](const std::string& name, Vector2 at) {
        GameObject* g = Circle(name, at, 0.4f);
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetGravityScale(0.0f);
        return g->AddComponent<ContactLog>();
    };
    ContactLog* hit = boardBubble("Hit", {0.0f, 4.0f});
    ContactLog* moved = boardBubble("Moved", {3.0f, 4.0f});
    ContactLog* reenabled = boardBubble("Reenabled", {-3.0f, 4.0f});
    Circle("Goal", {3.0f, 0.0f}, 0.4f);
    Circle("Cover", {-3.0f, 4.0f}, 0.4f);
    reenabled->GetComponent<CircleCollider2D>()->SetEnabled(false);
    Steps(100);  // 2 s of rest: long past the time bodies need to fall asleep

    Shot({0.0f, 0.0f}, {0.0f, 6.0f}, RigidbodyType2D::Kinematic);
    moved->transform().SetPosition({3.0f, 0.1f});
    reenabled->GetComponent<CircleCollider2D>()->SetEnabled(true);
    Steps(50);

    EXPECT_EQ(hit->others, std::vector<std::string>{"Shot"});
    EXPECT_EQ(moved->others, std::vector<std::string>{"Goal"});
    EXPECT_EQ(reenabled->others, std::vector<std::string>{"Cover"});
}

// The step's sync skips bodies whose transform has not changed since the last one; a change
// made only above the object (a board scroll, a turned or grown row) must still move it.
TEST_F(PhysicsTest, ABodyAtRestFollowsChangesMadeAboveIt) {
    struct Case {
        const char* what;
        Vector2 goal;  // where the change takes the bubble (it rests at (4, 4))
        std::function<void(Transform& board, Transform& row)> change;
    };
    const Case cases[] = {
        {"board moved",
         {4.0f, 0.0f},
         [](Transform& board, Transform&) {
             board.Translate({0.0f, -4.0f});
         }},
        {"row turned",
         {0.0f, 0.0f},
         [](Transform&, Transform& row) { row.SetLocalRotation(-90.0f); }},
        {"row grown",
         {20.0f, 4.0f},
         [](Transform&, Transform& row) {
             row.SetLocalScale({5.0f, 5.0f});
         }},
    };
    float x = 0.0f;  // each case far from the others
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 100.0f;
        GameObject* board = GameObject::Create("Board");
        board->transform().SetPosition({x, 0.0f});
        GameObject* row = GameObject::Create("Row", &board->transform());
        row->transform().SetLocalPosition({0.0f, 4.0f});
        GameObject* bubble = Circle("Bubble", {0.0f, 0.0f}, 0.4f);
        bubble->transform().SetParent(&row->transform(), false);
        bubble->transform().SetLocalPosition({4.0f, 0.0f});
        auto* rb = bubble->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        auto* log = bubble->AddComponent<ContactLog>();
        Circle("Goal", {x + c.goal.x, c.goal.y}, 0.4f);
        Steps(60);
        ASSERT_TRUE(log->others.empty());

        c.change(board->transform(), row->transform());
        Steps(3);
        EXPECT_EQ(log->others, std::vector<std::string>{"Goal"});
    }
}

}  // namespace
}  // namespace qy
