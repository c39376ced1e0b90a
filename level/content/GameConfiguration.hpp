#pragma once

#include <string>
#include <string_view>

namespace qy {

struct GameConfigurationResult;

// The designers' tuning record, read from "Config/GameConfiguration". The values live in that
// file (each with the reason for it); the numbers below are only a fallback for a field the
// file lacks, so that a broken file is reported without leaving the game with zero lives.
struct GameConfiguration {
    int DefaultBubbleScore = 10;
    int MaxLives = 5;
    int TimeToNextLife = 1800;  // seconds
    int LivesRefillCost = 600;
    int InitialCoins = 1000;
    int SuperAimBoosterAmount = 3;
    int SuperAimBoosterPrice = 300;
    int RainbowBubbleBoosterAmount = 3;
    int RainbowBubbleBoosterPrice = 400;
    int HorizontalBombBoosterAmount = 3;
    int HorizontalBombBoosterPrice = 450;
    int CircleBombBoosterAmount = 3;
    int CircleBombBoosterPrice = 500;
    int NumExtraBubbles = 5;
    int NumAdsExtraBubbles = 3;
    int ExtraBubblesCost = 100;

    static constexpr std::string_view kKey = "Config/GameConfiguration";

    // Every field must be a whole number of 1 or more.
    static GameConfigurationResult Parse(std::string_view text, const std::string& file);
    static GameConfigurationResult Load();

    // The record the game runs with: loaded once, faults written to the debug log.
    static const GameConfiguration& Current();
    // Reads the file again on the next Current() (after the content folder changed).
    static void Reload();

    bool operator==(const GameConfiguration&) const = default;
};

}  // namespace qy
