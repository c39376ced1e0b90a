/*
 * Converts an instant to a tagged tick count, then to decimal text for the preference store, and
 * back. Writing clamps out-of-range dates, while reading rejects whatever it cannot represent.
 * Read is the step that logs a rejected text; the parsers below it just return nothing.
 */
#include "services/NextLifeTime.hpp"

#include <charconv>

#include "platform/debug/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// The kind sits in bits 62 and 63, the tick count in the 62 bits below.
constexpr std::uint64_t kKindMask = std::uint64_t{3} << 62;
constexpr std::uint64_t kLocalKind = std::uint64_t{2} << 62;
constexpr std::uint64_t kUtcKind = std::uint64_t{1} << 62;
constexpr std::uint64_t kTicksMask = ~kKindMask;

}  // namespace

std::int64_t NextLifeTime::Encode(TimePoint instant) {
    // Floor rounds towards the past, also before 1970: 199 ns becomes 1 tick, -1 ns becomes -1
    // tick.
    auto sinceUnix = std::chrono::floor<Ticks>(instant.time_since_epoch()).count();
    std::int64_t ticks = sinceUnix + kUnixEpochTicks;
    if (ticks < 0) ticks = 0;
    // Both clamps keep the count within 62 bits, so it cannot spill into the kind bits.
    if (ticks > kMaxTicks) ticks = kMaxTicks;
    // The Unix epoch gives 621355968000000000 ticks; with bit 63 set the signed result is
    // -8602016068854775808.
    std::uint64_t bits = kLocalKind | static_cast<std::uint64_t>(ticks);
    return static_cast<std::int64_t>(bits);
}

std::optional<NextLifeTime::TimePoint> NextLifeTime::Decode(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    std::uint64_t kind = bits & kKindMask;
    if (kind != kLocalKind && kind != kUtcKind) return std::nullopt;
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    // The clock counts nanoseconds in 64 bits, so it spans only about 1678 to 2262; a date
    // outside that is as unusable as a damaged one.
    constexpr std::int64_t kFirst =
        std::chrono::ceil<Ticks>(TimePoint::min().time_since_epoch()).count() + kUnixEpochTicks;
    constexpr std::int64_t kLast =
        std::chrono::floor<Ticks>(TimePoint::max().time_since_epoch()).count() + kUnixEpochTicks;
    // Must come before the conversion below, where multiplying ticks by 100 could overflow. The
    // bounds are rounded inwards, so both still fit the clock.
    if (ticks < kFirst || ticks > kLast) return std::nullopt;
    return TimePoint(
        std::chrono::duration_cast<TimePoint::duration>(Ticks(ticks - kUnixEpochTicks)));
}

std::string NextLifeTime::ToText(TimePoint instant) {
    return std::to_string(Encode(instant));
}

std::optional<NextLifeTime::TimePoint> NextLifeTime::FromText(std::string_view text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12x" parses as 12 but stops early.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return Decode(value);
}

std::optional<NextLifeTime::TimePoint> NextLifeTime::Read() {
    const std::string_view key = PrefKeys::NextLifeTime.Name;
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    std::string text = PlayerPrefs::GetString(key);
    auto instant = FromText(text);
    if (!instant)
        Debug::Log(std::string(key) + " holds \"" + text.substr(0, 40) +
                   "\", which is not a stored date; read as absent");
    return instant;
}

void NextLifeTime::Write(TimePoint instant) {
    PlayerPrefs::SetString(PrefKeys::NextLifeTime.Name, ToText(instant));
}

void NextLifeTime::Clear() {
    PlayerPrefs::DeleteKey(PrefKeys::NextLifeTime.Name);
}

}  // namespace qy
