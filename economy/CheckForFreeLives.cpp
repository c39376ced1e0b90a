#include "economy/CheckForFreeLives.hpp"

#include <algorithm>

#include "economy/CoinsSystem.hpp"
#include "economy/LifeAtStake.hpp"
#include "economy/LivesSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/loop/Time.hpp"
#include "platform/math/Clock.hpp"
#include "platform/store/PrefsBatch.hpp"
#include "services/NextLifeTime.hpp"

namespace qy {

namespace {

// The level controller's object; while it exists a level is being played.
constexpr std::string_view kGameScreenName = "GameScreen";

long long WholeSeconds(std::chrono::system_clock::duration d) {
    return std::chrono::duration_cast<std::chrono::seconds>(d).count();
}

}  // namespace

const GameConfiguration& CheckForFreeLives::config() const {
    return GameConfig ? *GameConfig : GameConfiguration::Current();
}

int CheckForFreeLives::Lives() const {
    return LivesSystem::Lives(config());
}

CheckForFreeLives* CheckForFreeLives::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    for (const auto& object : Engine::Current().objects()) {
        if (object->IsDestroying() || !object->activeInHierarchy()) continue;
        if (auto* checker = object->GetComponent<CheckForFreeLives>()) return checker;
    }
    return nullptr;
}

void CheckForFreeLives::Awake() {
    LivesSystem::EnsureCreated(config());
    CheckLives();
}

void CheckForFreeLives::CheckLives() {
    isRunningCountdown = false;
    const int maxLives = config().MaxLives;
    const int interval = config().TimeToNextLife;
    const int lives = Lives();
    if (lives >= maxLives) return;

    std::optional<NextLifeTime::TimePoint> due = NextLifeTime::Read();
    if (!due) {
        // Lives are short but no due time is stored (it was damaged, or removed by hand):
        // without a countdown they would never come back, so a fresh one starts.
        StartCountdown(interval);
        return;
    }
    const auto now = Clock::Now();
    if (*due > now) {
        // A clock set back leaves the due time far ahead; no life is ever more than one
        // interval away.
        long long left = std::min<long long>(WholeSeconds(*due - now), interval);
        StartCountdown(static_cast<int>(std::max<long long>(left, 0)));
        return;
    }
    const long long elapsed = WholeSeconds(now - *due);
    const long long gained = lives + elapsed / interval + 1;
    const int newLives = static_cast<int>(std::min<long long>(gained, maxLives));
    LivesSystem::Shared().SetLives(config(), newLives);
    if (gained < maxLives) StartCountdown(static_cast<int>(interval - elapsed % interval));
    for (const Entry& e : std::vector<Entry>(listeners_))
        if (e.finish) e.finish(newLives);
}

void CheckForFreeLives::StartCountdown(int seconds) {
    SetTimeToNextLife(seconds);
    timeSpan = Seconds(seconds);
    isRunningCountdown = true;
    NotifyUpdate();
}

void CheckForFreeLives::SetTimeToNextLife(int seconds) {
    NextLifeTime::Write(Clock::Now() + Seconds(seconds));
}

void CheckForFreeLives::StopCountdown() {
    isRunningCountdown = false;
    NotifyFinished();
}

void CheckForFreeLives::Update() {
    if (!isRunningCountdown) return;
    accTime += Time::deltaTime();
    if (accTime < 1.0f) return;
    // The excess over a second is dropped, and the due time rewritten from what is left, so
    // the countdown can run late but never faster than the clock.
    accTime = 0.0f;
    timeSpan -= Seconds(1);
    if (timeSpan.count() < 0) timeSpan = Seconds(0);
    SetTimeToNextLife(static_cast<int>(timeSpan.count()));
    NotifyUpdate();
    if (timeSpan.count() <= 0) {
        StopCountdown();
        AddLife();
    }
}

void CheckForFreeLives::OnApplicationPause(bool paused) {
    if (!paused) CheckLives();
}

void CheckForFreeLives::OnApplicationQuit() {
    // Closing the game is no way out of a level that is going badly; but a level already won
    // (or lost, its life already taken) is over, and closing then costs nothing.
    GameObject* level = GameObject::Find(kGameScreenName);
    if (!level) return;
    const LifeAtStake* stake = FindLifeAtStake(level);
    if (!stake || stake->IsLifeAtStake()) RemoveLife();
}

void CheckForFreeLives::AddLife() {
    LivesSystem::Shared().AddLife(config());
    if (Lives() >= config().MaxLives)
        StopCountdown();
    else if (!isRunningCountdown)
        StartCountdown(config().TimeToNextLife);
}

void CheckForFreeLives::RemoveLife() {
    LivesSystem::Shared().RemoveLife(config());
    if (Lives() < config().MaxLives && !isRunningCountdown) StartCountdown(config().TimeToNextLife);
}

void CheckForFreeLives::RefillLives() {
    PrefsBatch batch;
    if (!batch.ok()) {
        Debug::Log("Lives: the refill was not made, the store cannot take it as one change");
        return;
    }
    LivesSystem::Shared().Refill(config());
    CoinsSystem::Shared().SpendCoins(config().LivesRefillCost);
    if (!batch.Commit()) {
        Debug::Log("Lives: the refill was not stored; nothing was spent");
        return;
    }
    StopCountdown();
}

int CheckForFreeLives::Subscribe(UpdateListener update, FinishListener finish) {
    int id = nextId_++;
    listeners_.push_back({id, update, finish});
    const int lives = Lives();
    if (lives < config().MaxLives) {
        if (update) update(timeSpan, lives);
    } else if (finish) {
        finish(lives);
    }
    return id;
}

void CheckForFreeLives::Unsubscribe(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void CheckForFreeLives::NotifyUpdate() {
    const int lives = Lives();
    for (const Entry& e : std::vector<Entry>(listeners_))
        if (e.update) e.update(timeSpan, lives);
}

void CheckForFreeLives::NotifyFinished() {
    const int lives = Lives();
    for (const Entry& e : std::vector<Entry>(listeners_))
        if (e.finish) e.finish(lives);
}

}  // namespace qy
