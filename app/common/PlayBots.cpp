/*
 * Plays levels without a person: a bot looks at the session and returns the steps of its next
 * turn, and PlayWithBot feeds them to the session until the level ends. The greedy bot sweeps the
 * aiming band, asks the shooter where each angle lands, judges each landing cell on a copy of the
 * board and keeps the best by progress, bursts, falls and group, in that order. The random bot
 * draws an angle from the same band and ignores the board.
 */
#include "app/common/PlayBots.hpp"

#include <climits>
#include <map>
#include <tuple>
#include <type_traits>
#include <variant>

#include "level/board/BubbleTypes.hpp"
#include "level/board/Level.hpp"
#include "level/board/LevelUtils.hpp"
#include "level/bubbles/BlockerBubble.hpp"
#include "level/bubbles/CollectableBubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/goals/LevelGoal.hpp"
#include "rules/GameLogic.hpp"
#include "screens/game/GameScreen.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"

namespace qy {
namespace {

bool IsSticky(const Bubble* b) {
    const auto* blocker = dynamic_cast<const BlockerBubble*>(b);
    return blocker && blocker->Type == BlockerBubbleType::StickyBubble;
}

// What left the board in a prediction, counted the way the goals count it.
struct Gone {
    std::map<int, int> colours;
    int any = 0;
    int fish = 0;
    int leaves = 0;

    void Add(const Bubble* b, const std::vector<bool>& leafColumns, bool burst) {
        ++any;
        if (const auto* colour = dynamic_cast<const ColorBubble*>(b))
            ++colours[static_cast<int>(colour->Type)];
        if (dynamic_cast<const CollectableBubble*>(b)) ++fish;
        // Only a bubble that bursts in row 0 releases its leaf; a falling one never sits there.
        if (burst && b->Row == 0 && b->Column >= 0 &&
            static_cast<std::size_t>(b->Column) < leafColumns.size() &&
            leafColumns[static_cast<std::size_t>(b->Column)])
            ++leaves;
    }
};

// Tuples compare from the left, so (1, 0, 0, 1) beats (0, 9, 9, 9): a goal gained outweighs more
// bubbles burst.
auto Key(const ShotOutcome& o) {
    return std::tuple(o.progress, o.bursts, o.falls, o.group);
}

}  // namespace

// Goals() keeps the order of levelInfo.Goals, which is what lets one index pair a goal with its
// progress. For a single colour, need 10 and have 4 gives 6 missing; a goal already passed gives 0
// and so adds nothing to a prediction.
std::vector<GoalTarget> GoalTargets(const PlaySession& session) {
    std::vector<GoalTarget> out;
    std::vector<GoalProgress> progress = session.Goals();
    const auto& goals = session.screen().levelInfo.Goals;
    for (std::size_t i = 0; i < goals.size(); ++i) {
        GoalTarget t;
        const int missing = i < progress.size() ? progress[i].need - progress[i].have : 0;
        t.missing = missing > 0 ? missing : 0;
        std::visit(
            [&](const auto& g) {
                using T = std::decay_t<decltype(g)>;
                if constexpr (std::is_same_v<T, CollectBubblesGoal>) {
                    if (g.Type == ColorBubbleType::All) {
                        t.kind = GoalTarget::Kind::AnyColour;
                        t.missing = INT_MAX / 4;  // met only by an empty board
                    } else {
                        t.colour = static_cast<int>(g.Type);
                    }
                } else if constexpr (std::is_same_v<T, CollectRandomBubblesGoal>) {
                    t.colour = static_cast<int>(g.ConcreteType);
                } else if constexpr (std::is_same_v<T, CollectCollectablesGoal>) {
                    t.kind = GoalTarget::Kind::Fish;
                } else {
                    t.kind = GoalTarget::Kind::Leaves;
                }
            },
            goals[i]);
        out.push_back(t);
    }
    return out;
}

ShotOutcome PredictOutcome(const Level& board, ColorBubble& shot, int row, int column,
                           const std::vector<GoalTarget>& targets,
                           const std::vector<bool>& leafColumns) {
    Level copy = board;
    while (row >= copy.Rows) copy.AddBottomRow();
    // Rows are added for a shot that lands under the last one; a negative row or column gives an
    // empty outcome, before the shot has been touched.
    if (row < 0 || static_cast<std::size_t>(row) >= copy.Tiles.size()) return {};
    auto& line = copy.Tiles[static_cast<std::size_t>(row)];
    if (column < 0) return {};
    if (static_cast<std::size_t>(column) >= line.size())
        line.resize(static_cast<std::size_t>(column) + 1, nullptr);
    // The searches get the shot itself, so its Row and Column must name the landing cell while
    // they run. Both are put back further down; a return added in between would leave the queue's
    // bubble with a board position.
    const int oldRow = shot.Row;
    const int oldColumn = shot.Column;
    shot.Row = row;
    shot.Column = column;
    line[static_cast<std::size_t>(column)] = &shot;

    ShotOutcome out;
    Gone gone;
    std::vector<ColorBubble*> group = LevelUtils::GetMatches(copy, shot);
    out.group = group.empty() ? 1 : static_cast<int>(group.size());
    if (static_cast<int>(group.size()) >= GameLogic::kNumBubblesNeededForMatch) {
        for (ColorBubble* b : group) {
            // An iced bubble counts toward the match size but stays in the copy, so it can still
            // hold up what hangs from it.
            if (b->CoverType == CoverType::Ice) continue;  // only its ice breaks
            copy.Tiles[static_cast<std::size_t>(b->Row)][static_cast<std::size_t>(b->Column)] =
                nullptr;
            ++out.bursts;
            // The shot bubble is not on the board yet for the goals' leaf; it counts as a colour.
            gone.Add(b, b == &shot ? std::vector<bool>{} : leafColumns, true);
        }
        // The burst cells must be empty by now, because this search works on what is left. An
        // island of two or more with a sticky bubble stays; a lone sticky bubble falls.
        for (const auto& island : LevelUtils::FindFloatingIslands(copy)) {
            bool held = island.size() >= 2 && std::any_of(island.begin(), island.end(),
                                                          [](Bubble* b) { return IsSticky(b); });
            if (held) continue;
            for (Bubble* b : island) {
                ++out.falls;
                gone.Add(b, leafColumns, false);
            }
        }
    }
    shot.Row = oldRow;
    shot.Column = oldColumn;

    for (const GoalTarget& t : targets) {
        int counted = 0;
        switch (t.kind) {
            case GoalTarget::Kind::Colour: {
                auto it = gone.colours.find(t.colour);
                counted = it == gone.colours.end() ? 0 : it->second;
                break;
            }
            case GoalTarget::Kind::AnyColour:
                counted = gone.any;
                break;
            case GoalTarget::Kind::Fish:
                counted = gone.fish;
                break;
            case GoalTarget::Kind::Leaves:
                counted = gone.leaves;
                break;
        }
        // Capped per goal: with 2 fish missing, 3 falling fish add 2. Goals are summed, so one
        // bubble can add to its colour's goal and to the any-colour goal.
        out.progress += std::min(counted, t.missing);
    }
    return out;
}

std::optional<std::vector<PlayStep>> GreedyBot::Next(PlaySession& session) {
    PlayerBubbles& queue = session.queue();
    Shooter& shooter = session.shooter();
    GameLogic& logic = session.logic();
    if (!logic.level) return std::nullopt;
    // A special bubble is not a ColorBubble, so primary is null and its outcomes stay empty. They
    // tie, and the landing angle nearest 90 wins.
    auto* primary = dynamic_cast<ColorBubble*>(queue.currentBubble.get());
    auto* secondary = dynamic_cast<ColorBubble*>(queue.secondaryBubble.get());
    const bool canSwap = primary && secondary && secondary != primary &&
                         queue.NumBubblesLeft >= 2 && !queue.IsSpecialBubbleActive &&
                         secondary->Type != primary->Type;
    std::vector<GoalTarget> targets = GoalTargets(session);
    std::vector<bool> leafColumns;
    for (const auto& leaf : logic.leaves) leafColumns.push_back(static_cast<bool>(leaf));

    struct Best {
        std::optional<float> angle;
        ShotOutcome outcome;
    };
    Best mine, other;
    auto consider = [](Best& best, float angle, const ShotOutcome& o) {
        // Equal outcomes keep the angle nearer straight up: the shorter, surer flight.
        if (!best.angle || Key(o) > Key(best.outcome) ||
            (Key(o) == Key(best.outcome) &&
             std::fabs(angle - 90.0f) < std::fabs(*best.angle - 90.0f))) {
            best.angle = angle;
            best.outcome = o;
        }
    };
    // Many angles can end in the same cell and the outcome depends on the cell, so it is worked
    // out once per cell. Each landing angle is still weighed, for the tie-break toward 90.
    std::map<std::pair<int, int>, std::pair<ShotOutcome, ShotOutcome>> seen;
    const float low = shooter.MaxAngle + kAngleStep;
    // Both edges of the band are left out. With MaxAngle 10 the sweep starts at 10.5 and count is
    // 160 / 0.5 - 1 = 319, so the last angle is 10.5 + 318 * 0.5 = 169.5.
    const int count = static_cast<int>((180.0f - 2.0f * shooter.MaxAngle) / kAngleStep) - 1;
    for (int i = 0; i < count; ++i) {
        const float angle = low + kAngleStep * static_cast<float>(i);
        std::optional<LandingPrediction::Cell> cell = shooter.PredictLandingAtAngle(angle);
        if (!cell) continue;
        auto key = std::pair{cell->Row, cell->Column};
        auto it = seen.find(key);
        if (it == seen.end()) {
            ShotOutcome a, b;
            if (primary)
                a = PredictOutcome(*logic.level, *primary, cell->Row, cell->Column, targets,
                                   leafColumns);
            if (canSwap)
                b = PredictOutcome(*logic.level, *secondary, cell->Row, cell->Column, targets,
                                   leafColumns);
            it = seen.emplace(key, std::pair{a, b}).first;
        }
        consider(mine, angle, it->second.first);
        if (canSwap) consider(other, angle, it->second.second);
    }
    shooter.EndPredictions();
    if (!mine.angle) {
        // No aim in the band meets the board (or the bubble is special): straight up.
        return std::vector<PlayStep>{PlayStep::Angle(90.0f)};
    }
    // A tie keeps the loaded bubble, so a swap is made only for a strictly better outcome.
    if (canSwap && other.angle && Key(other.outcome) > Key(mine.outcome))
        return std::vector<PlayStep>{PlayStep{PlayStep::Kind::Swap}, PlayStep::Angle(*other.angle)};
    return std::vector<PlayStep>{PlayStep::Angle(*mine.angle)};
}

// Uses the greedy bot's grid of angles: with MaxAngle 10, pick gives 0 to 318 and the shot lies
// between 10.5 and 169.5. The generator lives in the bot, so each turn goes on with the sequence
// its seed began.
std::optional<std::vector<PlayStep>> RandomBot::Next(PlaySession& session) {
    const float maxAngle = session.shooter().MaxAngle;
    const float step = GreedyBot::kAngleStep;
    const int count = static_cast<int>((180.0f - 2.0f * maxAngle) / step) - 1;
    std::uniform_int_distribution<int> pick(0, count - 1);
    return std::vector<PlayStep>{
        PlayStep::Angle(maxAngle + step * static_cast<float>(1 + pick(rng_)))};
}

PlayReport PlayWithBot(PlaySession& session, bool greedy, std::uint32_t seed, int maxSteps) {
    GreedyBot greedyBot;
    RandomBot randomBot(seed);
    int steps = 0;
    int refusedInARow = 0;
    // maxSteps is tested between turns, so a swap and the shot after it are not split and the
    // count can end one above the limit.
    while (steps < maxSteps && session.WaitForTurn()) {
        std::optional<std::vector<PlayStep>> next =
            greedy ? greedyBot.Next(session) : randomBot.Next(session);
        if (!next) break;
        for (const PlayStep& step : *next) {
            StepRecord r = session.Play(step);
            ++steps;
            // Counts across turns, and an accepted step sets it back to 0, so a refused swap
            // followed by a good shot does not add up.
            refusedInARow = r.refused ? refusedInARow + 1 : 0;
            // Steps left over after the end are dropped, as Play would record them as refused.
            if (session.Ended()) break;
        }
        // A bot that keeps being refused would loop for ever.
        if (refusedInARow >= 3) break;
    }
    return session.Finish();
}

}  // namespace qy
