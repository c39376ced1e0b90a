/*
 * Builds a small scene in which the real popups can be opened and pressed without a playable
 * level. SetUp fixes the clock and the configuration, starts the services and loads a scene whose
 * screen is a StandInLevel, which answers the popups' questions from plain fields and writes down
 * their commands. Tests then use Open or Top to reach a popup, press its buttons, and read the
 * calls, the events or the stored numbers. Everything works through the one harness, whose frames
 * must be run for loading, closing and delayed answers to happen.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "economy/CheckForFreeLives.hpp"
#include "economy/CoinsSystem.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/math/Clock.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Canvas.hpp"
#include "screens/BaseScreen.hpp"
#include "screens/GameComponents.hpp"
#include "screens/endgame/LevelController.hpp"
#include "services/ADManager.hpp"
#include "services/PersistentServices.hpp"
#include "services/PrefKeys.hpp"
#include "services/ServiceSettings.hpp"
#include "services/VideoAdEnum.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {

// A level controller that records what the popups ask of it.
class StandInLevel : public BaseScreen, public LevelController {
  public:
    // Tests write these fields directly to choose what the popups will be told. Input starts
    // locked, so an unlock shows up both here and in the calls.
    int level = 1;
    int bubblesLeft = 0;
    bool chaining = false;
    bool locked = true;
    bool special = false;
    bool superAim = false;
    // Commands in the order they arrived, as text such as "unlock" or "add 3". Tests compare the
    // whole list, so an extra command or a changed order fails them.
    std::vector<std::string> calls;

    int CurrentLevel() const override { return level; }
    // Only the request is recorded; bubblesLeft stays as it is, unlike in AddBubbles.
    void ContinueGame(int bubbles) override {
        calls.push_back("continue " + std::to_string(bubbles));
    }
    void RestartGame() override { calls.push_back("restart"); }
    void OpenLosePopup() override { calls.push_back("lose"); }
    void StartGame() override { calls.push_back("start"); }
    void UnlockInput() override {
        locked = false;
        calls.push_back("unlock");
    }
    bool IsInputLocked() const override { return locked; }
    bool IsChainingVoids() const override { return chaining; }
    void OpenTopCanvas() override { calls.push_back("top open"); }
    void CloseTopCanvas() override { calls.push_back("top close"); }
    int NumBubblesLeft() const override { return bubblesLeft; }
    void AddBubbles(int count) override {
        bubblesLeft += count;
        calls.push_back("add " + std::to_string(count));
    }
    bool HasSpecialBubble() const override { return special; }
    bool IsPlayingEndGameSequence() const override { return false; }
    void ApplyBooster(PurchasableBoosterBubbleType type) override {
        calls.push_back("apply " + std::to_string(static_cast<int>(type)));
        if (type == PurchasableBoosterBubbleType::SuperAim) superAim = true;
    }
    bool IsSuperAimEnabled() const override { return superAim; }
};

// The game scene reduced to what the end popups need: a canvas, the stand-in controller named
// "GameScreen", the lives countdown, the services with scripted SDKs, the real popup templates.
class EndGameScene : public ::testing::Test {
  protected:
    void SetUp() override {
        GameComponents::RegisterAll();
        // A fixed date keeps the results the same on whatever day the tests run.
        Clock::SetFixed(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23});
        // Default prices replace the loaded ones, so the expected numbers do not follow tuned
        // content. The coins system is shared, which is why TearDown has to put the loaded
        // configuration back.
        CoinsSystem::Shared().SetGameConfig(GameConfiguration{});
        Resources::ClearTemplateCache();
        ServiceSettings settings;
        settings.IsExport = true;
        settings.adCd = 20;
        PersistentServices::Ensure(h.engine(), settings);
        // The callback runs on each load of the scene and points screen and lives at the new
        // objects. Pointers a test copied before a reload must not be used after it.
        h.engine().RegisterScene("EndGameTest", [this](Engine& e) {
            auto* canvas = e.CreateObject("Canvas")->AddComponent<Canvas>();
            screen = e.CreateObject("GameScreen")->AddComponent<StandInLevel>();
            screen->canvas = canvas;
            lives = e.CreateObject("Lives")->AddComponent<CheckForFreeLives>(GameConfiguration{});
        });
        h.engine().LoadScene("EndGameTest");
        h.engine().FlushSceneLoad();
        h.Frames(2);
        ads = ADManager::Instance();
        // Start-up reports its own events and log lines; dropping them lets a test expect exact
        // lists from its first action on.
        h.analytics().events.clear();
        Debug::ClearRecord();
    }
    void TearDown() override {
        CoinsSystem::Shared().UseLoadedGameConfig();
        Clock::UseRealTime();
    }

    // The scene again from scratch, after a popup left it for the map.
    void Rebuild() {
        // The wait lets the change to the map finish before this scene is loaded over it. The new
        // controller starts again at level 1 with no calls, while PlayerPrefs is left alone, so
        // lives, coins and gifts carry over.
        h.RunFor(1.5f);
        h.engine().LoadScene("EndGameTest");
        h.engine().FlushSceneLoad();
        h.Frames(2);
        h.analytics().events.clear();
    }

    // Waits at most 10 frames for the stack to grow, as templates do not open at once. If the
    // setup callback never ran, the failure is reported with the debug log and null is returned,
    // but the test goes on, so callers assert before using the result. Events raised while opening
    // are thrown away.
    template <class T>
    T* Open(const std::string& name) {
        T* opened = nullptr;
        const size_t before = screen->CurrentPopups.size();
        screen->OpenPopup<T>("Popups/" + name, [&opened](T& p) { opened = &p; });
        for (int i = 0; i < 10 && screen->CurrentPopups.size() == before; ++i) h.Frames(1);
        if (!opened) {
            std::string log;
            for (const auto& line : Debug::Lines()) log += line + "\n";
            ADD_FAILURE() << name << " did not open:\n" << log;
        }
        h.Frames(1);  // its Start
        h.analytics().events.clear();
        return opened;
    }
    // The popup on top of the stack, of type T, when there is one.
    template <class T>
    T* Top() {
        // Looks at the top popup alone: null means an empty stack or a top popup of another type,
        // even if a T lies further down.
        if (screen->CurrentPopups.empty()) return nullptr;
        GameObject* top = screen->CurrentPopups.back().get();
        return top ? top->GetComponent<T>() : nullptr;
    }
    // Events since the last call, as "name" or "name value".
    std::vector<std::string> TakeEvents() {
        // Taking empties the record, so two calls in a row give the events and then nothing. An
        // event with the value 3 becomes "a_gq_fail_retry 3".
        std::vector<std::string> out;
        for (const auto& e : h.analytics().events)
            out.push_back(e.value ? e.name + " " + *e.value : e.name);
        h.analytics().events.clear();
        return out;
    }
    // The default of -1 tells a missing key from a stored zero.
    static int Coins() { return PlayerPrefs::GetInt(PrefKeys::NumCoins.Name, -1); }
    static int Lives() { return PlayerPrefs::GetInt(PrefKeys::NumLives.Name, -1); }
    // Plays one rewarded video asked for under entryPoint, to its end or closed early. On return
    // the result has reached the popups, and the events hold only what came after the video.
    void WatchVideo(int entryPoint, bool toTheEnd) {
        h.ads().rewardedReady = true;
        ads->ShowRewardVideo(entryPoint);
        if (toTheEnd)
            h.ads().WatchRewardedToEnd();
        else
            h.ads().CloseRewardedEarly();
        // The manager's own reports stop here; what follows is the popups' answer.
        h.analytics().events.clear();
        h.RunFor(0.7f);  // the manager tells the popups half a second later
    }

    using Events = std::vector<std::string>;
    GameHarness h;
    StandInLevel* screen = nullptr;
    CheckForFreeLives* lives = nullptr;
    ADManager* ads = nullptr;
};

}  // namespace qy::test
