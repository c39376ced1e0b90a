#pragma once

#include <string_view>

#include "services/PrefKeys.hpp"

namespace qy {

// A local calendar date as the daily features keep it: three stored integers (year, month,
// day). 0/0/0 is "never". The gift and the free spin are due when today is later than the
// stored date, so a clock set back never gives a second one for a day already used.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    static CalendarDate Today();
    // A date that exists on the calendar (leap years included).
    bool IsReal() const;
    bool IsNever() const { return year == 0 && month == 0 && day == 0; }
    // Compared as (year, month, day) in that order.
    bool IsLaterThan(const CalendarDate& other) const;
    bool operator==(const CalendarDate&) const = default;

    // The stored date; absent keys read as never. A stored date that is no real date (a
    // damaged store, a hand edit) reads as never too, with one line in the log naming `what`.
    static CalendarDate Read(const IntPref& year, const IntPref& month, const IntPref& day,
                             std::string_view what);
    void Write(const IntPref& yearKey, const IntPref& monthKey, const IntPref& dayKey) const;
};

}  // namespace qy
