#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/AttributionSdk.hpp"

namespace qy {

// Attribution for tests: remembers the calls and can play the receiver's notices.
class ScriptedAttributionSdk : public AttributionSdk {
  public:
    void SetIsDebug(bool debug) override { isDebug = debug; }
    void Init(const std::string& devKey, const std::string& appId,
              std::optional<ConversionDataReceiver> r) override {
        ++inits;
        initDevKey = devKey;
        initAppId = appId;
        receiver = std::move(r);
    }
    void Start() override { ++starts; }
    void SendEvent(const std::string& name, const Values& values) override {
        events.emplace_back(name, values);
    }

    std::optional<bool> isDebug;
    int inits = 0;
    int starts = 0;
    std::string initDevKey;
    std::string initAppId;
    std::optional<ConversionDataReceiver> receiver;
    std::vector<std::pair<std::string, Values>> events;
};

}  // namespace qy
