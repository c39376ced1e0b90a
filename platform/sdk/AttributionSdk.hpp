#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/sdk/ConversionDataReceiver.hpp"

namespace qy {

// The attribution SDK: events carry a map from text to text.
class AttributionSdk {
  public:
    using Values = std::map<std::string, std::string>;

    virtual ~AttributionSdk() = default;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void Init(const std::string& devKey, const std::string& appId,
                      std::optional<ConversionDataReceiver> receiver) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const Values& values) = 0;
};

}  // namespace qy
