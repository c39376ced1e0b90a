#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "economy/CoinsSystem.hpp"
#include "level/content/GameConfiguration.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/math/Clock.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {

// A headless engine with a fresh store, the clock pinned, and a tuning record with the
// numbers the cases are written against (5 lives, one every 30 minutes).
class EconomyFixture : public ::testing::Test {
  protected:
    static GameConfiguration Config() {
        GameConfiguration c;
        c.MaxLives = 5;
        c.TimeToNextLife = 1800;
        c.LivesRefillCost = 600;
        c.InitialCoins = 1000;
        c.RainbowBubbleBoosterAmount = 3;
        c.RainbowBubbleBoosterPrice = 400;
        return c;
    }
    void SetUp() override {
        Clock::SetFixed(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} +
                        std::chrono::hours(9));
        CoinsSystem::Shared().SetGameConfig(config);
        Debug::ClearRecord();
    }
    void TearDown() override {
        CoinsSystem::Shared().UseLoadedGameConfig();
        Clock::UseRealTime();
    }

    GameConfiguration config = Config();
    GameHarness h;
};

}  // namespace qy::test
