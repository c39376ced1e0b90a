/*
 * Passes events through Forward to both the analytics and the attribution SDK; with IsExport off
 * they are still logged but go to neither.
 */
#include "services/AnalyticsManager.hpp"

#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/sdk/SdkRegistry.hpp"

namespace qy {

void AnalyticsManager::Start() {
    if (!IsExport) return;
    AnalyticsSdk& sdk = engine().GetSystem<SdkRegistry>().analytics();
    sdk.Start(AndroidKey, "Android");
#ifdef NDEBUG
    sdk.SetLogEnabled(false);
#else
    sdk.SetLogEnabled(true);
#endif
    // Comes after sdk.Start, so the analytics SDK has its key before the first event.
    SendEvent("a_startapp");
}

void AnalyticsManager::SendEvent(std::string_view key) {
    Debug::Log("上报:" + std::string(key));
    Forward(std::string(key), nullptr);
}

void AnalyticsManager::SendEvent(std::string_view key, std::string_view value) {
    std::string text(value);
    Debug::Log("上报:" + std::string(key) + " " + text);
    Forward(std::string(key), &text);
}

void AnalyticsManager::SendEvent(std::string_view key, int value) {
    SendEvent(key, std::string_view(std::to_string(value)));
}

// A null value means the event has none; an empty text still counts as a value.
void AnalyticsManager::Forward(const std::string& key, const std::string* value) {
    if (!IsExport) return;
    SdkRegistry& sdks = engine().GetSystem<SdkRegistry>();
    if (value) {
        sdks.analytics().LogEvent(key, *value);
    } else {
        sdks.analytics().LogEvent(key);
    }
    // Attribution gets one parameter named after the event itself, holding a single space when
    // there is no value.
    sdks.attribution().SendEvent(key, {{key, value ? *value : std::string(" ")}});
}

}  // namespace qy
