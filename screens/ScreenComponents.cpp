/*
 * Ties the text names used in templates to the screen classes. RegisterScreenComponents first
 * fills the action catalog, which maps names to member functions for event lists, and then
 * registers each component type with the fields a template may set. The strings are the link to
 * the template data, so renaming one here breaks the templates that use it, while a C++ member can
 * be renamed freely as long as its string stays.
 */
#include "screens/ScreenComponents.hpp"

#include "audio/PlaySound.hpp"
#include "screens/AnimatedButton.hpp"
#include "screens/BaseScreen.hpp"
#include "screens/ComponentRegistration.hpp"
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

// Fills the catalog of named actions. Most entries wrap a member function that takes no argument;
// PlaySound.Play also receives a text from the binding.
void RegisterActions() {
    ActionCatalog::ServeAnimationEvents();
    // Close is virtual, so a call through this member pointer reaches a derived popup's own
    // override, and one name serves all popups.
    ActionCatalog::Register("Popup.Close", CallOn(&Popup::Close));
    ActionCatalog::Register("BaseScreen.CloseCurrentPopup", CallOn(&BaseScreen::CloseCurrentPopup));
    ActionCatalog::Register("ScreenTransition.PerformTransition",
                            CallOn(&ScreenTransition::PerformTransition));
    ActionCatalog::Register("AnimatedButton.Press", CallOn(&AnimatedButton::Press));
    ActionCatalog::Register("SpriteSwapper.SwapSprite", CallOn(&SpriteSwapper::SwapSprite));
    ActionCatalog::Register("GalleryScreen.OpenSamplePopup",
                            CallOn(&GalleryScreen::OpenSamplePopup));
    ActionCatalog::Register("SpecialBubbleGuidePopup.OnButtonPressed",
                            CallOn(&SpecialBubbleGuidePopup::OnButtonPressed));
    // The argument is the name of the sound to play. The result tells the caller whether the
    // target could do it: false when the object has no PlaySound component, true once Play has
    // been called.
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
    // Popups go through RegisterPopup rather than the registry's plain Register, and their extra
    // fields are chained on in the same way.
    RegisterPopup<Popup>(registry, "Popup").Field("OpenSound", &Popup::OpenSound);
    registry.Register<BaseScreen>("BaseScreen").Field("canvas", &BaseScreen::canvas);
    // canvas is a BaseScreen member, and each derived screen lists it again next to its own
    // fields.
    registry.Register<HomeScreen>("HomeScreen")
        .Field("canvas", &BaseScreen::canvas)
        .Field("bgMusicTemplate", &HomeScreen::bgMusicTemplate);
    registry.Register<GalleryScreen>("GalleryScreen")
        .Field("canvas", &BaseScreen::canvas)
        .Field("openPopupOnStart", &GalleryScreen::openPopupOnStart);
    // The field names match the members exactly, capitals included. Here Color is the data member,
    // which hides the type qy::Color inside the class.
    registry.Register<ScreenTransition>("ScreenTransition")
        .Field("Scene", &ScreenTransition::Scene)
        .Field("Duration", &ScreenTransition::Duration)
        .Field("Color", &ScreenTransition::Color);
    // onClick is a field too, so a template can bind the button to the actions registered above,
    // such as "Popup.Close".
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
    // sprites, left, right and Introduce are set from the template along with Level, so the
    // guide's content can change without touching this code.
    RegisterPopup<SpecialBubbleGuidePopup>(registry, "SpecialBubbleGuidePopup")
        .Field("sprites", &SpecialBubbleGuidePopup::sprites)
        .Field("left", &SpecialBubbleGuidePopup::left)
        .Field("right", &SpecialBubbleGuidePopup::right)
        .Field("Introduce", &SpecialBubbleGuidePopup::Introduce)
        .Field("Level", &SpecialBubbleGuidePopup::Level);
    registry.Register<CtrlSwitchIcon>("CtrlSwitchIcon").Field("thisimg", &CtrlSwitchIcon::thisimg);
}

}  // namespace qy
