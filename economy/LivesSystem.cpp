/*
 * Stores the lives count and formats the countdown text. AddLife, RemoveLife and Refill all end in
 * SetLives, which clamps before writing, so adding at the maximum or removing at 0 leaves the
 * count as it was.
 */
#include "economy/LivesSystem.hpp"

#include <algorithm>
#include <cstdio>

#include "economy/StoredCount.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {

LivesSystem& LivesSystem::Shared() {
    static LivesSystem lives;
    return lives;
}

int LivesSystem::Lives(const GameConfiguration& config) {
    // A damaged value reads as full lives, and a stored count above a lowered MaxLives is cut down
    // on reading.
    int stored = ReadStoredCount(PrefKeys::NumLives.Name, config.MaxLives);
    return std::clamp(stored, 0, config.MaxLives);
}

void LivesSystem::EnsureCreated(const GameConfiguration& config) {
    if (!PlayerPrefs::HasKey(PrefKeys::NumLives.Name))
        PlayerPrefs::SetInt(PrefKeys::NumLives.Name, config.MaxLives);
}

void LivesSystem::AddLife(const GameConfiguration& config) {
    SetLives(config, Lives(config) + 1);
}

void LivesSystem::RemoveLife(const GameConfiguration& config) {
    SetLives(config, Lives(config) - 1);
}

void LivesSystem::Refill(const GameConfiguration& config) {
    SetLives(config, config.MaxLives);
}

void LivesSystem::SetLives(const GameConfiguration& config, int lives) {
    PlayerPrefs::SetInt(PrefKeys::NumLives.Name, std::clamp(lives, 0, config.MaxLives));
}

std::string LivesCountdownText(long long secondsLeft) {
    secondsLeft = std::max(secondsLeft, 0LL);
    char text[8];
    // Both numbers are 0 to 59, so the text needs five characters and the terminator.
    std::snprintf(text, sizeof text, "%02lld:%02lld", (secondsLeft / 60) % 60, secondsLeft % 60);
    return text;
}

}  // namespace qy
