#include "rules/GameLogic.hpp"

#include "level/bubbles/Bubble.hpp"

namespace qy {

void GameLogic::HandleMatches(Bubble& shotColorBubble, Bubble& touchedBubble) {
    shotCalls_.push_back({ShotCall::Kind::Matches, &shotColorBubble, &touchedBubble});
}

void GameLogic::HandleTopRowMatches(Bubble& bubble) {
    bubble.ForceStop();
    shotCalls_.push_back({ShotCall::Kind::TopRow, &bubble, nullptr});
}

}  // namespace qy
