// Guards the shipped level set as a player meets it: sixty levels in order, every bubble kind and
// booster kept back until the level whose guide explains it, each guide level showing what its
// guide talks about, boards that hang from the top when they appear, and goals the board can
// actually pay. The level check only looks at one file at a time; these rules span the set.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "level/board/GameplayConstants.hpp"
#include "level/board/LevelInfo.hpp"
#include "level/content/FileUtils.hpp"
#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"
#include "tests/support/BuildPaths.hpp"

namespace qy {
namespace {

constexpr int kShippedLevels = 60;

using CellTest = std::function<bool(const TileInfo&)>;

template <class T>
const T* As(const TileInfo& tile) {
    return std::get_if<T>(&tile);
}

bool HasCover(const TileInfo& tile, CoverType cover) {
    if (const auto* b = As<BubbleTileInfo>(tile)) return b->CoverType == cover;
    if (const auto* r = As<RandomBubbleTileInfo>(tile)) return r->CoverType == cover;
    return false;
}

CellTest Blocker(BlockerBubbleType type) {
    return [type](const TileInfo& t) {
        const auto* b = As<BlockerTileInfo>(t);
        return b && b->BubbleType == type;
    };
}

CellTest Booster(BoosterBubbleType type) {
    return [type](const TileInfo& t) {
        const auto* b = As<BoosterTileInfo>(t);
        return b && b->BubbleType == type;
    };
}

CellTest Cover(CoverType cover) {
    return [cover](const TileInfo& t) { return HasCover(t, cover); };
}

bool IsFish(const TileInfo& t) {
    return As<CollectableTileInfo>(t) != nullptr;
}

// Every authored cell of the board (only the cells a row's parity makes real).
std::vector<std::pair<std::pair<int, int>, const TileInfo*>> Cells(const LevelInfo& level) {
    std::vector<std::pair<std::pair<int, int>, const TileInfo*>> cells;
    for (int r = 0; r < level.Rows; ++r) {
        const auto& row = level.Tiles[static_cast<std::size_t>(r)].Tiles;
        const int width = level.Columns - (r % 2);
        for (int c = 0; c < width && c < static_cast<int>(row.size()); ++c)
            if (row[static_cast<std::size_t>(c)])
                cells.push_back({{r, c}, &*row[static_cast<std::size_t>(c)]});
    }
    return cells;
}

int Count(const LevelInfo& level, const CellTest& test) {
    int n = 0;
    for (const auto& [cell, tile] : Cells(level)) n += test(*tile) ? 1 : 0;
    return n;
}

class ShippedLevelsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Debug::SetEchoToStderr(false);
        auto saved = Resources::ContentRoot();
        Resources::SetContentRoot(qy::test::ContentDir());
        levels_.clear();
        for (int n = 1; n <= kShippedLevels; ++n) {
            auto level = FileUtils::LoadLevel(n);
            levels_.push_back(level.value_or(LevelInfo{}));
        }
        extra_ = FileUtils::FileExists(FileUtils::LevelKey(kShippedLevels + 1));
        Resources::SetContentRoot(saved);
    }
    static const LevelInfo& At(int n) { return levels_[static_cast<std::size_t>(n - 1)]; }

    static std::vector<LevelInfo> levels_;
    static bool extra_;
};

std::vector<LevelInfo> ShippedLevelsTest::levels_;
bool ShippedLevelsTest::extra_ = false;

TEST_F(ShippedLevelsTest, SixtyLevelsLoadInOrder) {
    for (int n = 1; n <= kShippedLevels; ++n)
        EXPECT_EQ(At(n).Number, n) << "level " << n << " is missing or fails the check";
    EXPECT_FALSE(extra_) << "a level beyond " << kShippedLevels << " would need its own guide plan";
}

// Each kind stays off the boards before its guide level and is plainly on the guide level.
TEST_F(ShippedLevelsTest, EachKindFirstAppearsOnItsGuideLevel) {
    struct Intro {
        const char* name;
        int level;
        CellTest test;
        int atLeast;  // how many the guide level shows
    };
    const std::vector<Intro> intros = {
        {"fish", GameplayConstants::GLv_Fish, IsFish, 2},
        {"bomb", GameplayConstants::GLv_Bomb, Booster(BoosterBubbleType::Bomb), 1},
        {"void", GameplayConstants::GLv_Void, Blocker(BlockerBubbleType::VoidBubble), 2},
        {"sticky", GameplayConstants::GLv_Sticky, Blocker(BlockerBubbleType::StickyBubble), 1},
        {"stone", GameplayConstants::GLv_Stone, Blocker(BlockerBubbleType::Stone), 2},
        {"iron", GameplayConstants::GLv_Iron, Blocker(BlockerBubbleType::IronBubble), 2},
        {"colour bomb", GameplayConstants::GLv_ColorBomb, Booster(BoosterBubbleType::ColorBomb), 1},
        {"horizontal bomb", GameplayConstants::GLv_HorizontalBomb,
         Booster(BoosterBubbleType::HorizontalBomb), 1},
        {"ice", GameplayConstants::GLv_Ice, Cover(CoverType::Ice), 3},
        {"cloud", GameplayConstants::GLv_Cloud, Cover(CoverType::Cloud), 3},
    };
    for (const Intro& intro : intros) {
        for (int n = 1; n < intro.level; ++n)
            EXPECT_EQ(Count(At(n), intro.test), 0)
                << intro.name << " on level " << n << ", before its guide on " << intro.level;
        EXPECT_GE(Count(At(intro.level), intro.test), intro.atLeast)
            << "the " << intro.name << " guide level " << intro.level << " barely shows one";
    }
}

TEST_F(ShippedLevelsTest, BoostersUnlockOnTheirGuideLevels) {
    struct Unlock {
        const char* name;
        int level;
        bool LevelInfo::*flag;
    };
    const std::vector<Unlock> unlocks = {
        {"rainbow", GameplayConstants::Player_Rainbow, &LevelInfo::IsRainbowBombAvailable},
        {"horizontal bomb", GameplayConstants::Player_HorizontalBomb,
         &LevelInfo::IsHorizontalBombAvailable},
        {"circle bomb", GameplayConstants::Player_CircleBomb, &LevelInfo::IsCircleBombAvailable},
    };
    for (const Unlock& u : unlocks) {
        for (int n = 1; n < u.level; ++n)
            EXPECT_FALSE(At(n).*u.flag) << u.name << " usable on level " << n;
        EXPECT_TRUE(At(u.level).*u.flag) << "the " << u.name << " guide level cannot use it";
    }
}

// A group that does not hang from row 0 would drop on the first shot, scoring for nothing and
// making the board the designer drew a different one.
TEST_F(ShippedLevelsTest, EveryBoardHangsFromTheTopRow) {
    for (int n = 1; n <= kShippedLevels; ++n) {
        const LevelInfo& level = At(n);
        std::set<std::pair<int, int>> cells, reached;
        std::vector<std::pair<int, int>> stack;
        for (const auto& [cell, tile] : Cells(level)) {
            cells.insert(cell);
            if (cell.first == 0) {
                reached.insert(cell);
                stack.push_back(cell);
            }
        }
        while (!stack.empty()) {
            auto [r, c] = stack.back();
            stack.pop_back();
            const int shift = r % 2;  // odd rows sit half a cell to the right
            const std::pair<int, int> around[] = {
                {r - 1, c - 1 + shift}, {r - 1, c + shift}, {r, c - 1}, {r, c + 1},
                {r + 1, c - 1 + shift}, {r + 1, c + shift}};
            for (const auto& next : around)
                if (cells.count(next) && reached.insert(next).second) stack.push_back(next);
        }
        for (const auto& cell : cells)
            if (!reached.count(cell))
                ADD_FAILURE() << "level " << n << ": cell (" << cell.first << ", " << cell.second
                              << ") floats when the level starts";
    }
}

// A goal asking for more than the board holds can never be met: the shooting bubbles only take
// colours still on the board, so they do not add to a colour's count.
TEST_F(ShippedLevelsTest, EveryGoalFitsItsBoard) {
    for (int n = 1; n <= kShippedLevels; ++n) {
        const LevelInfo& level = At(n);
        const int slots = static_cast<int>(level.AvailableColors.size());
        for (const LevelGoal& goal : level.Goals) {
            int amount = 0, have = 0;
            std::string what;
            if (const auto* g = std::get_if<CollectBubblesGoal>(&goal)) {
                if (g->Type == ColorBubbleType::All) continue;
                amount = g->Amount;
                what = "a colour";
                have = Count(level, [&](const TileInfo& t) {
                    if (const auto* b = As<BubbleTileInfo>(t)) return b->Type == g->Type;
                    const auto* r = As<RandomBubbleTileInfo>(t);
                    return r != nullptr;  // a slot may resolve to this colour
                });
            } else if (const auto* g = std::get_if<CollectRandomBubblesGoal>(&goal)) {
                amount = g->Amount;
                what = "a random colour";
                const int slot = static_cast<int>(g->Type) % slots;
                have = Count(level, [&](const TileInfo& t) {
                    if (const auto* r = As<RandomBubbleTileInfo>(t))
                        return static_cast<int>(r->Type) % slots == slot;
                    return As<BubbleTileInfo>(t) != nullptr;  // a fixed bubble may share the colour
                });
            } else if (const auto* g = std::get_if<CollectCollectablesGoal>(&goal)) {
                amount = g->Amount;
                what = "fish";
                have = Count(level, IsFish);
            } else if (const auto* g = std::get_if<CollectLeavesGoal>(&goal)) {
                amount = g->Amount;
                what = "leaves";
                for (const auto& [cell, tile] : Cells(level)) have += cell.first == 0 ? 1 : 0;
            }
            EXPECT_LE(amount, have) << "level " << n << " asks for " << amount << " " << what
                                    << " but the board holds " << have;
        }
    }
}

// The set as a whole: every background and every kind of goal shows up somewhere.
TEST_F(ShippedLevelsTest, TheSetUsesEveryBackgroundAndGoalKind) {
    std::set<std::string> backgrounds;
    bool colour = false, random = false, fish = false, leaves = false, clear = false;
    for (const LevelInfo& level : levels_) {
        backgrounds.insert(level.BackgroundSprite);
        for (const LevelGoal& goal : level.Goals) {
            if (const auto* g = std::get_if<CollectBubblesGoal>(&goal))
                (g->Type == ColorBubbleType::All ? clear : colour) = true;
            random |= std::holds_alternative<CollectRandomBubblesGoal>(goal);
            fish |= std::holds_alternative<CollectCollectablesGoal>(goal);
            leaves |= std::holds_alternative<CollectLeavesGoal>(goal);
        }
    }
    for (const char* bg : {"bg_meadow", "bg_ocean", "bg_sunset", "bg_night"})
        EXPECT_TRUE(backgrounds.count(bg)) << bg;
    EXPECT_TRUE(colour && random && fish && leaves && clear);
}

}  // namespace
}  // namespace qy
