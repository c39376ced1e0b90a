/*
 * Counts a goal down and shows the result: CountDown lowers the caller's number, shows the tick or
 * starts a pulse, and writes the number last. Start has to run before the first pulse, since it
 * sets the swell scales and the suffix that keeps tween ids apart.
 */
#include "rules/widgets/LevelGoalWidget.hpp"

#include "audio/SoundPlayer.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"

namespace qy {

int LevelGoalWidget::index = 0;

std::string LevelGoalWidget::GetString() {
    ++index;
    return std::to_string(index);
}

void LevelGoalWidget::Start() {
    BubbleScale = 1.65f;
    TxtScale = 2.5f;
    temp = GetString();
}

bool LevelGoalWidget::tickShown() const {
    return TickImage && TickImage->gameObject().activeSelf();
}

void LevelGoalWidget::CountDown(int& number, int amount) {
    number -= amount;
    // With 2 left and an amount of 3 the number becomes -1, so the tick shows and 0 is stored.
    if (number <= 0) {
        ShowTick();
        number = 0;
    } else {
        Pulse();
    }
    ShowNumber(number);
}

void LevelGoalWidget::Pulse() {
    // Ends both halves of a pulse still running, so that quick hits do not leave two tweens
    // driving one scale.
    for (const char* id : {"DoImgBig", "DoImgSmall", "DoTxtBig", "DoTxtSmall"})
        Tweens::Kill(id + temp);
    if (Image) {
        Transform& picture = Image->transform();
        std::string smallId = "DoImgSmall" + temp;
        Tweens::Scale(picture, BubbleScale, kPulseStep)
            .SetId("DoImgBig" + temp)
            .OnComplete([&picture, smallId] {
                Tweens::Scale(picture, kImageRestScale, kPulseStep).SetId(smallId);
            });
    }
    if (Text) {
        Transform& number = Text->transform();
        std::string smallId = "DoTxtSmall" + temp;
        Tweens::Scale(number, TxtScale, kPulseStep)
            .SetId("DoTxtBig" + temp)
            .OnComplete(
                [&number, smallId] { Tweens::Scale(number, 1.0f, kPulseStep).SetId(smallId); });
    }
    if (particle && !particle->isPlaying()) particle->Play();
}

void LevelGoalWidget::ShowNumber(int number) {
    if (Text) Text->SetText(std::to_string(number));
}

void LevelGoalWidget::ShowTick() {
    if (!TickImage) return;
    // Tested before SetActive below; afterwards the tick would already be active and the sound
    // would never play.
    if (!TickImage->gameObject().activeSelf()) SoundPlayer::PlaySoundFx("ReachedGoal");
    TickImage->gameObject().SetActive(true);
}

void LevelGoalWidget::HideTick() {
    if (TickImage) TickImage->gameObject().SetActive(false);
}

}  // namespace qy
