/*
 * Registers the booster buttons, their row and the two guide components under the names that
 * templates use, together with the members a template may set.
 */
#include "shooting/boosters/BoosterComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "shooting/boosters/BoosterGuide.hpp"
#include "shooting/boosters/InGameBoosters.hpp"

namespace qy {

void RegisterBoosterComponents(ComponentRegistry& registry) {
    // boosterBubbleType must agree with the button's place in the widget's list: the widget picks
    // availability and amount by index, while a press spends the stock of this type.
    registry.Register<InGameBoosterButton>("InGameBoosterButton")
        .Field("boosterBubbleType", &InGameBoosterButton::boosterBubbleType)
        .Field("normalBackgroundImage", &InGameBoosterButton::normalBackgroundImage)
        .Field("lockedBackgroundImage", &InGameBoosterButton::lockedBackgroundImage)
        .Field("boosterImage", &InGameBoosterButton::boosterImage)
        .Field("moreImage", &InGameBoosterButton::moreImage)
        .Field("amountImage", &InGameBoosterButton::amountImage)
        .Field("amountText", &InGameBoosterButton::amountText);
    // Both lists are read by booster id: 0 super aim, 1 rainbow, 2 horizontal bomb, 3 circle bomb.
    registry.Register<InGameBoostersWidget>("InGameBoostersWidget")
        .Field("boosterSprites", &InGameBoostersWidget::boosterSprites)
        .Field("buttons", &InGameBoostersWidget::buttons);
    // ButtonN and MaxUseImgN work as pairs: 1 is shown on level 4, 2 on level 6 and 3 on level 8.
    registry.Register<DaojuMask>("DaojuMask")
        .Field("Button1", &DaojuMask::Button1)
        .Field("Button2", &DaojuMask::Button2)
        .Field("Button3", &DaojuMask::Button3)
        .Field("MaxUseImg1", &DaojuMask::MaxUseImg1)
        .Field("MaxUseImg2", &DaojuMask::MaxUseImg2)
        .Field("MaxUseImg3", &DaojuMask::MaxUseImg3)
        .Field("ButtonMask", &DaojuMask::ButtonMask)
        .Field("Introduce", &DaojuMask::Introduce)
        .Field("JianTou", &DaojuMask::JianTou)
        .Field("OkBtn", &DaojuMask::OkBtn);
    registry.Register<ChangePanel>("ChangePanel")
        .Field("levelnum", &ChangePanel::levelnum)
        .Field("JT", &ChangePanel::JT);
}

}  // namespace qy
