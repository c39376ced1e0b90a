#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "rules/GameLogic.hpp"
#include "screens/game/GameScreen.hpp"
#include "services/MessageCenter.hpp"
#include "services/PrefKeys.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {

// The game scene booted headless on a 540 x 960 screen, 60 frames a second. A level can be
// chosen in the store before the scene starts, and other stored keys set by beforeBoot.
struct GameSceneFixture {
    GameHarness harness{GameHarness::Options{.screenWidth = 540, .screenHeight = 960}};
    GameScreen* screen = nullptr;

    explicit GameSceneFixture(int selectedLevel = 0, const std::function<void()>& beforeBoot = {}) {
        MessageCenter::ClearALLMessageListener();
        if (selectedLevel > 0) PlayerPrefs::SetInt(PrefKeys::LastSelectedLevel.Name, selectedLevel);
        if (beforeBoot) beforeBoot();
        harness.BootScene("Game");
        GameObject* object = GameObject::Find("GameScreen");
        screen = object ? object->GetComponent<GameScreen>() : nullptr;
        harness.Frames(1);  // the controller starts
    }
    ~GameSceneFixture() { MessageCenter::ClearALLMessageListener(); }

    bool Asked(const std::string& key) const {
        for (const auto& k : screen->popupRequests())
            if (k == key) return true;
        return false;
    }
    // Runs until the intro and the goals popup are over and the rules have started the level.
    void SkipIntro() { harness.RunFor(2.0f + 0.1f + 1.5f + 0.6f); }
};

}  // namespace qy::test
