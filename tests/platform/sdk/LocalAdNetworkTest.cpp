/*
 * Drives the local ad network through simulated time and checks which notices it sends, in which
 * order and on which frame. The fixture installs the network in the engine's SdkRegistry with
 * short, known delays, and its listeners append a word to one shared list that the tests compare
 * as a whole. Full-screen ads go through load, show, overlay and close, while banners are checked
 * by the strip they take from the game's screen height. Time moves on only when a test runs the
 * harness, so a notice can be pinned to either side of a delay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/render/BannerStrip.hpp"
#include "platform/render/Camera.hpp"
#include "platform/sdk/AdOverlay.hpp"
#include "platform/sdk/AdOverlayView.hpp"
#include "platform/sdk/LocalAdNetwork.hpp"
#include "platform/sdk/LocalSdkSettings.hpp"
#include "platform/sdk/SdkRegistry.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

constexpr const char* kUnit = "unit";

// Listens to everything the network says, in order.
class LocalAdNetworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 8.0f;
        // A fail rate of zero keeps loads from failing by chance, and the lengths are set here
        // because the tests' run times are worked out from them.
        LocalSdkSettings s;
        s.loadDelay = 1.5f;
        s.failRate = 0.0f;
        s.rewardedLength = 5.0f;
        s.interstitialLength = 3.0f;
        Make(s);
    }

    // A test may call this again to install a network with other settings. The listeners have to
    // be registered each time because they belong to the network object, and net then points to
    // the new one. What was heard before is not cleared.
    void Make(const LocalSdkSettings& s) {
        net = &h.engine().GetSystem<SdkRegistry>().InstallAds<LocalAdNetwork>(s);
        AdMediationSdk::RewardedListeners r;
        r.onLoadFailed = [this](const std::string&, const AdError&) {
            heard.push_back("load failed");
        };
        r.onDisplayFailed = [this](const std::string&, const AdError&, const AdInfo&) {
            heard.push_back("display failed");
        };
        r.onReceivedReward = [this](const std::string&, const AdReward&, const AdInfo&) {
            heard.push_back("reward");
        };
        r.onHidden = [this](const std::string&, const AdInfo&) { heard.push_back("hidden"); };
        r.onDisplayed = [this](const std::string&, const AdInfo&) { heard.push_back("displayed"); };
        net->SetRewardedListeners(r);
        AdMediationSdk::InterstitialListeners i;
        i.onHidden = [this](const std::string&, const AdInfo&) { heard.push_back("inter hidden"); };
        i.onDisplayed = [this](const std::string&, const AdInfo&) {
            heard.push_back("inter displayed");
        };
        net->SetInterstitialListeners(i);
        // Only a successful banner load is recorded, so a failed one leaves no word in the list.
        AdMediationSdk::BannerListeners b;
        b.onLoaded = [this](const std::string&, const AdInfo&) {
            heard.push_back("banner loaded");
        };
        net->SetBannerListeners(b);
    }

    // Runs 1.6 s, just past the 1.5 s load delay of SetUp, so it suits only networks with that
    // delay or a shorter one. A failed assertion here leaves this helper but not the test that
    // called it.
    void LoadRewarded() {
        net->LoadRewardedAd(kUnit);
        h.RunFor(1.6f);
        ASSERT_TRUE(net->IsRewardedAdReady(kUnit));
    }

    // Closes the ad the way a player does, through the input system at the middle of the button.
    // An overlay must be up, and the callers run frames afterwards before they expect the hidden
    // notice.
    void PressClose() {
        auto* view = net->overlay()->GetComponent<AdOverlayView>();
        h.Press(view->closeButtonScreenRect().center());
        h.Release();
    }

    GameHarness h;
    LocalAdNetwork* net = nullptr;
    std::vector<std::string> heard;
};

TEST_F(LocalAdNetworkTest, AnAdIsReadyOnlyAfterTheLoadDelay) {
    net->LoadRewardedAd(kUnit);
    // 1.4 s is just short of the 1.5 s delay, and the further 0.2 s passes it.
    h.RunFor(1.4f);
    EXPECT_FALSE(net->IsRewardedAdReady(kUnit));
    h.RunFor(0.2f);
    EXPECT_TRUE(net->IsRewardedAdReady(kUnit));
    EXPECT_FALSE(net->IsInterstitialReady(kUnit)) << "each kind loads on its own";
}

TEST_F(LocalAdNetworkTest, WatchedToTheEndTheRewardComesBeforeTheHiddenNotice) {
    LoadRewarded();
    net->ShowRewardedAd(kUnit);
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    h.Frames(1);
    ASSERT_NE(net->overlay(), nullptr);
    EXPECT_EQ(net->overlay()->SecondsLeft(), 5);
    // Together with the single frame before it this stays just under the 5 s length, so only the
    // display has been told. The next 0.2 s crosses the end.
    h.RunFor(4.9f);
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed"}));
    h.RunFor(0.2f);
    // The reward is given when the time runs out, while the overlay is still up. The hidden notice
    // waits for the close.
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "reward"}));
    EXPECT_EQ(net->overlay()->SecondsLeft(), 0);
    PressClose();
    h.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "reward", "hidden"}));
    EXPECT_EQ(net->overlay(), nullptr);
    EXPECT_FALSE(net->IsRewardedAdReady(kUnit)) << "a shown ad is used up";
}

TEST_F(LocalAdNetworkTest, ClosedEarlyThereIsNoReward) {
    LoadRewarded();
    net->ShowRewardedAd(kUnit);
    h.RunFor(2.0f);
    PressClose();
    // Runs on well past the 5 s the ad would have lasted, so a reward that was only delayed would
    // show up here.
    h.RunFor(5.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "hidden"}));
}

TEST_F(LocalAdNetworkTest, TheOverlaySurvivesASceneLoad) {
    LoadRewarded();
    net->ShowRewardedAd(kUnit);
    h.Frames(1);
    // The new scene builds nothing, so an overlay found after the load can only be the one from
    // before.
    h.engine().RegisterScene("Other", [](Engine&) {});
    h.engine().LoadScene("Other");
    h.Frames(1);
    ASSERT_NE(net->overlay(), nullptr);
    // Closed directly rather than by a press, since the fixture's camera belonged to the earlier
    // scene.
    net->overlay()->Close();
    h.Frames(1);
    EXPECT_EQ(heard.back(), "hidden");
}

TEST_F(LocalAdNetworkTest, InterstitialsShowWithoutReward) {
    net->LoadInterstitial(kUnit);
    h.RunFor(1.6f);
    net->ShowInterstitial(kUnit);
    // 3.5 s outlasts the 3 s interstitial, so comparing the whole list also proves that reaching
    // the end gives no reward.
    h.RunFor(3.5f);
    net->overlay()->Close();
    h.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"inter displayed", "inter hidden"}));
}

TEST_F(LocalAdNetworkTest, ShowingWhatIsNotLoadedFailsOnTheNextFrame) {
    net->ShowRewardedAd(kUnit);
    EXPECT_TRUE(heard.empty());
    h.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"display failed"}));
    EXPECT_EQ(net->overlay(), nullptr);
}

TEST_F(LocalAdNetworkTest, FailRateOneFailsEveryLoadAndAllowsANewOne) {
    LocalSdkSettings s;
    s.failRate = 1.0f;
    s.loadDelay = 1.0f;
    // Replaces the network that SetUp installed with one whose loads all fail.
    Make(s);
    net->LoadRewardedAd(kUnit);
    h.RunFor(1.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"load failed"}));
    // The second request uses the same unit, so a failure must not leave that unit marked as still
    // loading.
    net->LoadRewardedAd(kUnit);
    h.RunFor(1.1f);
    EXPECT_EQ(heard.size(), 2u);
}

// The banner takes a strip of the window for itself: the game's screen ends above it while it
// shows, so nothing of the game is under it, and has the whole window again once it goes.
TEST_F(LocalAdNetworkTest, TheBannerTakesAStripBelowTheGameWhileItShows) {
    // The full size is noted before the banner exists, because the engine reports a smaller height
    // while the strip is shown.
    const int width = h.engine().screenWidth();
    const int height = h.engine().screenHeight();
    net->CreateBanner(kUnit, BannerPosition::BottomCenter);
    net->SetBannerBackgroundColor(kUnit, Color::FromRgba8(20, 40, 60));
    net->ShowBanner(kUnit);
    h.RunFor(1.6f);
    EXPECT_EQ(heard, (std::vector<std::string>{"banner loaded"}));
    ASSERT_NE(net->bannerObject(), nullptr);
    // A reference is enough here: the same strip is asked again after the banner is destroyed.
    const BannerStrip& strip = BannerStrip::Of(h.engine());
    EXPECT_TRUE(strip.shown());
    EXPECT_EQ(strip.color(), Color::FromRgba8(20, 40, 60));
    const int stripHeight = strip.HeightFor(height);
    EXPECT_EQ(stripHeight, 150);  // 150 of the 1920 units of the reference screen
    EXPECT_EQ(h.engine().screenWidth(), width);
    EXPECT_EQ(h.engine().screenHeight(), height - stripHeight);

    // A button at the bottom of a screen now sits above the strip, all of it touchable.
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    GameObject* button = GameObject::Create("Button", &canvas->transform());
    RectTransform& rt = RectTransform::Of(*button);
    // Anchors and pivot all sit at the bottom centre, so the button's lower edge should fall on y
    // = 0 of the game's screen.
    rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt.pivot = {0.5f, 0.0f};
    rt.sizeDelta = {400, 150};
    button->AddComponent<Image>();
    h.Frames(1);
    Rect r = rt.screenRect();
    EXPECT_NEAR(r.y, 0.0f, 0.5f);  // the bottom of the game, the top of the strip
    EXPECT_GT(r.height, 100.0f);

    net->DestroyBanner(kUnit);
    h.Frames(2);
    EXPECT_EQ(net->bannerObject(), nullptr);
    EXPECT_FALSE(strip.shown());
    EXPECT_EQ(h.engine().screenHeight(), height);
}

// The game asks for the banner once and never again after a failure, so the desktop banner
// answers at once and fails only when told to: otherwise one run in ten had none, and a run had
// it only from 1.5 s on, so a screen looked different depending on when it was seen.
TEST_F(LocalAdNetworkTest, TheBannerShowsFromTheFirstFramesOfEveryRun) {
    struct Case {
        const char* what;
        float failRate, bannerFailRate;
        bool shown;
    };
    // The first row reads the defaults instead of repeating their numbers, so it follows any
    // change to them. The other two rows show that the video and banner fail rates do not affect
    // each other.
    const Case cases[] = {
        {"shipped settings", LocalSdkSettings{}.failRate, LocalSdkSettings{}.bannerFailRate, true},
        {"every video fails", 1.0f, 0.0f, true},
        {"the banner told to fail", 0.0f, 1.0f, false},
    };
    const int height = h.engine().screenHeight();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Twenty seeds for each row, because a failure drawn by chance could be missed with just
        // one.
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            LocalSdkSettings s;
            s.failRate = c.failRate;
            s.bannerFailRate = c.bannerFailRate;
            s.failSeed = seed;
            Make(s);
            // The manager's order: a video is asked for first, then the banner.
            net->LoadRewardedAd(kUnit);
            net->CreateBanner(kUnit, BannerPosition::BottomCenter);
            AdMediationSdk::BannerListeners b;
            // The banner is shown from inside its own load notice, so a failed load never leads to
            // a show.
            b.onLoaded = [this](const std::string& unit, const AdInfo&) { net->ShowBanner(unit); };
            net->SetBannerListeners(b);
            h.Frames(2);
            EXPECT_EQ(net->bannerObject() != nullptr, c.shown) << "seed " << seed;
            // The banner object is checked after two frames, but the screen height only after a
            // third.
            h.Frames(1);
            EXPECT_EQ(h.engine().screenHeight() < height, c.shown) << "seed " << seed;
            // All sixty runs share one engine and one noted height, so the strip must be gone
            // before the next run starts.
            net->DestroyBanner(kUnit);
            h.Frames(1);
        }
    }
}

TEST(LocalSdkSettings, ParsesTheFileAndKeepsDefaultsForBadFields) {
    auto s = LocalSdkSettings::Parse(
        R"({"ads":{"loadDelay":0.5,"failRate":2,"rewardedLength":"long"},"events":{"maxFileBytes":2048}})");
    // 0.5 is taken over although its neighbours are bad: a rate of 2 is out of range and a length
    // given as text has the wrong type. Each bad field falls back alone.
    EXPECT_FLOAT_EQ(s.loadDelay, 0.5f);
    EXPECT_FLOAT_EQ(s.failRate, LocalSdkSettings{}.failRate);
    EXPECT_FLOAT_EQ(s.rewardedLength, LocalSdkSettings{}.rewardedLength);
    EXPECT_EQ(s.maxEventFileBytes, 2048u);

    s = LocalSdkSettings::Parse(R"({"ads":{"bannerLoadDelay":2,"bannerFailRate":0.5}})");
    EXPECT_FLOAT_EQ(s.bannerLoadDelay, 2.0f);
    EXPECT_FLOAT_EQ(s.bannerFailRate, 0.5f);
    // A negative delay and a rate above 1 are refused in the same way, and the defaults are kept.
    s = LocalSdkSettings::Parse(R"({"ads":{"bannerLoadDelay":-1,"bannerFailRate":3}})");
    EXPECT_FLOAT_EQ(s.bannerLoadDelay, LocalSdkSettings{}.bannerLoadDelay);
    EXPECT_FLOAT_EQ(s.bannerFailRate, LocalSdkSettings{}.bannerFailRate);
}

}  // namespace
}  // namespace qy::test
