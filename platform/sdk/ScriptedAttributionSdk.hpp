#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/AttributionSdk.hpp"

namespace qy {

// Attribution for tests: remembers the calls and can play the receiver's notices.
class ScriptedAttributionSdk : public AttributionSdk {
  public:
    void SetIsDebug(bool debug) override {
        isDebug = debug;
        calls.push_back("SetIsDebug");
    }
    void Init(const std::string& devKey, const std::string& appId,
              std::optional<ConversionDataReceiver> r) override {
        ++inits;
        initDevKey = devKey;
        initAppId = appId;
        receiver = std::move(r);
        calls.push_back("Init");
    }
    void Start() override {
        ++starts;
        calls.push_back("Start");
    }
    void SendEvent(const std::string& name, const Values& values) override {
        events.emplace_back(name, values);
        calls.push_back("SendEvent " + name);
    }

    std::optional<bool> isDebug;
    int inits = 0;
    int starts = 0;
    std::string initDevKey;
    std::string initAppId;
    std::optional<ConversionDataReceiver> receiver;
    std::vector<std::pair<std::string, Values>> events;
    // Every call in order, e.g. "Init", "Start", "SendEvent a_startapp".
    std::vector<std::string> calls;
};

}  // namespace qy
