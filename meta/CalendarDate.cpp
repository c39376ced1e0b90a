/*
 * Keeps a calendar day as three numbers, compares two days and stores them in PlayerPrefs under
 * three separate keys. Read checks what comes back, so a damaged entry does not reach the
 * comparisons as an impossible date.
 */
#include "meta/CalendarDate.hpp"

#include <string>
#include <tuple>

#include "platform/debug/Debug.hpp"
#include "platform/math/Clock.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace qy {

CalendarDate CalendarDate::Today() {
    LocalDateTime now = Clock::LocalNow();
    return {now.year, now.month, now.day};
}

// The month is checked before it indexes kDays. Century years are leap only when 400 divides them:
// 29 February is real in 2000 and 2024 but not in 1900.
bool CalendarDate::IsReal() const {
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int last = kDays[month - 1];
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && leap) last = 29;
    return day <= last;
}

// Compares year, then month, then day, so 2024/2/1 is later than 2024/1/31. Equal dates give
// false.
bool CalendarDate::IsLaterThan(const CalendarDate& other) const {
    return std::tie(year, month, day) > std::tie(other.year, other.month, other.day);
}

CalendarDate CalendarDate::Read(const IntPref& yearKey, const IntPref& monthKey,
                                const IntPref& dayKey, std::string_view what) {
    CalendarDate stored{PlayerPrefs::GetInt(yearKey.Name, yearKey.Default),
                        PlayerPrefs::GetInt(monthKey.Name, monthKey.Default),
                        PlayerPrefs::GetInt(dayKey.Name, dayKey.Default)};
    // A stored "never" passes through without a log line, since it is a normal state and not a
    // damaged date.
    if (stored.IsNever() || stored.IsReal()) return stored;
    Debug::Log(std::string(what) + ": the stored date " + std::to_string(stored.year) + "/" +
               std::to_string(stored.month) + "/" + std::to_string(stored.day) +
               " is not a real date; read as none");
    return {};
}

void CalendarDate::Write(const IntPref& yearKey, const IntPref& monthKey,
                         const IntPref& dayKey) const {
    PlayerPrefs::SetInt(yearKey.Name, year);
    PlayerPrefs::SetInt(monthKey.Name, month);
    PlayerPrefs::SetInt(dayKey.Name, day);
}

}  // namespace qy
