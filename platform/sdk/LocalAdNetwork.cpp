/*
 * Plays an ad network with timers and a queue instead of a server. A load request only stamps a
 * due time on its slot; Tick compares that with the clock, draws success or failure, then runs the
 * queued notices. Full-screen slots go from Idle through Loading, Ready and Showing back to Idle,
 * or straight back to Idle when a load fails. Both kinds share one overlay, while the banner keeps
 * its own state and object. Tick has to be given the same clock that Now reads, since due times
 * are measured on it.
 */
#include "platform/sdk/LocalAdNetwork.hpp"

#include "platform/loop/Engine.hpp"
#include "platform/loop/Time.hpp"
#include "platform/sdk/AdBannerView.hpp"
#include "platform/sdk/AdOverlay.hpp"
#include "platform/sdk/AdOverlayView.hpp"

namespace qy {
namespace {

// Without a current engine the clock reads 0, so a load asked for then falls due at the delay
// itself, such as 1.5.
double Now() {
    return Engine::HasCurrent() ? Time::timeAsDouble() : 0.0;
}

}  // namespace

// self_ is a shared cell holding this pointer. Overlay callbacks keep only a weak reference to it,
// so an overlay that closes after the network is gone finds nothing to call.
LocalAdNetwork::LocalAdNetwork(LocalSdkSettings settings)
    : settings_(settings),
      rng_(settings.failSeed ? *settings.failSeed : std::random_device{}()),
      self_(std::make_shared<LocalAdNetwork*>(this)) {}

LocalAdNetwork::~LocalAdNetwork() {
    *self_ = nullptr;
}

void LocalAdNetwork::Initialize() {
    Post([this] {
        if (onInitialized_) onInitialized_();
    });
}

// Adds an Idle slot for a unit not seen before. The const queries go through FindSlot, which adds
// nothing and returns null instead.
LocalAdNetwork::Slot& LocalAdNetwork::SlotOf(Kind kind, const std::string& adUnit) {
    return (kind == Kind::Interstitial ? interstitials_ : rewardedAds_)[adUnit];
}

const LocalAdNetwork::Slot* LocalAdNetwork::FindSlot(Kind kind, const std::string& adUnit) const {
    const auto& slots = kind == Kind::Interstitial ? interstitials_ : rewardedAds_;
    auto it = slots.find(adUnit);
    return it == slots.end() ? nullptr : &it->second;
}

AdInfo LocalAdNetwork::InfoFor(Kind kind) const {
    return {"Desktop", kind == Kind::Interstitial ? "INTER" : "REWARDED", "local"};
}

// Rates of 0 and 1 are settled without a draw and leave the random sequence where it was. With
// 0.1, a draw of 0.05 fails the load and 0.4 lets it through.
bool LocalAdNetwork::LoadFails(float rate) {
    if (rate <= 0.0f) return false;
    if (rate >= 1.0f) return true;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < rate;
}

void LocalAdNetwork::Post(std::function<void()> notice) {
    pending_.push_back(std::move(notice));
}

void LocalAdNetwork::Load(Kind kind, const std::string& adUnit) {
    Slot& slot = SlotOf(kind, adUnit);
    // Like the phone SDKs: one ad per unit at a time; asking again while it loads, waits or
    // shows changes nothing.
    if (slot.state != State::Idle) return;
    slot.state = State::Loading;
    // A request at 10.0 with a delay of 1.5 is settled by the first Tick at 11.5 or later.
    slot.due = Now() + settings_.loadDelay;
}

void LocalAdNetwork::LoadInterstitial(const std::string& adUnit) {
    Load(Kind::Interstitial, adUnit);
}
void LocalAdNetwork::LoadRewardedAd(const std::string& adUnit) {
    Load(Kind::Rewarded, adUnit);
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& adUnit) const {
    const Slot* s = FindSlot(Kind::Interstitial, adUnit);
    return s && s->state == State::Ready;
}
bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnit) const {
    const Slot* s = FindSlot(Kind::Rewarded, adUnit);
    return s && s->state == State::Ready;
}

void LocalAdNetwork::ShowInterstitial(const std::string& adUnit) {
    Show(Kind::Interstitial, adUnit);
}
void LocalAdNetwork::ShowRewardedAd(const std::string& adUnit) {
    Show(Kind::Rewarded, adUnit);
}

void LocalAdNetwork::Show(Kind kind, const std::string& adUnit) {
    Slot& slot = SlotOf(kind, adUnit);
    const AdInfo info = InfoFor(kind);
    // A refused ad keeps its state, so one that is Ready while another shows can still be shown
    // later. The error text is fixed now, because overlay_ may have changed by the time the notice
    // runs.
    if (slot.state != State::Ready || overlay_) {
        AdError error{-24, overlay_ ? "another ad is showing" : "no ad loaded"};
        Post([this, kind, adUnit, error, info] {
            auto& l =
                kind == Kind::Interstitial ? inter_.onDisplayFailed : rewarded_.onDisplayFailed;
            if (l) l(adUnit, error, info);
        });
        return;
    }
    slot.state = State::Showing;

    GameObject* obj =
        GameObject::Create(kind == Kind::Interstitial ? "InterstitialAd" : "RewardedAd");
    GameObject::DontDestroyOnLoad(obj);
    auto* overlay = obj->AddComponent<AdOverlay>();
    overlay->length =
        kind == Kind::Interstitial ? settings_.interstitialLength : settings_.rewardedLength;
    std::weak_ptr<LocalAdNetwork*> watch = self_;
    overlay->onFinished = [watch, kind, adUnit, info] {
        auto self = watch.lock();
        if (!self || !*self || kind != Kind::Rewarded) return;
        LocalAdNetwork* net = *self;
        net->Post([net, adUnit, info] {
            if (net->rewarded_.onReceivedReward) net->rewarded_.onReceivedReward(adUnit, {}, info);
        });
    };
    overlay->onClosed = [watch, kind, adUnit, info](bool /*watchedToEnd*/) {
        auto self = watch.lock();
        if (!self || !*self) return;
        LocalAdNetwork* net = *self;
        // The slot turns Idle before onHidden is heard, so a listener can load the next ad from
        // inside that notice.
        net->SlotOf(kind, adUnit).state = State::Idle;
        net->Post([net, kind, adUnit, info] {
            auto& l = kind == Kind::Interstitial ? net->inter_.onHidden : net->rewarded_.onHidden;
            if (l) l(adUnit, info);
        });
    };
    obj->AddComponent<AdOverlayView>();
    overlay_ = overlay;
    Post([this, kind, adUnit, info] {
        auto& l = kind == Kind::Interstitial ? inter_.onDisplayed : rewarded_.onDisplayed;
        if (l) l(adUnit, info);
    });
}

// Starts afresh even for the same unit: an earlier banner is removed and its colour and show
// request are forgotten, so SetBannerBackgroundColor and ShowBanner have to follow this call.
void LocalAdNetwork::CreateBanner(const std::string& adUnit, BannerPosition /*position*/) {
    // The desktop banner always sits at the bottom; the phone layouts use nothing else.
    DestroyBanner(bannerUnit_);
    bannerUnit_ = adUnit;
    bannerState_ = Banner{State::Loading, Now() + settings_.bannerLoadDelay, false, Color::black()};
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnit, Color color) {
    if (!bannerState_ || adUnit != bannerUnit_) return;
    bannerState_->color = color;
    if (GameObject* obj = bannerObject_.get())
        if (auto* view = obj->GetComponent<AdBannerView>()) view->SetBackground(color);
}

void LocalAdNetwork::ShowBanner(const std::string& adUnit) {
    if (!bannerState_ || adUnit != bannerUnit_) return;
    // A banner still loading is opened by Tick once it is ready. After a failed load nothing opens
    // until CreateBanner and ShowBanner are called again.
    bannerState_->wantShown = true;
    if (bannerState_->state == State::Ready) OpenBanner();
}

void LocalAdNetwork::OpenBanner() {
    if (bannerObject_) return;
    GameObject* obj = GameObject::Create("AdBanner");
    GameObject::DontDestroyOnLoad(obj);
    obj->AddComponent<AdBannerView>()->SetBackground(bannerState_->color);
    bannerObject_ = obj;
}

void LocalAdNetwork::DestroyBanner(const std::string& adUnit) {
    if (!bannerState_ || adUnit != bannerUnit_) return;
    if (GameObject* obj = bannerObject_.get()) GameObject::Destroy(obj);
    bannerObject_ = nullptr;
    bannerState_.reset();
}

void LocalAdNetwork::Tick(double now) {
    for (Kind kind : {Kind::Interstitial, Kind::Rewarded}) {
        auto& slots = kind == Kind::Interstitial ? interstitials_ : rewardedAds_;
        for (auto& [unit, slot] : slots) {
            // The 1e-9 absorbs rounding, so a tick that lands on the due time does not miss it by
            // a hair and wait another frame.
            if (slot.state != State::Loading || now + 1e-9 < slot.due) continue;
            // Success posts no notice for full-screen ads; callers learn of it by asking
            // IsInterstitialReady or IsRewardedAdReady. A failure goes back to Idle, so the next
            // load request is accepted.
            if (!LoadFails(settings_.failRate)) {
                slot.state = State::Ready;
                continue;
            }
            slot.state = State::Idle;
            Post([this, kind, adUnit = unit] {
                auto& l = kind == Kind::Interstitial ? inter_.onLoadFailed : rewarded_.onLoadFailed;
                if (l) l(adUnit, AdError{204, "no fill (desktop ad network, on purpose)"});
            });
        }
    }
    if (bannerState_ && bannerState_->state == State::Loading && now + 1e-9 >= bannerState_->due) {
        if (LoadFails(settings_.bannerFailRate)) {
            bannerState_->state = State::Idle;
            Post([this, adUnit = bannerUnit_] {
                if (banner_.onLoadFailed)
                    banner_.onLoadFailed(adUnit,
                                         AdError{204, "no fill (desktop ad network, on purpose)"});
            });
        } else {
            bannerState_->state = State::Ready;
            if (bannerState_->wantShown) OpenBanner();
            Post([this, adUnit = bannerUnit_] {
                if (banner_.onLoaded) banner_.onLoaded(adUnit, {"Desktop", "BANNER", "local"});
            });
        }
    }
    // Notices posted by the listeners themselves wait for the next tick.
    std::vector<std::function<void()>> due;
    // Swapping empties pending_ first, so Post cannot grow the vector this loop walks.
    due.swap(pending_);
    for (auto& notice : due) notice();
}

}  // namespace qy
