#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qy {

// Tuning of the desktop stand-ins for the outside SDKs, from content/Config/DesktopSdk.json.
// A missing file or field keeps the default below.
struct LocalSdkSettings {
    float loadDelay = 1.5f;  // seconds until a requested ad is loaded (or fails)
    float failRate = 0.1f;   // chance in 0..1 that a full-screen ad's load fails
    // The banner is there from the start of every run, so the game's area is the same in every
    // run and on every screen: it answers at once and fails only when this asks for it.
    float bannerLoadDelay = 0.0f;
    float bannerFailRate = 0.0f;
    float rewardedLength = 5.0f;  // seconds of the rewarded "video"
    float interstitialLength = 5.0f;
    std::optional<std::uint32_t> failSeed;           // fixes the failure draws; random when absent
    std::uintmax_t maxEventFileBytes = 1024 * 1024;  // per event file before it is rotated
    float reviewReplyDelay = 1.0f;  // seconds until the desktop review bridge answers

    static constexpr std::string_view kResourceKey = "Config/DesktopSdk";
    static LocalSdkSettings Load();
    // Parses the JSON text; fields with a wrong type or range are logged and skipped.
    static LocalSdkSettings Parse(std::string_view json);
};

}  // namespace qy
