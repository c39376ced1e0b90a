/*
 * Keeps analytics calls in public fields, so a test can read back the start, the log switch and
 * the logged events in order.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsSdk.hpp"

namespace qy {

// Analytics for tests: remembers what it was asked to do.
class ScriptedAnalyticsSdk : public AnalyticsSdk {
  public:
    struct Event {
        std::string name;
        // Empty for the one-argument LogEvent, so an event without a value never equals one logged
        // with a value.
        std::optional<std::string> value;
        bool operator==(const Event&) const = default;
    };

    void Start(const std::string& appKey, const std::string& channel) override {
        ++starts;
        startedKey = appKey;
        startedChannel = channel;
    }
    void SetLogEnabled(bool enabled) override { logEnabled = enabled; }
    void LogEvent(const std::string& name) override { events.push_back({name, std::nullopt}); }
    void LogEvent(const std::string& name, const std::string& value) override {
        events.push_back({name, value});
    }

    int starts = 0;
    std::string startedKey;
    std::string startedChannel;
    // Unset until SetLogEnabled is called, which tells "not asked" from "turned off".
    std::optional<bool> logEnabled;
    std::vector<Event> events;
};

}  // namespace qy
