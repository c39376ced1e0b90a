/*
 * Makes the level controller and the goals popup known to the component registry, so that
 * templates can name them and fill their fields. Each Field call ties a text name to a member
 * pointer, and the pause action goes into the catalog under a name of its own. The function has to
 * run before content that uses these names is loaded.
 */
#include "screens/game/GameSceneComponents.hpp"

#include "economy/CheckForFreeLives.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/FxPool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/RectTransform.hpp"
#include "rules/GameLogic.hpp"
#include "rules/widgets/GameUi.hpp"
#include "rules/widgets/LevelGoalsWidget.hpp"
#include "screens/ActionCatalog.hpp"
#include "screens/game/GameScreen.hpp"
#include "screens/game/LevelGoalsPopup.hpp"
#include "shooting/GameScroll.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"
#include "shooting/StarEnergy.hpp"
#include "shooting/boosters/InGameBoosters.hpp"

namespace qy {

void RegisterGameSceneComponents(ComponentRegistry& registry) {
    // The controller is looked up on the target when the action runs, so registration needs no
    // scene. A target without a GameScreen gives false, which tells the caller that nothing was
    // done.
    ActionCatalog::Register("GameScreen.OnPauseButtonPressed", [](GameObject& target) {
        auto* screen = target.GetComponent<GameScreen>();
        if (screen) screen->OnPauseButtonPressed();
        return screen != nullptr;
    });
    // The strings are the contract with the templates: changing one cuts off the data stored under
    // it, even if the member stays the same. Whatever a template puts in BubblePool and FxPool is
    // replaced by GameScene::Build.
    registry.Register<GameScreen>("GameScreen")
        .Field("canvas", &BaseScreen::canvas)
        .Field("LevelNum", &GameScreen::LevelNum)
        .Field("GameLogic", &GameScreen::GameLogic)
        .Field("GameScroll", &GameScreen::GameScroll)
        .Field("Shooter", &GameScreen::Shooter)
        .Field("StarEnergy", &GameScreen::StarEnergy)
        .Field("inGameBoostersWidget", &GameScreen::inGameBoostersWidget)
        .Field("FreeLivesChecker", &GameScreen::FreeLivesChecker)
        .Field("BubbleFactory", &GameScreen::BubbleFactory)
        .Field("BubblePool", &GameScreen::BubblePool)
        .Field("FxPool", &GameScreen::FxPool)
        .Field("ScoreTextPool", &GameScreen::ScoreTextPool)
        .Field("TopLineTemplate", &GameScreen::TopLineTemplate)
        .Field("LevelCompletedAnimationTemplate", &GameScreen::LevelCompletedAnimationTemplate)
        .Field("GameUi", &GameScreen::GameUi)
        .Field("LevelGoalsWidget", &GameScreen::LevelGoalsWidget)
        .Field("PlayerBubbles", &GameScreen::PlayerBubbles)
        .Field("BackgroundImage", &GameScreen::BackgroundImage)
        .Field("TopCanvas", &GameScreen::TopCanvas)
        .Field("maincamera", &GameScreen::maincamera);
    // The first three fields are inherited, so they are bound through Popup's own member pointers.
    registry.Register<LevelGoalsPopup>("LevelGoalsPopup")
        .Field("OnOpen", &Popup::OnOpen)
        .Field("OnClose", &Popup::OnClose)
        .Field("animator", &Popup::animator)
        .Field("ColorBubbleSprites", &LevelGoalsPopup::ColorBubbleSprites)
        .Field("CollectableBubbleSprites", &LevelGoalsPopup::CollectableBubbleSprites)
        .Field("LeafSprite", &LevelGoalsPopup::LeafSprite)
        .Field("goalGroup", &LevelGoalsPopup::goalGroup)
        .Field("goalTemplate", &LevelGoalsPopup::goalTemplate)
        .Field("RowSpacing", &LevelGoalsPopup::RowSpacing);
}

}  // namespace qy
