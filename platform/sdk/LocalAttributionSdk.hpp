#pragma once

#include <filesystem>

#include "platform/sdk/AttributionSdk.hpp"
#include "platform/sdk/EventLogFile.hpp"

namespace qy {

// The desktop attribution service: every event becomes one JSON line
//   {"time":"...","service":"attribution","name":"a_gq_stop","map":{"a_gq_stop":" "}}
// in attribution.jsonl in the data folder. The developer key and app id are never written.
// There is no install to attribute here, so the receiver hears nothing.
class LocalAttributionSdk : public AttributionSdk {
  public:
    static constexpr const char* kFileName = "attribution.jsonl";

    LocalAttributionSdk(const std::filesystem::path& folder, std::uintmax_t maxFileBytes);

    void SetIsDebug(bool debug) override { debug_ = debug; }
    void Init(const std::string& devKey, const std::string& appId,
              std::optional<ConversionDataReceiver> receiver) override;
    void Start() override;
    void SendEvent(const std::string& name, const Values& values) override;

    const EventLogFile& file() const { return file_; }

  private:
    EventLogFile file_;
    bool debug_ = false;
};

}  // namespace qy
