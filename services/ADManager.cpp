/*
 * Runs the ads as a cycle of load, show and load again, driven by the SDK's callbacks once Start
 * has registered them. For a rewarded video, ShowRewardVideo stores the entry point in adEnum, the
 * reward callback raises isGetReward, and the hidden callback consumes that flag and, after a
 * short wait, tells the listeners. Interstitials are held back by nextInterstitialAdTime, which a
 * paid-out video pushes forward as well. Awake must come before any retry can fire, since retries
 * are invoked by the names it registers.
 */
#include "services/ADManager.hpp"

#include <algorithm>
#include <array>

#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/loop/Time.hpp"
#include "platform/sdk/SdkRegistry.hpp"
#include "services/AnalyticsManager.hpp"

namespace qy {
namespace {

// This table and the next run in step: place n - 1 belongs to entry point n, so a new entry point
// needs a string at the same place in both.
constexpr std::array<const char*, 5> kHasAdEvents = {
    "a_gq_fail_adplayon",           "a_gq_gift_watch_hasad",   "a_gq_adball_click_hasad",
    "a_main_freecoins_watch_hasad", "a_main_spin_adspinhasad",
};
constexpr std::array<const char*, 5> kPlayAdEvents = {
    "a_gq_fail_adplayon_playad",     "a_gq_gift_watch_playad",    "a_gq_adball_click_playad",
    "a_main_freecoins_watch_playad", "a_main_spin_adspin_playad",
};

void Report(const std::string& key) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(key);
}
void Report(const std::string& key, const std::string& value) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendEvent(key, value);
}

// Ad unit ids are settings that stay out of the log and of analytics values; lines and
// values name the setting instead ("RewardID"), which tells just as well which unit it was.
constexpr const char* kInterstitialUnit = "InterstitialID";
constexpr const char* kRewardUnit = "RewardID";
constexpr const char* kBannerUnit = "BannerID";

}  // namespace

// Entry points count from 1: 1 gives the first string and 5 the last, while 0, the value adEnum
// starts with, and 6 give the fallback name.
std::string ADManager::GetHasadString(int adenum) {
    if (adenum < 1 || adenum > static_cast<int>(kHasAdEvents.size())) return "UnKnownHasAd";
    return kHasAdEvents[static_cast<size_t>(adenum - 1)];
}

std::string ADManager::GetPlayadString(int adenum) {
    if (adenum < 1 || adenum > static_cast<int>(kPlayAdEvents.size())) return "UnKnownPlayad";
    return kPlayAdEvents[static_cast<size_t>(adenum - 1)];
}

AdMediationSdk& ADManager::sdk() const {
    return engine().GetSystem<SdkRegistry>().ads();
}

void ADManager::Awake() {
    BaseInstance<ADManager>::Awake();
    // These names must match the strings passed to Invoke in the load-failed callbacks, or a
    // failed load would not be retried.
    RegisterInvokable("LoadInterstitial", [this] { LoadInterstitial(); });
    RegisterInvokable("LoadRewardedAd", [this] { LoadRewardedAd(); });
}

void ADManager::Start() {
    adEnum = 0;
    isGetReward = false;
    AdMediationSdk& ads = sdk();
    ads.SetInitializedListener([] {});
    ads.SetSdkKey(SdkKey);
    ads.Initialize();
    // The ads are set up at once, without waiting for the initialised notice.
    RegisterInterstitialListeners();
    // Each kind of ad has its listeners registered before its first load, so that even an early
    // failure reaches the retry.
    LoadInterstitial();
    RegisterBannerListeners();
    ads.CreateBanner(BannerID, BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor(BannerID, Color::black());
    RegisterRewardedListeners();
    LoadRewardedAd();
}

void ADManager::RegisterInterstitialListeners() {
    // The SDK may outlive this manager (a newer one replaces it): listeners hold it weakly.
    Ref<ADManager> self(this);
    AdMediationSdk::InterstitialListeners l;
    l.onLoadFailed = [self](const std::string&, const AdError& error) {
        ADManager* m = self.get();
        if (!m) return;
        Debug::Log(std::string("OnInterstitialAdLoadFailedEvent:") + kInterstitialUnit + "," +
                   error.ToString());
        // A failed load waits before asking again, so a lasting failure such as no network does
        // not turn into a tight loop of requests. A failed display or a closed ad reloads at once.
        m->Invoke("LoadInterstitial", kLoadRetryDelay);
    };
    l.onDisplayFailed = [self](const std::string&, const AdError& error, const AdInfo& info) {
        ADManager* m = self.get();
        if (!m) return;
        Report("a_gq_inter_showfailed",
               std::string(kInterstitialUnit) + "," + error.ToString() + "," + info.ToString());
        m->LoadInterstitial();
    };
    l.onHidden = [self](const std::string&, const AdInfo&) {
        ADManager* m = self.get();
        if (!m) return;
        Report("a_gq_inter_close");
        m->LoadInterstitial();
    };
    l.onDisplayed = [self](const std::string&, const AdInfo&) {
        if (self) Report("a_gq_inter_show");
    };
    sdk().SetInterstitialListeners(std::move(l));
}

void ADManager::RegisterBannerListeners() {
    Ref<ADManager> self(this);
    AdMediationSdk::BannerListeners l;
    l.onLoaded = [self](const std::string&, const AdInfo&) {
        // The banner is shown from here and not from Start, because it has nothing to show until a
        // load has succeeded.
        if (ADManager* m = self.get()) m->sdk().ShowBanner(m->BannerID);
    };
    l.onLoadFailed = [self](const std::string&, const AdError& error) {
        if (self)
            Debug::Log(std::string("OnBannerAdLoadFailed:") + kBannerUnit + "," + error.ToString());
    };
    sdk().SetBannerListeners(std::move(l));
}

void ADManager::RegisterRewardedListeners() {
    Ref<ADManager> self(this);
    AdMediationSdk::RewardedListeners l;
    l.onLoadFailed = [self](const std::string&, const AdError& error) {
        ADManager* m = self.get();
        if (!m) return;
        Debug::Log(std::string("OnRewardedAdLoadFailedEvent:") + kRewardUnit + "," +
                   error.ToString());
        m->Invoke("LoadRewardedAd", kLoadRetryDelay);
    };
    l.onDisplayFailed = [self](const std::string&, const AdError& error, const AdInfo& info) {
        ADManager* m = self.get();
        if (!m) return;
        Debug::Log(std::string("OnRewardedAdDisplayFailedEvent:") + kRewardUnit + "," +
                   error.ToString() + "," + info.ToString());
        m->LoadRewardedAd();
    };
    l.onReceivedReward = [self](const std::string&, const AdReward&, const AdInfo&) {
        ADManager* m = self.get();
        if (!m) return;
        Report("a_jl_finish");
        // Only marks the reward as earned; the payout waits until the video is closed and
        // OnRewardedHidden finds the flag up.
        m->isGetReward = true;
    };
    l.onHidden = [self](const std::string&, const AdInfo&) {
        if (ADManager* m = self.get()) m->OnRewardedHidden();
    };
    l.onDisplayed = [self](const std::string&, const AdInfo&) {
        if (self) Report("a_jl_show");
    };
    sdk().SetRewardedListeners(std::move(l));
}

// The playad event is reported whether or not the reward was earned. Clearing the flag keeps one
// reward from paying twice, and the next video is requested in either case.
void ADManager::OnRewardedHidden() {
    Report(GetPlayadString(adEnum));
    if (isGetReward) {
        StartCoroutine(CompleteRewardVideo());
        isGetReward = false;
    }
    LoadRewardedAd();
}

Routine ADManager::CompleteRewardVideo() {
    // Keeps an interstitial from following straight after a video: with adCd at 20 and this line
    // reached at 100 s, ShowInterstitial refuses up to and including 120 s.
    nextInterstitialAdTime = Time::timeAsDouble() + adCd;
    co_await WaitForSeconds{kRewardNoticeDelay};
    Debug::Log("视频播放完成");
    // Read now, not when the video began: the reward goes to the latest request.
    NotifyRewardVideoComplete(adEnum);
}

// The entry point is stored even when no video is ready. In that case a load is requested and
// nothing is queued, so the caller has to ask again.
void ADManager::ShowRewardVideo(int value) {
    Report("a_jl_click");
    adEnum = value;
    if (!sdk().IsRewardedAdReady(RewardID)) {
        LoadRewardedAd();
        return;
    }
    Report("a_jl_loaded");
    // Drops any reward flag left from an earlier video, so this one pays only if its own reward
    // callback arrives.
    isGetReward = false;
    Report(GetHasadString(adEnum));
    sdk().ShowRewardedAd(RewardID);
}

void ADManager::ShowInterstitial() {
    const double now = Time::timeAsDouble();
    if (now <= nextInterstitialAdTime) return;
    Report("a_gq_inter");
    if (!sdk().IsInterstitialReady(InterstitialID)) {
        // The pacing time is left untouched here, so the next call may try again without waiting
        // out adCd.
        LoadInterstitial();
        return;
    }
    Report("a_gq_inter_has");
    sdk().ShowInterstitial(InterstitialID);
    nextInterstitialAdTime = now + adCd;
}

void ADManager::LoadInterstitial() {
    sdk().LoadInterstitial(InterstitialID);
}

void ADManager::LoadRewardedAd() {
    sdk().LoadRewardedAd(RewardID);
}

void ADManager::DestroyBanner() {
    sdk().DestroyBanner(BannerID);
}

int ADManager::AddRewardVideoComplete(Component& owner, RewardVideoListener listener) {
    auto next = std::make_shared<ListenerList>(*listeners_);
    // Ids are unique for the run, not per manager: a popup holding an id from an earlier
    // manager must never remove another popup's listener.
    static int nextListenerId = 1;
    int id = nextListenerId++;
    // The owner is held by Ref so that the notifying loop can tell when it is gone and skip the
    // entry.
    next->push_back({id, Ref<Component>(&owner), std::move(listener)});
    listeners_ = std::move(next);
    return id;
}

void ADManager::RemoveRewardVideoComplete(int listenerId) {
    auto next = std::make_shared<ListenerList>(*listeners_);
    std::erase_if(*next, [&](const Listener& l) { return l.id == listenerId; });
    listeners_ = std::move(next);
}

bool ADManager::IsListening(int id) const {
    return std::any_of(listeners_->begin(), listeners_->end(),
                       [&](const Listener& l) { return l.id == id; });
}

void ADManager::NotifyRewardVideoComplete(int entryPoint) {
    // Holding the old list keeps the loop valid while a listener adds or removes others, which
    // swaps listeners_. One added during the round is first called for the next video, whereas
    // IsListening looks at the current list and so notices removals.
    std::shared_ptr<const ListenerList> snapshot = listeners_;
    for (const Listener& l : *snapshot) {
        // A listener removed by an earlier one in this round (its popup closed) is skipped.
        if (!l.owner || !IsListening(l.id)) continue;
        l.fn(entryPoint);
    }
}

}  // namespace qy
