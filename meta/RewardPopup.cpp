/*
 * Settles which booster to show when the popup starts, stores it if that is still to be done, and
 * sets its picture bobbing.
 */
#include "meta/RewardPopup.hpp"

#include "audio/SoundPlayer.hpp"
#include "economy/BoosterStock.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Random.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTweens.hpp"

namespace qy {

void RewardPopup::Start() {
    Popup::Start();
    const int count = static_cast<int>(sprites.size());
    // With five sprites, Given 3 is shown without a second Add, while Given 0 draws from 1 to 4
    // and stores one.
    if (Given > 0 && Given < count) {
        shown_ = Given;
    } else if (count > 1) {
        shown_ = Random::Range(1, count);
        BoosterStock::Add(static_cast<PurchasableBoosterBubbleType>(shown_), 1);
    }
    if (Image* picture = booster.get()) {
        if (shown_ > 0) picture->SetSprite(sprites[static_cast<size_t>(shown_)]);
        RectTransform& rect = RectTransform::Of(picture->gameObject());
        // The target is relative to the starting height: from y 20 the picture swings to 30 and
        // back without end.
        UiTweens::AnchorPosY(rect, rect.anchoredPosition.y + kBobHeight, kBobTime)
            .SetLoops(-1, LoopType::Yoyo);
    }
    SoundPlayer::PlaySoundFx("reward");
}

}  // namespace qy
