/*
 * Runs the gift offer: one button goes straight on to the scene, the other asks for a reward
 * video. The video's end arrives later through the listener added in Start, and only then does the
 * reward popup open and this one close.
 */
#include "meta/BeforeStartPopup.hpp"

#include "meta/BeforeStartRewardPopup.hpp"
#include "meta/MapScenes.hpp"
#include "screens/BaseScreen.hpp"
#include "services/ADManager.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/VideoAdEnum.hpp"

namespace qy {
namespace {

void Send(std::string_view event) {
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->SendEvent(event);
}

}  // namespace

void BeforeStartPopup::Start() {
    Popup::Start();
    if (ADManager* ads = ADManager::Instance())
        listenerId_ = ads->AddRewardVideoComplete(
            *this, [this](int entryPoint) { OnRewardVideoComplete(entryPoint); });
}

// An id of 0 means no listener was added, as when Start found no ADManager. Clearing it makes a
// second call harmless.
void BeforeStartPopup::OnDestroy() {
    if (listenerId_ == 0) return;
    if (ADManager* ads = ADManager::Instance()) ads->RemoveRewardVideoComplete(listenerId_);
    listenerId_ = 0;
}

void BeforeStartPopup::OnNoButtonPressed() {
    Send("a_gq_gift_no");
    MapScenes::GoToScene(*this);
}

void BeforeStartPopup::OnWatchAdsButtonPressed() {
    Send("a_gq_gift_watch");
    if (ADManager* ads = ADManager::Instance())
        ads->ShowRewardVideo(EntryPoint(VideoAdEnum::BeforeStartPopup));
}

// The listener also hears videos shown from other entry points, so those are ignored. The
// isClosing test keeps a late or repeated completion from opening a second reward popup.
void BeforeStartPopup::OnRewardVideoComplete(int entryPoint) {
    if (entryPoint != EntryPoint(VideoAdEnum::BeforeStartPopup) || isClosing()) return;
    Send("a_gq_gift_watch_getreward");
    if (BaseScreen* screen = ParentScreen.get())
        screen->OpenPopup<BeforeStartRewardPopup>("Popups/BeforeStartRewardPopup");
    Close();
}

}  // namespace qy
