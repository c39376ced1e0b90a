#include "screens/ScreenComponents.hpp"

#include "audio/PlaySound.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "screens/ActionCatalog.hpp"
#include "screens/AnimatedButton.hpp"
#include "screens/BaseScreen.hpp"
#include "screens/CtrlSwitchIcon.hpp"
#include "screens/GalleryScreen.hpp"
#include "screens/HomeScreen.hpp"
#include "screens/Popup.hpp"
#include "screens/ScreenTransition.hpp"
#include "screens/SetFps.hpp"
#include "screens/SpecialBubbleGuidePopup.hpp"
#include "screens/SpriteSwapper.hpp"

namespace qy {
namespace {

// An action that calls one operation of component C on the target.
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
    ActionCatalog::ServeAnimationEvents();
    ActionCatalog::Register("Popup.Close", On<Popup>(&Popup::Close));
    ActionCatalog::Register("BaseScreen.CloseCurrentPopup",
                            On<BaseScreen>(&BaseScreen::CloseCurrentPopup));
    ActionCatalog::Register("ScreenTransition.PerformTransition",
                            On<ScreenTransition>(&ScreenTransition::PerformTransition));
    ActionCatalog::Register("AnimatedButton.Press", On<AnimatedButton>(&AnimatedButton::Press));
    ActionCatalog::Register("SpriteSwapper.SwapSprite",
                            On<SpriteSwapper>(&SpriteSwapper::SwapSprite));
    ActionCatalog::Register("GalleryScreen.OpenSamplePopup",
                            On<GalleryScreen>(&GalleryScreen::OpenSamplePopup));
    ActionCatalog::Register("SpecialBubbleGuidePopup.OnButtonPressed",
                            On<SpecialBubbleGuidePopup>(&SpecialBubbleGuidePopup::OnButtonPressed));
    ActionCatalog::RegisterWithArgument("PlaySound.Play",
                                        [](GameObject& target, std::string_view sound) {
                                            PlaySound* player = target.GetComponent<PlaySound>();
                                            if (!player) return false;
                                            player->Play(sound);
                                            return true;
                                        });
}

}  // namespace

void RegisterScreenComponents(ComponentRegistry& registry) {
    RegisterActions();
    registry.Register<Popup>("Popup")
        .Field("OnOpen", &Popup::OnOpen)
        .Field("OnClose", &Popup::OnClose)
        .Field("OpenSound", &Popup::OpenSound)
        .Field("animator", &Popup::animator);
    registry.Register<BaseScreen>("BaseScreen").Field("canvas", &BaseScreen::canvas);
    registry.Register<HomeScreen>("HomeScreen")
        .Field("canvas", &BaseScreen::canvas)
        .Field("bgMusicTemplate", &HomeScreen::bgMusicTemplate);
    registry.Register<GalleryScreen>("GalleryScreen")
        .Field("canvas", &BaseScreen::canvas)
        .Field("openPopupOnStart", &GalleryScreen::openPopupOnStart);
    registry.Register<ScreenTransition>("ScreenTransition")
        .Field("Scene", &ScreenTransition::Scene)
        .Field("Duration", &ScreenTransition::Duration)
        .Field("Color", &ScreenTransition::Color);
    registry.Register<AnimatedButton>("AnimatedButton")
        .Field("Interactable", &AnimatedButton::Interactable)
        .Field("onClick", &AnimatedButton::onClick)
        .Field("animator", &AnimatedButton::animator)
        .Field("blockInput", &AnimatedButton::blockInput)
        .Field("ClickSound", &AnimatedButton::ClickSound);
    registry.Register<SpriteSwapper>("SpriteSwapper")
        .Field("enabledSprite", &SpriteSwapper::enabledSprite)
        .Field("disabledSprite", &SpriteSwapper::disabledSprite)
        .Field("image", &SpriteSwapper::image);
    registry.Register<SetFps>("SetFps").Field("Fps", &SetFps::Fps);
    registry.Register<SpecialBubbleGuidePopup>("SpecialBubbleGuidePopup")
        .Field("OnOpen", &Popup::OnOpen)
        .Field("OnClose", &Popup::OnClose)
        .Field("animator", &Popup::animator)
        .Field("sprites", &SpecialBubbleGuidePopup::sprites)
        .Field("left", &SpecialBubbleGuidePopup::left)
        .Field("right", &SpecialBubbleGuidePopup::right)
        .Field("Introduce", &SpecialBubbleGuidePopup::Introduce)
        .Field("Level", &SpecialBubbleGuidePopup::Level);
    registry.Register<CtrlSwitchIcon>("CtrlSwitchIcon").Field("thisimg", &CtrlSwitchIcon::thisimg);
}

}  // namespace qy
