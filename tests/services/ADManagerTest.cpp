/*
 * Drives ADManager through a scripted ad network and checks the analytics events it sends, the SDK
 * calls it makes and the popups that hear of a reward. A request stores its entry point; a video
 * watched to the end starts a 0.5 s wait, after which the listeners are called with the entry
 * point that is current by then, and a popup decides for itself whether that one is its own.
 * FakeVideoPopup plays the popup's part. The fixture starts the services before each test, and
 * time moves only through Frames and RunFor, so a popup has to be given a frame to register before
 * its video ends.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Time.hpp"
#include "services/VideoAdEnum.hpp"
#include "tests/services/ServicesFixture.hpp"

// The popups that offer videos are classes named like their entry points, in the same
// namespace; the entry points must not hide them (AddComponent<SpinPopup>() must name the class).
namespace qy {
class OutOfBubblesPopup;
class BeforeStartPopup;
class FreeBubblePopup;
class FreeCoinsPopup;
class SpinPopup;
}  // namespace qy
// A forward declaration is enough for is_class. If an enumerator or function of the same name
// stood in namespace qy, it would hide the class, qy::SpinPopup would no longer name a type and
// this would not compile.
static_assert(std::is_class_v<qy::OutOfBubblesPopup> && std::is_class_v<qy::BeforeStartPopup> &&
              std::is_class_v<qy::FreeBubblePopup> && std::is_class_v<qy::FreeCoinsPopup> &&
              std::is_class_v<qy::SpinPopup>);

namespace qy::test {
namespace {

using Events = std::vector<std::string>;

// A popup that offers a rewarded video, the way the game's popups listen for their reward.
class FakeVideoPopup : public Component {
  public:
    // Read only when a notice arrives, so it may be set after AddComponent has returned.
    int entryPoint = 0;
    bool closeOnReward = false;
    // Holds the entry point of every notice that arrives, foreign ones included, while rewards
    // counts only the popup's own. Together they tell "not called" from "called but not meant for
    // me".
    std::vector<int> heard;
    int rewards = 0;

    void Start() override {
        id_ = ADManager::Instance()->AddRewardVideoComplete(*this, [this](int e) { OnVideo(e); });
    }
    void OnDestroy() override {
        // The manager may already be gone when the popup is destroyed, for example when the
        // services are torn down first, hence the check.
        if (ADManager* m = ADManager::Instance()) m->RemoveRewardVideoComplete(id_);
    }

  private:
    void OnVideo(int e) {
        heard.push_back(e);
        if (e != entryPoint) return;
        ++rewards;
        if (closeOnReward) {
            // This runs inside the manager's own pass over its listeners, so the list changes
            // while it is being walked. OnDestroy later removes the same id a second time, which
            // the manager has to tolerate.
            ADManager::Instance()->RemoveRewardVideoComplete(id_);
            GameObject::Destroy(&gameObject());
        }
    }
    int id_ = 0;
};

class ADManagerTest : public ServicesFixture {
  protected:
    void SetUp() override { StartServices(); }

    // Creates a popup and runs one frame so that its Start registers the listener. Without that
    // frame a video watched right afterwards could pay out before anyone listens.
    FakeVideoPopup* OpenPopup(int entry, bool closeOnReward = false) {
        auto* p =
            GameObject::Create("Popup" + std::to_string(entry))->AddComponent<FakeVideoPopup>();
        p->entryPoint = entry;
        p->closeOnReward = closeOnReward;
        h.Frames(1);
        return p;
    }

    // A paid-out video for entry, requested and watched to the end now.
    void WatchVideo(int entry) {
        // Has to be set before the request: a request with no video ready only starts a load, and
        // there would be nothing to watch.
        h.ads().rewardedReady = true;
        manager->ShowRewardVideo(entry);
        h.ads().WatchRewardedToEnd();
    }

    // Makes the ad ready first, so a trigger that shows nothing was held back by the pacing and
    // not by a missing ad.
    void TriggerInterstitial() {
        h.ads().interstitialReady = true;
        manager->ShowInterstitial();
    }
};

TEST_F(ADManagerTest, StartUpInitialisesTheSdkAndLoadsEveryKindOfAd) {
    EXPECT_EQ(h.ads().sdkKey, "sdk-SECRET");
    // The whole list is compared, so the order counts as well: initialisation comes before the
    // first load.
    Events expected{"Initialize", "LoadInterstitial inter-SECRET",
                    "CreateBanner banner-SECRET bottom", "LoadRewardedAd reward-SECRET"};
    EXPECT_EQ(h.ads().calls, expected);
    EXPECT_EQ(h.ads().bannerColor, Color::black());
    h.ads().LoadBanner();
    EXPECT_TRUE(h.ads().bannerShown);
    manager->DestroyBanner();
    EXPECT_FALSE(h.ads().bannerShown);
}

TEST_F(ADManagerTest, VideoWatchedToTheEndReportsEveryStepAndPaysTheRequestingPopup) {
    FakeVideoPopup* popup = OpenPopup(EntryPoint(VideoAdEnum::FreeCoinsPopup));
    // Drops the start-up calls, which include a rewarded load; otherwise the count below would be
    // 2 instead of 1.
    h.ads().calls.clear();
    WatchVideo(EntryPoint(VideoAdEnum::FreeCoinsPopup));
    EXPECT_EQ(TakeEvents(), (Events{"a_jl_click", "a_jl_loaded", "a_main_freecoins_watch_hasad",
                                    "a_jl_show", "a_jl_finish", "a_main_freecoins_watch_playad"}));
    EXPECT_EQ(h.ads().CountCalls("LoadRewardedAd reward-SECRET"), 1) << "reloaded after hiding";

    // 0.45 s is still inside the 0.5 s wait; the further 0.1 s below brings the total to 0.55 s
    // and past it.
    h.RunFor(0.45f);
    EXPECT_TRUE(popup->heard.empty()) << "the notice waits 0.5 s";
    EXPECT_FALSE(Debug::Contains("视频播放完成"));
    h.RunFor(0.1f);
    EXPECT_EQ(popup->heard, (std::vector<int>{EntryPoint(VideoAdEnum::FreeCoinsPopup)}));
    EXPECT_EQ(popup->rewards, 1);
    EXPECT_TRUE(Debug::Contains("视频播放完成"));
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(ADManagerTest, ListenerIdsAreUniqueAcrossManagersOfARun) {
    // A popup that listened to the services before they restarted removes its old id from the
    // new manager when it goes: that must not take another popup's listener.
    const int oldId = manager->AddRewardVideoComplete(*manager, [](int) {});
    // The frame after Destroy lets the old services go before new ones are started. The manager
    // used from here on is the new one.
    GameObject::Destroy(GameObject::Find(PersistentServices::kObjectName));
    h.Frames(1);
    StartServices();
    FakeVideoPopup* popup = OpenPopup(EntryPoint(VideoAdEnum::FreeCoinsPopup));
    // If ids began again with each manager, the popup could hold the same number as oldId. This
    // call would then drop its listener and rewards would stay 0.
    manager->RemoveRewardVideoComplete(oldId);
    WatchVideo(EntryPoint(VideoAdEnum::FreeCoinsPopup));
    h.RunFor(0.6f);
    EXPECT_EQ(popup->rewards, 1);
}

TEST_F(ADManagerTest, VideoClosedEarlyReportsThePlayButPaysNothing) {
    FakeVideoPopup* popup = OpenPopup(EntryPoint(VideoAdEnum::SpinPopup));
    h.ads().rewardedReady = true;
    manager->ShowRewardVideo(EntryPoint(VideoAdEnum::SpinPopup));
    // Closing early still sends the playad event but no a_jl_finish, and it starts no wait: after
    // 2 s, four times the usual delay, no popup has been called.
    h.ads().CloseRewardedEarly();
    EXPECT_EQ(TakeEvents(), (Events{"a_jl_click", "a_jl_loaded", "a_main_spin_adspinhasad",
                                    "a_jl_show", "a_main_spin_adspin_playad"}));
    h.RunFor(2.0f);
    EXPECT_TRUE(popup->heard.empty());
    EXPECT_FALSE(Debug::Contains("视频播放完成"));
}

TEST_F(ADManagerTest, AVideoThatIsNotReadyOnlyStartsALoad) {
    h.ads().calls.clear();
    manager->ShowRewardVideo(EntryPoint(VideoAdEnum::BeforeStartPopup));
    EXPECT_EQ(TakeEvents(), (Events{"a_jl_click"}));
    EXPECT_EQ(h.ads().calls, (Events{"LoadRewardedAd reward-SECRET"}));
    // The entry point is stored even though no video could be shown.
    // TheRewardGoesToTheLatestRequest below builds on this.
    EXPECT_EQ(manager->currentEntryPoint(), EntryPoint(VideoAdEnum::BeforeStartPopup));
}

TEST_F(ADManagerTest, UnknownEntryPointUsesTheFallbackNames) {
    // 9 lies outside the known entry points 1 to 5, so both the hasad and the playad name come
    // from the fallback, while the a_jl events stay the same.
    WatchVideo(9);
    EXPECT_EQ(TakeEvents(), (Events{"a_jl_click", "a_jl_loaded", "UnKnownHasAd", "a_jl_show",
                                    "a_jl_finish", "UnKnownPlayad"}));
}

// The two name functions are static, so a plain TEST without services will do. The rows 0 and 6
// sit just outside the range 1 to 5, and -1 covers negative values.
TEST(ADManagerNames, HasAdAndPlayedNamesPerEntryPoint) {
    struct Case {
        int entry;
        const char* hasAd;
        const char* played;
    } cases[] = {
        {0, "UnKnownHasAd", "UnKnownPlayad"},
        {EntryPoint(VideoAdEnum::OutOfBubblesPopup), "a_gq_fail_adplayon",
         "a_gq_fail_adplayon_playad"},
        {EntryPoint(VideoAdEnum::BeforeStartPopup), "a_gq_gift_watch_hasad",
         "a_gq_gift_watch_playad"},
        {EntryPoint(VideoAdEnum::FreeBubblePopup), "a_gq_adball_click_hasad",
         "a_gq_adball_click_playad"},
        {EntryPoint(VideoAdEnum::FreeCoinsPopup), "a_main_freecoins_watch_hasad",
         "a_main_freecoins_watch_playad"},
        {EntryPoint(VideoAdEnum::SpinPopup), "a_main_spin_adspinhasad",
         "a_main_spin_adspin_playad"},
        {6, "UnKnownHasAd", "UnKnownPlayad"},
        {-1, "UnKnownHasAd", "UnKnownPlayad"},
    };
    // The entry points are fixed numbers 1..5, in this order.
    static_assert(EntryPoint(VideoAdEnum::OutOfBubblesPopup) == 1 &&
                  EntryPoint(VideoAdEnum::BeforeStartPopup) == 2 &&
                  EntryPoint(VideoAdEnum::FreeBubblePopup) == 3 &&
                  EntryPoint(VideoAdEnum::FreeCoinsPopup) == 4 &&
                  EntryPoint(VideoAdEnum::SpinPopup) == 5);
    for (const Case& c : cases) {
        EXPECT_EQ(ADManager::GetHasadString(c.entry), c.hasAd) << c.entry;
        EXPECT_EQ(ADManager::GetPlayadString(c.entry), c.played) << c.entry;
    }
}

TEST_F(ADManagerTest, PopupDestroyedDuringTheWaitGetsNothingAndOthersIgnoreForeignEntries) {
    FakeVideoPopup* coins = OpenPopup(EntryPoint(VideoAdEnum::FreeCoinsPopup));
    FakeVideoPopup* spin = OpenPopup(EntryPoint(VideoAdEnum::SpinPopup));
    // The raw pointer must not be used once the popup is destroyed; the Ref can still be asked
    // whether its object is gone.
    Ref<FakeVideoPopup> coinsRef(coins);
    WatchVideo(EntryPoint(VideoAdEnum::FreeCoinsPopup));
    h.RunFor(0.2f);
    // Destroyed 0.2 s into the 0.5 s wait. At 0.7 s the notice has gone out: the spin popup hears
    // entry 4, which is not its own 5, and counts no reward.
    GameObject::Destroy(&coins->gameObject());
    h.RunFor(0.5f);
    EXPECT_TRUE(coinsRef.gone());
    EXPECT_EQ(spin->heard, (std::vector<int>{EntryPoint(VideoAdEnum::FreeCoinsPopup)}));
    EXPECT_EQ(spin->rewards, 0);
}

// Both popups share one entry point, and the first to register removes itself during the call. The
// second must be neither skipped in that pass nor lost for the next video, so its count goes from
// 1 to 2.
TEST_F(ADManagerTest, APopupMayRemoveItselfWhileTheListenersAreCalled) {
    FakeVideoPopup* first =
        OpenPopup(EntryPoint(VideoAdEnum::FreeBubblePopup), /*closeOnReward=*/true);
    Ref<FakeVideoPopup> firstRef(first);
    FakeVideoPopup* second = OpenPopup(EntryPoint(VideoAdEnum::FreeBubblePopup));
    WatchVideo(EntryPoint(VideoAdEnum::FreeBubblePopup));
    h.RunFor(0.6f);
    EXPECT_TRUE(firstRef.gone()) << "it closes itself only when rewarded";
    EXPECT_EQ(second->rewards, 1) << "the rest of the list still runs";
    WatchVideo(EntryPoint(VideoAdEnum::FreeBubblePopup));
    h.RunFor(0.6f);
    EXPECT_EQ(second->rewards, 2);
}

TEST_F(ADManagerTest, TheRewardGoesToTheLatestRequest) {
    FakeVideoPopup* coins = OpenPopup(EntryPoint(VideoAdEnum::FreeCoinsPopup));
    FakeVideoPopup* spin = OpenPopup(EntryPoint(VideoAdEnum::SpinPopup));
    WatchVideo(EntryPoint(VideoAdEnum::FreeCoinsPopup));
    manager->ShowRewardVideo(
        EntryPoint(VideoAdEnum::SpinPopup));  // not ready: only changes the entry point
    // The coins video has ended, but its notice is still waiting when the second request changes
    // the entry point from 4 to 5. The listeners are therefore called with 5, and the spin popup
    // is the one rewarded.
    h.RunFor(0.6f);
    EXPECT_EQ(coins->rewards, 0);
    EXPECT_EQ(spin->rewards, 1);
}

// Interstitial pacing: each case runs steps at engine times and says whether the trigger
// at that step went through (any event sent) or was held back silently.
TEST_F(ADManagerTest, InterstitialPacing) {
    enum Action { Interstitial, PaidVideo, UnpaidVideo };
    struct Step {
        float at;  // seconds after the case starts
        Action action;
        // Checked for Interstitial steps only; the video steps continue before it is read.
        bool shows;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"the first one of a run shows at once", {{0.0f, Interstitial, true}}},
        {"a second trigger 10 s later sends nothing",
         {{0.0f, Interstitial, true}, {10.0f, Interstitial, false}, {20.1f, Interstitial, true}}},
        {"a paid-out video blocks interstitials for adCd",
         {{0.0f, PaidVideo, false}, {19.9f, Interstitial, false}, {20.1f, Interstitial, true}}},
        {"a video closed early does not block",
         {{0.0f, UnpaidVideo, false}, {1.0f, Interstitial, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run of the services for each case.
        GameObject::Destroy(GameObject::Find(PersistentServices::kObjectName));
        h.Frames(1);
        StartServices();
        h.RunFor(0.1f);
        const double start = Time::timeAsDouble();
        for (const Step& s : c.steps) {
            // Runs up to the step's time counted from the start of the case instead of adding up
            // gaps, so a frame that overshoots one step does not push the later ones back. That
            // matters where 19.9 s and 20.1 s must fall on either side of the limit.
            h.RunFor(static_cast<float>(start + s.at - Time::timeAsDouble()));
            // Empties the recorded events, and the next line the calls, so that what is checked
            // below comes from this step alone.
            TakeEvents();
            h.ads().calls.clear();
            if (s.action == PaidVideo) {
                WatchVideo(EntryPoint(VideoAdEnum::FreeCoinsPopup));
                continue;
            }
            if (s.action == UnpaidVideo) {
                h.ads().rewardedReady = true;
                manager->ShowRewardVideo(EntryPoint(VideoAdEnum::FreeCoinsPopup));
                h.ads().CloseRewardedEarly();
                continue;
            }
            TriggerInterstitial();
            Events events = TakeEvents();
            if (s.shows) {
                EXPECT_EQ(events, (Events{"a_gq_inter", "a_gq_inter_has"})) << "at " << s.at;
                EXPECT_EQ(h.ads().CountCalls("ShowInterstitial inter-SECRET"), 1);
            } else {
                // Held back means fully silent: although an ad is ready, there is no a_gq_inter
                // event and no call to the SDK, not even a load.
                EXPECT_TRUE(events.empty()) << "at " << s.at;
                EXPECT_TRUE(h.ads().calls.empty()) << "at " << s.at;
            }
        }
    }
}

TEST_F(ADManagerTest, InterstitialNotReadyReportsTheTriggerAndLoads) {
    h.RunFor(0.1f);
    h.ads().calls.clear();
    manager->ShowInterstitial();
    // A trigger that gets past the pacing reports a_gq_inter even with no ad ready; a_gq_inter_has
    // is added only when there is one.
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_inter"}));
    EXPECT_EQ(h.ads().calls, (Events{"LoadInterstitial inter-SECRET"}));
    // Nothing was shown, so pacing has not started: the next trigger goes through.
    TriggerInterstitial();
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_inter", "a_gq_inter_has"}));
}

TEST_F(ADManagerTest, InterstitialListenersReportAndReload) {
    h.ads().calls.clear();
    // The network's callbacks are fired directly, without a ShowInterstitial request, so only the
    // manager's listeners are under test.
    h.ads().DisplayInterstitial();
    h.ads().HideInterstitial();
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_inter_show", "a_gq_inter_close"}));
    EXPECT_EQ(h.ads().CountCalls("LoadInterstitial inter-SECRET"), 1);

    h.ads().FailInterstitialDisplay({-23, "display failed"});
    ASSERT_EQ(h.analytics().events.size(), 1u);
    EXPECT_EQ(h.analytics().events[0].name, "a_gq_inter_showfailed");
    // The value names the ad by the label InterstitialID, not by its unit id, followed by the
    // error code, the message and the ad info.
    EXPECT_EQ(h.analytics().events[0].value,
              "InterstitialID,-23 display failed," + h.ads().info.ToString());
    // One load came from hiding the ad and the second from the failed display; calls are not
    // cleared in between.
    EXPECT_EQ(h.ads().CountCalls("LoadInterstitial inter-SECRET"), 2);
    EXPECT_FALSE(LogMentionsSecret()) << "ad unit ids stay out of the log";
}

TEST_F(ADManagerTest, LoadFailuresAreLoggedAndRetriedAfterEightSeconds) {
    struct Case {
        const char* call;
        const char* logLine;
        // A pointer to member lets both kinds of ad run through the same steps, each with its own
        // way to fail.
        void (ScriptedAdNetwork::*fail)(AdError);
    } cases[] = {
        {"LoadRewardedAd reward-SECRET", "OnRewardedAdLoadFailedEvent:RewardID,204 no fill",
         &ScriptedAdNetwork::FailRewardedLoad},
        {"LoadInterstitial inter-SECRET",
         "OnInterstitialAdLoadFailedEvent:InterstitialID,204 no fill",
         &ScriptedAdNetwork::FailInterstitialLoad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Debug::ClearRecord();
        h.ads().calls.clear();
        (h.ads().*c.fail)({204, "no fill"});
        EXPECT_TRUE(Debug::Contains(c.logLine));
        // At 7.9 s no retry has been made; at 8.1 s there is exactly one. The 10 s after that
        // would show a second retry if the first one repeated itself.
        h.RunFor(7.9f);
        EXPECT_EQ(h.ads().CountCalls(c.call), 0);
        h.RunFor(0.2f);
        EXPECT_EQ(h.ads().CountCalls(c.call), 1);
        h.RunFor(10.0f);
        EXPECT_EQ(h.ads().CountCalls(c.call), 1) << "one retry per failure";
    }
    EXPECT_FALSE(LogMentionsSecret());
}

TEST_F(ADManagerTest, RewardedDisplayFailureReloadsAtOnceAndTellsNoPopup) {
    FakeVideoPopup* popup = OpenPopup(EntryPoint(VideoAdEnum::OutOfBubblesPopup));
    h.ads().rewardedReady = true;
    manager->ShowRewardVideo(EntryPoint(VideoAdEnum::OutOfBubblesPopup));
    // Cleared after the request, so the single load expected below can only come from the display
    // failure. Unlike a failed load, it is not delayed by 8 s.
    h.ads().calls.clear();
    h.ads().FailRewardedDisplay({-23, "display failed"});
    EXPECT_TRUE(
        Debug::Contains("OnRewardedAdDisplayFailedEvent:RewardID,-23 display failed,AdInfo{"));
    EXPECT_EQ(h.ads().calls, (Events{"LoadRewardedAd reward-SECRET"}));
    h.RunFor(1.0f);
    EXPECT_TRUE(popup->heard.empty());
}

TEST_F(ADManagerTest, BannerLoadFailureIsOnlyLogged) {
    h.ads().calls.clear();
    h.ads().FailBannerLoad({204, "no fill"});
    EXPECT_TRUE(Debug::Contains("OnBannerAdLoadFailed:BannerID,204 no fill"));
    // Longer than the 8 s after which the other two kinds of ad retry, so a banner retry on the
    // same delay would show up here.
    h.RunFor(10.0f);
    EXPECT_TRUE(h.ads().calls.empty());
}

TEST_F(ADManagerTest, TheServicesSurviveSceneLoads) {
    h.engine().RegisterScene("Elsewhere", [](Engine&) {});
    h.engine().LoadScene("Elsewhere");
    h.Frames(1);
    // Compares pointers: the same manager object must live on, not a new one made after the load.
    EXPECT_EQ(ADManager::Instance(), manager);
    EXPECT_NE(AnalyticsManager::Instance(), nullptr);
}

}  // namespace
}  // namespace qy::test
