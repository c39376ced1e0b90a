/*
 * Runs the wheel from a press or a watched video to the opening of the prize popup. Both paths
 * lead to Spin, which draws a motion and sets Spining; Update then turns the table frame by frame
 * and calls Finish once the motion has stopped. Finish picks the segment, hands its name to
 * SpinRewardPopup and starts a waiting spin if a video paid out meanwhile. Spining is the shared
 * gate: while it is set, the buttons and Close do nothing.
 */
#include "meta/SpinPopup.hpp"

#include "audio/BackgroundMusic.hpp"
#include "audio/SoundPlayer.hpp"
#include "audio/SoundSwitches.hpp"
#include "meta/CalendarDate.hpp"
#include "meta/SpinRewardPopup.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Time.hpp"
#include "platform/store/PrefsBatch.hpp"
#include "screens/BaseScreen.hpp"
#include "services/ADManager.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/PrefKeys.hpp"
#include "services/VideoAdEnum.hpp"

namespace qy {
namespace {

void Send(std::string_view event) {
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->SendEvent(event);
}

void Show(Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->SetActive(on);
}

}  // namespace

// A stored date equal to today is not earlier, so a spin taken today blocks another until
// tomorrow; a clock set back before the stored date gives none either.
bool SpinPopup::IsFreeSpinDue() {
    CalendarDate stored =
        CalendarDate::Read(PrefKeys::LastFreeSpinYear, PrefKeys::LastFreeSpinMonth,
                           PrefKeys::LastFreeSpinDay, "Lucky wheel");
    return CalendarDate::Today().IsLaterThan(stored);
}

void SpinPopup::Awake() {
    Popup::Awake();
}

void SpinPopup::Start() {
    IsBgPlaying = true;
    Popup::Start();
    Spining = false;
    HaveGet = false;
    TurnSpeed = WheelMotion::kStartSpeed;
    // The copy started last takes over here, so an older one still listening ignores the video.
    newest() = Ref<SpinPopup>(this);
    if (ADManager* ads = ADManager::Instance())
        listenerId_ = ads->AddRewardVideoComplete(
            *this, [this](int entryPoint) { OnRewardVideoComplete(entryPoint); });
    Show(FreeButton, false);
    Show(WatchBtn, false);
    DoShowFreeBtn();
}

void SpinPopup::DoShowFreeBtn() {
    const bool free = IsFreeSpinDue();
    Show(FreeButton, free);
    Show(WatchBtn, !free);
}

Ref<SpinPopup>& SpinPopup::newest() {
    static Ref<SpinPopup> popup;
    return popup;
}

void SpinPopup::OnDestroy() {
    // Leaving mid-spin (a scene change) must not leave the music muted.
    RestoreMusic();
    // Zero means no listener is registered.
    if (listenerId_ == 0) return;
    if (ADManager* ads = ADManager::Instance()) ads->RemoveRewardVideoComplete(listenerId_);
    listenerId_ = 0;
}

void SpinPopup::OnFreeButtonPressed() {
    if (Spining || isClosing()) return;
    // The button may have been on show since yesterday: the day is checked again.
    if (!IsFreeSpinDue()) {
        DoShowFreeBtn();
        return;
    }
    Show(FreeButton, false);
    Show(WatchBtn, true);
    Send("a_main_spin_freespin");
    {
        // The date is written before the wheel turns, so leaving mid-spin still uses up the day's
        // free spin. A failed commit is only logged and the spin goes ahead.
        PrefsBatch batch;
        CalendarDate::Today().Write(PrefKeys::LastFreeSpinYear, PrefKeys::LastFreeSpinMonth,
                                    PrefKeys::LastFreeSpinDay);
        if (batch.ok() && !batch.Commit())
            Debug::Log("Lucky wheel: the free spin's date was not stored");
    }
    Spin();
}

void SpinPopup::OnWatchVideoButtonPressed() {
    if (Spining || isClosing()) return;
    Send("a_main_spin_adspin_watch");
    if (ADManager* ads = ADManager::Instance())
        ads->ShowRewardVideo(EntryPoint(VideoAdEnum::SpinPopup));
}

void SpinPopup::OnRewardVideoComplete(int entryPoint) {
    if (newest().get() != this) return;
    if (entryPoint != EntryPoint(VideoAdEnum::SpinPopup) || isClosing()) return;
    Send("a_main_spin_adspin_getreward");
    // A video that paid out while the wheel still turns is not lost: it spins next.
    if (Spining) {
        pendingVideoSpins_++;
        return;
    }
    Spin();
}

void SpinPopup::Close() {
    // Closing is refused mid-spin, so the player cannot shut the popup before the prize is
    // settled.
    if (Spining || isClosing()) return;
    Send("a_main_spin_close");
    Popup::Close();
}

void SpinPopup::Spin() {
    IsBgPlaying = SoundSwitches::MusicEnabled();
    // The music is muted only when sound is on. mutedMusic_ records that this popup did the muting
    // and has to undo it.
    if (SoundSwitches::SoundEnabled()) {
        if (BackgroundMusic* music = BackgroundMusic::Current()) {
            music->SetMuted(true);
            mutedMusic_ = true;
        }
    }
    SoundPlayer::PlaySoundFx("spining");
    HaveGet = false;
    Spining = true;
    TurnSpeed = WheelMotion::kStartSpeed;
    motion_ = WheelMotion::Draw();
}

void SpinPopup::Update() {
    // motion_ keeps its last value after a stop, so Spining is what ends the turning.
    if (!Spining || !motion_) return;
    const float turn = motion_->Step(Time::deltaTime());
    if (GameObject* table = SpinTable.get()) {
        Transform& t = table->transform();
        t.SetLocalRotation(t.localRotation() + turn);
    }
    TurnSpeed = motion_->speed();
    if (motion_->stopped() && !HaveGet) Finish();
}

void SpinPopup::Finish() {
    RestoreMusic();
    SoundPlayer::KillPlaySoundFx("spining");
    HaveGet = true;
    Spining = false;

    GameObject* pointer = arrow.get();
    std::vector<Vector2> markers;
    std::vector<GameObject*> objects;
    // Both lists grow together, so an index found in one fits the other even when a marker is
    // missing. With the third gone, index 2 is the fourth marker, whose name still gives the right
    // code.
    for (auto& m : allreward) {
        if (GameObject* o = m.get()) {
            markers.push_back(o->transform().position());
            objects.push_back(o);
        }
    }
    const int won = pointer ? NearestMarker(markers, pointer->transform().position()) : -1;
    if (won < 0) {
        Debug::LogError("the lucky wheel has no markers or no pointer; nothing is paid");
        return;
    }
    GameObject* winner = objects[static_cast<size_t>(won)];
    RewardTS = Ref<GameObject>(winner);
    lastWinner_ = winner->name();
    if (BaseScreen* screen = ParentScreen.get()) {
        // Copied so the popup gets this spin's code whatever lastWinner_ holds later.
        std::string code = lastWinner_;
        screen->OpenPopup<SpinRewardPopup>(
            "Popups/SpinRewardPopup",
            [code](SpinRewardPopup& popup) { popup.RewardString = code; });
    }
    StopAllCoroutines();
    // One waiting spin starts per finish: with two waiting, one is left for the next Finish.
    if (pendingVideoSpins_ > 0) {
        pendingVideoSpins_--;
        Spin();
    }
}

void SpinPopup::RestoreMusic() {
    if (!mutedMusic_) return;
    mutedMusic_ = false;
    // The switch is read again at this point, so music the player has turned off stays muted.
    if (BackgroundMusic* music = BackgroundMusic::Current())
        music->SetMuted(!SoundSwitches::MusicEnabled());
}

}  // namespace qy
