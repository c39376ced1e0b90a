/*
 * Hands out the four outside services, building the desktop one when an accessor finds its slot
 * empty, and passes the engine's time to those that run by frames. The accessors return references
 * into objects the slots own, so installing another SDK into a filled slot ends the old object and
 * any reference kept to it.
 */
#include "platform/sdk/SdkRegistry.hpp"

#include "platform/loop/Engine.hpp"
#include "platform/sdk/DesktopReviewBridge.hpp"
#include "platform/sdk/FrameDriven.hpp"
#include "platform/sdk/LocalAdNetwork.hpp"
#include "platform/sdk/LocalAnalyticsSdk.hpp"
#include "platform/sdk/LocalAttributionSdk.hpp"
#include "platform/sdk/LocalSdkSettings.hpp"
#include "platform/store/DataDir.hpp"

namespace qy {

AdMediationSdk& SdkRegistry::ads() {
    if (!ads_) ads_ = std::make_unique<LocalAdNetwork>(LocalSdkSettings::Load());
    return *ads_;
}

AnalyticsSdk& SdkRegistry::analytics() {
    if (!analytics_)
        analytics_ = std::make_unique<LocalAnalyticsSdk>(
            DataDir::Current(), LocalSdkSettings::Load().maxEventFileBytes);
    return *analytics_;
}

AttributionSdk& SdkRegistry::attribution() {
    if (!attribution_)
        attribution_ = std::make_unique<LocalAttributionSdk>(
            DataDir::Current(), LocalSdkSettings::Load().maxEventFileBytes);
    return *attribution_;
}

ReviewBridge& SdkRegistry::review() {
    if (!review_)
        review_ = std::make_unique<DesktopReviewBridge>(LocalSdkSettings::Load().reviewReplyDelay);
    return *review_;
}

void SdkRegistry::Animate(float /*dt*/) {
    // Tick gets the clock's absolute time, not the step, and it is read once so all four slots see
    // the same moment.
    const double now = engine_.clock().time;
    // A tick may reach game code that installs another SDK; tick each slot afresh.
    if (auto* f = dynamic_cast<FrameDriven*>(ads_.get())) f->Tick(now);
    // An unused slot casts to null and is skipped; going through analytics() here would create the
    // service.
    if (auto* f = dynamic_cast<FrameDriven*>(analytics_.get())) f->Tick(now);
    if (auto* f = dynamic_cast<FrameDriven*>(attribution_.get())) f->Tick(now);
    if (auto* f = dynamic_cast<FrameDriven*>(review_.get())) f->Tick(now);
}

}  // namespace qy
