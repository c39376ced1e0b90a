#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qy {

// The stored form of "next_life_time", the moment the next life is due: a signed 64-bit number
// in decimal. Its low 62 bits count 100 ns ticks since 0001-01-01 00:00:00 UTC, and its two top
// bits are 1 0, the mark of a local time (so the number is negative). Reading gives back the
// same instant; turning it into local clock time is the reader's business.
class NextLifeTime {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Ticks between 0001-01-01 and 1970-01-01.
    static constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    // Ticks of 9999-12-31 23:59:59.9999999, the last moment the format holds.
    static constexpr std::int64_t kMaxTicks = 3155378975999999999;

    static std::int64_t Encode(TimePoint instant);
    // Nothing for a number without the local (1 0) or UTC (0 1) mark, or for a moment the
    // system clock cannot hold (before 1678 or after 2262).
    static std::optional<TimePoint> Decode(std::int64_t value);

    static std::string ToText(TimePoint instant);
    // Nothing for a text that is not exactly a decimal 64-bit number of the format above.
    static std::optional<TimePoint> FromText(std::string_view text);

    // Through the preference store. A stored text that cannot be read is logged and read as
    // absent (no countdown to resume), so a damaged value costs one countdown, not the game.
    static std::optional<TimePoint> Read();
    static void Write(TimePoint instant);
    static void Clear();
};

}  // namespace qy
