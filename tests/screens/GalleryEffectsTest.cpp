/*
 * Exercises the game's visual effects from single parts up to whole rendered pages. The first test
 * loads the effect templates from the content folder, and the page test walks the same sorted
 * list, so a newly added effect is covered by both. The middle tests build a star, a goal and a
 * leaf in a harness, step frames and compare motion, scale and flash with the resting state. The
 * last test starts the game program itself and measures the PNG it writes. Time moves only through
 * the harness's Frames and RunFor, so a check has to follow the run that produces its state.
 */
#include "screens/GalleryEffectsScreen.hpp"
#include "tests/support/BuildPaths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "level/pools/AutoKillPooled.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/FrameBuilder.hpp"
#include "platform/render/ImageStats.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/TrailRenderer.hpp"
#include "rules/StarFlight.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/ProgramRun.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

// Every effect template in the content folder, by name.
std::vector<std::string> EffectPrefabFiles() {
    std::vector<std::string> names;
    // Takes the file name without its last extension and keeps names that end in "Fx", so
    // "RedBubbleFx.json" gives "RedBubbleFx" while "StarFlight.json" is passed over. The size
    // check also drops a file named just "Fx".
    for (const auto& entry : fs::directory_iterator(fs::path(qy::test::ContentDir()) / "Prefabs")) {
        std::string stem = entry.path().stem().string();
        if (stem.size() > 2 && stem.ends_with("Fx")) names.push_back(stem);
    }
    // Directory iteration has no defined order. Sorting makes the tests visit the effects in the
    // same order on each machine.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(EffectPrefabs, EachInstantiatesCleanlyPlaysAndEndsBeforeItsPoolTakesItBack) {
    test::GameHarness harness;
    const auto names = EffectPrefabFiles();
    // A floor on the count keeps the loop below from passing with nothing to check, for example
    // when the content folder is found but holds no effects.
    ASSERT_GE(names.size(), 22u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // The record is emptied per effect, so a line found after the first frame belongs to this
        // template and not to the one before it.
        Debug::ClearRecord();
        auto source = Resources::LoadTemplate("Prefabs/" + name);
        ASSERT_TRUE(source->ok()) << source->error();
        GameObject* fx = Instantiate(source);
        ASSERT_NE(fx, nullptr);
        harness.Frames(1);
        // The streamed front() is evaluated only when the expectation fails, that is when there is
        // at least one line, so it is not reached on an empty record.
        EXPECT_TRUE(Debug::Lines().empty()) << Debug::Lines().front();
        auto systems = fx->GetComponentsInChildren<ParticleSystem>();
        ASSERT_FALSE(systems.empty());
        auto* kill = fx->GetComponent<AutoKillPooled>();
        ASSERT_NE(kill, nullptr);
        // Play has to fill the whole burst at once, since no frame runs between the call and the
        // count. For the lifetime check, a startLifetime of 0.8 s gives a longest life of 0.8 x
        // 1.25 = 1.0 s, so Delay must be at least 1.0 s; the 1e-4 only absorbs float rounding.
        for (ParticleSystem* ps : systems) {
            EXPECT_TRUE(ps->particles().empty()) << "pooled bursts wait for Play";
            ps->Play();
            EXPECT_TRUE(ps->isPlaying());
            EXPECT_EQ(static_cast<int>(ps->particles().size()), ps->burstCount);
            // A particle lives up to 1.25 x startLifetime; the pool must not take the burst
            // back while one is still in the air.
            EXPECT_LE(ps->startLifetime * 1.25f, kill->Delay + 1e-4f);
            EXPECT_GT(ps->startSize, 0.0f);
            EXPECT_LT(ps->endColor.a, 0.05f) << "particles fade out rather than pop off";
        }
        // Runs for exactly the time after which the pool would take the effect back, counted from
        // Play. By then no system may still be playing.
        harness.RunFor(kill->Delay);
        for (ParticleSystem* ps : systems) EXPECT_FALSE(ps->isPlaying());
        // Destroyed only after the last use of systems, whose raw pointers refer to components in
        // this object's tree.
        GameObject::Destroy(fx);
    }
}

TEST(StarFlightTest, FliesAlongACurveWithATrailAndPopsOnArrival) {
    test::GameHarness harness;
    GameObject* star = Instantiate(Resources::LoadTemplate("Prefabs/StarFlight"));
    ASSERT_NE(star, nullptr);
    harness.Frames(1);
    auto* flight = star->GetComponent<StarFlight>();
    auto* trail = star->GetComponent<TrailRenderer>();
    auto* sparkle = star->GetComponentInChildren<ParticleSystem>();
    ASSERT_TRUE(flight && trail && sparkle);
    const Vector2 from{-2.0f, -3.0f}, to{2.0f, 3.0f};
    // The start is placed before FlyTo, because that call is given only the destination and the
    // arrival callback.
    star->transform().SetPosition(from);
    int arrivals = 0;
    flight->FlyTo(to, [&arrivals] { ++arrivals; });
    EXPECT_TRUE(flight->isFlying());

    // Halfway the star is well off the straight line, on the side the arc bows to.
    harness.RunFor(flight->Duration * 0.5f);
    const Vector2 mid = star->transform().position();
    const Vector2 dir = (to - from).normalized();
    // Signed distance of the star from the straight line: the offset from the start, projected on
    // the direction turned a quarter turn to the left. Here dir is about (0.555, 0.832). The
    // midpoint (0, 0) gives 2 x -0.832 + 3 x 0.555 = 0, while a star at (-0.832, 0.555) gives 1. A
    // positive value therefore means left of the path, and an arc bowing to the other side fails.
    const float side = (mid - from).x * -dir.y + (mid - from).y * dir.x;
    EXPECT_GT(side, flight->Arc * 0.5f);
    EXPECT_GT(trail->positionCount(), 3);
    EXPECT_EQ(arrivals, 0);

    // Completes the second half of the flight with 0.05 s to spare, so that frame steps which do
    // not add up exactly to Duration cannot leave the star just short of its goal.
    harness.RunFor(flight->Duration * 0.5f + 0.05f);
    EXPECT_TRUE(flight->hasArrived());
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(Vector2::Distance(star->transform().position(), to), 1e-3f);
    EXPECT_FALSE(trail->emitting);
    EXPECT_TRUE(sparkle->isPlaying());
    // The pop is brief, so the scale is sampled after each of 30 frames and the largest kept.
    // Looking only at the end would show the settled size of 1 and miss the pop.
    float peak = 0.0f;
    for (int i = 0; i < 30; ++i) {
        harness.Frames(1);
        peak = std::max(peak, star->transform().localScale().x);
    }
    EXPECT_GT(peak, 1.25f) << "the arrival pops";
    EXPECT_NEAR(star->transform().localScale().x, 1.0f, 1e-3f) << "and settles back";
}

// Counts the flash copies the frame would draw.
int AdditiveCommands(Engine& engine) {
    // Builds the draw list directly from the engine's present state, without stepping a frame, so
    // the count belongs to the same moment as the flash value the caller has just read.
    DrawList list;
    FrameBuilder::Build(engine, list);
    return static_cast<int>(std::count_if(list.commands.begin(), list.commands.end(),
                                          [](const DrawCommand& c) { return c.additive; }));
}

TEST(GoalClips, AchievedPopsAndBrightensThenSettles) {
    test::GameHarness harness;
    // AdditiveCommands goes through FrameBuilder, so this test sets up a tagged main camera along
    // with the goal.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject* goal = GameObject::Create("Goal");
    goal->AddComponent<SpriteRenderer>()->SetSprite("bubble_green");
    auto* animator = goal->AddComponent<Animator>();
    animator->SetController("Goal");
    ASSERT_NE(animator->controller(), nullptr);
    harness.Frames(1);
    // The baseline: at rest nothing is drawn additively, so a count of one later on can be put
    // down to the goal's flash.
    EXPECT_EQ(AdditiveCommands(harness.engine()), 0);
    animator->SetTrigger("Achieved");
    float peakScale = 0.0f, peakFlash = 0.0f;
    bool flashDrawn = false;
    for (int i = 0; i < 40; ++i) {
        harness.Frames(1);
        peakScale = std::max(peakScale, goal->transform().localScale().x);
        float flash = goal->GetComponent<SpriteRenderer>()->flash;
        peakFlash = std::max(peakFlash, flash);
        // The result sticks once a single frame with a visible flash has exactly one additive
        // command. Later frames, where the flash has faded to zero, cannot undo it.
        if (flash > 0.0f) flashDrawn = flashDrawn || AdditiveCommands(harness.engine()) == 1;
    }
    EXPECT_GT(peakScale, 1.25f);
    EXPECT_GT(peakFlash, 0.6f);
    EXPECT_TRUE(flashDrawn) << "a flash is drawn as an added copy of the picture";
    // After 40 frames the clip must have handed back to "Idle" with the scale restored and the
    // flash at exactly zero. Any remainder would keep the extra copy in the draw list.
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(goal->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(goal->GetComponent<SpriteRenderer>()->flash, 0.0f);
    EXPECT_EQ(AdditiveCommands(harness.engine()), 0);
}

TEST(LeafClips, ResetPutsAReleasedLeafBackInItsPlace) {
    test::GameHarness harness;
    GameObject* leaf = GameObject::Create("Leaf");
    // The rest place is away from the origin, so a reset that merely put the leaf at (0, 0) would
    // fail the checks below.
    leaf->transform().SetLocalPosition({1.0f, 2.0f});
    leaf->AddComponent<SpriteRenderer>()->SetSprite("leaf");
    auto* animator = leaf->AddComponent<Animator>();
    animator->SetController("Leaf");
    harness.Frames(1);
    animator->SetTrigger("Release");
    harness.RunFor(1.6f);
    EXPECT_LT(leaf->transform().localPosition().y, -0.5f) << "the released leaf fell";
    animator->SetTrigger("Reset");
    harness.Frames(3);
    EXPECT_NEAR(leaf->transform().localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(leaf->transform().localPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(leaf->transform().localRotation(), 0.0f, 1e-4f);
    // A second release starts from the rest place, not from where the first one ended.
    animator->SetTrigger("Release");
    // Two frames in, the leaf has barely moved, so it must still be within 0.1 of height 2. Had
    // the release continued from the end of the first fall, the height would be below -0.5.
    harness.Frames(2);
    EXPECT_NEAR(leaf->transform().localPosition().y, 2.0f, 0.1f);
}

TEST(GalleryEffectsPage, ShowsEveryEffectClipAndTheStarAndPlaysThem) {
    test::GameHarness harness;
    harness.BootScene(GalleryEffectsScreen::kSceneName);
    harness.Frames(2);
    GameObject* obj = GameObject::Find("GalleryEffectsScreen");
    ASSERT_NE(obj, nullptr);
    auto* screen = obj->GetComponent<GalleryEffectsScreen>();
    // The page holds one cell per effect and one per clip, and the added 1 is the star's cell.
    EXPECT_EQ(screen->cellCount(), static_cast<int>(GalleryEffectsScreen::EffectPrefabs().size() +
                                                    GalleryEffectsScreen::Clips().size() + 1));
    // Every effect template of the content is on the page.
    for (const auto& name : EffectPrefabFiles())
        EXPECT_NE(std::find(GalleryEffectsScreen::EffectPrefabs().begin(),
                            GalleryEffectsScreen::EffectPrefabs().end(), name),
                  GalleryEffectsScreen::EffectPrefabs().end())
            << name;

    harness.RunFor(0.45f);  // every cell has started its first round
    for (const auto& name : GalleryEffectsScreen::EffectPrefabs()) {
        SCOPED_TRACE(name);
        // Cells are direct lookups by name, so a cell has to carry the name of the template or
        // clip it shows.
        Transform* cell = obj->transform().Find(name);
        ASSERT_NE(cell, nullptr);
        auto systems = cell->gameObject().GetComponentsInChildren<ParticleSystem>();
        ASSERT_FALSE(systems.empty());
        // One system with live particles is enough, because the systems of an effect may have
        // different lifetimes and some can be over at this moment.
        EXPECT_TRUE(std::any_of(systems.begin(), systems.end(),
                                [](ParticleSystem* p) { return !p->particles().empty(); }));
    }
    for (const auto& clip : GalleryEffectsScreen::Clips()) {
        SCOPED_TRACE(clip);
        Transform* cell = obj->transform().Find(clip);
        ASSERT_NE(cell, nullptr);
        auto* animator = cell->gameObject().GetComponentInChildren<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->controller(), nullptr);
        // A clip's name has to be a state of the controller its cell uses, otherwise the cell
        // would have nothing of that name to play.
        EXPECT_NE(animator->controller()->FindState(clip), nullptr);
    }
    Transform* starCell = obj->transform().Find("StarFlight");
    ASSERT_NE(starCell, nullptr);
    auto* flight = starCell->gameObject().GetComponentInChildren<StarFlight>();
    ASSERT_NE(flight, nullptr);
    // At this time the star may be on its way or already there. Either shows that its flight was
    // started.
    EXPECT_TRUE(flight->isFlying() || flight->hasArrived());

    // And it keeps replaying: a second round of bursts after the period.
    harness.RunFor(GalleryEffectsScreen::kReplayPeriod);
    Transform* red = obj->transform().Find("RedBubbleFx");
    auto* ps = red->gameObject().GetComponentInChildren<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
}

// The game itself, with no display: both Gallery pages written next to the game binary,
// where the closing notes of the art work refer to them.
TEST(GalleryScreenshots, BothPagesHaveTheWindowSizeAndShowArt) {
    struct Case {
        const char* scene;
        const char* file;
        const char* frames;
    };
    const fs::path dir = fs::path(qy::test::GamePath()).parent_path() / "screenshots";
    fs::create_directories(dir);
    test::GameHarness harness;  // a scratch data folder
    for (Case c : {Case{"Gallery", "gallery.png", "30"},
                   Case{GalleryEffectsScreen::kSceneName, "gallery-effects.png", "30"}}) {
        SCOPED_TRACE(c.scene);
        const std::string file = (dir / c.file).string();
        // Removes the picture of an earlier run, so that a program which exits with 0 but writes
        // nothing cannot pass on the old file. Removing a file that does not exist is not an
        // error.
        fs::remove(file);
        // The dummy SDL video driver lets the program run without a display, and the data folder
        // argument keeps its saved data inside the harness's scratch folder.
        auto run = test::RunProgram(
            {qy::test::GamePath(), "--scene", c.scene, "--screenshot", file, "--frames", c.frames,
             "--data-dir", (harness.dataDir() / "data").string()},
            harness.dataDir(), {"SDL_VIDEODRIVER=dummy"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ImageStats stats = ImageStats::LoadPng(file);
        ASSERT_TRUE(stats.ok);
        EXPECT_EQ(stats.width, 540);
        EXPECT_EQ(stats.height, 960);
        // These two limits tell a drawn page from an empty one: a frame of a single colour has one
        // distinct colour and a brightness deviation of 0.
        EXPECT_GT(stats.distinctColors, 500);
        EXPECT_GT(stats.lumaStdDev, 20.0);
    }
}

}  // namespace
}  // namespace qy
