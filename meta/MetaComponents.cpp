/*
 * Ties text names to button handlers, component types and their fields, so that content can refer
 * to them by string. RegisterAll is the single entry: it runs the game's own registrations, then
 * the actions, then fills the global component registry type by type. The names are plain
 * literals, separate from the C++ identifiers, so renaming a member here does not rename what
 * content has to write.
 */
#include "meta/MetaComponents.hpp"

#include "meta/BeforeStartPopup.hpp"
#include "meta/BeforeStartRewardPopup.hpp"
#include "meta/CurrentLevelBtn.hpp"
#include "meta/DailyDays.hpp"
#include "meta/DailyPopup.hpp"
#include "meta/DailyRewardCheck.hpp"
#include "meta/FreeCoinsPopup.hpp"
#include "meta/LevelAvatar.hpp"
#include "meta/LevelButton.hpp"
#include "meta/LevelScreen.hpp"
#include "meta/LoadingImg.hpp"
#include "meta/MapCounters.hpp"
#include "meta/QuitPopup.hpp"
#include "meta/RewardPopup.hpp"
#include "meta/RotateShine.hpp"
#include "meta/SettingsPopup.hpp"
#include "meta/SpinButton.hpp"
#include "meta/SpinPopup.hpp"
#include "meta/SpinRewardPopup.hpp"
#include "meta/StartGamePopup.hpp"
#include "meta/WatchADsBtn.hpp"
#include "screens/ComponentRegistration.hpp"
#include "screens/GameComponents.hpp"

namespace qy {
namespace {

// Each key is the class name, a dot and the method name, and CallOn turns the member function
// pointer into the action stored under it. A new button handler needs its own entry here before
// content can name it.
void RegisterActions() {
    ActionCatalog::Register("LevelButton.OnButtonPressed", CallOn(&LevelButton::OnButtonPressed));
    // Shares its method name with LevelButton's handler above; the class prefix is what keeps the
    // two keys apart.
    ActionCatalog::Register("CurrentLevelBtn.OnButtonPressed",
                            CallOn(&CurrentLevelBtn::OnButtonPressed));
    // The LevelScreen handlers listed here take no arguments. PickLevel needs a level number and
    // so has no entry among them.
    ActionCatalog::Register("LevelScreen.Setting", CallOn(&LevelScreen::Setting));
    ActionCatalog::Register("LevelScreen.OpenSpin", CallOn(&LevelScreen::OpenSpin));
    ActionCatalog::Register("LevelScreen.OpenFreeCoins", CallOn(&LevelScreen::OpenFreeCoins));
    ActionCatalog::Register("LevelScreen.OpenDaily", CallOn(&LevelScreen::OpenDaily));
    ActionCatalog::Register("LevelScreen.AskToQuit", CallOn(&LevelScreen::AskToQuit));
    ActionCatalog::Register("StartGamePopup.OnPlayButtonPressed",
                            CallOn(&StartGamePopup::OnPlayButtonPressed));
    ActionCatalog::Register("BeforeStartPopup.OnNoButtonPressed",
                            CallOn(&BeforeStartPopup::OnNoButtonPressed));
    ActionCatalog::Register("BeforeStartPopup.OnWatchAdsButtonPressed",
                            CallOn(&BeforeStartPopup::OnWatchAdsButtonPressed));
    ActionCatalog::Register("BeforeStartRewardPopup.OnPlayerBtnPress",
                            CallOn(&BeforeStartRewardPopup::OnPlayerBtnPress));
    // The four switches of the settings each have a handler here and a slider field of the
    // matching name in the component registration below.
    ActionCatalog::Register("SettingsPopup.OnSoundButton", CallOn(&SettingsPopup::OnSoundButton));
    ActionCatalog::Register("SettingsPopup.OnMusicButton", CallOn(&SettingsPopup::OnMusicButton));
    ActionCatalog::Register("SettingsPopup.OnLandingMarkerButton",
                            CallOn(&SettingsPopup::OnLandingMarkerButton));
    ActionCatalog::Register("SettingsPopup.OnReducedMotionButton",
                            CallOn(&SettingsPopup::OnReducedMotionButton));
    ActionCatalog::Register("SettingsPopup.OnResetProgress",
                            CallOn(&SettingsPopup::OnResetProgress));
    ActionCatalog::Register("QuitPopup.OnQuitPressed", CallOn(&QuitPopup::OnQuitPressed));
    ActionCatalog::Register("DailyPopup.Claim", CallOn(&DailyPopup::Claim));
    ActionCatalog::Register("SpinButton.OpenSpinPopup", CallOn(&SpinButton::OpenSpinPopup));
    ActionCatalog::Register("SpinPopup.OnFreeButtonPressed",
                            CallOn(&SpinPopup::OnFreeButtonPressed));
    ActionCatalog::Register("SpinPopup.OnWatchVideoButtonPressed",
                            CallOn(&SpinPopup::OnWatchVideoButtonPressed));
    // SpinPopup and FreeCoinsPopup register a Close of their own, so their content can name that
    // method instead of a general one.
    ActionCatalog::Register("SpinPopup.Close", CallOn(&SpinPopup::Close));
    ActionCatalog::Register("WatchADsBtn.LoadADSPopup", CallOn(&WatchADsBtn::LoadADSPopup));
    ActionCatalog::Register("FreeCoinsPopup.OnWatchAdsButtonPressed",
                            CallOn(&FreeCoinsPopup::OnWatchAdsButtonPressed));
    ActionCatalog::Register("FreeCoinsPopup.Close", CallOn(&FreeCoinsPopup::Close));
}

}  // namespace

// Safe to call repeatedly: the first call does the work and later ones return at once. The flag is
// set before the registrations start, so a call arriving from within them would also return
// instead of registering everything twice.
void MetaComponents::RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    GameComponents::RegisterAll();
    RegisterActions();
    // Held by reference, so the entries below land in the shared registry and not in a copy.
    ComponentRegistry& registry = ComponentRegistry::Global();
    // HaveLoaded and HaveChanged are left out because they are running state: both begin false and
    // Update sets them as the bar fills.
    registry.Register<LoadingImg>("LoadingImg").Field("Loading", &LoadingImg::Loading);
    // One Field chain binds references, strings and lists of strings alike. The canvas comes from
    // the base class, hence the BaseScreen member pointer. The field called LevelButton is a
    // reference to a CurrentLevelBtn, not to the LevelButton component registered next. The two
    // template names and the path dot have defaults in the class, while the sprite lists start
    // empty.
    registry.Register<LevelScreen>("LevelScreen")
        .Field("canvas", &BaseScreen::canvas)
        .Field("scrollRect", &LevelScreen::scrollRect)
        .Field("scrollView", &LevelScreen::scrollView)
        .Field("avatarTemplate", &LevelScreen::avatarTemplate)
        .Field("LevelButton", &LevelScreen::LevelButton)
        .Field("levelButtonTemplate", &LevelScreen::levelButtonTemplate)
        .Field("backgroundSprites", &LevelScreen::backgroundSprites)
        .Field("decorSprites", &LevelScreen::decorSprites)
        .Field("pathDotSprite", &LevelScreen::pathDotSprite);
    registry.Register<LevelButton>("LevelButton")
        .Field("NumLevel", &LevelButton::NumLevel)
        .Field("aperture", &LevelButton::aperture)
        .Field("currentButtonSprite", &LevelButton::currentButtonSprite)
        .Field("playedButtonSprite", &LevelButton::playedButtonSprite)
        .Field("lockedButtonSprite", &LevelButton::lockedButtonSprite)
        .Field("yellowStarSprite", &LevelButton::yellowStarSprite)
        .Field("buttonImage", &LevelButton::buttonImage)
        .Field("numLevelTextBlue", &LevelButton::numLevelTextBlue)
        .Field("numLevelTextPink", &LevelButton::numLevelTextPink)
        .Field("star1", &LevelButton::star1)
        .Field("star2", &LevelButton::star2)
        .Field("star3", &LevelButton::star3);
    // This is the type that LevelScreen's LevelButton field points to, so a scene that fills that
    // field needs this component by name.
    registry.Register<CurrentLevelBtn>("CurrentLevelBtn")
        .Field("numLevelText", &CurrentLevelBtn::numLevelText)
        .Field("Levels", &CurrentLevelBtn::Levels);
    registry.Register<LevelAvatar>("LevelAvatar").Field("count", &LevelAvatar::count);
    // A label left unset is tolerated, since MapCounters checks each reference before writing to
    // it. The timer and the listener number are private state and stay out of the fields.
    registry.Register<MapCounters>("MapCounters")
        .Field("lives", &MapCounters::lives)
        .Field("coins", &MapCounters::coins);
    // Popups go through RegisterPopup instead of registry.Register, and the result takes the same
    // Field chain. A new popup belongs in this form too.
    RegisterPopup<StartGamePopup>(registry, "StartGamePopup")
        .Field("ColorBubbleSprites", &StartGamePopup::ColorBubbleSprites)
        .Field("CollectableBubbleSprites", &StartGamePopup::CollectableBubbleSprites)
        .Field("LeafSprite", &StartGamePopup::LeafSprite)
        .Field("levelText", &StartGamePopup::levelText)
        .Field("numBubblesText", &StartGamePopup::numBubblesText)
        .Field("enabledStarSprite", &StartGamePopup::enabledStarSprite)
        .Field("star1Image", &StartGamePopup::star1Image)
        .Field("star2Image", &StartGamePopup::star2Image)
        .Field("star3Image", &StartGamePopup::star3Image)
        .Field("goalTemplate", &StartGamePopup::goalTemplate)
        .Field("goalGroup", &StartGamePopup::goalGroup)
        .Field("playButton", &StartGamePopup::playButton);
    // Adds no fields of its own here; its two buttons work through the actions registered above.
    RegisterPopup<BeforeStartPopup>(registry, "BeforeStartPopup");
    // The names sprites and booster appear again under RewardPopup. Each chain belongs to its own
    // type, so the repeated names are bound to different members.
    RegisterPopup<BeforeStartRewardPopup>(registry, "BeforeStartRewardPopup")
        .Field("sprites", &BeforeStartRewardPopup::sprites)
        .Field("booster", &BeforeStartRewardPopup::booster)
        .Field("CoinsNum", &BeforeStartRewardPopup::CoinsNum);
    // The keys copy the members' spelling exactly, including the uneven case of soundBtn and
    // MusicBtn, so content has to follow it.
    RegisterPopup<SettingsPopup>(registry, "SettingsPopup")
        .Field("soundSlider", &SettingsPopup::soundSlider)
        .Field("musicSlider", &SettingsPopup::musicSlider)
        .Field("landingMarkerSlider", &SettingsPopup::landingMarkerSlider)
        .Field("reducedMotionSlider", &SettingsPopup::reducedMotionSlider)
        .Field("resetProgressButton", &SettingsPopup::resetProgressButton)
        .Field("resetProgressImage", &SettingsPopup::resetProgressImage)
        .Field("resetProgressDisabledSprite", &SettingsPopup::resetProgressDisabledSprite)
        .Field("soundBtn", &SettingsPopup::soundBtn)
        .Field("MusicBtn", &SettingsPopup::MusicBtn);
    RegisterPopup<QuitPopup>(registry, "QuitPopup");

    // Has no fields to fill, yet still needs an entry for content to attach it by name.
    registry.Register<DailyRewardCheck>("DailyRewardCheck");
    RegisterPopup<DailyPopup>(registry, "DailyPopup")
        .Field("claimButton", &DailyPopup::claimButton)
        .Field("claimLabel", &DailyPopup::claimLabel);
    registry.Register<DailyDays>("DailyDays")
        .Field("Day", &DailyDays::Day)
        .Field("dailyPopup", &DailyDays::dailyPopup)
        .Field("otherbg", &DailyDays::otherbg)
        .Field("todaybg", &DailyDays::todaybg)
        .Field("Title", &DailyDays::Title)
        .Field("otherdaymask", &DailyDays::otherdaymask)
        .Field("todaymask", &DailyDays::todaymask);
    registry.Register<SpinButton>("SpinButton");
    // FreeButton and WatchBtn have their counterparts in the OnFreeButtonPressed and
    // OnWatchVideoButtonPressed actions.
    RegisterPopup<SpinPopup>(registry, "SpinPopup")
        .Field("WatchBtn", &SpinPopup::WatchBtn)
        .Field("FreeButton", &SpinPopup::FreeButton)
        .Field("SpinTable", &SpinPopup::SpinTable)
        .Field("allreward", &SpinPopup::allreward)
        .Field("arrow", &SpinPopup::arrow);
    // RewardString is not bound as a field. The code opening the popup sets it, as the preview
    // page in MapScenes does with "1".
    RegisterPopup<SpinRewardPopup>(registry, "SpinRewardPopup")
        .Field("rewards", &SpinRewardPopup::rewards)
        .Field("numText", &SpinRewardPopup::numText);
    registry.Register<WatchADsBtn>("WatchADsBtn").Field("Shine", &WatchADsBtn::Shine);
    RegisterPopup<FreeCoinsPopup>(registry, "FreeCoinsPopup")
        .Field("LoadPercentTxt", &FreeCoinsPopup::LoadPercentTxt)
        .Field("ButtonPercentTxt", &FreeCoinsPopup::ButtonPercentTxt)
        .Field("LoadImg", &FreeCoinsPopup::LoadImg);
    // Brings fields but no action of its own in RegisterActions.
    RegisterPopup<RewardPopup>(registry, "RewardPopup")
        .Field("sprites", &RewardPopup::sprites)
        .Field("booster", &RewardPopup::booster);
    registry.Register<RotateShine>("RotateShine");
}

}  // namespace qy
