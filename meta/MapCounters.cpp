/*
 * Keeps two text labels in step with the stored lives and coins. Start has both values created
 * before anything reads them, subscribes to balance changes and draws once. Update then redraws on
 * a timer, and OnDestroy ends the subscription, whose callback holds a pointer to this object.
 */
#include "meta/MapCounters.hpp"

#include <string>

#include "economy/CoinsSystem.hpp"
#include "economy/LivesSystem.hpp"
#include "level/content/GameConfiguration.hpp"
#include "platform/loop/Time.hpp"

namespace qy {

void MapCounters::Start() {
    // A fresh install gets its starting coins and full lives written the first time the map
    // shows them.
    CoinsSystem::Shared().EnsureCreated();
    LivesSystem::EnsureCreated(GameConfiguration::Current());
    coinsListener_ = CoinsSystem::Shared().Subscribe([this](int balance) {
        if (Text* t = coins.get()) t->SetText(std::to_string(balance));
    });
    Show();
}

void MapCounters::OnDestroy() {
    // Zero stands for no subscription, so a component destroyed before Start has nothing to
    // remove.
    if (coinsListener_ != 0) CoinsSystem::Shared().Unsubscribe(coinsListener_);
    coinsListener_ = 0;
}

void MapCounters::Update() {
    sinceShown_ += Time::deltaTime();
    if (sinceShown_ >= kRefresh) Show();
}

void MapCounters::Show() {
    sinceShown_ = 0.0f;
    if (Text* t = lives.get())
        t->SetText(std::to_string(LivesSystem::Lives(GameConfiguration::Current())));
    if (Text* t = coins.get()) t->SetText(std::to_string(CoinsSystem::Shared().Balance()));
}

}  // namespace qy
