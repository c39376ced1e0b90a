#include "screens/endgame/EndGameComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "screens/ActionCatalog.hpp"
#include "screens/boosters/BoosterPopups.hpp"
#include "screens/economy/EconomyWidgets.hpp"
#include "screens/endgame/ConfirmationPopup.hpp"
#include "screens/endgame/EndGamePopups.hpp"
#include "screens/endgame/FreeBubbles.hpp"
#include "screens/endgame/OutOfBubblesPopup.hpp"
#include "screens/endgame/PausePopup.hpp"
#include "shooting/boosters/InGameBoosters.hpp"

namespace qy {
namespace {

template <class C>
ActionCatalog::Action On(void (C::*operation)()) {
    return [operation](GameObject& target) {
        C* component = target.GetComponent<C>();
        if (!component) return false;
        (component->*operation)();
        return true;
    };
}

void RegisterActions() {
    ActionCatalog::Register("EndGamePopup.OnCloseButtonPressed",
                            On<EndGamePopup>(&EndGamePopup::OnCloseButtonPressed));
    ActionCatalog::Register("EndGamePopup.OnNextButtonPressed",
                            On<EndGamePopup>(&EndGamePopup::OnNextButtonPressed));
    ActionCatalog::Register("EndGamePopup.OnReplayButtonPressed",
                            On<EndGamePopup>(&EndGamePopup::OnReplayButtonPressed));
    ActionCatalog::Register("WinPopup.DoWinNext", On<WinPopup>(&WinPopup::DoWinNext));
    ActionCatalog::Register("WinPopup.DoCloseNext", On<WinPopup>(&WinPopup::DoCloseNext));
    ActionCatalog::Register("OutOfBubblesPopup.OnBuyButtonPressed",
                            On<OutOfBubblesPopup>(&OutOfBubblesPopup::OnBuyButtonPressed));
    ActionCatalog::Register("OutOfBubblesPopup.OnWatchAdsButtonPressed",
                            On<OutOfBubblesPopup>(&OutOfBubblesPopup::OnWatchAdsButtonPressed));
    ActionCatalog::Register("OutOfBubblesPopup.FreeBtn",
                            On<OutOfBubblesPopup>(&OutOfBubblesPopup::FreeBtn));
    ActionCatalog::Register("OutOfBubblesPopup.OnQuitButtonPressed",
                            On<OutOfBubblesPopup>(&OutOfBubblesPopup::OnQuitButtonPressed));
    ActionCatalog::Register("FreeBubblesBtn.OnFreeBubblesBtnPressed",
                            On<FreeBubblesBtn>(&FreeBubblesBtn::OnFreeBubblesBtnPressed));
    ActionCatalog::Register("FreeBubblePopup.OnWatchLuckyButtonPressed",
                            On<FreeBubblePopup>(&FreeBubblePopup::OnWatchLuckyButtonPressed));
    ActionCatalog::Register("FreeBubblePopup.OnCloseButtonPressed",
                            On<FreeBubblePopup>(&FreeBubblePopup::OnCloseButtonPressed));
    ActionCatalog::Register("PausePopup.OnContinueButtonPressed",
                            On<PausePopup>(&PausePopup::OnContinueButtonPressed));
    ActionCatalog::Register("PausePopup.OnRestartButtonPressed",
                            On<PausePopup>(&PausePopup::OnRestartButtonPressed));
    ActionCatalog::Register("PausePopup.OnQuitButtonPressed",
                            On<PausePopup>(&PausePopup::OnQuitButtonPressed));
    ActionCatalog::Register("PausePopup.OnMusicButtonPressed",
                            On<PausePopup>(&PausePopup::OnMusicButtonPressed));
    ActionCatalog::Register("PausePopup.OnSoundButtonPressed",
                            On<PausePopup>(&PausePopup::OnSoundButtonPressed));
    ActionCatalog::Register("ConfirmationPopup.OnAcceptButtonPressed",
                            On<ConfirmationPopup>(&ConfirmationPopup::OnAcceptButtonPressed));
    ActionCatalog::Register("ConfirmationPopup.Close",
                            On<ConfirmationPopup>(&ConfirmationPopup::Close));
    ActionCatalog::Register("BuyLivesWidget.OnButtonPressed",
                            On<BuyLivesWidget>(&BuyLivesWidget::OnButtonPressed));
    ActionCatalog::Register("InGameBoosterButton.OnButtonPressed",
                            On<InGameBoosterButton>(&InGameBoosterButton::OnButtonPressed));
    ActionCatalog::Register("BuyBoostersPopup.OnBuyButtonPressed",
                            On<BuyBoostersPopup>(&BuyBoostersPopup::OnBuyButtonPressed));
    ActionCatalog::Register("PropGuidePopup.OnButtonPressed",
                            On<PropGuidePopup>(&PropGuidePopup::OnButtonPressed));
    ActionCatalog::Register("BuyLivesPopup.OnRefillButtonPressed",
                            On<BuyLivesPopup>(&BuyLivesPopup::OnRefillButtonPressed));
}

// The base popup's fields, shared by every popup here.
template <class C>
ComponentTypeBuilder<C> RegisterPopup(ComponentRegistry& registry, std::string name) {
    auto builder = registry.Register<C>(std::move(name));
    builder.Field("OnOpen", &Popup::OnOpen)
        .Field("OnClose", &Popup::OnClose)
        .Field("animator", &Popup::animator);
    return builder;
}

template <class C>
ComponentTypeBuilder<C> RegisterEndGame(ComponentRegistry& registry, std::string name) {
    auto builder = RegisterPopup<C>(registry, std::move(name));
    builder.Field("scoreText", &EndGamePopup::scoreText)
        .Field("scoreTextBorder", &EndGamePopup::scoreTextBorder)
        .Field("goalGroup", &EndGamePopup::goalGroup)
        .Field("endGameGoalWidgetTemplate", &EndGamePopup::endGameGoalWidgetTemplate)
        .Field("openSound", &EndGamePopup::openSound);
    return builder;
}

}  // namespace

void RegisterEndGameComponents(ComponentRegistry& registry) {
    RegisterActions();
    RegisterEndGame<LosePopup>(registry, "LosePopup");
    RegisterEndGame<WinPopup>(registry, "WinPopup")
        .Field("star1", &WinPopup::star1)
        .Field("star2", &WinPopup::star2)
        .Field("star3", &WinPopup::star3)
        .Field("star1Particles", &WinPopup::star1Particles)
        .Field("star2Particles", &WinPopup::star2Particles)
        .Field("star3Particles", &WinPopup::star3Particles)
        .Field("disabledStarSprite", &WinPopup::disabledStarSprite);
    RegisterPopup<OutOfBubblesPopup>(registry, "OutOfBubblesPopup")
        .Field("numBubblesText", &OutOfBubblesPopup::numBubblesText)
        .Field("numAdsBubbleText", &OutOfBubblesPopup::numAdsBubbleText)
        .Field("questionText", &OutOfBubblesPopup::questionText)
        .Field("CostTxt", &OutOfBubblesPopup::CostTxt)
        .Field("AdsBtn", &OutOfBubblesPopup::AdsBtn)
        .Field("OldBtns", &OutOfBubblesPopup::OldBtns)
        .Field("NewBtns", &OutOfBubblesPopup::NewBtns);
    RegisterPopup<FreeBubblePopup>(registry, "FreeBubblePopup");
    registry.Register<FreeBubblesBtn>("FreeBubblesBtn");
    RegisterPopup<PausePopup>(registry, "PausePopup")
        .Field("musicButton", &PausePopup::musicButton)
        .Field("soundButton", &PausePopup::soundButton);
    RegisterPopup<ConfirmationPopup>(registry, "ConfirmationPopup")
        .Field("primaryText", &ConfirmationPopup::primaryText)
        .Field("secondaryText", &ConfirmationPopup::secondaryText)
        .Field("Ok", &ConfirmationPopup::Ok)
        .Field("No", &ConfirmationPopup::No)
        .Field("greenbutton", &ConfirmationPopup::greenbutton)
        .Field("redbutton", &ConfirmationPopup::redbutton)
        .Field("AcceeptBtn", &ConfirmationPopup::AcceeptBtn)
        .Field("NoBtn", &ConfirmationPopup::NoBtn);
    registry.Register<BuyLivesWidget>("BuyLivesWidget")
        .Field("enabledLifeSprite", &BuyLivesWidget::enabledLifeSprite)
        .Field("disabledLifeSprite", &BuyLivesWidget::disabledLifeSprite)
        .Field("enabledButtonSprite", &BuyLivesWidget::enabledButtonSprite)
        .Field("disabledButtonSprite", &BuyLivesWidget::disabledButtonSprite)
        .Field("lifeImage", &BuyLivesWidget::lifeImage)
        .Field("buttonImage", &BuyLivesWidget::buttonImage)
        .Field("numLivesText", &BuyLivesWidget::numLivesText)
        .Field("timeToNextLifeText", &BuyLivesWidget::timeToNextLifeText);
    registry.Register<BuyCoinsWidget>("BuyCoinsWidget")
        .Field("numCoinsText", &BuyCoinsWidget::numCoinsText);
    RegisterPopup<BuyLivesPopup>(registry, "BuyLivesPopup")
        .Field("refillCostText", &BuyLivesPopup::refillCostText)
        .Field("refillButton", &BuyLivesPopup::refillButton)
        .Field("refillButtonImage", &BuyLivesPopup::refillButtonImage)
        .Field("refillButtonDisabledSprite", &BuyLivesPopup::refillButtonDisabledSprite)
        .Field("livesParticles", &BuyLivesPopup::livesParticles);
    RegisterPopup<BuyBoostersPopup>(registry, "BuyBoostersPopup")
        .Field("boosterSprites", &BuyBoostersPopup::boosterSprites)
        .Field("boosterImage", &BuyBoostersPopup::boosterImage)
        .Field("boosterNameText", &BuyBoostersPopup::boosterNameText)
        .Field("boosterAmountText", &BuyBoostersPopup::boosterAmountText)
        .Field("boosterDescriptionText", &BuyBoostersPopup::boosterDescriptionText)
        .Field("boosterPriceText", &BuyBoostersPopup::boosterPriceText);
    RegisterPopup<PropGuidePopup>(registry, "PropGuidePopup")
        .Field("sprites", &PropGuidePopup::sprites)
        .Field("left", &PropGuidePopup::left)
        .Field("right", &PropGuidePopup::right)
        .Field("Introduce", &PropGuidePopup::Introduce)
        .Field("OkBtn", &PropGuidePopup::OkBtn);
}

}  // namespace qy
