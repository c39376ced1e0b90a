#pragma once

#include <string>

namespace qy {

// The analytics SDK: named events with an optional text value.
class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;
    virtual void Start(const std::string& appKey, const std::string& channel) = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& value) = 0;
};

}  // namespace qy
