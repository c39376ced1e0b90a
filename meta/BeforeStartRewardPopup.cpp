/*
 * Draws one gift, shows its picture and grants it as the popup starts; the button only moves on to
 * the scene, so pressing it grants nothing more.
 */
#include "meta/BeforeStartRewardPopup.hpp"

#include "audio/SoundPlayer.hpp"
#include "economy/BoosterStock.hpp"
#include "economy/CoinsSystem.hpp"
#include "meta/MapScenes.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Random.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTweens.hpp"

namespace qy {

void BeforeStartRewardPopup::Start() {
    Popup::Start();
    if (sprites.empty()) return;
    // The draw serves as both sprite index and booster number, so the order of sprites must follow
    // PurchasableBoosterBubbleType, with coins at 0. With an empty list the return above leaves
    // pick_ at -1 and gives no gift.
    pick_ = Random::Range(0, static_cast<int>(sprites.size()));
    Image* picture = booster.get();
    if (picture) picture->SetSprite(sprites[static_cast<size_t>(pick_)]);
    if (Text* coins = CoinsNum.get()) coins->gameObject().SetActive(pick_ == 0);
    if (pick_ == 0) {
        CoinsSystem::Shared().BuyCoins(kCoins);
    } else {
        BoosterStock::Add(static_cast<PurchasableBoosterBubbleType>(pick_), 1);
    }
    if (picture) {
        RectTransform& rect = RectTransform::Of(picture->gameObject());
        UiTweens::AnchorPosY(rect, rect.anchoredPosition.y + kBobHeight, kBobTime)
            .SetLoops(-1, LoopType::Yoyo);
    }
    SoundPlayer::PlaySoundFx("reward");
}

void BeforeStartRewardPopup::OnPlayerBtnPress() {
    MapScenes::GoToScene(*this);
}

}  // namespace qy
