/*
 * Pins the clock for reward tests and reads back what the game left behind. Popups are found by
 * the name their clone carries in the scene, and numbers come straight from PlayerPrefs, so a test
 * sees what was stored and not what a screen shows.
 */
#pragma once

#include <ctime>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/math/Clock.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"
#include "tests/meta/MapFixture.hpp"

namespace qy::test {

// Pins the wall clock to a local date and hour for as long as it lives.
class PinnedDate {
  public:
    PinnedDate(int year, int month, int day, int hour = 12) { Set(year, month, day, hour); }
    // Hands the clock back to real time, so a pinned date does not leak into the next test.
    ~PinnedDate() { Clock::UseRealTime(); }
    PinnedDate(const PinnedDate&) = delete;
    PinnedDate& operator=(const PinnedDate&) = delete;

    static void Set(int year, int month, int day, int hour = 12, int minute = 0) {
        std::tm tm{};
        // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        // A negative value lets mktime work out whether daylight saving applies on that date.
        tm.tm_isdst = -1;
        Clock::SetFixed(std::chrono::system_clock::from_time_t(std::mktime(&tm)));
    }
};

template <class T>
T* FindPopup(const std::string& name) {
    GameObject* obj = GameObject::Find(name + "(Clone)");
    return obj ? obj->GetComponent<T>() : nullptr;
}

inline int Stored(const IntPref& key) {
    return PlayerPrefs::GetInt(key.Name, key.Default);
}

inline int Coins() {
    return PlayerPrefs::GetInt(PrefKeys::NumCoins.Name, 0);
}

inline int Booster(int id) {
    return PlayerPrefs::GetInt(PrefKeys::NumBoosters(id), 0);
}

}  // namespace qy::test
