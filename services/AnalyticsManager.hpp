#pragma once

#include <string>
#include <string_view>

#include "services/BaseInstance.hpp"

namespace qy {

class AnalyticsSdk;
class AttributionSdk;

// Forwards every named event to the analytics and the attribution SDK. Each call also writes
// the log line "上报:<key>[ <value>]". With IsExport off nothing reaches either SDK: events
// exist only as log lines. Callers never check the switch themselves.
class AnalyticsManager : public BaseInstance<AnalyticsManager> {
  public:
    std::string AndroidKey;
    bool IsExport = false;

    void Start() override;

    void SendEvent(std::string_view key);
    void SendEvent(std::string_view key, std::string_view value);
    void SendEvent(std::string_view key, int value);

  private:
    void Forward(const std::string& key, const std::string* value);
};

}  // namespace qy
