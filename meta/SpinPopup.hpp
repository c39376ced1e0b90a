#pragma once

#include <optional>
#include <string>
#include <vector>

#include "meta/WheelMotion.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "screens/Popup.hpp"

namespace qy {

// The lucky wheel: one free spin a calendar day, and a spin for every watched video. The
// wheel really turns (WheelMotion) and the segment whose marker ends nearest the pointer wins;
// SpinRewardPopup then pays it. While it turns with sound on, the wheel's sound plays alone:
// the music player is muted, but the player's stored music switch is never touched, so a
// game killed mid-spin keeps its music.
class SpinPopup : public Popup {
  public:
    bool Spining = false;
    Ref<GameObject> WatchBtn;
    Ref<GameObject> FreeButton;
    Ref<GameObject> SpinTable;
    float TurnSpeed = WheelMotion::kStartSpeed;
    bool HaveGet = false;
    // One marker per segment in their order on the wheel, named by the segment's code "1".."8".
    std::vector<Ref<GameObject>> allreward;
    Ref<GameObject> arrow;
    Ref<GameObject> RewardTS;
    bool IsBgPlaying = true;

    // Whether today's free spin is still to be taken (today later than the stored date).
    static bool IsFreeSpinDue();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnFreeButtonPressed();
    void OnWatchVideoButtonPressed();
    void Close() override;

    // The spin in progress, if any.
    const std::optional<WheelMotion>& motion() const { return motion_; }
    // The code of the last winning segment ("" before the first spin ends).
    const std::string& lastWinner() const { return lastWinner_; }

  private:
    void DoShowFreeBtn();
    void Spin();
    void Finish();
    void RestoreMusic();
    void OnRewardVideoComplete(int entryPoint);
    // The newest open copy: only it takes a video's reward, so two copies (a button pressed
    // twice while the first was loading) cannot pay one video twice.
    static Ref<SpinPopup>& newest();

    std::optional<WheelMotion> motion_;
    std::string lastWinner_;
    int listenerId_ = 0;
    bool mutedMusic_ = false;
    int pendingVideoSpins_ = 0;
};

}  // namespace qy
