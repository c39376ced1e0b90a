/*
 * Counts requests in shared statics and turns them into timed sounds. AddSound opens a short
 * window, and Update plays the count as one run when the window ends or the cap is reached. A
 * cooldown then blocks new requests. Start resets the shared counters, so a new instance begins
 * from zero.
 */
#include "audio/FallSoundController.hpp"

#include <algorithm>

#include "audio/SoundPlayer.hpp"
#include "platform/loop/Time.hpp"

namespace qy {

void FallSoundController::AddSound() {
    if (!CanAddSound) return;
    soundNum = std::min(soundNum + 1, kMaxSounds);
    if (soundNum == 1) Accting = true;
}

void FallSoundController::Start() {
    soundNum = 0;
    CanAddSound = true;
    Accting = false;
    acctingtimes = 0.0f;
    AcctingTime = 0.04f;
    codetimes = 0.0f;
    Codetime = 0.5f;
    Coding = false;
}

void FallSoundController::PlayBurst(int count) {
    acctingtimes = 0.0f;
    CanAddSound = false;
    // The run takes its count by value, so soundNum can be zeroed right after. Five sounds need
    // 0.3 s, within the 0.5 s cooldown.
    StartCoroutine(PlayRun(count));
    soundNum = 0;
    Coding = true;
    Accting = false;
}

void FallSoundController::Update() {
    // A full burst plays at once; a smaller one when its window has passed.
    if (soundNum == kMaxSounds) PlayBurst(kMaxSounds);
    if (Accting) {
        acctingtimes += Time::deltaTime();
        if (acctingtimes >= AcctingTime) PlayBurst(soundNum);
    }
    if (Coding) {
        codetimes += Time::deltaTime();
        if (codetimes >= Codetime) {
            Coding = false;
            codetimes = 0.0f;
            CanAddSound = true;
            soundNum = 0;
        }
    }
}

Routine FallSoundController::PlayRun(int count) {
    for (int i = 0; i < count; ++i) {
        co_await WaitForSeconds{kSoundInterval};
        SoundPlayer::PlaySoundFx("fall");
    }
}

}  // namespace qy
