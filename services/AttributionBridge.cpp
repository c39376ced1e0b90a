#include "services/AttributionBridge.hpp"

#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/sdk/SdkRegistry.hpp"
#include "services/AnalyticsManager.hpp"

namespace qy {
namespace {

// Conversion and attribution data name the campaign and the player's install: they are logged
// as having arrived, never with what they hold.
std::function<void(const std::string&)> LogArrival(const char* label) {
    return [label](const std::string& data) {
        Debug::Log(std::string(label) + ": arrived (" + std::to_string(data.size()) + " bytes)");
    };
}

// A failure carries the SDK's reason, which is what a bug report needs.
std::function<void(const std::string&)> LogUnder(const char* label) {
    return [label](const std::string& text) { Debug::Log(std::string(label) + ": " + text); };
}

}  // namespace

void AttributionBridge::Start() {
    // The export switch covers both services: a development build starts neither.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance();
        analytics && !analytics->IsExport)
        return;
    AttributionSdk& sdk = engine().GetSystem<SdkRegistry>().attribution();
    sdk.SetIsDebug(isDebug);
    std::optional<ConversionDataReceiver> receiver;
    if (getConversionData) {
        receiver = ConversionDataReceiver{
            LogArrival("didReceiveConversionData"),
            LogUnder("didReceiveConversionDataWithError"),
            LogArrival("onAppOpenAttribution"),
            LogUnder("onAppOpenAttributionFailure"),
        };
    }
    sdk.Init(devKey, appID, std::move(receiver));
    sdk.Start();
}

}  // namespace qy
