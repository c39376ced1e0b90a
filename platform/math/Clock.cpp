/*
 * Serves wall-clock time through one optional override: while it holds a value Now returns that,
 * otherwise the system clock. LocalNow goes through Now, so a pinned time reaches local dates too.
 */
#include "platform/math/Clock.hpp"

#include <ctime>

namespace qy {
namespace {

std::optional<Clock::TimePoint>& Fixed() {
    static std::optional<Clock::TimePoint> fixed;
    return fixed;
}

}  // namespace

Clock::TimePoint Clock::Now() {
    return Fixed() ? *Fixed() : std::chrono::system_clock::now();
}

LocalDateTime Clock::ToLocal(TimePoint t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    // tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 become year 2024,
    // month 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalDateTime Clock::LocalNow() {
    return ToLocal(Now());
}

void Clock::SetFixed(TimePoint t) {
    Fixed() = t;
}
void Clock::Advance(std::chrono::system_clock::duration d) {
    // With no pinned time, the present is pinned first, so the clock stops running by itself from
    // here on.
    if (!Fixed()) Fixed() = std::chrono::system_clock::now();
    *Fixed() += d;
}
void Clock::UseRealTime() {
    Fixed().reset();
}
bool Clock::IsFixed() {
    return Fixed().has_value();
}

}  // namespace qy
