#pragma once

#include <string>
#include <vector>

#include "platform/sdk/AdMediationSdk.hpp"

namespace qy {

// The ad network for tests. Nothing happens by itself: the test says whether an ad is ready
// and plays the network's notices on command (display, reward, hide, failures), in any order
// it likes. Every call the game makes is recorded in calls, e.g. "LoadRewardedAd reward-unit".
class ScriptedAdNetwork : public AdMediationSdk {
  public:
    // Test side.
    bool interstitialReady = false;
    bool rewardedReady = false;
    std::vector<std::string> calls;
    std::string sdkKey;
    bool initialized = false;
    bool bannerShown = false;
    Color bannerColor = Color::clear();

    int CountCalls(const std::string& call) const;
    AdInfo info{"Scripted", "", "test"};

    void DisplayRewarded();
    void RewardRewarded(AdReward reward = {});
    void HideRewarded();
    // Displayed, reward, hidden: a video watched to the end.
    void WatchRewardedToEnd();
    // Displayed, hidden: a video closed before its end.
    void CloseRewardedEarly();
    void FailRewardedLoad(AdError error = {204, "no fill"});
    void FailRewardedDisplay(AdError error = {-23, "display failed"});

    void DisplayInterstitial();
    void HideInterstitial();
    void FailInterstitialLoad(AdError error = {204, "no fill"});
    void FailInterstitialDisplay(AdError error = {-23, "display failed"});

    void LoadBanner();
    void FailBannerLoad(AdError error = {204, "no fill"});

    // Game side.
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void SetInitializedListener(std::function<void()> l) override { onInitialized_ = std::move(l); }
    void Initialize() override;

    void SetInterstitialListeners(InterstitialListeners l) override { inter_ = std::move(l); }
    void LoadInterstitial(const std::string& adUnit) override;
    bool IsInterstitialReady(const std::string& adUnit) const override;
    void ShowInterstitial(const std::string& adUnit) override;

    void SetRewardedListeners(RewardedListeners l) override { rewarded_ = std::move(l); }
    void LoadRewardedAd(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) const override;
    void ShowRewardedAd(const std::string& adUnit) override;

    void SetBannerListeners(BannerListeners l) override { banner_ = std::move(l); }
    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnit, Color color) override;
    void ShowBanner(const std::string& adUnit) override;
    void DestroyBanner(const std::string& adUnit) override;

  private:
    std::function<void()> onInitialized_;
    InterstitialListeners inter_;
    RewardedListeners rewarded_;
    BannerListeners banner_;
    std::string interUnit_;
    std::string rewardedUnit_;
    std::string bannerUnit_;
};

}  // namespace qy
