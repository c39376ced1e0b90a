#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/support/AssertRecorder.hpp"

namespace qy {
namespace {

std::vector<std::string>* gLog = nullptr;

// Writes every hook it receives into the shared log as "<object>.<hook>".
class Recorder : public Component {
  public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates) Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override {
        if (logUpdates) Note("FixedUpdate");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

    bool logUpdates = false;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;

  private:
    void Note(const char* hook) {
        if (gLog) gLog->push_back(gameObject().name() + "." + hook);
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    void Frame() { engine.Frame(1.0f / 50.0f); }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    Engine engine;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderAcrossTheFirstFrames) {
    GameObject* a = engine.CreateObject("a");
    a->AddComponent<Recorder>()->logUpdates = true;
    EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable"}));
    Frame();  // 1/50 s is exactly one fixed step, but FixedUpdate waits for Start
    EXPECT_EQ(Take(), (Log{"a.Start", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    GameObject::Destroy(a);
    EXPECT_EQ(Take(), Log{});  // destruction waits for the end of the frame
    Frame();
    EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine.Find("a"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsAwakeOnFirstActivationAndStartOnlyWhileEnabled) {
    GameObject* parent = engine.CreateObject("p");
    parent->SetActive(false);
    GameObject* child = engine.CreateObject("c", &parent->transform());
    auto* rec = child->AddComponent<Recorder>();
    rec->SetEnabled(false);
    EXPECT_EQ(Take(), Log{});
    parent->SetActive(true);
    EXPECT_EQ(Take(), Log{"c.Awake"});  // awake even though the component is disabled
    Frame();
    EXPECT_EQ(Take(), Log{});  // no Start while disabled
    rec->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"c.OnEnable", "c.Start"}));
}

TEST_F(LifecycleTest, PooledObjectsCycleEnableAndDisableButStartOnce) {
    GameObject* bubble = engine.CreateObject("b");
    bubble->AddComponent<Recorder>();
    Frame();
    Take();
    for (int use = 0; use < 2; ++use) {
        bubble->SetActive(false);
        bubble->SetActive(true);
        Frame();
    }
    EXPECT_EQ(Take(), (Log{"b.OnDisable", "b.OnEnable", "b.OnDisable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenParentFirst) {
    GameObject* p = engine.CreateObject("p");
    p->AddComponent<Recorder>();
    GameObject* c = engine.CreateObject("c", &p->transform());
    c->AddComponent<Recorder>();
    Take();
    p->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(Take(), (Log{"p.OnDisable", "c.OnDisable"}));
    // Moving the child out from under the inactive parent activates it.
    c->transform().SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_EQ(Take(), Log{"c.OnEnable"});
}

// A bubble hands its cover back to the cover pool from its own OnDisable: the cover leaves
// a parent that is going inactive and must still be disabled, so its next use enables it.
TEST_F(LifecycleTest, ChildMovedOutDuringItsParentsDisableIsDisabledAndLaterReEnabled) {
    GameObject* pool = engine.CreateObject("pool");
    pool->SetActive(false);
    GameObject* bubble = engine.CreateObject("b");
    GameObject* cover = engine.CreateObject("c", &bubble->transform());
    cover->AddComponent<Recorder>();
    bubble->AddComponent<Recorder>();
    struct Handback : Component {
        GameObject* cover = nullptr;
        GameObject* pool = nullptr;
        void OnDisable() override { cover->transform().SetParent(&pool->transform()); }
    };
    auto* handback = bubble->AddComponent<Handback>();
    handback->cover = cover;
    handback->pool = pool;
    Take();
    bubble->SetActive(false);
    EXPECT_EQ(Take(), (Log{"b.OnDisable", "c.OnDisable"}));
    EXPECT_EQ(cover->transform().parent(), &pool->transform());
    cover->transform().SetParent(nullptr);
    EXPECT_EQ(Take(), Log{"c.OnEnable"});
}

TEST_F(LifecycleTest, DestroyInsideCallbacksIsSafe) {
    GameObject* a = engine.CreateObject("a");
    GameObject* b = engine.CreateObject("b");
    GameObject* c = engine.CreateObject("c");
    auto* ra = a->AddComponent<Recorder>();
    b->AddComponent<Recorder>()->logUpdates = true;
    auto* rc = c->AddComponent<Recorder>();
    Frame();
    Take();
    // a destroys itself and b during its Update; b's Update that frame is skipped;
    // c's OnDestroy (caused by b's) destroys c's own sibling chain further.
    ra->onUpdate = [&](Recorder& self) {
        GameObject::Destroy(&self.gameObject());
        GameObject::Destroy(b);
        GameObject::Destroy(c);
    };
    rc->onDestroy = [&](Recorder&) { engine.CreateObject("made-in-destroy"); };
    Frame();
    Log got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "b.Update"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "b.OnDestroy"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "c.OnDestroy"), 1);
    EXPECT_NE(engine.Find("made-in-destroy"), nullptr);
    EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(LifecycleTest, HierarchyChangesDuringDestructionLeaveNoHalfDeadObjects) {
    // Hooks of a dying tree that add to it or move parts of it out: whatever was in the
    // tree dies whole, with its hooks, and nothing survives half destroyed.
    GameObject* outsider = engine.CreateObject("outsider");
    outsider->AddComponent<Recorder>();
    GameObject* parent = engine.CreateObject("p");
    auto* rp = parent->AddComponent<Recorder>();
    GameObject* child = engine.CreateObject("c", &parent->transform());
    child->AddComponent<Recorder>();
    Ref<GameObject> childRef = child;
    Ref<GameObject> outsiderRef = outsider;
    Ref<SpriteRenderer> added;
    rp->onDestroy = [&](Recorder& self) {
        added = self.gameObject().AddComponent<SpriteRenderer>();
        child->transform().SetParent(nullptr);
        outsider->transform().SetParent(&self.transform());
    };
    Frame();
    Take();
    GameObject::Destroy(parent);
    Frame();
    Log got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "outsider.OnDisable"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "outsider.OnDestroy"), 1);
    EXPECT_TRUE(childRef.gone());
    EXPECT_TRUE(outsiderRef.gone());
    EXPECT_TRUE(added.gone());
    EXPECT_TRUE(engine.renderers().empty());
    EXPECT_EQ(engine.objectCount(), 0u);
    Frame();  // visibility walks the renderer list again
}

TEST_F(LifecycleTest, DestroyHooksThatNeverSettleAreReportedAndTheFrameStillEnds) {
    // Each OnDestroy makes one more thing to destroy, up to a limit: a new object destroyed at
    // once (one more round of due destructions), or one more component on the dying object
    // (one more pass over its tree). Past the engine's bounds that is a fault: it is reported
    // once, the frame ends, and nothing is left half destroyed.
    enum class Chain { NewObjects, NewComponents };
    struct Case {
        Chain chain;
        int limit;
        int faults;
        int destroyHooks;  // OnDestroy calls in the first frame
    } cases[] = {
        {Chain::NewObjects, 10, 0, 11},
        {Chain::NewObjects, Engine::kMaxDestroyRounds + 20, 1, Engine::kMaxDestroyRounds},
        {Chain::NewComponents, 10, 0, 11},
        {Chain::NewComponents, Engine::kMaxDestroyPasses + 20, 1, Engine::kMaxDestroyPasses},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.chain == Chain::NewObjects ? "objects" : "components") +
                     ", limit " + std::to_string(k.limit));
        Engine local;
        int made = 0;
        int hooks = 0;
        std::function<void(Recorder&)> spawn = [&](Recorder& self) {
            ++hooks;
            if (made >= k.limit) return;
            ++made;
            if (k.chain == Chain::NewObjects) {
                GameObject* next = local.CreateObject("next");
                next->AddComponent<Recorder>()->onDestroy = spawn;
                GameObject::Destroy(next);
            } else {
                self.gameObject().AddComponent<Recorder>()->onDestroy = spawn;
            }
        };
        GameObject* first = local.CreateObject("first");
        first->AddComponent<Recorder>()->onDestroy = spawn;
        local.Frame(1.0f / 50.0f);

        test::AssertRecorder asserts;
        GameObject::Destroy(first);
        local.Frame(1.0f / 50.0f);
        EXPECT_EQ(static_cast<int>(asserts.failures().size()), k.faults);
        EXPECT_EQ(hooks, k.destroyHooks);
        if (k.chain == Chain::NewComponents) {
            EXPECT_EQ(local.objectCount(), 0u);
        }
        // Whatever was still due goes at the end of the next frames, without a new fault
        // once the chain is shorter than the bound.
        for (int i = 0; i < 3; ++i) local.Frame(1.0f / 50.0f);
        EXPECT_EQ(local.objectCount(), 0u);
        EXPECT_EQ(static_cast<int>(asserts.failures().size()), k.faults);
    }
}

TEST_F(LifecycleTest, AHookCannotPutAnObjectUnderOneDestroyedEarlierInTheFrame) {
    // The pool dies first; its OnDestroy destroys the bubble, whose own OnDestroy (a round
    // later, the pool already dead but not yet freed) tries to hand a loose cover back to the
    // pool. Taken, the cover would point at freed memory once the frame ends.
    GameObject* pool = engine.CreateObject("pool");
    auto* rp = pool->AddComponent<Recorder>();
    GameObject* bubble = engine.CreateObject("bubble");
    auto* rb = bubble->AddComponent<Recorder>();
    GameObject* cover = engine.CreateObject("cover");
    rp->onDestroy = [&](Recorder&) { GameObject::Destroy(bubble); };
    rb->onDestroy = [&](Recorder&) { cover->transform().SetParent(&pool->transform()); };
    Frame();
    Take();
    test::AssertRecorder asserts;
    GameObject::Destroy(pool);
    Frame();
    EXPECT_EQ(asserts.Count("destroyed object pool"), 1);
    EXPECT_EQ(cover->transform().parent(), nullptr);
    EXPECT_EQ(engine.objectCount(), 1u);
    cover->transform().SetLocalPosition({1, 2});
    EXPECT_EQ(cover->transform().position().x, 1.0f);
    Frame();
}

TEST_F(LifecycleTest, DelayedDestroyTakesEffectAtTheFrameEndAfterTheDelay) {
    GameObject* a = engine.CreateObject("a");
    a->AddComponent<Recorder>();
    Take();
    GameObject::Destroy(a, 0.1f);
    for (int i = 0; i < 4; ++i) Frame();  // 0.08 s
    EXPECT_NE(engine.Find("a"), nullptr);
    Frame();  // 0.10 s
    EXPECT_EQ(engine.Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* a = engine.CreateObject("a");
    auto* rec = a->AddComponent<Recorder>();
    Take();
    GameObject::Destroy(rec);
    Frame();
    EXPECT_EQ(Take(), (Log{"a.Start", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(engine.Find("a"), nullptr);
}

// A role some components carry beside Component, so that it sits at an offset inside them.
struct Role {
    virtual ~Role() = default;
    int mark = 0;
};
template <int N>
class PlainKind : public Component {};
template <int N>
class RoleKind : public Component, public Role {};

template <class T>
T* FirstByDynamicCast(const GameObject& g) {
    for (const auto& c : g.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <int... N>
void AddKinds(GameObject& g, std::integer_sequence<int, N...>) {
    (g.AddComponent<PlainKind<N>>(), ...);
}

// More kinds than the look-up keeps answers for at once, asked in turn: every answer must be
// dynamic_cast's, at the right place inside the component.
TEST_F(LifecycleTest, ComponentLookupsAgreeWithDynamicCastAcrossManyKinds) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 4; ++i) {
        GameObject* g = GameObject::Create("g" + std::to_string(i));
        AddKinds(*g, std::make_integer_sequence<int, 80>{});
        objects.push_back(g);
    }
    objects[1]->AddComponent<RoleKind<1>>()->mark = 1;
    objects[2]->AddComponent<RoleKind<2>>()->mark = 2;
    objects[2]->transform().SetParent(&objects[0]->transform());
    objects[1]->transform().SetParent(&objects[0]->transform());
    for (int round = 0; round < 2; ++round) {
        for (GameObject* g : objects) {
            const auto roles = g->GetComponents<Role>();
            EXPECT_EQ(roles.empty() ? nullptr : roles.front(), FirstByDynamicCast<Role>(*g))
                << g->name();
            EXPECT_EQ(g->GetComponent<PlainKind<79>>(), FirstByDynamicCast<PlainKind<79>>(*g));
            EXPECT_NE(g->GetComponent<PlainKind<40>>(), nullptr);
            EXPECT_EQ(g->GetComponent<RoleKind<3>>(), nullptr);
        }
        std::vector<int> marks;
        objects[0]->ForEachComponentInChildren<Role>([&](Role& r) { marks.push_back(r.mark); });
        std::vector<int> listed;
        for (Role* r : objects[0]->GetComponentsInChildren<Role>()) listed.push_back(r->mark);
        EXPECT_EQ(marks, (std::vector<int>{2, 1}));  // children in the order they were added
        EXPECT_EQ(listed, marks);
    }
}

TEST_F(LifecycleTest, FindSkipsInactiveAndTransformFindWalksPaths) {
    GameObject* root = engine.CreateObject("Root");
    GameObject* panel = engine.CreateObject("Panel", &root->transform());
    GameObject* button = engine.CreateObject("Button", &panel->transform());
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(root->transform().Find("Panel/Button"), &button->transform());
    EXPECT_EQ(root->transform().Find("Panel/Nope"), nullptr);
    EXPECT_EQ(root->transform().GetChild(0), &panel->transform());
    EXPECT_EQ(root->transform().GetChild(1), nullptr);
}

TEST_F(LifecycleTest, ApplicationNoticesReachLiveComponents) {
    struct Listener : Component {
        void OnApplicationPause(bool p) override { gLog->push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { gLog->push_back("quit"); }
    };
    engine.CreateObject("x")->AddComponent<Listener>();
    GameObject* off = engine.CreateObject("off");
    off->AddComponent<Listener>();
    off->SetActive(false);
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    engine.NotifyQuit();
    EXPECT_EQ(Take(), (Log{"pause", "resume", "quit"}));
}

}  // namespace
}  // namespace qy
