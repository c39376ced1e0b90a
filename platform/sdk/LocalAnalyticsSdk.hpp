#pragma once

#include <filesystem>

#include "platform/sdk/AnalyticsSdk.hpp"
#include "platform/sdk/EventLogFile.hpp"

namespace qy {

// The desktop analytics service: every event becomes one JSON line
//   {"time":"...","service":"analytics","name":"a_gq_play","value":"12"}
// in analytics.jsonl in the data folder. The application key is taken but never written.
class LocalAnalyticsSdk : public AnalyticsSdk {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    LocalAnalyticsSdk(const std::filesystem::path& folder, std::uintmax_t maxFileBytes);

    void Start(const std::string& appKey, const std::string& channel) override;
    void SetLogEnabled(bool enabled) override { logEnabled_ = enabled; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& value) override;

    const EventLogFile& file() const { return file_; }

  private:
    void Write(const std::string& name, const std::string* value);

    EventLogFile file_;
    bool logEnabled_ = false;
};

}  // namespace qy
