/*
 * Plays tweens through whole engine frames and checks where the animated objects stand afterwards;
 * the ease curves are also sampled directly. A test builds tweens or sequences with the Tweens
 * functions, advances its own Engine by a fixed step, then compares transforms, sprite colours,
 * handle states and the order of recorded callbacks. The engine, a first object and the event list
 * belong to the fixture, so a test method starts with fresh ones, while cases looped over inside
 * one method share them. Simulated time is frames times step, and the expected numbers follow from
 * that product.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/loop/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/TweenManager.hpp"
#include "platform/tween/Tweens.hpp"

namespace qy {
namespace {

constexpr float kTol = 1e-4f;

class TweenTest : public ::testing::Test {
  protected:
    // Simulated time is frames * dt: Run(5, 0.05f) plays 0.25 s. With frames at 0 nothing is
    // advanced, which the zero-frame samples rely on.
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
    Transform& Make(std::string name, Vector2 at = {}) {
        GameObject* g = engine.CreateObject(std::move(name));
        g->transform().SetPosition(at);
        return g->transform();
    }

    // Must stay declared before t: members are initialised in declaration order, and t's
    // initialiser calls Make, which uses the engine.
    Engine engine;
    Transform& t = Make("mover");
    std::vector<std::string> events;
};

// Value of a 2 -> 12 move along x sampled after a number of 0.05 s frames (1 s tween).
struct EaseCase {
    Ease ease;
    int frames;
    float expected;
};

class EaseSampleTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseSampleTest, ValueAtKnownTime) {
    const EaseCase c = GetParam();
    t.SetPosition({2, 0});
    Tweens::MoveX(t, 12, 1.0f).SetEase(c.ease);
    Run(c.frames, 0.05f);
    // The move spans 10 units from 2, so the result is 2 + 10 * ease(frames / 20). InOutQuad at 5
    // frames: 2 * 0.25^2 = 0.125, giving 3.25. OutCubic at 10 frames: 1 - 0.5^3 = 0.875, giving
    // 10.75.
    EXPECT_NEAR(t.position().x, c.expected, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, EaseSampleTest,
    ::testing::Values(
        // Not touched before its first frame.
        EaseCase{Ease::Linear, 0, 2.0f}, EaseCase{Ease::Linear, 5, 4.5f},
        EaseCase{Ease::Linear, 10, 7.0f}, EaseCase{Ease::Linear, 20, 12.0f},
        // Out-quad is the default and eases 1 - (1 - t)^2.
        EaseCase{Ease::OutQuad, 0, 2.0f}, EaseCase{Ease::OutQuad, 5, 2.0f + 10 * 0.4375f},
        EaseCase{Ease::OutQuad, 10, 2.0f + 10 * 0.75f}, EaseCase{Ease::OutQuad, 20, 12.0f},
        EaseCase{Ease::InQuad, 10, 4.5f}, EaseCase{Ease::InOutQuad, 5, 3.25f},
        EaseCase{Ease::OutCubic, 10, 2.0f + 10 * 0.875f}, EaseCase{Ease::InOutSine, 10, 7.0f},
        // Past the end the value rests on the end.
        EaseCase{Ease::OutBack, 30, 12.0f}));

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::MoveX(t, 10, 1.0f);
    Run(5, 0.05f);
    EXPECT_NEAR(t.position().x, 4.375f, kTol);
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
    // Walks the enum by number from 0 to OutElastic, which needs the enumerators to be contiguous;
    // one placed after OutElastic would not be visited.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
        // Just short of the end the value must already be close to 1, so a curve that heads
        // elsewhere and is only set right at exactly 1 fails here.
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.9999f), 1.0f, 0.02f);
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItEnds) {
    Tween tw = Tweens::MoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(5, 0.05f);
    t.SetPosition({4, 0});  // moved by someone else while the tween waits
    Run(5, 0.05f);
    EXPECT_NEAR(t.position().x, 4.0f, kTol);
    EXPECT_TRUE(tw.IsPlaying());
    // Elapsed time does not include the delay: after 0.5 s of waiting it is still 0, although the
    // tween already reports itself as playing.
    EXPECT_NEAR(tw.elapsed(), 0.0f, kTol);
    Run(5, 0.05f);
    // The start value was read as 4 when the wait ended: 4 + (10 - 4) * 0.25 = 5.5. Reading it at
    // creation would give 2.5.
    EXPECT_NEAR(t.position().x, 5.5f, kTol);
    Run(15, 0.05f);
    EXPECT_NEAR(t.position().x, 10.0f, kTol);
    EXPECT_FALSE(tw.IsActive());
}

struct KillCase {
    // Passed to Kill: true first moves the target to its end value and runs OnComplete, false
    // leaves the target where it is.
    bool complete;
    float expectedX;
    int completes;
};

class KillByIdTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillByIdTest, KillsOnlyThatId) {
    const KillCase c = GetParam();
    Transform& other = Make("other");
    int completes = 0, kills = 0;
    Tweens::MoveX(t, 10, 1.0f)
        .SetEase(Ease::Linear)
        .SetId("slide")
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    Tween keep = Tweens::MoveX(other, 10, 1.0f).SetId("other");
    Run(5, 0.05f);
    EXPECT_TRUE(Tweens::IsTweening("slide"));
    EXPECT_EQ(Tweens::Kill("slide", c.complete), 1);
    EXPECT_FALSE(Tweens::IsTweening("slide"));
    EXPECT_NEAR(t.position().x, c.expectedX, kTol);
    Run(10, 0.05f);
    EXPECT_NEAR(t.position().x, c.expectedX, kTol);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(keep.IsPlaying());
    EXPECT_EQ(Tweens::Kill("slide"), 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, KillByIdTest,
                         ::testing::Values(KillCase{false, 2.5f, 0}, KillCase{true, 10.0f, 1}));

// A 0 -> 1 linear move of 0.5 s per loop, played in 0.125 s frames (exact in binary).
struct LoopCase {
    int loops;
    LoopType type;
    int frames;
    // A yoyo plays every second pass backwards. Five frames are 0.625 s, a quarter into the second
    // pass: Restart gives 0.25, Yoyo 1 - 0.25 = 0.75. Three yoyo passes end at 1, two end at 0.
    float expected;
    bool active;
};

class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, ValueAtKnownTime) {
    const LoopCase c = GetParam();
    int completes = 0;
    Tween tw =
        Tweens::MoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completes;
        });
    Run(c.frames, 0.125f);
    EXPECT_NEAR(t.position().x, c.expected, kTol);
    EXPECT_EQ(tw.IsActive(), c.active);
    // OnComplete belongs to the whole tween and not to a pass, so three finished passes still
    // count 1 and an endless tween counts 0.
    EXPECT_EQ(completes, c.active ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopTest,
                         ::testing::Values(LoopCase{2, LoopType::Restart, 2, 0.5f, true},
                                           LoopCase{2, LoopType::Restart, 5, 0.25f, true},
                                           LoopCase{2, LoopType::Restart, 8, 1.0f, false},
                                           LoopCase{2, LoopType::Yoyo, 5, 0.75f, true},
                                           LoopCase{2, LoopType::Yoyo, 8, 0.0f, false},
                                           LoopCase{3, LoopType::Yoyo, 7, 0.25f, true},
                                           LoopCase{3, LoopType::Yoyo, 12, 1.0f, false},
                                           LoopCase{3, LoopType::Restart, 11, 0.75f, true},
                                           LoopCase{-1, LoopType::Restart, 21, 0.25f, true},
                                           LoopCase{-1, LoopType::Yoyo, 21, 0.75f, true},
                                           LoopCase{-1, LoopType::Yoyo, 400, 0.0f, true}));

TEST_F(TweenTest, CompletingAnEndlessLoopRestsAtTheEndOfItsCycle) {
    struct Case {
        LoopType type;
        // An endless tween has no last pass, so completing it settles on the end of a cycle: 1 for
        // Restart, and back at 0 for Yoyo.
        float expected;
    };
    for (Case c : {Case{LoopType::Restart, 1.0f}, Case{LoopType::Yoyo, 0.0f}}) {
        t.SetPosition({});
        t.SetLocalScale(Vector2::one());
        int completes = 0;
        Tween tw = Tweens::MoveX(t, 1, 0.5f).SetLoops(-1, c.type).OnComplete([&] { ++completes; });
        Tweens::Scale(t, 2.0f, 0.5f).SetLoops(-1, c.type).SetId("pulse");
        Run(5, 0.125f);
        tw.Kill(true);
        EXPECT_EQ(Tweens::Kill("pulse", true), 1);
        EXPECT_NEAR(t.position().x, c.expected, kTol);
        EXPECT_NEAR(t.localScale().x, 1.0f + c.expected, kTol);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(TweenTest, SequencePlacesAppendsJoinsIntervalsAndCallbacks) {
    double callbackAt = -1;
    Sequence s = Tweens::NewSequence();
    // Append places a step at the current end, Join at the start of the step appended last, Insert
    // at an absolute time. The result is MoveX from 0 to 0.5, Scale from 0 to 0.25, a gap up to
    // the callback at 0.75, MoveY from 0.75 to 1.25 and the rotation from 0.25 to 0.75.
    s.Append(Tweens::MoveX(t, 1, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(t, 3.0f, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] {
            callbackAt = Time::timeAsDouble();
            events.push_back("callback");
        })
        .Append(Tweens::MoveY(t, 1, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, Tweens::LocalRotate(t, 90, 0.5f).SetEase(Ease::Linear));
    s.OnComplete([&] { events.push_back("complete"); }).OnKill([&] { events.push_back("kill"); });
    EXPECT_FLOAT_EQ(s.duration(), 1.25f);
    // Tweens handed to a sequence are no longer counted by the manager on their own; only the
    // sequence is.
    EXPECT_EQ(engine.GetSystem<TweenManager>().ActiveCount(), 1);

    struct Sample {
        int frame;  // 0.125 s each
        float x, y, scale, rotation;
    };
    // Frame 1 is half-way through the 0.25 s scaling from 1 to 3, thus 2. Frame 5 is 0.625 s: the
    // rotation has run 0.375 of its 0.5 s, thus 67.5 degrees.
    const Sample samples[] = {{1, 0.25f, 0, 2, 0}, {2, 0.5f, 0, 3, 0}, {4, 1, 0, 3, 45},
                              {5, 1, 0, 3, 67.5f}, {6, 1, 0, 3, 90},   {8, 1, 0.5f, 3, 90},
                              {10, 1, 1, 3, 90}};
    int frame = 0;
    for (const Sample& sm : samples) {
        // Runs only the frames still missing since the last sample, so the rows must be in
        // ascending order.
        Run(sm.frame - frame, 0.125f);
        frame = sm.frame;
        SCOPED_TRACE(frame);
        EXPECT_NEAR(t.position().x, sm.x, kTol);
        EXPECT_NEAR(t.position().y, sm.y, kTol);
        EXPECT_NEAR(t.localScale().x, sm.scale, kTol);
        EXPECT_NEAR(t.localRotation(), sm.rotation, kTol);
    }
    EXPECT_NEAR(callbackAt, 0.75, 1e-9);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete", "kill"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoops) {
    struct Case {
        LoopType type;
        int frames;
        float expectedX;
        // The callback sits in the middle of a pass, so playing backwards meets it at the same
        // moment as playing forwards: at 0.25 s and 0.75 s, frames 2 and 6, for both loop types.
        int callbacks;
    };
    // Move 0 -> 1 in 0.5 s with a callback half-way, two loops.
    for (Case c : {Case{LoopType::Restart, 5, 0.25f, 1}, Case{LoopType::Restart, 6, 0.5f, 2},
                   Case{LoopType::Restart, 8, 1.0f, 2}, Case{LoopType::Yoyo, 5, 0.75f, 1},
                   Case{LoopType::Yoyo, 6, 0.5f, 2}, Case{LoopType::Yoyo, 8, 0.0f, 2}}) {
        SCOPED_TRACE(c.frames);
        t.SetPosition({});
        int callbacks = 0;
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::MoveX(t, 1, 0.5f).SetEase(Ease::Linear))
            .InsertCallback(0.25f, [&] { ++callbacks; })
            .SetLoops(2, c.type);
        Run(c.frames, 0.125f);
        EXPECT_NEAR(t.position().x, c.expectedX, kTol);
        EXPECT_EQ(callbacks, c.callbacks);
        // Cases that stop at 5 or 6 frames leave the sequence running. Ending it here keeps it
        // from moving t in the next case and from counting into a variable that is gone.
        s.Kill();
    }
}

TEST_F(TweenTest, SequenceRestartRewindsEveryStepToItsStart) {
    // Two moves of the same value after a wait: each new loop waits at the first move's
    // start, not at the value the last move left (nor at the second move's start).
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.25f)
        .Append(Tweens::MoveX(t, 1, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(t, 3, 0.25f).SetEase(Ease::Linear))
        .SetLoops(-1);
    Run(5, 0.125f);
    EXPECT_NEAR(t.position().x, 2.0f, kTol);
    Run(2, 0.125f);
    // One loop lasts 0.75 s, so 0.875 s is 0.125 s into the second loop, still within the wait: x
    // must be back at 0, not at 3 or 1.
    EXPECT_NEAR(t.position().x, 0.0f, kTol);
    Run(2, 0.125f);
    EXPECT_NEAR(t.position().x, 0.5f, kTol);
}

TEST_F(TweenTest, CallbackOnlySequenceFiresInOrderAtTheirTimes) {
    Sequence s = Tweens::NewSequence();
    // A callback at time 0 fires on the first frame played, not while it is being appended. The
    // other two share 0.25 s, so they fire in one frame, in the order they were appended.
    s.AppendCallback([&] { events.push_back("a@" + std::to_string(Time::frameCount())); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { events.push_back("b@" + std::to_string(Time::frameCount())); })
        .AppendCallback([&] { events.push_back("c@" + std::to_string(Time::frameCount())); });
    Run(4, 0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"a@1", "b@2", "c@2"}));
}

TEST_F(TweenTest, PathPassesThroughEveryPointAndEndsOnTheLast) {
    const std::vector<Vector2> points{{2, 2}, {4, 0}, {6, 2}};
    Tweens::Path(t, points, 1.0f).SetEase(Ease::Linear);
    std::vector<float> closest(points.size(), std::numeric_limits<float>::max());
    for (int i = 0; i < 100; ++i) {
        engine.Frame(0.01f);
        for (size_t k = 0; k < points.size(); ++k)
            closest[k] = std::min(closest[k], Vector2::Distance(t.position(), points[k]));
    }
    // One frame covers about a hundredth of a path some 9 units long.
    for (float d : closest) EXPECT_LT(d, 0.06f);
    // The last point is checked far more tightly than those passed on the way: the tween must rest
    // on the point itself, not on a nearby sample of the curve.
    EXPECT_NEAR(t.position().x, 6.0f, 1e-5f);
    EXPECT_NEAR(t.position().y, 2.0f, 1e-5f);
}

TEST_F(TweenTest, PathKinds) {
    struct Case {
        const char* name;
        PathSpace space;
        bool relative;
        std::vector<Vector2> points;
        Vector2 halfWayWorld, endWorld;
    };
    // Evenly spaced points on a line are walked at constant speed; a leading point equal
    // to the start is not a segment of its own.
    const Case cases[] = {
        {"world", PathSpace::World, false, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, {2, 0}, {4, 0}},
        {"repeated start", PathSpace::World, false, {{0, 0}, {2, 0}, {4, 0}}, {2, 0}, {4, 0}},
        {"relative", PathSpace::World, true, {{0, 1}, {0, 2}}, {0, 1}, {0, 2}},
        {"local", PathSpace::Local, false, {{1, 0}, {2, 0}}, {11, 0}, {12, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& parent = Make("parent", {10, 0});
        Transform& child = Make("child");
        child.SetParent(&parent, false);
        // The parent stands at 10, so this puts the child at world x 0 for the world paths and at
        // world x 10 for the local one, whose points 1 and 2 are thus world 11 and 12.
        child.SetLocalPosition(c.space == PathSpace::Local ? Vector2{} : Vector2{-10, 0});
        Tween tw = Tweens::Path(child, c.points, 1.0f, c.space).SetEase(Ease::Linear);
        if (c.relative) tw.SetRelative();
        Run(10, 0.05f);
        EXPECT_NEAR(child.position().x, c.halfWayWorld.x, 1e-3f);
        EXPECT_NEAR(child.position().y, c.halfWayWorld.y, 1e-3f);
        Run(10, 0.05f);
        EXPECT_NEAR(child.position().x, c.endWorld.x, 1e-5f);
        EXPECT_NEAR(child.position().y, c.endWorld.y, 1e-5f);
        GameObject::Destroy(&parent.gameObject());
        // Destruction takes effect at the end of a frame; a frame of zero length lets it happen
        // without advancing time.
        engine.Frame(0.0f);
    }
}

TEST_F(TweenTest, EveryKindReachesItsEndValue) {
    Transform& parent = Make("parent", {10, 5});
    t.SetParent(&parent, false);
    t.SetLocalPosition({1, 1});
    auto* sprite = t.gameObject().AddComponent<SpriteRenderer>();
    // Cases run one after another on the same objects and build on the pose left by the one
    // before, so their order matters. The tween is made by a function because one created along
    // with the table would start playing during the first case.
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<bool()> reached;
    };
    const Color pink{1, 0.5f, 0.5f, 0.25f};
    auto near = [](float a, float b) { return std::fabs(a - b) < kTol; };
    const Case cases[] = {
        {"Move",
         [&] {
             return Tweens::Move(t, {3, 4}, 0.2f);
         },
         [&] { return near(t.position().x, 3) && near(t.position().y, 4); }},
        {"MoveX", [&] { return Tweens::MoveX(t, 20, 0.2f); },
         [&] { return near(t.position().x, 20) && near(t.position().y, 4); }},
        {"MoveY", [&] { return Tweens::MoveY(t, 7, 0.2f); },
         [&] { return near(t.position().x, 20) && near(t.position().y, 7); }},
        {"LocalMove",
         [&] {
             return Tweens::LocalMove(t, {1, 1}, 0.2f);
         },
         [&] { return near(t.position().x, 11) && near(t.position().y, 6); }},
        {"LocalMoveX", [&] { return Tweens::LocalMoveX(t, -1, 0.2f); },
         [&] { return near(t.localPosition().x, -1) && near(t.localPosition().y, 1); }},
        {"LocalMoveY", [&] { return Tweens::LocalMoveY(t, -2, 0.2f); },
         [&] { return near(t.localPosition().x, -1) && near(t.localPosition().y, -2); }},
        {"MoveBy",
         [&] {
             // Starts from world (9, 3), which is local (-1, -2) under the parent at (10, 5), so
             // moving by (2, 3) ends at (11, 6).
             return Tweens::MoveBy(t, {2, 3}, 0.2f);
         },
         [&] { return near(t.position().x, 11) && near(t.position().y, 6); }},
        {"LocalMoveBy",
         [&] {
             return Tweens::LocalMoveBy(t, {1, 0}, 0.2f);
         },
         [&] { return near(t.localPosition().x, 2) && near(t.localPosition().y, 1); }},
        {"relative MoveX", [&] { return Tweens::MoveX(t, -4, 0.2f).SetRelative(); },
         [&] { return near(t.position().x, 8) && near(t.position().y, 6); }},
        {"Scale", [&] { return Tweens::Scale(t, 0.5f, 0.2f); },
         [&] { return near(t.localScale().x, 0.5f) && near(t.localScale().y, 0.5f); }},
        {"Scale2",
         [&] {
             return Tweens::Scale(t, Vector2{2, 3}, 0.2f);
         },
         [&] { return near(t.localScale().x, 2) && near(t.localScale().y, 3); }},
        {"Rotate", [&] { return Tweens::Rotate(t, 30, 0.2f); },
         [&] { return near(t.rotation(), 30); }},
        {"relative LocalRotate", [&] { return Tweens::LocalRotate(t, 15, 0.2f).SetRelative(); },
         [&] { return near(t.localRotation(), 45); }},
        {"Fade", [&] { return Tweens::Fade(*sprite, 0.0f, 0.2f); },
         [&] { return sprite->color == Color::white().WithAlpha(0); }},
        {"ColorTo", [&] { return Tweens::ColorTo(*sprite, pink, 0.2f); },
         [&] { return sprite->color == pink; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tween tw = c.make();
        Run(5, 0.05f);
        EXPECT_TRUE(c.reached());
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(TweenTest, CallbacksRunOnceInOrder) {
    // Recorded inside OnComplete to show that the end value is written before the callback runs.
    float xAtComplete = -1;
    Tween tw = Tweens::MoveX(t, 1, 0.2f)
                   .OnUpdate([&] { events.push_back("update"); })
                   .OnComplete([&] {
                       xAtComplete = t.position().x;
                       events.push_back("complete");
                   })
                   .OnKill([&] { events.push_back("kill"); });
    Run(4, 0.05f);
    tw.Kill(true);
    tw.Kill();
    tw.Complete();
    Run(4, 0.05f);
    EXPECT_FLOAT_EQ(xAtComplete, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"update", "update", "update", "update", "complete",
                                                "kill"}));
}

TEST_F(TweenTest, KillWithoutCompletingRunsOnlyOnKill) {
    Tween tw =
        Tweens::MoveX(t, 1, 1.0f).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
            events.push_back("kill");
        });
    Run(2, 0.05f);
    tw.Kill();
    tw.Kill(true);
    Run(30, 0.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
    // A dead handle ignores everything.
    tw.SetLoops(3).SetId("x").OnComplete([&] { events.push_back("late"); }).Play();
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(Tweens::IsTweening("x"));
}

// Tweens are made in reused memory. A handle keeps its own tween's memory, so a tween made
// later never answers to an old handle, and a tween made where an earlier one ended starts
// clean: none of the earlier one's callbacks or settings come with it.
TEST_F(TweenTest, TweensMadeInReusedMemoryAnswerOnlyToTheirOwnHandles) {
    std::vector<Tween> old;
    // Two passes of 0.1 s end after 4 frames, so all eight are over within the 6 frames below. The
    // index is captured by value so each callback reports its own number.
    for (int i = 0; i < 8; ++i)
        old.push_back(Tweens::MoveX(t, 1.0f, 0.1f).SetLoops(2).SetId("old").OnComplete([&, i] {
            events.push_back("old" + std::to_string(i));
        }));
    Run(6, 0.05f);
    ASSERT_EQ(events.size(), 8u);
    old.resize(4);  // the other handles let go: their tweens' memory may be used again
    std::vector<Tween> fresh;
    for (int i = 0; i < 8; ++i) fresh.push_back(Tweens::MoveY(t, 5.0f, 1.0f));
    for (Tween& handle : old) {
        // If an old handle reached a fresh tween, this delay, callback, pause or kill would show
        // up in the checks further down.
        handle.SetDelay(3.0f).OnComplete([&] { events.push_back("late"); });
        handle.Pause();
        handle.Kill();
        EXPECT_FALSE(handle.IsActive());
    }
    for (Tween& handle : fresh) {
        EXPECT_TRUE(handle.IsPlaying());
        EXPECT_EQ(handle.delay(), 0.0f);
        EXPECT_EQ(handle.id(), "");
    }
    Run(10, 0.05f);
    EXPECT_TRUE(fresh.front().IsPlaying());
    Run(12, 0.05f);
    EXPECT_NEAR(t.position().y, 5.0f, kTol);
    EXPECT_EQ(events.size(), 8u);  // no earlier callback again, and no late one
}

TEST_F(TweenTest, DestroyedTargetEndsTweensQuietly) {
    Transform& victim = Make("victim");
    auto* sprite = victim.gameObject().AddComponent<SpriteRenderer>();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tween move = Tweens::Move(victim, {5, 5}, 1.0f).SetId("victim").OnUpdate(count);
    move.OnComplete(count).OnKill(count);
    Tween fade = Tweens::Fade(*sprite, 0, 1.0f).OnComplete(count).OnKill(count);
    Sequence seq = Tweens::NewSequence();
    // The wait and the scaling end at 0.6 s, so the target is destroyed at about 0.3 s, with the
    // sequence in mid-scale and its callback still ahead.
    seq.AppendInterval(0.1f)
        .Append(Tweens::Scale(victim, 2.0f, 0.5f).OnKill(count))
        .AppendCallback(count)
        .OnComplete(count)
        .OnKill(count);
    // A tween of something else in the same sequence list keeps going.
    Tween survivor = Tweens::MoveX(t, 1, 1.0f).SetEase(Ease::Linear);
    Run(5, 0.05f);
    GameObject::Destroy(&victim.gameObject());
    engine.Frame(0.05f);  // destruction takes effect at the end of this frame
    // OnUpdate has been counting until now; from here on the destroyed target may cause neither an
    // update, a completion nor a kill callback.
    callbacks = 0;
    Run(30, 0.05f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(Tweens::IsTweening("victim"));
    EXPECT_NEAR(t.position().x, 1.0f, kTol);
}

TEST_F(TweenTest, DestroyedComponentEndsOnlyItsTween) {
    auto* sprite = t.gameObject().AddComponent<SpriteRenderer>();
    Tween fade = Tweens::Fade(*sprite, 0, 1.0f);
    Tween move = Tweens::MoveX(t, 1, 1.0f);
    Run(2, 0.05f);
    // Only the component goes, its object stays: the fade is bound to the sprite and ends with it,
    // while the move is bound to the transform and goes on.
    GameObject::Destroy(sprite);
    Run(2, 0.05f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweenTest, KillTargetReachesSequencesThatHoldIt) {
    Transform& other = Make("other");
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::MoveX(t, 1, 0.5f)).AppendCallback([&] { events.push_back("late"); });
    Tween direct = Tweens::Scale(t, 2.0f, 0.5f);
    Tween untouched = Tweens::Scale(other, 2.0f, 0.5f);
    Run(2, 0.05f);
    EXPECT_TRUE(Tweens::IsTweening(&t.gameObject()));
    // The sequence counts as one, although only a step inside it targets t, and the direct scale
    // is the other. The whole sequence ends, not just that step, so its later callback is not
    // reached.
    EXPECT_EQ(Tweens::KillTarget(t), 2);
    Run(20, 0.05f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Tweens::IsTweening(&t.gameObject()));
    EXPECT_FLOAT_EQ(other.localScale().x, 2.0f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensWhileTheyPlay) {
    Transform& b = Make("b");
    Transform& c = Make("c");
    // Declared first and assigned afterwards because the callback captures it by reference and
    // kills the tween through that handle.
    Tween self;
    self = Tweens::MoveX(t, 1, 1.0f).OnUpdate([&] {
        Tweens::Kill("b");
        // The loop below still runs after this kill, so the callback has to stay alive until it
        // returns.
        self.Kill();
        // Enough new tweens to move the manager's list while it is being walked.
        for (int i = 0; i < 64; ++i) Tweens::Scale(c, 3.0f, 0.5f).SetId("spawned");
    });
    Tweens::MoveX(b, 1, 1.0f).SetId("b").OnKill([&] { events.push_back("b killed"); });
    int chain = 0;
    std::function<void()> again = [&] {
        // Each completion starts the next 0.05 s move from within the callback. The first three
        // frames end the moves to 0, 1 and 2, and the third completion finds the count at 3 and
        // stops.
        if (++chain < 3) Tweens::MoveY(c, chain, 0.05f).SetId("chain").OnComplete(again);
    };
    Tweens::MoveY(c, 0, 0.05f).SetId("chain").OnComplete(again);
    engine.Frame(0.05f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"b killed"}));
    // It was killed before its first step: had it been played in this frame, x would be 1 - 0.95^2
    // = 0.0975.
    EXPECT_NEAR(b.position().x, 0.0f, kTol);
    EXPECT_TRUE(Tweens::IsTweening("chain"));
    // Spawned from a callback: first played on the next frame.
    EXPECT_FLOAT_EQ(c.localScale().x, 1.0f);
    Run(3, 0.05f);
    EXPECT_EQ(chain, 3);
    EXPECT_FALSE(Tweens::IsTweening("chain"));
    EXPECT_NEAR(c.position().y, 2.0f, kTol);
    EXPECT_GT(c.localScale().x, 1.0f);
    EXPECT_EQ(Tweens::Kill("spawned"), 64);
}

TEST_F(TweenTest, CompleteCallbackKillingItsOwnSequence) {
    Sequence s = Tweens::NewSequence();
    // Both callbacks stand at time 0 and are due in the same frame, so killing the sequence inside
    // the first must also stop the walk over the one left.
    s.AppendCallback([&] {
         events.push_back("first");
         s.Kill();
     }).AppendCallback([&] { events.push_back("second"); });
    s.OnKill([&] { events.push_back("kill"); });
    Run(3, 0.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "kill"}));
}

TEST_F(TweenTest, SequenceCannotChangeOnceStartedAndNestedHandlesAreInert) {
    Tween inner = Tweens::MoveX(t, 1, 0.5f).SetEase(Ease::Linear);
    Sequence s = Tweens::NewSequence();
    s.Append(inner);
    engine.Frame(0.125f);
    s.Append(Tweens::MoveY(t, 5, 0.5f));  // refused, and the refused tween plays on its own
    // A tween inside a sequence is driven by that sequence, so its own handle can neither end nor
    // finish it; x still reaching 1 below confirms that.
    inner.Kill();
    inner.Complete();
    EXPECT_TRUE(inner.IsActive());
    // With the frame above these make 0.5 s, the full length of the sequence without the refused
    // step.
    Run(3, 0.125f);
    EXPECT_NEAR(t.position().x, 1.0f, kTol);
    EXPECT_FALSE(s.IsActive());
    EXPECT_GT(t.position().y, 0.0f);
}

}  // namespace
}  // namespace qy
