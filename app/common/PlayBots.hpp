#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "app/common/PlaySession.hpp"

namespace qy {

class ColorBubble;
class Level;

// What a shot is expected to do, judged on a copy of the board with the rules' own searches:
// the group of the shot's colour around its landing cell bursts when it holds three or more,
// then every group left hanging from nothing falls.
struct ShotOutcome {
    // Bubbles that count toward a goal not yet met (capped at what each goal still needs).
    int progress = 0;
    int bursts = 0;
    int falls = 0;
    // The shot's own colour group after it lands (what a shot that bursts nothing builds).
    int group = 0;
};

// What one goal counts and how many it still needs, for the prediction.
struct GoalTarget {
    enum class Kind { Colour, AnyColour, Fish, Leaves };
    Kind kind = Kind::Colour;
    int colour = 0;  // a ColorBubbleType, for Kind::Colour
    int missing = 0;
};

// The goals of the session's level as targets, with what each still needs.
std::vector<GoalTarget> GoalTargets(const PlaySession& session);

// Judges a colour shot settling in (row, column) of the board; leafColumns marks the columns of
// row 0 with a leaf above them. The board is not changed (the shot's own cell is restored).
ShotOutcome PredictOutcome(const Level& board, ColorBubble& shot, int row, int column,
                           const std::vector<GoalTarget>& targets,
                           const std::vector<bool>& leafColumns);

// The bots choose the next steps of a session: one shot, preceded by a swap when the bubble
// beside the launcher would do better. Both return nothing when they find no shot at all.
class GreedyBot {
  public:
    // Angles are tried across the band in steps of this many degrees.
    static constexpr float kAngleStep = 0.5f;

    std::optional<std::vector<PlayStep>> Next(PlaySession& session);
};

class RandomBot {
  public:
    explicit RandomBot(std::uint32_t seed) : rng_(seed ^ 0x9e3779b9u) {}
    std::optional<std::vector<PlayStep>> Next(PlaySession& session);

  private:
    std::mt19937 rng_;
};

// Plays a whole level with a bot: steps until the level ends or the bot has nothing to do.
PlayReport PlayWithBot(PlaySession& session, bool greedy, std::uint32_t seed, int maxSteps = 400);

}  // namespace qy
