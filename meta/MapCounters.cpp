#include "meta/MapCounters.hpp"

#include <string>

#include "meta/MapWallet.hpp"
#include "platform/loop/Time.hpp"

namespace qy {

void MapCounters::Start() {
    Show();
}

void MapCounters::Update() {
    sinceShown_ += Time::deltaTime();
    if (sinceShown_ >= kRefresh) Show();
}

void MapCounters::Show() {
    sinceShown_ = 0.0f;
    if (Text* t = lives.get()) t->SetText(std::to_string(MapWallet::Lives()));
    if (Text* t = coins.get()) t->SetText(std::to_string(MapWallet::Coins()));
}

}  // namespace qy
