#pragma once

#include <functional>
#include <string>

#include "platform/math/Color.hpp"
#include "platform/sdk/AdError.hpp"
#include "platform/sdk/AdInfo.hpp"
#include "platform/sdk/AdReward.hpp"

namespace qy {

enum class BannerPosition { BottomCenter, TopCenter };

// The ad mediation SDK as the game uses it: rewarded videos, interstitials and a banner, each
// addressed by its ad unit id. Implementations call every listener on the main thread, never
// from inside the call that caused it, and for a rewarded video watched to the end they call
// the reward listener before the hidden listener. Hidden comes once per shown ad.
class AdMediationSdk {
  public:
    using UnitError = std::function<void(const std::string& adUnit, const AdError&)>;
    using UnitErrorInfo =
        std::function<void(const std::string& adUnit, const AdError&, const AdInfo&)>;
    using UnitInfo = std::function<void(const std::string& adUnit, const AdInfo&)>;
    using UnitReward =
        std::function<void(const std::string& adUnit, const AdReward&, const AdInfo&)>;

    struct InterstitialListeners {
        UnitError onLoadFailed;
        UnitErrorInfo onDisplayFailed;
        UnitInfo onHidden;
        UnitInfo onDisplayed;
    };
    struct BannerListeners {
        UnitInfo onLoaded;
        UnitError onLoadFailed;
    };
    struct RewardedListeners {
        UnitError onLoadFailed;
        UnitErrorInfo onDisplayFailed;
        UnitReward onReceivedReward;
        UnitInfo onHidden;
        UnitInfo onDisplayed;
    };

    virtual ~AdMediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetInitializedListener(std::function<void()> listener) = 0;
    virtual void Initialize() = 0;

    virtual void SetInterstitialListeners(InterstitialListeners listeners) = 0;
    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void ShowInterstitial(const std::string& adUnit) = 0;

    virtual void SetRewardedListeners(RewardedListeners listeners) = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit) = 0;

    virtual void SetBannerListeners(BannerListeners listeners) = 0;
    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;
};

}  // namespace qy
