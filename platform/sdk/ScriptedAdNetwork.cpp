/*
 * Stands in for an ad network that does nothing on its own: requests are noted in calls, and the
 * caller decides when each outcome happens. The Display, Reward, Hide, Fail and LoadBanner methods
 * run the matching listener at once, inside the call, with no queue or timer. They name the ad
 * unit remembered from the latest request of that kind, so a request should come before its
 * outcome. An unset listener is skipped.
 */
#include "platform/sdk/ScriptedAdNetwork.hpp"

#include <algorithm>

namespace qy {

// Matches whole entries, unit included: "ShowBanner" alone does not count an entry "ShowBanner
// main".
int ScriptedAdNetwork::CountCalls(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void ScriptedAdNetwork::Initialize() {
    calls.push_back("Initialize");
    initialized = true;
    // Unlike the ad outcomes, this notice comes without being asked for, before Initialize
    // returns.
    if (onInitialized_) onInitialized_();
}

void ScriptedAdNetwork::DisplayRewarded() {
    if (rewarded_.onDisplayed) rewarded_.onDisplayed(rewardedUnit_, info);
}
void ScriptedAdNetwork::RewardRewarded(AdReward reward) {
    if (rewarded_.onReceivedReward) rewarded_.onReceivedReward(rewardedUnit_, reward, info);
}
void ScriptedAdNetwork::HideRewarded() {
    if (rewarded_.onHidden) rewarded_.onHidden(rewardedUnit_, info);
}
// Keeps the order LocalAdNetwork promises for a full view, with the reward ahead of the hidden
// notice. CloseRewardedEarly is the same run without the reward.
void ScriptedAdNetwork::WatchRewardedToEnd() {
    DisplayRewarded();
    RewardRewarded();
    HideRewarded();
}
void ScriptedAdNetwork::CloseRewardedEarly() {
    DisplayRewarded();
    HideRewarded();
}
void ScriptedAdNetwork::FailRewardedLoad(AdError error) {
    if (rewarded_.onLoadFailed) rewarded_.onLoadFailed(rewardedUnit_, error);
}
void ScriptedAdNetwork::FailRewardedDisplay(AdError error) {
    if (rewarded_.onDisplayFailed) rewarded_.onDisplayFailed(rewardedUnit_, error, info);
}

void ScriptedAdNetwork::DisplayInterstitial() {
    if (inter_.onDisplayed) inter_.onDisplayed(interUnit_, info);
}
void ScriptedAdNetwork::HideInterstitial() {
    if (inter_.onHidden) inter_.onHidden(interUnit_, info);
}
void ScriptedAdNetwork::FailInterstitialLoad(AdError error) {
    if (inter_.onLoadFailed) inter_.onLoadFailed(interUnit_, error);
}
void ScriptedAdNetwork::FailInterstitialDisplay(AdError error) {
    if (inter_.onDisplayFailed) inter_.onDisplayFailed(interUnit_, error, info);
}

void ScriptedAdNetwork::LoadBanner() {
    if (banner_.onLoaded) banner_.onLoaded(bannerUnit_, info);
}
void ScriptedAdNetwork::FailBannerLoad(AdError error) {
    if (banner_.onLoadFailed) banner_.onLoadFailed(bannerUnit_, error);
}

// Loading does not touch interstitialReady, so a test of the flow has to set that flag itself.
void ScriptedAdNetwork::LoadInterstitial(const std::string& adUnit) {
    interUnit_ = adUnit;
    calls.push_back("LoadInterstitial " + adUnit);
}
bool ScriptedAdNetwork::IsInterstitialReady(const std::string& /*adUnit*/) const {
    return interstitialReady;
}
void ScriptedAdNetwork::ShowInterstitial(const std::string& adUnit) {
    interUnit_ = adUnit;
    // Showing uses up the ad, so the next readiness query answers false until the flag is set
    // again. Nothing checks that it was true before.
    interstitialReady = false;
    calls.push_back("ShowInterstitial " + adUnit);
}

void ScriptedAdNetwork::LoadRewardedAd(const std::string& adUnit) {
    rewardedUnit_ = adUnit;
    calls.push_back("LoadRewardedAd " + adUnit);
}
bool ScriptedAdNetwork::IsRewardedAdReady(const std::string& /*adUnit*/) const {
    return rewardedReady;
}
// Only notes the request and uses up the ready flag; onDisplayed waits for DisplayRewarded.
void ScriptedAdNetwork::ShowRewardedAd(const std::string& adUnit) {
    rewardedUnit_ = adUnit;
    rewardedReady = false;
    calls.push_back("ShowRewardedAd " + adUnit);
}

// The position becomes part of the entry, as in "CreateBanner main bottom"; whatever is not
// BottomCenter is noted as top.
void ScriptedAdNetwork::CreateBanner(const std::string& adUnit, BannerPosition position) {
    bannerUnit_ = adUnit;
    calls.push_back(std::string("CreateBanner ") + adUnit +
                    (position == BannerPosition::BottomCenter ? " bottom" : " top"));
}
// Leaves no entry in calls; the latest colour is kept in bannerColor instead.
void ScriptedAdNetwork::SetBannerBackgroundColor(const std::string& /*adUnit*/, Color color) {
    bannerColor = color;
}
void ScriptedAdNetwork::ShowBanner(const std::string& adUnit) {
    bannerShown = true;
    calls.push_back("ShowBanner " + adUnit);
}
// bannerUnit_ is kept, so a later LoadBanner or FailBannerLoad still names the unit last created.
void ScriptedAdNetwork::DestroyBanner(const std::string& adUnit) {
    bannerShown = false;
    calls.push_back("DestroyBanner " + adUnit);
}

}  // namespace qy
