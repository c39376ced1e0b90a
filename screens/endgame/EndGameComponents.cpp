/*
 * Makes the end-of-level, booster and economy components available by name. Two tables are filled:
 * ActionCatalog links strings to button handlers, and the component registry links type and field
 * names to classes and their members. RegisterEndGameComponents is the entry point and fills both,
 * actions first. The strings are lookup keys, so renaming one means renaming it wherever it is
 * looked up.
 */
#include "screens/endgame/EndGameComponents.hpp"

#include "screens/ComponentRegistration.hpp"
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

// A key is the class name, a dot and the method name, and CallOn turns the member pointer into
// what the catalog stores. The compiler does not compare the text with the pointer, so a misspelt
// key or a key paired with the wrong method still builds.
void RegisterActions() {
    // These three handlers are keyed by the base class, so the win and lose popups share them and
    // have no copies under their own names.
    ActionCatalog::Register("EndGamePopup.OnCloseButtonPressed",
                            CallOn(&EndGamePopup::OnCloseButtonPressed));
    ActionCatalog::Register("EndGamePopup.OnNextButtonPressed",
                            CallOn(&EndGamePopup::OnNextButtonPressed));
    ActionCatalog::Register("EndGamePopup.OnReplayButtonPressed",
                            CallOn(&EndGamePopup::OnReplayButtonPressed));
    ActionCatalog::Register("WinPopup.DoWinNext", CallOn(&WinPopup::DoWinNext));
    ActionCatalog::Register("WinPopup.DoCloseNext", CallOn(&WinPopup::DoCloseNext));
    ActionCatalog::Register("OutOfBubblesPopup.OnBuyButtonPressed",
                            CallOn(&OutOfBubblesPopup::OnBuyButtonPressed));
    ActionCatalog::Register("OutOfBubblesPopup.OnWatchAdsButtonPressed",
                            CallOn(&OutOfBubblesPopup::OnWatchAdsButtonPressed));
    ActionCatalog::Register("OutOfBubblesPopup.FreeBtn", CallOn(&OutOfBubblesPopup::FreeBtn));
    ActionCatalog::Register("OutOfBubblesPopup.OnQuitButtonPressed",
                            CallOn(&OutOfBubblesPopup::OnQuitButtonPressed));
    ActionCatalog::Register("FreeBubblesBtn.OnFreeBubblesBtnPressed",
                            CallOn(&FreeBubblesBtn::OnFreeBubblesBtnPressed));
    ActionCatalog::Register("FreeBubblePopup.OnWatchLuckyButtonPressed",
                            CallOn(&FreeBubblePopup::OnWatchLuckyButtonPressed));
    ActionCatalog::Register("FreeBubblePopup.OnCloseButtonPressed",
                            CallOn(&FreeBubblePopup::OnCloseButtonPressed));
    ActionCatalog::Register("PausePopup.OnContinueButtonPressed",
                            CallOn(&PausePopup::OnContinueButtonPressed));
    ActionCatalog::Register("PausePopup.OnRestartButtonPressed",
                            CallOn(&PausePopup::OnRestartButtonPressed));
    ActionCatalog::Register("PausePopup.OnQuitButtonPressed",
                            CallOn(&PausePopup::OnQuitButtonPressed));
    ActionCatalog::Register("PausePopup.OnMusicButtonPressed",
                            CallOn(&PausePopup::OnMusicButtonPressed));
    ActionCatalog::Register("PausePopup.OnSoundButtonPressed",
                            CallOn(&PausePopup::OnSoundButtonPressed));
    ActionCatalog::Register("ConfirmationPopup.OnAcceptButtonPressed",
                            CallOn(&ConfirmationPopup::OnAcceptButtonPressed));
    // This is the class's own override, so a button bound to it also goes through the rating
    // report before the popup closes.
    ActionCatalog::Register("ConfirmationPopup.Close", CallOn(&ConfirmationPopup::Close));
    // The coin counter has no entry of this kind because BuyCoinsWidget has no press handler.
    ActionCatalog::Register("BuyLivesWidget.OnButtonPressed",
                            CallOn(&BuyLivesWidget::OnButtonPressed));
    ActionCatalog::Register("InGameBoosterButton.OnButtonPressed",
                            CallOn(&InGameBoosterButton::OnButtonPressed));
    ActionCatalog::Register("BuyBoostersPopup.OnBuyButtonPressed",
                            CallOn(&BuyBoostersPopup::OnBuyButtonPressed));
    // Only the OK handler is bound by name. OnButtonPressed1 is attached at run time by
    // HookSwapPanel, since the swap button stands outside the popup.
    ActionCatalog::Register("PropGuidePopup.OnButtonPressed",
                            CallOn(&PropGuidePopup::OnButtonPressed));
    ActionCatalog::Register("BuyLivesPopup.OnRefillButtonPressed",
                            CallOn(&BuyLivesPopup::OnRefillButtonPressed));
}

// Registers the fields that the win and lose popups have in common, on top of what RegisterPopup
// sets up. C has to derive from EndGamePopup, because the member pointers belong to that class.
// The builder is returned so that the caller can chain further fields, as WinPopup does with its
// stars.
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
    // The returned builder is dropped here: this popup needs nothing beyond the shared fields.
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
    // Registered directly on the registry, as the two counter widgets are, because it is not
    // registered as a popup.
    registry.Register<FreeBubblesBtn>("FreeBubblesBtn");
    RegisterPopup<PausePopup>(registry, "PausePopup")
        .Field("musicButton", &PausePopup::musicButton)
        .Field("soundButton", &PausePopup::soundButton);
    // The type, the action and EvaluateYes are not fields: they belong to one particular question
    // and are set by code, the first two through SetInfo.
    RegisterPopup<ConfirmationPopup>(registry, "ConfirmationPopup")
        .Field("primaryText", &ConfirmationPopup::primaryText)
        .Field("secondaryText", &ConfirmationPopup::secondaryText)
        .Field("Ok", &ConfirmationPopup::Ok)
        .Field("No", &ConfirmationPopup::No)
        .Field("greenbutton", &ConfirmationPopup::greenbutton)
        .Field("redbutton", &ConfirmationPopup::redbutton)
        .Field("AcceeptBtn", &ConfirmationPopup::AcceeptBtn)
        .Field("NoBtn", &ConfirmationPopup::NoBtn);
    // The four sprite names have defaults in the class, so they need a value only to replace one.
    // The image and text references start empty, and the widget skips those left unset.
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
    // DisableRefill changes the picture through refillButtonImage and blocks presses through
    // refillButton. Setting only one of the two gives only half of the effect.
    RegisterPopup<BuyLivesPopup>(registry, "BuyLivesPopup")
        .Field("refillCostText", &BuyLivesPopup::refillCostText)
        .Field("refillButton", &BuyLivesPopup::refillButton)
        .Field("refillButtonImage", &BuyLivesPopup::refillButtonImage)
        .Field("refillButtonDisabledSprite", &BuyLivesPopup::refillButtonDisabledSprite)
        .Field("livesParticles", &BuyLivesPopup::livesParticles);
    // The order of boosterSprites has to follow the numeric values of
    // PurchasableBoosterBubbleType, because Initialize uses the value as the index. The type and
    // the button to update are passed to Initialize instead of being fields.
    RegisterPopup<BuyBoostersPopup>(registry, "BuyBoostersPopup")
        .Field("boosterSprites", &BuyBoostersPopup::boosterSprites)
        .Field("boosterImage", &BuyBoostersPopup::boosterImage)
        .Field("boosterNameText", &BuyBoostersPopup::boosterNameText)
        .Field("boosterAmountText", &BuyBoostersPopup::boosterAmountText)
        .Field("boosterDescriptionText", &BuyBoostersPopup::boosterDescriptionText)
        .Field("boosterPriceText", &BuyBoostersPopup::boosterPriceText);
    // The order of sprites matters here too: Start takes pairs beginning at 0, 2, 4 and 6, so a
    // full list has eight entries. A shorter list leaves the template's picture where an index is
    // out of range. OkBtn has to be set for the level 3 guide to hide OK and bring it back.
    RegisterPopup<PropGuidePopup>(registry, "PropGuidePopup")
        .Field("sprites", &PropGuidePopup::sprites)
        .Field("left", &PropGuidePopup::left)
        .Field("right", &PropGuidePopup::right)
        .Field("Introduce", &PropGuidePopup::Introduce)
        .Field("OkBtn", &PropGuidePopup::OkBtn);
}

}  // namespace qy
