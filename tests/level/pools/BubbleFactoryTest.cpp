/*
 * Runs the bubble factory in a test scene and checks which colours it hands out, which tiles it
 * builds, when it offers free bubbles and when a bubble born from a void falls. A test calls Start
 * to set up the content and scene, places bubbles with Put, and calls Begin to initialise the
 * level and run one frame so that visibility is known; then it draws or creates bubbles. The board
 * belongs to the fixture and the scene's logic points at it, as the message listener points at the
 * fixture's log, so the scene has to be torn down first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <variant>

#include "level/board/Level.hpp"
#include "level/board/LevelInfo.hpp"
#include "level/board/LevelUtils.hpp"
#include "level/bubbles/BlockerBubble.hpp"
#include "level/bubbles/BoosterBubble.hpp"
#include "level/bubbles/CollectableBubble.hpp"
#include "level/bubbles/Falling.hpp"
#include "level/bubbles/UpdateVisibility.hpp"
#include "level/pools/PooledObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/PrefKeys.hpp"
#include "tests/level/BubbleScene.hpp"

namespace qy::test {
namespace {

constexpr Vector2 kOnScreen{0.0f, 2.0f};
constexpr Vector2 kOffScreen{20.0f, 2.0f};

// The shipped content with another bubble list: the preset sequences are what these tests
// vary, so level 1's preset is given by each test.
class ContentWithBubbleList {
  public:
    // Builds a content root in the temporary directory: links to the shipped folders beside a Json
    // folder with its own list. The test's name is part of the path, and for a parameterised test
    // that name holds a slash, so the root may be nested.
    explicit ContentWithBubbleList(const std::string& levelOnePreset)
        : original_(Resources::ContentRoot()),
          root_(std::filesystem::temp_directory_path() /
                ("quillamy-factory-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Clears what an earlier run may have left, since creating a link over an existing one
        // would throw. Removing a link leaves the folder it points to untouched.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Json");
        for (const char* dir : {"Prefabs", "Sprites", "Animations", "Levels", "Config"})
            std::filesystem::create_directory_symlink(original_ / dir, root_ / dir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the root is switched. Levels 2 and 3 get empty presets.
        std::ofstream(root_ / "Json" / "BubbleList.json")
            << R"({"BubbleList": [{"Bubbles": ")" << levelOnePreset
            << R"("}, {"Bubbles": ""}, {"Bubbles": ""}]})";
        Resources::SetContentRoot(root_);
    }
    ~ContentWithBubbleList() {
        Resources::SetContentRoot(original_);
        // With an error code the removal does not throw, which in a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

  private:
    std::filesystem::path original_;
    std::filesystem::path root_;
};

class BubbleFactoryTest : public ::testing::Test {
  protected:
    std::unique_ptr<ContentWithBubbleList> content;
    std::unique_ptr<BubbleScene> scene;
    Level board{4, 6};
    LevelInfo info;
    MessageLog freeBubbles;

    // Must run before Put and Begin, which use the scene. The content root is switched before the
    // scene is made, so that anything the scene loads comes from the test's content.
    void Start(const std::string& preset, int levelNumber,
               std::vector<ColorBubbleType> colours = {ColorBubbleType::Green}) {
        content = std::make_unique<ContentWithBubbleList>(preset);
        scene = std::make_unique<BubbleScene>();
        scene->logic->level = &board;
        MessageCenter::AddMsgListener("ShowFreeBubblesBtn", &freeBubbles, &MessageLog::On);
        info.Number = levelNumber;
        info.AvailableColors = std::move(colours);
    }
    // The scene goes while the content root and the board still exist. Left to the member
    // destructors, the board and the message log would be destroyed before the scene.
    void TearDown() override {
        scene.reset();
        content.reset();
    }
    // Keeps the bubble's own Row and Column in step with the cell that points to it. The board
    // holds a plain pointer, so a test that returns the bubble to its pool also clears the cell
    // when the board should no longer count it.
    ColorBubble* Put(ColorBubbleType type, int row, int column, Vector2 at) {
        ColorBubble* b = scene->Colour(type, at);
        b->Row = row;
        b->Column = column;
        board.Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = b;
        return b;
    }
    // Also serves as the second half of a restart, after Reset. PreLevelInitialize takes info by
    // reference and may reorder its colours.
    void Begin() {
        scene->factory->PreLevelInitialize(info);
        scene->factory->PostLevelInitialize(board);
        scene->harness.Frames(1);  // visibility of what was placed
    }
    // Draws through the control path or the random path and returns the colours in order. A failed
    // draw ends the loop, so the caller's comparison fails on a short list instead of the test
    // crashing.
    std::vector<ColorBubbleType> Draw(int count, bool control) {
        std::vector<ColorBubbleType> out;
        for (int i = 0; i < count; ++i) {
            ColorBubble* b = control ? scene->factory->CreateControlColorBubble()
                                     : scene->factory->CreateRandomColorBubble();
            EXPECT_NE(b, nullptr);
            if (!b) break;
            EXPECT_EQ(b->GameLogic.get(), scene->logic);
            out.push_back(b->Type);
            b->transform().SetPosition({-30.0f, -30.0f});  // the launcher, out of the count
        }
        return out;
    }
};

using Colours = std::vector<ColorBubbleType>;
constexpr auto Red = ColorBubbleType::Red;
constexpr auto Blue = ColorBubbleType::Blue;
constexpr auto Green = ColorBubbleType::Green;

// Neither red nor blue is among the available colours, which are green alone, so the preset is not
// limited to them. Once its two entries are used, the green on the board decides. Reset rewinds
// the preset, and the control path reads the same sequence as the random one.
TEST_F(BubbleFactoryTest, PresetComesFirstThenTheRulesAndAgainAfterARestart) {
    Start("red,blue", 1);
    Put(Green, 0, 0, kOnScreen);
    Begin();
    EXPECT_EQ(Draw(4, false), (Colours{Red, Blue, Green, Green}));
    scene->factory->Reset();
    Begin();
    EXPECT_EQ(Draw(3, true), (Colours{Red, Blue, Green}));
}

TEST_F(BubbleFactoryTest, RandomTilesTakeTheirSlotModuloTheSlotCount) {
    Start("", 2, {Red, Blue, ColorBubbleType::Yellow});
    // As the level-start popup leaves them: the attempt's shuffled colours.
    PlayerPrefs::SetInt(PrefKeys::NumAvailableColors.Name, 3);
    // The stored order differs from the red, blue, yellow in info, so a factory that used info's
    // order would give red for the first slot and fail.
    PlayerPrefs::SetInt(PrefKeys::AvailableColors(0), static_cast<int>(Blue));
    PlayerPrefs::SetInt(PrefKeys::AvailableColors(1), static_cast<int>(Red));
    PlayerPrefs::SetInt(PrefKeys::AvailableColors(2), static_cast<int>(ColorBubbleType::Yellow));
    scene->factory->PreLevelInitialize(info);
    std::map<RandomBubbleType, ColorBubbleType> expected = {
        {RandomBubbleType::Random1, Blue},
        {RandomBubbleType::Random3, ColorBubbleType::Yellow},
        {RandomBubbleType::Random6, ColorBubbleType::Yellow},  // 5 mod 3 = 2
        {RandomBubbleType::Random10, Blue}};                   // 9 mod 3 = 0
    for (auto [slot, colour] : expected) {
        Bubble* b =
            scene->factory->CreateBubble(TileInfo{RandomBubbleTileInfo{slot, CoverType::Ice}});
        // The cast proves that a random tile ends as an ordinary colour bubble, which then carries
        // the tile's cover.
        auto* c = dynamic_cast<ColorBubble*>(b);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Type, colour) << EnumName(slot);
        EXPECT_EQ(c->CoverType, CoverType::Ice);
        // The child a plain colour bubble has anyway, plus the ice cover.
        EXPECT_EQ(c->transform().childCount(), 2);
    }
}

// With no stored count, PreLevelInitialize picks the order itself and writes it both to the
// preferences and into info, so later code sees one order in both places.
TEST_F(BubbleFactoryTest, WithoutStoredColoursTheAttemptShufflesAndStoresThem) {
    Start("", 2, {Red, Blue, Green, ColorBubbleType::Pink});
    scene->factory->PreLevelInitialize(info);
    ASSERT_EQ(PlayerPrefs::GetInt(PrefKeys::NumAvailableColors.Name), 4);
    // The shuffled order cannot be predicted, so the colours are compared as a sorted collection:
    // none lost and none doubled.
    std::multiset<int> stored;
    for (int i = 0; i < 4; ++i) {
        int colour = PlayerPrefs::GetInt(PrefKeys::AvailableColors(i));
        EXPECT_EQ(colour, static_cast<int>(info.AvailableColors[static_cast<std::size_t>(i)]));
        stored.insert(colour);
    }
    EXPECT_EQ(stored, (std::multiset<int>{1, 3, 5, 7}));
    EXPECT_EQ(scene->factory->RandomizedColorBubblePools.size(), 4u);
}

// Purple is not in the level's available colours, yet it is drawn, because it is what the player
// can see. The drawn bubbles are moved away by Draw, so they do not change the count between
// draws.
TEST_F(BubbleFactoryTest, ControlColourFollowsTheVisibleBubbles) {
    Start("", 2);
    Put(ColorBubbleType::Purple, 0, 0, kOnScreen);
    Begin();
    EXPECT_EQ(Draw(6, true), Colours(6, ColorBubbleType::Purple));
    EXPECT_TRUE(scene->queue->HaveBubble);

    // Two visible: the draw covers n - 1 entries, so the first in pool order always wins.
    Put(Red, 0, 1, kOnScreen + Vector2{0.8f, 0.0f});
    // Blue is placed after red but its pool comes first, so blue is the expected winner.
    Put(Blue, 0, 2, kOnScreen + Vector2{1.6f, 0.0f});
    // Takes purple out of the scene and off the board, which leaves two visible colours.
    board.Tiles[0][0]->gameObject().SetActive(false);
    board.Tiles[0][0] = nullptr;
    scene->factory->PostLevelInitialize(board);
    scene->harness.Frames(1);
    EXPECT_EQ(Draw(8, true), Colours(8, Blue));
}

// Walks down the fallbacks: visible colours, then colours on the current board even if off screen,
// then the colours kept from the scene's first board.
TEST_F(BubbleFactoryTest, WithNothingVisibleTheColourFallsBackToTheBoardThenTheFirstBoard) {
    Start("", 2);
    ColorBubble* pink = Put(ColorBubbleType::Pink, 1, 1, kOnScreen);
    Begin();  // the first board of the scene: pink
    board.Tiles[1][1] = nullptr;
    pink->GetComponent<PooledObject>()->ReturnToPool();
    // Off screen, so nothing is visible, but still on the board for PostLevelInitialize to find.
    Put(ColorBubbleType::Orange, 1, 2, kOffScreen);
    scene->factory->PostLevelInitialize(board);
    scene->harness.Frames(1);
    EXPECT_EQ(Draw(4, true), Colours(4, ColorBubbleType::Orange));
    // The flag tells whether a visible bubble was found, not whether the draw succeeded: four
    // bubbles were just made.
    EXPECT_FALSE(scene->queue->HaveBubble);

    board.Tiles[1][2]->GetComponent<PooledObject>()->ReturnToPool();
    board.Tiles[1][2] = nullptr;
    scene->factory->PostLevelInitialize(board);
    // The board is empty now. Orange came from a later board, so the colour goes back to pink, on
    // both drawing paths.
    EXPECT_EQ(Draw(4, true), Colours(4, ColorBubbleType::Pink));
    EXPECT_EQ(Draw(2, false), Colours(2, ColorBubbleType::Pink));
}

// Only what the player can aim at counts as visible: active, above the launcher area, on
// screen, and not already on its way out. The list follows pool (colour) order, then the
// order in which each pool made its bubbles.
TEST_F(BubbleFactoryTest, VisibleBubblesAreTheLiveOnScreenOnesInPoolOrder) {
    Start("", 2);
    // Just above the launcher's height: -0.9 counts, while the green at -1.0 does not.
    ColorBubble* red = Put(Red, 0, 0, {0.0f, -0.9f});
    ColorBubble* blue = Put(Blue, 0, 1, kOnScreen);
    Put(Green, 0, 2, {1.0f, -1.0f});               // at the launcher's height: not counted
    Put(ColorBubbleType::Pink, 0, 3, kOffScreen);  // off screen
    Put(ColorBubbleType::Purple, 0, 4, kOnScreen)->ExplodeOrFall = true;  // marked
    ColorBubble* gone = Put(ColorBubbleType::Yellow, 1, 0, kOnScreen);
    Begin();
    // Returned after the frame that saw it, with its cell still pointing to it, so its inactive
    // state is what must keep it off the list.
    gone->GetComponent<PooledObject>()->ReturnToPool();  // back in its pool: inactive

    // The list is read after a flush, which brings it up to date with the changes since the last
    // frame.
    scene->factory->FlushAllactiveBob();
    std::vector<GameObject*> listed;
    for (const auto& ref : scene->factory->AllactiveBob) listed.push_back(ref.get());
    // Red was placed first, but blue's pool precedes red's, so blue leads.
    EXPECT_EQ(listed, (std::vector<GameObject*>{&blue->gameObject(), &red->gameObject()}));
    EXPECT_TRUE(scene->queue->HaveBubble);
}

// The colour pools are pre-filled once per scene, once per slot (a colour in two slots
// twice), and the fallback copy of the shooting colours is the first board's, for good.
TEST_F(BubbleFactoryTest, PerSceneStateSurvivesARestart) {
    Start("", 2, {Red, Red, Blue});
    ObjectPool* reds = scene->pools->GetColorBubblePool(Red);
    ObjectPool* blues = scene->pools->GetColorBubblePool(Blue);
    const auto size = static_cast<std::size_t>(reds->InitialSize);
    // With a size of 0 the checks on 2 * size and size would hold even if nothing had been
    // pre-filled.
    ASSERT_GT(size, 0u);
    ColorBubble* pink = Put(ColorBubbleType::Pink, 1, 1, kOffScreen);
    Begin();
    // Red fills two of the three slots and so gets two batches, blue one. The pink on the board
    // comes from another pool and does not disturb these counts.
    EXPECT_EQ(reds->idleCount(), 2 * size);
    EXPECT_EQ(blues->idleCount(), size);

    scene->factory->Reset();
    board.Tiles[1][1] = nullptr;
    pink->GetComponent<PooledObject>()->ReturnToPool();
    Put(ColorBubbleType::Orange, 1, 2, kOffScreen);
    Begin();
    // The second Begin must add nothing to the pools; a repeated fill would give 4 * size for red.
    EXPECT_EQ(reds->idleCount(), 2 * size);
    EXPECT_EQ(blues->idleCount(), size);
    // The slot list is rebuilt for each attempt: three entries again, not six.
    EXPECT_EQ(scene->factory->RandomizedColorBubblePools.size(), 3u);
    // The shooting colours themselves do follow the new board.
    EXPECT_EQ(Draw(2, false), Colours(2, ColorBubbleType::Orange));

    board.Tiles[1][2]->GetComponent<PooledObject>()->ReturnToPool();
    board.Tiles[1][2] = nullptr;
    scene->factory->PostLevelInitialize(board);
    // Pink, not orange: the second board did not overwrite the copy taken from the first.
    EXPECT_EQ(Draw(2, false), Colours(2, ColorBubbleType::Pink));
}

// One situation for the free bubbles offer; expectedSends is the number of messages in a single
// attempt.
struct FreeBubblesCase {
    const char* name;
    int level;
    int shotsLeft;
    bool topLineOnScreen;
    int expectedSends;
    int onScreen = 1;  // visible colour bubbles, the board's included
};

class FreeBubblesTest : public BubbleFactoryTest,
                        public ::testing::WithParamInterface<FreeBubblesCase> {};

TEST_P(FreeBubblesTest, OfferIsSentOncePerAttemptFromLevelSixteen) {
    const FreeBubblesCase& c = GetParam();
    Start("", c.level);
    // A height of 6 is in view and 12 is above the screen.
    GameObject* topLine = scene->MakeTopLine(c.topLineOnScreen ? 6.0f : 12.0f);
    // The line needs something to render and the component that tracks visibility, or the factory
    // could not tell whether it is on screen.
    topLine->AddComponent<SpriteRenderer>()->SetSprite("aim_dot");
    topLine->AddComponent<UpdateVisibility>();
    Put(Red, 0, 0, kOnScreen);
    // Starts at 1 because the board's red is the first visible bubble. The rest stand in rows of
    // ten, 0.8 apart: number 34 is at x = -4.0 + 3.2 = -0.8 and y = -0.5 + 2.4 = 1.9, so all are
    // on screen and above the launcher's height.
    for (int i = 1; i < c.onScreen; ++i)
        scene->Colour(Red, {-4.0f + 0.8f * static_cast<float>(i % 10),
                            -0.5f + 0.8f * static_cast<float>(i / 10)});
    scene->queue->NumBubblesLeft = c.shotsLeft;
    Begin();
    // Looks the line up at once, so the first attempt need not wait for the timed search that the
    // second relies on.
    scene->factory->FindTopLine();
    Draw(3, true);
    // Three draws meet the same conditions, yet at most one message may go out.
    EXPECT_EQ(static_cast<int>(freeBubbles.received.size()), c.expectedSends);
    scene->factory->Reset();
    scene->harness.RunFor(0.3f);  // the top line is looked up again
    Begin();
    Draw(3, true);
    // Reset allows the offer again, so a second attempt doubles the total; where no offer is due
    // it stays at 0.
    EXPECT_EQ(static_cast<int>(freeBubbles.received.size()), 2 * c.expectedSends);
}

// The refusals sit one step beyond accepted values: level 15 against 16, six shots left against
// five, 35 visible bubbles against 34. Each of these breaks a single condition.
INSTANTIATE_TEST_SUITE_P(
    Offer, FreeBubblesTest,
    ::testing::Values(FreeBubblesCase{"Level16", 16, 5, true, 1},
                      FreeBubblesCase{"Level30", 30, 1, true, 1},
                      FreeBubblesCase{"Level15", 15, 5, true, 0},
                      FreeBubblesCase{"Level1", 1, 0, true, 0},
                      FreeBubblesCase{"SixShotsLeft", 16, 6, true, 0},
                      FreeBubblesCase{"TopLineOffScreen", 16, 5, false, 0},
                      FreeBubblesCase{"ThirtyFourOnScreen", 16, 5, true, 1, 34},
                      FreeBubblesCase{"ThirtyFiveOnScreen", 16, 5, true, 0, 35}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BubbleFactoryTest, LevelStartIsReportedAndTheSwapGuidePanelShownOnLevelThree) {
    Start("", 3);
    GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    GameObject* panel = GameObject::Create("changepanel");
    // Starts hidden, so that its being active at the end can be credited to FindPanel.
    panel->SetActive(false);
    scene->factory->changepanel = panel;
    scene->factory->PreLevelInitialize(info);
    EXPECT_TRUE(GameHarness::LogContains("a_gq_play 3"));
    scene->factory->FindPanel();
    EXPECT_TRUE(panel->activeSelf());
}

// The fall check for a bubble in column 2 of the given row. returnedEarly sends it back to its
// pool just before the check, and withNeighbours = false leaves the cells around it empty.
struct FallCase {
    const char* name;
    int row;
    bool neighboursMarked;
    bool returnedEarly;
    bool falls;
    bool withNeighbours = true;
};

class DelayedFallTest : public BubbleFactoryTest, public ::testing::WithParamInterface<FallCase> {};

// Creating the bubble starts the delay by itself; the test only lets time pass. The check comes
// after 0.7 s and no later than 0.8 s, so the state is read on both sides of it.
TEST_P(DelayedFallTest, VoidBornBubbleFallsByItselfWhenNothingUnmarkedHoldsIt) {
    const FallCase& c = GetParam();
    Start("", 2);
    // Neighbours of (row, 2): marked as the ripple that turned the void leaves them.
    std::vector<ColorBubble*> around;
    // Neighbour cells may lie outside the board and have to be filtered before Put indexes with
    // them. Rows from 3 on stay empty, so a bubble in row 2 has neighbours beside and above it.
    for (auto [r, col] : LevelUtils::NeighbourCells(c.row, 2))
        if (c.withNeighbours && r >= 0 && r < 3 && board.IsValidTile(r, col)) {
            // Off screen, since holding a bubble depends on the cell and the mark, not on what is
            // visible.
            around.push_back(Put(Green, r, col, kOffScreen));
            around.back()->ExplodeOrFall = c.neighboursMarked;
        }
    ColorBubble* born = scene->factory->CreateColorBubble(Red);
    ASSERT_NE(born, nullptr);
    born->Row = c.row;
    born->Column = 2;
    born->transform().SetPosition(kOnScreen);
    // The cell is filled after creation, within the delay, so the check finds the bubble in its
    // place.
    board.Tiles[static_cast<std::size_t>(c.row)][2] = born;

    scene->harness.RunFor(0.7f);
    EXPECT_FALSE(born->ExplodeOrFall);
    if (c.returnedEarly) born->GetComponent<PooledObject>()->ReturnToPool();
    scene->harness.RunFor(0.1f);
    EXPECT_EQ(born->ExplodeOrFall, c.falls);
    // A bubble that falls must leave its cell. One that was returned early keeps it, which shows
    // that the late check left a pooled bubble alone.
    EXPECT_EQ(board.GetTile(c.row, 2) == nullptr, c.falls);
    EXPECT_EQ(born->GetComponent<Falling>()->falling(), c.falls);
    if (!c.falls) return;
    EXPECT_LT(born->transform().position().y, kOnScreen.y + 1.0f);
    // The fall began between 0.7 and 0.8 s, so the return is due between 3.2 and 3.3 s. This step
    // ends at 3.2 s with the bubble still active, and the next at 3.4 s with it gone.
    scene->harness.RunFor(2.4f);
    EXPECT_TRUE(born->gameObject().activeSelf());
    scene->harness.RunFor(0.2f);
    EXPECT_FALSE(born->gameObject().activeSelf());  // back in its pool 2.5 s after the fall
}

// Row 0 hangs from the top even with all its neighbours marked. With no neighbours at all the mark
// has no meaning, and the bubble falls because nothing holds it.
INSTANTIATE_TEST_SUITE_P(Cases, DelayedFallTest,
                         ::testing::Values(FallCase{"AllNeighboursMarked", 2, true, false, true},
                                           FallCase{"TopRowHangs", 0, true, false, false},
                                           FallCase{"AnUnmarkedNeighbourHolds", 2, false, false,
                                                    false},
                                           FallCase{"ReturnedBeforeTheCheck", 2, true, true, false},
                                           FallCase{"NothingAround", 2, false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every kind of tile the board is built from comes out of its own pool, wired to the rules,
// as the kind and type the tile names; a covered colour carries its cover as child 1.
TEST_F(BubbleFactoryTest, EachTileKindIsBuiltFromItsOwnPool) {
    Start("", 1);
    Begin();
    struct Case {
        const char* name;
        TileInfo tile;
        const char* object;  // the copy's name
        const char* cover;   // the name of child 1, or "" for none
    };
    const Case cases[] = {
        {"plain colour", BubbleTileInfo{Blue, CoverType::None}, "BlueBubble(Clone)", ""},
        {"iced colour", BubbleTileInfo{Red, CoverType::Ice}, "RedBubble(Clone)", "IceCover(Clone)"},
        {"clouded colour", BubbleTileInfo{Green, CoverType::Cloud}, "GreenBubble(Clone)",
         "CloudCover(Clone)"},
        {"stone", BlockerTileInfo{BlockerBubbleType::Stone}, "StoneBubble(Clone)", ""},
        {"iron", BlockerTileInfo{BlockerBubbleType::IronBubble}, "IronBubble(Clone)", ""},
        {"void", BlockerTileInfo{BlockerBubbleType::VoidBubble}, "VoidBubble(Clone)", ""},
        {"sticky", BlockerTileInfo{BlockerBubbleType::StickyBubble}, "StickyBubble(Clone)", ""},
        {"bomb", BoosterTileInfo{BoosterBubbleType::Bomb}, "BombBubble(Clone)", ""},
        {"horizontal bomb", BoosterTileInfo{BoosterBubbleType::HorizontalBomb},
         "HorizontalBombBubble(Clone)", ""},
        {"colour bomb", BoosterTileInfo{BoosterBubbleType::ColorBomb}, "ColorBombBubble(Clone)",
         ""},
        {"fish", CollectableTileInfo{CollectableBubbleType::Fish}, "Fish(Clone)", ""},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure below, since all the cases share the same lines.
        SCOPED_TRACE(c.name);
        Bubble* b = scene->factory->CreateBubble(c.tile);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->gameObject().name(), c.object);
        EXPECT_TRUE(b->gameObject().activeInHierarchy());
        EXPECT_EQ(b->GameLogic.get(), scene->logic);
        // Picks the checks by the kind of tile held, because each kind names its type in its own
        // field. An ASSERT in the lambda leaves the lambda and not the test, so the child checks
        // after it still run.
        std::visit(
            [&](const auto& t) {
                using T = std::decay_t<decltype(t)>;
                if constexpr (std::is_same_v<T, BubbleTileInfo>) {
                    auto* colour = dynamic_cast<ColorBubble*>(b);
                    ASSERT_NE(colour, nullptr);
                    EXPECT_EQ(colour->Type, t.Type);
                    EXPECT_EQ(colour->CoverType, t.CoverType);
                } else if constexpr (std::is_same_v<T, BlockerTileInfo>) {
                    auto* blocker = dynamic_cast<BlockerBubble*>(b);
                    ASSERT_NE(blocker, nullptr);
                    EXPECT_EQ(blocker->Type, t.BubbleType);
                } else if constexpr (std::is_same_v<T, BoosterTileInfo>) {
                    auto* booster = dynamic_cast<BoosterBubble*>(b);
                    ASSERT_NE(booster, nullptr);
                    EXPECT_EQ(booster->Type, t.BubbleType);
                } else if constexpr (std::is_same_v<T, CollectableTileInfo>) {
                    auto* fish = dynamic_cast<CollectableBubble*>(b);
                    ASSERT_NE(fish, nullptr);
                    EXPECT_EQ(fish->Type, t.Type);
                }
            },
            c.tile);
        if (std::string(c.cover).empty()) {
            // A bubble without a cover has just the one child of its own, which is why a cover
            // lands at index 1.
            EXPECT_EQ(b->transform().childCount(), 1);
        } else {
            ASSERT_EQ(b->transform().childCount(), 2);
            EXPECT_EQ(b->transform().GetChild(1)->gameObject().name(), c.cover);
            EXPECT_TRUE(b->transform().GetChild(1)->gameObject().activeInHierarchy());
        }
    }
}

// What the factory refuses: nothing is made, the cell stays empty, and a content fault says
// why; an empty cell is simply nothing.
TEST_F(BubbleFactoryTest, TilesItCannotBuildLeaveTheCellEmpty) {
    // The empty colour list replaces the default green, so that a random tile has no slot to
    // choose from.
    Start("", 1, {});
    Begin();
    struct Case {
        const char* name;
        TileEntry tile;
        const char* said;  // "" when nothing is logged
    };
    // The type numbers 9, -1 and 3 lie outside their pool lists, above and below, and must be
    // caught before they are used as an index. The any-colour type is refused without a message.
    const Case cases[] = {
        {"an empty cell", std::nullopt, ""},
        {"the any-colour type", TileInfo{BubbleTileInfo{ColorBubbleType::All, CoverType::None}},
         ""},
        {"a random tile without colours", TileInfo{RandomBubbleTileInfo{}},
         "a random tile needs at least one available colour"},
        {"a blocker type with no pool",
         TileInfo{BlockerTileInfo{static_cast<BlockerBubbleType>(9)}},
         "BlockerBubblePools has no pool at 9"},
        {"a booster type with no pool",
         TileInfo{BoosterTileInfo{static_cast<BoosterBubbleType>(-1)}},
         "BoosterBubblePools has no pool at -1"},
        {"a collectable type with no pool",
         TileInfo{CollectableTileInfo{static_cast<CollectableBubbleType>(3)}},
         "CollectableBubblePools has no pool at 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty log, so a line from an earlier case can neither satisfy
        // nor break the check.
        Debug::ClearRecord();
        EXPECT_EQ(scene->factory->CreateBubble(c.tile), nullptr);
        if (std::string(c.said).empty()) {
            // Stricter than looking for a certain text: a quiet refusal may log nothing whatever.
            EXPECT_TRUE(Debug::Lines().empty());
        } else {
            EXPECT_TRUE(GameHarness::LogContains(c.said));
        }
    }
    // Without its pools the factory builds nothing at all.
    scene->factory->BubblePool = nullptr;
    EXPECT_EQ(scene->factory->CreateBubble(TileInfo{BubbleTileInfo{Blue, CoverType::None}}),
              nullptr);
}

}  // namespace
}  // namespace qy::test
