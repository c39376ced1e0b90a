#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "level/content/GameConfiguration.hpp"
#include "platform/core/Component.hpp"

namespace qy {

// Gives lives back on a real-time countdown that also runs while the game is closed: the
// moment the next life is due is stored ("next_life_time") and rewritten every second, so
// each screen that carries this component picks the countdown up where the last one left it.
// Lives and the countdown change only through it (and LivesSystem underneath).
class CheckForFreeLives : public Component {
  public:
    using Seconds = std::chrono::seconds;
    using UpdateListener = std::function<void(Seconds timeLeft, int lives)>;
    using FinishListener = std::function<void(int lives)>;

    // The tuning record (MaxLives, TimeToNextLife, LivesRefillCost); the loaded configuration
    // unless set.
    std::optional<GameConfiguration> GameConfig;

    CheckForFreeLives() = default;
    explicit CheckForFreeLives(const GameConfiguration& config) : GameConfig(config) {}

    bool isRunningCountdown = false;
    float accTime = 0.0f;
    Seconds timeSpan{0};

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Brings the stored lives up to date with the stored due time: lives earned while away
    // are added (up to the maximum) and the countdown resumes.
    void CheckLives();
    void StartCountdown(int seconds);
    void StopCountdown();
    void SetTimeToNextLife(int seconds);

    void AddLife();
    void RemoveLife();
    // A full refill for LivesRefillCost coins, written as one batch. Callers check the balance.
    void RefillLives();

    int Lives() const;
    const GameConfiguration& config() const;

    // Adds both listeners and tells the update listener the current countdown at once (or the
    // finished one the lives, when they are full). Returns the id to unsubscribe with.
    int Subscribe(UpdateListener update, FinishListener finish);
    void Unsubscribe(int id);

    // The one on the current scene, if any.
    static CheckForFreeLives* Find();

  private:
    void NotifyUpdate();
    void NotifyFinished();

    struct Entry {
        int id;
        UpdateListener update;
        FinishListener finish;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace qy
