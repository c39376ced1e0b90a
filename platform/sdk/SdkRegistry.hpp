#pragma once

#include <memory>
#include <utility>

#include "platform/loop/EngineSystem.hpp"
#include "platform/sdk/AdMediationSdk.hpp"
#include "platform/sdk/AnalyticsSdk.hpp"
#include "platform/sdk/AttributionSdk.hpp"
#include "platform/sdk/ReviewBridge.hpp"

namespace qy {

// The outside services of this run, one of each kind, owned by the engine
// (Engine::GetSystem<SdkRegistry>()). Whatever was not installed is made on first use as the
// desktop implementation, with settings from content/Config/DesktopSdk.json and files in the
// data folder; tests install scripted ones before the services start. The SDKs that keep time
// by frames are ticked after routines and delayed calls.
class SdkRegistry : public EngineSystem {
  public:
    explicit SdkRegistry(Engine& engine) : engine_(engine) {}

    AdMediationSdk& ads();
    AnalyticsSdk& analytics();
    AttributionSdk& attribution();
    ReviewBridge& review();

    template <class T, class... Args>
    T& InstallAds(Args&&... args) {
        return Install<T>(ads_, std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    T& InstallAnalytics(Args&&... args) {
        return Install<T>(analytics_, std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    T& InstallAttribution(Args&&... args) {
        return Install<T>(attribution_, std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    T& InstallReview(Args&&... args) {
        return Install<T>(review_, std::forward<Args>(args)...);
    }

    void Animate(float dt) override;

  private:
    template <class T, class Base, class... Args>
    static T& Install(std::unique_ptr<Base>& slot, Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *made;
        slot = std::move(made);
        return ref;
    }

    Engine& engine_;
    std::unique_ptr<AdMediationSdk> ads_;
    std::unique_ptr<AnalyticsSdk> analytics_;
    std::unique_ptr<AttributionSdk> attribution_;
    std::unique_ptr<ReviewBridge> review_;
};

}  // namespace qy
