#pragma once

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/sdk/AdMediationSdk.hpp"
#include "platform/sdk/FrameDriven.hpp"
#include "platform/sdk/LocalSdkSettings.hpp"

namespace qy {

class AdOverlay;

// The ad network of the desktop build. Ads load after settings.loadDelay seconds and fail to
// load on purpose with chance settings.failRate. Showing one opens a full-screen AdOverlay
// (kept across scene loads) that counts down its "video"; a rewarded one pays out only when
// the countdown reached its end, and then the reward notice comes before the hidden notice.
// The banner is a strip at the bottom of the screen, loaded after settings.bannerLoadDelay
// (at once by default) and failing only with chance settings.bannerFailRate (never by
// default): the game asks for it once and never again after a failure, so a failure drawn
// by chance would leave that run without one.
// Every notice is queued and handed to the listeners in the next Tick, on the main thread,
// never inside the call that caused it.
class LocalAdNetwork : public AdMediationSdk, public FrameDriven {
  public:
    explicit LocalAdNetwork(LocalSdkSettings settings);
    ~LocalAdNetwork() override;

    void SetSdkKey(const std::string& /*key*/) override {}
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

    void Tick(double now) override;

    // The ad on screen, if any.
    AdOverlay* overlay() const { return overlay_.get(); }
    GameObject* bannerObject() const { return bannerObject_.get(); }
    const LocalSdkSettings& settings() const { return settings_; }

  private:
    enum class Kind { Interstitial, Rewarded };
    enum class State { Idle, Loading, Ready, Showing };
    struct Slot {
        State state = State::Idle;
        double due = 0.0;
    };
    struct Banner {
        State state = State::Idle;
        double due = 0.0;
        bool wantShown = false;
        Color color = Color::black();
    };

    Slot& SlotOf(Kind kind, const std::string& adUnit);
    const Slot* FindSlot(Kind kind, const std::string& adUnit) const;
    void Load(Kind kind, const std::string& adUnit);
    void Show(Kind kind, const std::string& adUnit);
    void Post(std::function<void()> notice);
    bool LoadFails(float rate);
    AdInfo InfoFor(Kind kind) const;
    void OpenBanner();

    LocalSdkSettings settings_;
    std::mt19937 rng_;
    std::map<std::string, Slot> interstitials_;
    std::map<std::string, Slot> rewardedAds_;
    std::string bannerUnit_;
    std::optional<Banner> bannerState_;
    Ref<GameObject> bannerObject_;
    Ref<AdOverlay> overlay_;
    std::vector<std::function<void()>> pending_;
    // Watched by the overlay's callbacks, which may outlive this network.
    std::shared_ptr<LocalAdNetwork*> self_;

    std::function<void()> onInitialized_;
    InterstitialListeners inter_;
    RewardedListeners rewarded_;
    BannerListeners banner_;
};

}  // namespace qy
