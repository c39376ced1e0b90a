#pragma once

#include <chrono>
#include <optional>

namespace qy {

struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Wall-clock time for the daily features and the lives countdown. Tests pin it to a
// chosen moment and move it forward by hand.
class Clock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    static LocalDateTime LocalNow();
    static LocalDateTime ToLocal(TimePoint t);

    static void SetFixed(TimePoint t);
    static void Advance(std::chrono::system_clock::duration d);
    static void UseRealTime();
    static bool IsFixed();
};

}  // namespace qy
