// The level scene's odds and ends around its end and its motion: what closing the game costs
// at each moment of a level, the player's reduced-motion switch, and the board counter the
// clear-the-board goal reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "level/bubbles/Bubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "platform/content/Resources.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/FrameBuilder.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "rules/BoardBubbleCounter.hpp"
#include "rules/widgets/CollectBubblesGoalWidget.hpp"
#include "rules/widgets/LevelGoalsWidget.hpp"
#include "screens/endgame/EndGamePopups.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"
#include "tests/screens/game/GameSceneFixture.hpp"

namespace qy::test {
namespace {

int StoredLives() {
    return PlayerPrefs::GetInt(PrefKeys::NumLives.Name, -1);
}

struct QuitCase {
    const char* moment;
    // Brings the level to the moment the game is closed.
    std::function<void(GameSceneFixture&)> reach;
    // Lives just before closing, and after.
    int before;
    int after;
};

class QuitDuringALevelTest : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitDuringALevelTest, ClosingTheGameCostsALifeOnlyWhileTheAttemptIsInPlay) {
    const QuitCase& c = GetParam();
    GameSceneFixture scene(1);
    scene.SkipIntro();
    ASSERT_EQ(StoredLives(), 5);
    c.reach(scene);
    EXPECT_EQ(StoredLives(), c.before);
    scene.harness.engine().NotifyQuit();
    EXPECT_EQ(StoredLives(), c.after);
}

void Win(GameSceneFixture& scene) {
    GameScreen& s = *scene.screen;
    // Level 1 asks for 15 reds; with no shot left to throw the win popup comes at once.
    s.GameLogic->GameState().ExplodedBubbles[ColorBubbleType::Red] = 15;
    s.PlayerBubbles->NumBubblesLeft = 0;
    s.GameLogic->CheckGoals();
    ASSERT_TRUE(s.GameLogic->GameWon());
    scene.harness.RunFor(1.5f);
    ASSERT_TRUE(scene.Asked("Popups/WinPopup"));
    ASSERT_FALSE(s.CurrentPopups.empty());
    ASSERT_NE(s.CurrentPopups.back()->GetComponent<WinPopup>(), nullptr);
}

void Lose(GameSceneFixture& scene) {
    scene.screen->OpenLosePopup();
    scene.harness.RunFor(1.0f);
    ASSERT_TRUE(scene.Asked("Popups/LosePopup"));
}

void LoseThenRestart(GameSceneFixture& scene) {
    Lose(scene);
    scene.screen->CurrentPopups.clear();
    scene.screen->GameLogic->RestartGame();
    scene.harness.RunFor(4.5f);
}

INSTANTIATE_TEST_SUITE_P(Moments, QuitDuringALevelTest,
                         ::testing::Values(QuitCase{"in play", [](GameSceneFixture&) {}, 5, 4},
                                           QuitCase{"win popup open", Win, 5, 5},
                                           QuitCase{"lose popup open", Lose, 4, 4},
                                           QuitCase{"new attempt after a loss", LoseThenRestart, 4,
                                                    3}),
                         [](const auto& info) {
                             std::string name = info.param.moment;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// ---------------------------------------------------------------- reduced motion

struct MotionCase {
    bool reduced;
    // When the goals popup is asked for after the scene starts.
    float goalsPopupAfter;
};

class ReducedMotionTest : public ::testing::TestWithParam<MotionCase> {};

TEST_P(ReducedMotionTest, TheIntroIsShortAndStillUnderReducedMotion) {
    GameSceneFixture scene(1, [reduced = GetParam().reduced] {
        PlayerPrefs::SetInt(PrefKeys::ReducedMotion.Name, reduced ? 1 : 0);
    });
    GameScreen& s = *scene.screen;
    float rest = s.CameraStartPos.y;
    float highest = s.maincamera->transform().position().y;
    float waited = 0.0f;
    while (!scene.Asked("Popups/LevelGoalsPopup") && waited < 3.0f) {
        scene.harness.Frames(1);
        waited += 1.0f / 60.0f;
        highest = std::max(highest, s.maincamera->transform().position().y);
    }
    EXPECT_NEAR(waited, GetParam().goalsPopupAfter, 0.05f);
    if (GetParam().reduced)
        EXPECT_NEAR(highest, rest, 1e-4f);  // the camera never travelled
    else
        EXPECT_GT(highest, rest + 1.0f);
}

TEST_P(ReducedMotionTest, ImpactShakeMovesNothingUnderReducedMotion) {
    GameSceneFixture scene(1, [reduced = GetParam().reduced] {
        PlayerPrefs::SetInt(PrefKeys::ReducedMotion.Name, reduced ? 1 : 0);
    });
    scene.SkipIntro();
    GameScreen& s = *scene.screen;
    Bubble* shot = s.level.GetTile(1, 4);
    Bubble* neighbour = s.level.GetTile(0, 4);
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(neighbour, nullptr);
    Transform& picture = *neighbour->transform().GetChild(0);
    Vector2 still = picture.localPosition();
    bool done = false;
    s.MoveNeighbours(*shot, 0, 0.1f);
    s.ShakeBubble(*shot, {0.0f, 1.0f}, 0.1f, [&] { done = true; });
    float moved = 0.0f;
    for (int i = 0; i < 6; ++i) {
        scene.harness.Frames(1);
        moved = std::max(moved, Vector2::Distance(picture.localPosition(), still));
    }
    EXPECT_EQ(moved > 0.01f, !GetParam().reduced);
    // What waits for the shake (the board's scroll) comes either way, when the shake ends.
    EXPECT_FALSE(done);
    scene.harness.RunFor(0.2f);
    EXPECT_TRUE(done);
    EXPECT_LT(Vector2::Distance(picture.localPosition(), still), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Switch, ReducedMotionTest,
                         ::testing::Values(MotionCase{false, GameScreen::kIntroDuration},
                                           MotionCase{true, GameScreen::kReducedIntroDuration}),
                         [](const auto& info) {
                             return std::string(info.param.reduced ? "Reduced" : "Full");
                         });

// ---------------------------------------------------------------- the window's shape

struct ShapeCase {
    int width;
    int height;
};

class ResizedWindowTest : public ::testing::TestWithParam<ShapeCase> {};

// A window made taller or smaller mid-level (the desktop keeps the picture between 9:16 and
// 9:21): the board still spans the view's width and keeps its place under the top strip, the
// walls follow the edges and the launcher bubble its slot.
TEST_P(ResizedWindowTest, TheViewIsFittedAgainAndTheBoardKeepsItsPlace) {
    GameSceneFixture scene(1);
    scene.SkipIntro();
    GameScreen& s = *scene.screen;
    Vector2 cell = s.tilePositions[0][0];
    float baseLine = s.layout().BaseLineY;
    scene.harness.backend().Resize(GetParam().width, GetParam().height);
    scene.harness.Frames(2);
    Camera& cam = *s.maincamera;
    EXPECT_NEAR(cam.ViewRect().width, s.totalWidth * 1.02f, 1e-3f);
    // The base line is the 60 % line of the picture, or lowered by less than a row so that
    // row 0 of this six-row board clears the top strip.
    float line = cam.ScreenToWorldPoint({0.0f, 0.6f * static_cast<float>(cam.pixelHeight())}).y;
    EXPECT_GE(line - baseLine, -1e-3f);
    EXPECT_LT(line - baseLine, s.tileHeight * 0.85f);
    Rect strip = RectTransform::Of(*GameObject::Find("TopBar")).screenRect();
    EXPECT_LE(cell.y + s.tileHeight * 0.5f, cam.ScreenToWorldPoint({0.0f, strip.y}).y + 1e-3f);
    EXPECT_EQ(s.tilePositions[0][0], cell);
    EXPECT_NEAR(s.Shooter->RightWall->transform().position().x, cam.ViewRect().xMax(), 1e-3f);
    Bubble* loaded = s.PlayerBubbles->primaryBubble.get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_LT(Vector2::Distance(loaded->transform().position(), s.PlayerBubbles->PrimarySlot()),
              1e-3f);
    EXPECT_LT(Vector2::Distance(s.Shooter->transform().position(), s.PlayerBubbles->PrimarySlot()),
              1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResizedWindowTest,
                         ::testing::Values(ShapeCase{500, 1100}, ShapeCase{450, 800},
                                           ShapeCase{480, 1000}));

// ---------------------------------------------------------------- the low-shots warning

// The warning pulses the shots-left count. Only the count: the launcher's slot, the next
// slot and the height an aim starts from stay where they are, so a bubble loaded while the
// count pulses (a board that takes longer than the warning's delay to settle) lands on its
// slot, and a press just above the launcher still aims.
TEST(LowShotsWarningTest, OnlyTheCountPulsesAndTheLauncherKeepsItsSlot) {
    GameSceneFixture scene(1);
    scene.SkipIntro();
    GameScreen& s = *scene.screen;
    PlayerBubbles& queue = *s.PlayerBubbles;
    const Vector2 launcher = queue.PrimarySlot();
    const Vector2 next = queue.SecondarySlot();
    const float pivotHeight = s.Shooter->PivotHeight();
    Transform* count = queue.numBubblesText->transform().parent();
    ASSERT_NE(count, nullptr);

    queue.NumBubblesLeft = 4;
    std::optional<Vector2> aim = scene.harness.AimPointForAngle(90.0f);
    ASSERT_TRUE(aim);
    ASSERT_TRUE(scene.harness.ShootAt(*aim));
    scene.harness.Frames(2);
    ASSERT_EQ(queue.NumBubblesLeft, 3);
    // The warning starts while the shot is still being settled.
    queue.Dcolor();
    float largest = 1.0f;
    for (int frame = 0; frame < 120; ++frame) {
        scene.harness.Frames(1);
        largest = std::max(largest, count->localScale().x);
        ASSERT_LT(Vector2::Distance(queue.PrimarySlot(), launcher), 1e-3f) << "frame " << frame;
        ASSERT_LT(Vector2::Distance(queue.SecondarySlot(), next), 1e-3f) << "frame " << frame;
        ASSERT_NEAR(s.Shooter->PivotHeight(), pivotHeight, 1e-3f) << "frame " << frame;
    }
    EXPECT_GT(largest, 1.15f);
    Bubble* loaded = queue.currentBubble.get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_LT(Vector2::Distance(loaded->transform().position(), launcher), 1e-3f);
    ASSERT_TRUE(s.CanPlayerShoot());
    // A press half a tile above the launcher bubble's top aims and shoots.
    Vector2 justAbove = Camera::main()->WorldToScreenPoint(launcher + Vector2{0.0f, s.tileHeight});
    scene.harness.Press(justAbove);
    scene.harness.DragTo(*aim, 4);
    scene.harness.Release();
    scene.harness.Frames(2);
    EXPECT_EQ(queue.NumBubblesLeft, 2);
}

// ---------------------------------------------------------------- the energy orb

// The part of the orb's fill that is drawn this frame: nothing, part of it, or all of it.
enum class Drawn { Nothing, Part, Whole };

Drawn OrbFillDrawn(GameHarness& harness, const Image& fill) {
    DrawList list;
    FrameBuilder::Build(harness.engine(), list);
    for (const DrawCommand& c : list.commands)
        if (c.sprite && c.sprite == fill.spriteInfo())
            return c.polygon.empty() ? Drawn::Whole : Drawn::Part;
    return Drawn::Nothing;
}

// The orb shows its charge: empty at the start, part full after some stars, and the charged
// icon, which a tap turns into the energy bubble, once the twentieth has arrived.
TEST(EnergyOrbTest, TheOrbShowsHowFarItIsCharged) {
    GameSceneFixture scene(1);
    scene.SkipIntro();
    PlayerBubbles& queue = *scene.screen->PlayerBubbles;
    ASSERT_TRUE(queue.EnergyOrbFill);
    const Image& fill = *queue.EnergyOrbFill;
    ASSERT_NE(fill.spriteInfo(), nullptr);
    EXPECT_EQ(OrbFillDrawn(scene.harness, fill), Drawn::Nothing);
    for (int star = 0; star < 8; ++star) queue.FillEnergyOrb();
    scene.harness.RunFor(0.3f);
    EXPECT_EQ(OrbFillDrawn(scene.harness, fill), Drawn::Part);
    for (int star = 8; star < 20; ++star) queue.FillEnergyOrb();
    scene.harness.RunFor(0.3f);
    ASSERT_TRUE(queue.LoadAlready->activeInHierarchy());
    EXPECT_FALSE(queue.EnergyOrb->activeInHierarchy());

    // A tap on the charged orb loads the energy bubble over the launcher.
    ASSERT_TRUE(scene.harness.TapObject(queue.LoadAlready->name()));
    scene.harness.RunFor(0.5f);
    EXPECT_TRUE(queue.IsSpecialBubbleActive);
    EXPECT_NE(queue.currentBubble.get(), queue.primaryBubble.get());
    EXPECT_FALSE(queue.LoadAlready->activeInHierarchy());
    EXPECT_EQ(OrbFillDrawn(scene.harness, fill), Drawn::Nothing);
}

// ---------------------------------------------------------------- the board counter

// Level 1 rewritten, in a copy of the shipped content, with the clear-the-board goal.
class BoardCounterTest : public ::testing::Test {
  protected:
    std::filesystem::path saved_ = Resources::ContentRoot();
    std::filesystem::path copy_ =
        std::filesystem::temp_directory_path() /
        ("qy-board-count-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    int authored_ = 0;

    void SetUp() override {
        std::filesystem::copy(saved_, copy_, std::filesystem::copy_options::recursive);
        std::filesystem::path file = copy_ / "Levels" / "1.json";
        nlohmann::json level = nlohmann::json::parse(std::ifstream(file));
        for (const auto& row : level["Tiles"])
            for (const auto& tile : row["Tiles"])
                if (!tile.is_null()) ++authored_;
        level["Goals"] = nlohmann::json::array(
            {{{"Kind", "CollectBubbles"}, {"Type", "All"}, {"Amount", authored_}}});
        std::ofstream(file) << level.dump();
        Resources::SetContentRoot(copy_);
    }
    void TearDown() override {
        Resources::SetContentRoot(saved_);
        std::error_code ignored;
        std::filesystem::remove_all(copy_, ignored);
    }
};

TEST_F(BoardCounterTest, TheClearTheBoardCounterFollowsTheBoardInTheRealScene) {
    GameSceneFixture scene(1);
    scene.SkipIntro();
    GameScreen& s = *scene.screen;
    ASSERT_TRUE(s.GameLogic->BubbleNum);
    ASSERT_TRUE(s.LevelGoalsWidget->BubbleNum);
    auto onBoard = [&] {
        int n = 0;
        for (int r = 0; r < s.level.Rows; ++r)
            for (int c = 0; c < s.level.WidthOf(r); ++c)
                if (Bubble* b = s.level.GetTile(r, c); b && !b->ExplodeOrFall) ++n;
        return n;
    };
    EXPECT_EQ(s.GameLogic->BubbleNum->intChangeNum(), authored_);
    CollectBubblesGoalWidget* counter =
        s.LevelGoalsWidget->gameObject().GetComponentInChildren<CollectBubblesGoalWidget>();
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->colorBubbleType, ColorBubbleType::All);

    // Shoot at the nearest bubble of the loaded colour until a group bursts.
    for (int shot = 0;
         shot < 8 && s.GameLogic->GameState().ExplodedBubbles[ColorBubbleType::All] == 0; ++shot) {
        for (int i = 0; i < 600 && !(s.CanPlayerShoot() && !s.PlayerBubbles->ISChangingBubble); ++i)
            scene.harness.Frames(1);
        auto* loaded = dynamic_cast<ColorBubble*>(s.PlayerBubbles->currentBubble.get());
        ASSERT_NE(loaded, nullptr);
        Bubble* target = nullptr;
        for (int r = s.level.Rows - 1; r >= 0 && !target; --r)
            for (int c = 0; c < s.level.WidthOf(r) && !target; ++c)
                if (auto* b = dynamic_cast<ColorBubble*>(s.level.GetTile(r, c));
                    b && b->Type == loaded->Type)
                    target = b;
        ASSERT_NE(target, nullptr);
        Vector2 from = Camera::main()->WorldToScreenPoint(s.Shooter->transform().position());
        scene.harness.Press(from + Vector2{0.0f, 60.0f});
        scene.harness.DragTo(s.Shooter->ScreenPointToward(target->transform().position()), 4);
        scene.harness.Release();
        scene.harness.RunFor(2.5f);
    }
    ASSERT_GT(s.GameLogic->GameState().ExplodedBubbles[ColorBubbleType::All], 0);
    scene.harness.RunFor(3.0f);
    int left = onBoard();
    EXPECT_LT(left, authored_);
    EXPECT_GT(left, 0);
    EXPECT_EQ(s.GameLogic->BubbleNum->intChangeNum(), left);
    // The counter stepped down to the board's count, not to nothing.
    EXPECT_EQ(counter->numBubbles, left);
    EXPECT_FALSE(s.GameLogic->GameWon());
}

}  // namespace
}  // namespace qy::test
