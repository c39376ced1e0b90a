/*
 * Ties the shooting components and their settable members to strings, so that templates can refer
 * to them by text. Each component gets one Register call with its name, followed by chained Field
 * calls that pair a string with a pointer to the member. The function keeps no state of its own
 * and only fills the registry it is given. The blocks don't build on one another; what links them
 * is that fields of one component often refer to another component registered here.
 */
#include "shooting/ShootingComponents.hpp"

#include "level/pools/BubbleFactory.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "rules/GameLogic.hpp"
#include "shooting/AimDots.hpp"
#include "shooting/BubbleNum.hpp"
#include "shooting/ChangeRayColor.hpp"
#include "shooting/GameScroll.hpp"
#include "shooting/InputDetector.hpp"
#include "shooting/KeyboardAim.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"
#include "shooting/StarEnergy.hpp"

namespace qy {

// The strings are the contract with the templates. Renaming a C++ member leaves its string as it
// was, while changing a string breaks the match with templates written for the old one.
void RegisterShootingComponents(ComponentRegistry& registry) {
    // PlayerBubbles is the type here, but Shooter, KeyboardAim and StarEnergy each have a field of
    // the same name, so the word means a component or a link to one depending on where it stands.
    registry.Register<PlayerBubbles>("PlayerBubbles")
        .Field("NumBubblesLeft", &PlayerBubbles::NumBubblesLeft)
        .Field("HaveBubble", &PlayerBubbles::HaveBubble)
        .Field("GameScreen", &PlayerBubbles::GameScreen)
        .Field("GameLogic", &PlayerBubbles::GameLogic)
        .Field("BubblePool", &PlayerBubbles::BubblePool)
        .Field("BubbleFactory", &PlayerBubbles::BubbleFactory)
        .Field("Shooter", &PlayerBubbles::Shooter)
        .Field("EnergyOrb", &PlayerBubbles::EnergyOrb)
        .Field("EnergyOrbFill", &PlayerBubbles::EnergyOrbFill)
        .Field("SwapBubblesIcon", &PlayerBubbles::SwapBubblesIcon)
        .Field("primaryBubblePivot", &PlayerBubbles::primaryBubblePivot)
        .Field("secondaryBubblePivot", &PlayerBubbles::secondaryBubblePivot)
        .Field("numBubblesText", &PlayerBubbles::numBubblesText)
        .Field("numBubblesTextBorder", &PlayerBubbles::numBubblesTextBorder)
        .Field("LoadAlready", &PlayerBubbles::LoadAlready)
        .Field("ShowStopBubbleobj", &PlayerBubbles::ShowStopBubbleobj);

    registry.Register<Shooter>("Shooter")
        .Field("GameScreen", &Shooter::GameScreen)
        .Field("PlayerBubbles", &Shooter::PlayerBubbles)
        .Field("PrimaryBubblePivot", &Shooter::PrimaryBubblePivot)
        .Field("MaxAngle", &Shooter::MaxAngle)
        .Field("ShootRay", &Shooter::ShootRay)
        .Field("ReturnRay1", &Shooter::ReturnRay1)
        .Field("ReturnRay2", &Shooter::ReturnRay2)
        .Field("ReturnRayPoint1", &Shooter::ReturnRayPoint1)
        .Field("ReturnRayPoint2", &Shooter::ReturnRayPoint2)
        .Field("ReturnRay3", &Shooter::ReturnRay3)
        .Field("ReturnRayPoint3", &Shooter::ReturnRayPoint3)
        .Field("BobOrWallPoint", &Shooter::BobOrWallPoint)
        .Field("ChangeColorObj", &Shooter::ChangeColorObj)
        .Field("LeftWall", &Shooter::LeftWall)
        .Field("RightWall", &Shooter::RightWall)
        .Field("Goals", &Shooter::Goals)
        .Field("TopStrip", &Shooter::TopStrip)
        .Field("LeadHand", &Shooter::LeadHand)
        .Field("CanvasTr", &Shooter::CanvasTr)
        .Field("LandingMarker", &Shooter::LandingMarker);

    registry.Register<KeyboardAim>("KeyboardAim")
        .Field("Shooter", &KeyboardAim::Shooter)
        .Field("PlayerBubbles", &KeyboardAim::PlayerBubbles)
        .Field("TurnSpeed", &KeyboardAim::TurnSpeed)
        .Field("FineTurnSpeed", &KeyboardAim::FineTurnSpeed);

    // Field names start in lower case here, unlike Shooter's: the same link is "gameScreen" in
    // this component and "GameScreen" in that one. Each string has to keep its own component's
    // spelling.
    registry.Register<InputDetector>("InputDetector")
        .Field("gameScreen", &InputDetector::gameScreen)
        .Field("playerBubbles", &InputDetector::playerBubbles)
        .Field("shooter", &InputDetector::shooter)
        .Field("swapBubblesIcon", &InputDetector::swapBubblesIcon)
        .Field("energyOrb", &InputDetector::energyOrb);

    registry.Register<ChangeRayColor>("ChangeRayColor")
        .Field("Sprites", &ChangeRayColor::Sprites)
        .Field("animators", &ChangeRayColor::animators);

    registry.Register<AimDots>("AimDots")
        .Field("Spacing", &AimDots::Spacing)
        .Field("Count", &AimDots::Count);

    registry.Register<GameScroll>("GameScroll").Field("gameScreen", &GameScroll::gameScreen);
    // TopBound declares no fields, so its name is all that a template can give.
    registry.Register<TopBound>("TopBound");

    // Stars may stay unset, because Start then looks for an ObjectPool on the same object.
    // targetV3 is not declared, as TakeTarget works it out from StarEnergyObj.
    registry.Register<StarEnergy>("StarEnergy")
        .Field("PlayerBubbles", &StarEnergy::PlayerBubbles)
        .Field("StarEnergyObj", &StarEnergy::StarEnergyObj)
        .Field("Stars", &StarEnergy::Stars);

    registry.Register<BubbleNum>("BubbleNum").Field("holders", &BubbleNum::holders);
}

}  // namespace qy
