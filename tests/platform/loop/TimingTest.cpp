/*
 * Checks on which frame delayed calls, routines and fixed steps run, and what stops them. The
 * fixture steps an Engine by hand at 60 frames a second, and its Actor and the routines write
 * named marks with the current frame number into a shared Timeline, which the tests then query.
 * Starting a routine runs it at once up to its first wait, so it leaves a mark before any further
 * frame. Several routines hold references into the test or into a parent routine, which makes the
 * order in which they are torn down part of what is tested.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/loop/Time.hpp"
#include "tests/support/AssertRecorder.hpp"

namespace qy {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Records on which frame each event happened.
struct Timeline {
    std::vector<std::pair<std::string, long>> events;
    void Mark(std::string what) { events.emplace_back(std::move(what), Time::frameCount()); }
    // Gives the first frame with that mark, or -1 if there is none; repeated marks need Count.
    long FrameOf(const std::string& what) const {
        for (auto& [w, f] : events)
            if (w == what) return f;
        return -1;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& [w, f] : events) n += w == what;
        return n;
    }
};

class Actor : public Component {
  public:
    // Invoke finds a function by its name, so "Ping" has to be registered before a test can ask
    // for it.
    explicit Actor(Timeline& t) : timeline(t) {
        RegisterInvokable("Ping", [this] { timeline.Mark("Ping"); });
    }
    Timeline& timeline;
    using Component::RegisterInvokable;
};

class TimingTest : public ::testing::Test {
  protected:
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    Engine engine;
    Timeline timeline;
    // Members are initialised in the order they are declared, and this one uses both engine and
    // timeline, so it must stay below them.
    Actor* actor = engine.CreateObject("actor")->AddComponent<Actor>(timeline);
};

TEST_F(TimingTest, InvokeRunsOnceAfterItsDelayAndCanBeCancelled) {
    actor->Invoke("Ping", 0.5f);
    EXPECT_TRUE(actor->IsInvoking("Ping"));
    // 29 frames make about 0.483 s, just short of the delay.
    RunFrames(29);
    EXPECT_EQ(timeline.Count("Ping"), 0);
    RunFrames(1);  // frame 30: t = 0.5 s
    EXPECT_EQ(timeline.FrameOf("Ping"), 30);
    EXPECT_FALSE(actor->IsInvoking("Ping"));

    // The clock is at 0.5 s, so both calls are due at 0.7 s; the 20 frames below reach about 0.83
    // s. Ping's count stays at 1 from the first part.
    actor->Invoke("Ping", 0.2f);
    actor->Invoke("Other", 0.2f, [&] { timeline.Mark("Other"); });
    actor->CancelInvoke("Ping");
    EXPECT_FALSE(actor->IsInvoking("Ping"));
    EXPECT_TRUE(actor->IsInvoking("Other"));
    RunFrames(20);
    EXPECT_EQ(timeline.Count("Ping"), 1);
    EXPECT_EQ(timeline.Count("Other"), 1);
}

TEST_F(TimingTest, InvokeRepeatingAndCancelAll) {
    actor->InvokeRepeating("Ping", 0.1f, 0.25f);
    RunFrames(60);  // 0.1, 0.35, 0.6, 0.85 within the first second
    EXPECT_EQ(timeline.Count("Ping"), 4);
    actor->CancelInvoke();
    // Without the cancel, further calls would fall due at 1.1, 1.35, 1.6 and 1.85 s, all within
    // these frames.
    RunFrames(60);
    EXPECT_EQ(timeline.Count("Ping"), 4);
}

TEST_F(TimingTest, InvokesOfADestroyedComponentNeverRun) {
    actor->Invoke("Ping", 0.1f);
    // The call is still pending here, and 20 frames go well past its 0.1 s.
    GameObject::Destroy(&actor->gameObject());
    RunFrames(20);
    EXPECT_EQ(timeline.Count("Ping"), 0);
}

TEST_F(TimingTest, UnknownInvokeNameIsLoggedNotCalled) {
    actor->Invoke("Missing", 0.0f);
    RunFrames(2);
    EXPECT_TRUE(timeline.events.empty());
}

// The reference is kept in the routine's frame across each wait, so the timeline must outlive the
// routine.
Routine Steps(Timeline& t) {
    t.Mark("start");
    co_await NextFrame{};
    t.Mark("next");
    co_await WaitForSeconds{0.5f};
    t.Mark("half");
    co_await EndOfFrame{};
    t.Mark("eof");
}

TEST_F(TimingTest, RoutineWaitsLandOnExactFrames) {
    RunFrames(1);  // frame 1
    actor->StartCoroutine(Steps(timeline));
    EXPECT_EQ(timeline.FrameOf("start"), 1);  // runs at once up to the first wait
    RunFrames(1);
    EXPECT_EQ(timeline.FrameOf("next"), 2);
    RunFrames(30);
    EXPECT_EQ(timeline.FrameOf("half"), 32);  // 30 frames of 1/60 s after frame 2
    EXPECT_EQ(timeline.FrameOf("eof"), 32);   // same frame, after drawing
}

Routine Inner(Timeline& t) {
    co_await WaitForSeconds{0.1f};
    t.Mark("inner");
}

Routine Outer(Timeline& t, bool& flag) {
    // The condition reads the caller's own variable, which must stay alive while the routine
    // waits.
    co_await WaitUntil{[&] { return flag; }};
    t.Mark("flag");
    co_await Inner(t);
    t.Mark("outer");
}

TEST_F(TimingTest, RoutinesWaitForConditionsAndNestedRoutines) {
    bool flag = false;
    actor->StartCoroutine(Outer(timeline, flag));
    RunFrames(5);
    EXPECT_EQ(timeline.Count("flag"), 0);
    flag = true;
    RunFrames(1);  // frame 6
    EXPECT_EQ(timeline.FrameOf("flag"), 6);
    // The flag is seen in frame 6 and 0.1 s is six frames, hence 12. The parent goes on in the
    // same frame its child ends, with no frame lost between them.
    RunFrames(6);  // 0.1 s later
    EXPECT_EQ(timeline.FrameOf("inner"), 12);
    EXPECT_EQ(timeline.FrameOf("outer"), 12);
}

// Leaves one mark when started and one for each frame it is resumed in, so a count is the frames
// run plus one.
Routine Forever(Timeline& t, const char* name) {
    for (;;) {
        t.Mark(name);
        co_await NextFrame{};
    }
}

TEST_F(TimingTest, RoutinesStopByHandleAllAndOnDeactivationOrDestroy) {
    Coroutine a = actor->StartCoroutine(Forever(timeline, "a"));
    actor->StartCoroutine(Forever(timeline, "b"));
    RunFrames(2);
    actor->StopCoroutine(a);
    RunFrames(2);
    // One mark at the start and two frames make 3 for a; b ran two frames more and has 5.
    EXPECT_EQ(timeline.Count("a"), 3);
    EXPECT_EQ(timeline.Count("b"), 5);
    actor->StopAllCoroutines();
    RunFrames(2);
    EXPECT_EQ(timeline.Count("b"), 5);

    actor->StartCoroutine(Forever(timeline, "c"));
    actor->gameObject().SetActive(false);
    RunFrames(2);
    actor->gameObject().SetActive(true);
    RunFrames(2);
    EXPECT_EQ(timeline.Count("c"), 1);  // deactivation ended it for good

    actor->StartCoroutine(Forever(timeline, "d"));
    GameObject::Destroy(&actor->gameObject());
    RunFrames(3);
    EXPECT_EQ(timeline.Count("d"), 2);  // the frame of the destroy still ran it
}

// A stopped routine's place is taken by the next one started: its old handle must not reach
// the newcomer, and the newcomer still runs after everything started before it.
TEST_F(TimingTest, AStoppedRoutinesPlaceGoesToTheNextWithoutItsHandleOrItsTurn) {
    Actor* other = engine.CreateObject("other")->AddComponent<Actor>(timeline);
    Coroutine a = actor->StartCoroutine(Forever(timeline, "a"));
    Coroutine b = actor->StartCoroutine(Forever(timeline, "b"));
    actor->StartCoroutine(Forever(timeline, "c"));
    actor->StopCoroutine(b);
    Coroutine d = other->StartCoroutine(Forever(timeline, "d"));
    EXPECT_NE(d, b);
    actor->StopCoroutine(b);  // long gone: nothing happens
    // Drops the marks made on starting, so the list shows the order within a single frame.
    timeline.events.clear();
    RunFrames(1);
    std::vector<std::string> order;
    for (auto& [what, frame] : timeline.events) order.push_back(what);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "d"}));

    // Stopping all of one component's routines leaves another's alone.
    actor->StopAllCoroutines();
    // The line above has already stopped this routine, so its handle is stale and the call must do
    // nothing.
    actor->StopCoroutine(a);
    RunFrames(2);
    // One mark from the frame after the clear and two from these frames.
    EXPECT_EQ(timeline.Count("d"), 3);
    EXPECT_EQ(timeline.Count("a"), 1);
    EXPECT_EQ(engine.routines().count(), 1u);
}

Routine StopsItself(Timeline& t, Component& owner) {
    t.Mark("before");
    co_await NextFrame{};
    // The routine is running while it is stopped, so its frame cannot be freed until this step
    // reaches the next wait.
    owner.StopAllCoroutines();
    t.Mark("after-stop");  // the rest of this step still runs, then the routine ends
    co_await NextFrame{};
    t.Mark("never");
}

TEST_F(TimingTest, ARoutineCanStopItself) {
    actor->StartCoroutine(StopsItself(timeline, *actor));
    RunFrames(4);
    EXPECT_EQ(timeline.Count("after-stop"), 1);
    EXPECT_EQ(timeline.Count("never"), 0);
}

TEST_F(TimingTest, NextFrameFromAnUpdateWaitsForTheNextFrame) {
    struct Starter : Component {
        Timeline* t = nullptr;
        bool started = false;
        void Update() override {
            if (started) return;
            started = true;
            StartCoroutine(Steps(*t));
        }
    };
    auto* s = engine.CreateObject("s")->AddComponent<Starter>();
    // Update follows this pointer on its first run, so it must be set before any frame.
    s->t = &timeline;
    RunFrames(3);
    ASSERT_EQ(timeline.FrameOf("start"), 1);
    EXPECT_EQ(timeline.FrameOf("next"), 2);  // not in frame 1's routine phase
}

// Sets a flag in the parent's frame for as long as it lives.
struct ScopedFlag {
    bool& flag;
    explicit ScopedFlag(bool& f) : flag(f) { flag = true; }
    // This writes through the reference into the parent routine's frame, so that frame must still
    // exist when the child's locals are destroyed.
    ~ScopedFlag() { flag = false; }
};

Routine HoldsParentFlag(bool& parentFlag, Timeline& t) {
    ScopedFlag guard(parentFlag);
    for (;;) {
        co_await NextFrame{};
        t.Mark("child");
    }
}

Routine HoldsFlag(Timeline& t) {
    // A local of a routine lives in the routine's frame, so the child can refer to it for as long
    // as the parent waits.
    bool flag = false;
    co_await HoldsParentFlag(flag, t);
}

TEST_F(TimingTest, StoppingAParentWhileItsChildWaitsUnwindsTheChildFirst) {
    // The child's locals refer to the parent's; the child's frame must go first.
    using Stop = void (*)(Actor&);
    const std::pair<const char*, Stop> cases[] = {
        {"stop all", [](Actor& a) { a.StopAllCoroutines(); }},
        {"deactivate", [](Actor& a) { a.gameObject().SetActive(false); }},
        {"destroy", [](Actor& a) { GameObject::Destroy(&a.gameObject()); }},
    };
    for (auto& [what, stop] : cases) {
        SCOPED_TRACE(what);
        // Each round needs a new actor, because the last one may have been deactivated or
        // destroyed.
        Actor* a = engine.CreateObject("a")->AddComponent<Actor>(timeline);
        a->StartCoroutine(HoldsFlag(timeline));
        RunFrames(2);
        stop(*a);
        // Destroy takes effect during a frame, so the count is read only after frames have run.
        RunFrames(2);
        EXPECT_EQ(engine.routines().count(), 0u);
    }
}

// steps belongs to the parent's frame, and it is written after the parent has been ended. Both
// frames must therefore last until this step returns.
Routine DeactivatesThenCounts(Component& owner, int& steps) {
    co_await NextFrame{};
    owner.gameObject().SetActive(false);  // ends this routine and its parent
    ++steps;                              // the rest of this step still runs
}

Routine CountsThroughAChild(Component& owner) {
    int steps = 0;
    co_await DeactivatesThenCounts(owner, steps);
    ++steps;
}

TEST_F(TimingTest, AChildRoutineCanEndItsParentWhileRunning) {
    actor->StartCoroutine(CountsThroughAChild(*actor));
    RunFrames(3);
    EXPECT_EQ(engine.routines().count(), 0u);
}

// It ends without waiting, so all of it runs inside the parent's co_await. The parent must notice
// that it was stopped before it goes on; co_return is what makes this function a routine.
Routine StopsParentAtOnce(Component& owner, Timeline& t) {
    owner.StopAllCoroutines();
    t.Mark("child");
    co_return;
}

Routine ParentOfAStopper(Component& owner, Timeline& t) {
    co_await StopsParentAtOnce(owner, t);
    t.Mark("parent-after-child");
    co_await NextFrame{};
    t.Mark("parent-next");
}

TEST_F(TimingTest, AParentStoppedByItsChildDoesNotGoOn) {
    actor->StartCoroutine(ParentOfAStopper(*actor, timeline));
    RunFrames(2);
    EXPECT_EQ(timeline.Count("child"), 1);
    EXPECT_EQ(timeline.Count("parent-after-child"), 0);
    EXPECT_EQ(timeline.Count("parent-next"), 0);
}

TEST_F(TimingTest, FixedStepsRunAtFiftyPerSecondWhateverTheFrameRate) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override {
            ++steps;
            // During a fixed step deltaTime reads as the fixed 0.02 s, not the frame's 1/60 s.
            EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        }
    };
    auto* c = engine.CreateObject("c")->AddComponent<Counter>();
    RunFrames(1);  // Start happens in this frame's update, after its fixed steps
    c->steps = 0;
    RunFrames(60);
    // 60 frames are one second, and 1 / 0.02 = 50 steps, so some frames run no fixed step.
    EXPECT_EQ(c->steps, 50);
    EXPECT_NEAR(Time::time(), 61.0f / 60.0f, 1e-4f);
}

TEST_F(TimingTest, ABadTimeStepIsReportedAndTheClockStandsStill) {
    RunFrames(3);
    const double before = engine.clock().time;
    for (float bad :
         {-kDt, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        // A new recorder for each value keeps the expected count at exactly one.
        test::AssertRecorder asserts;
        engine.Frame(bad);
        EXPECT_EQ(asserts.Count("time step"), 1);
        EXPECT_EQ(engine.clock().time, before);
        // A zero step also keeps a negative or NaN value out of anything that multiplies by
        // deltaTime.
        EXPECT_EQ(engine.clock().deltaTime, 0.0f);
    }
    // A long stall is no fault: it is cut to the engine's longest step.
    test::AssertRecorder asserts;
    engine.Frame(5.0f);
    EXPECT_TRUE(asserts.failures().empty());
    EXPECT_NEAR(engine.clock().time, before + Engine::kMaxDeltaTime, 1e-6);
}

}  // namespace
}  // namespace qy
