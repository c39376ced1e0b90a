#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"
#include "services/BaseInstance.hpp"

namespace qy {

class AdMediationSdk;
struct AdError;
struct AdInfo;

// Owns all contact with the ad mediation SDK: keeps one rewarded video and one interstitial
// loaded (retrying 8 s after a failed load), paces interstitials by adCd seconds, shows the
// banner, and tells the popups that offer videos (by their VideoAdEnum entry point) when a
// video has paid out. Every step is reported to analytics.
class ADManager : public BaseInstance<ADManager> {
  public:
    static constexpr float kLoadRetryDelay = 8.0f;
    static constexpr float kRewardNoticeDelay = 0.5f;

    // Settings (content/Config/Services.json).
    std::string SdkKey;
    std::string InterstitialID;
    std::string RewardID;
    std::string BannerID;
    int adCd = 20;

    using RewardVideoListener = std::function<void(int entryPoint)>;
    // RewardVideoComplete: every listener hears the entry point of each video that paid out
    // and acts only on its own. A listener is dropped when its owner is destroyed; a popup
    // removes its own in OnDestroy. Listeners may add or remove listeners while being called:
    // the list is replaced, never changed in place, and a removed one is not called again.
    int AddRewardVideoComplete(Component& owner, RewardVideoListener listener);
    void RemoveRewardVideoComplete(int listenerId);

    void ShowRewardVideo(int value);
    void ShowInterstitial();
    void LoadInterstitial();
    void LoadRewardedAd();
    void DestroyBanner();

    static std::string GetHasadString(int adenum);
    static std::string GetPlayadString(int adenum);

    int currentEntryPoint() const { return adEnum; }
    double nextInterstitialTime() const { return nextInterstitialAdTime; }

    void Awake() override;
    void Start() override;

  private:
    struct Listener {
        int id;
        Ref<Component> owner;
        RewardVideoListener fn;
    };
    using ListenerList = std::vector<Listener>;

    AdMediationSdk& sdk() const;
    void RegisterInterstitialListeners();
    void RegisterBannerListeners();
    void RegisterRewardedListeners();
    void OnRewardedHidden();
    Routine CompleteRewardVideo();
    void NotifyRewardVideoComplete(int entryPoint);
    bool IsListening(int id) const;

    int adEnum = 0;
    bool isGetReward = false;
    double nextInterstitialAdTime = 0.0;
    std::shared_ptr<const ListenerList> listeners_ = std::make_shared<ListenerList>();
};

}  // namespace qy
