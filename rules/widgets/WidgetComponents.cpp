/*
 * Registers the goal and score widgets with the component registry, each under a text name with
 * the members that can be bound by name. The three goal counters share one helper for the fields
 * they inherit, while the other classes list their own. A field's text and its member pointer are
 * separate, so renaming a member leaves the bound name as it was unless the text is changed too.
 */
#include "rules/widgets/WidgetComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "rules/BoardBubbleCounter.hpp"
#include "rules/widgets/CollectBubblesGoalWidget.hpp"
#include "rules/widgets/CollectCollectablesGoalWidget.hpp"
#include "rules/widgets/CollectLeavesGoalWidget.hpp"
#include "rules/widgets/EndGameGoalWidget.hpp"
#include "rules/widgets/GameUi.hpp"
#include "rules/widgets/GoalItem.hpp"
#include "rules/widgets/LevelGoalsWidget.hpp"
#include "rules/widgets/ScoreStarWidget.hpp"
#include "rules/widgets/ScoreText.hpp"
#include "rules/widgets/ScoreWidget.hpp"

namespace qy {
namespace {

// C has to derive from LevelGoalWidget, because the member pointers below belong to that base. The
// builder is returned so that a caller can add fields of one kind of counter; the calls below need
// none.
template <class C>
ComponentTypeBuilder<C> RegisterGoalWidget(ComponentRegistry& registry, std::string name) {
    auto builder = registry.Register<C>(std::move(name));
    builder.Field("Image", &LevelGoalWidget::Image)
        .Field("TickImage", &LevelGoalWidget::TickImage)
        .Field("Text", &LevelGoalWidget::Text)
        .Field("particle", &LevelGoalWidget::particle);
    return builder;
}

}  // namespace

void RegisterWidgetComponents(ComponentRegistry& registry) {
    // BubbleScale, TxtScale and temp are not bindable on the counters: LevelGoalWidget::Start
    // assigns them, so a bound value would be overwritten there.
    RegisterGoalWidget<CollectBubblesGoalWidget>(registry, "CollectBubblesGoalWidget");
    RegisterGoalWidget<CollectCollectablesGoalWidget>(registry, "CollectCollectablesGoalWidget");
    RegisterGoalWidget<CollectLeavesGoalWidget>(registry, "CollectLeavesGoalWidget");
    // goalWidgets is left out because Initialize fills it. BubbleNum is bound here since
    // LevelGoalsWidget only hands it on to the colour counters and does not set it itself.
    registry.Register<LevelGoalsWidget>("LevelGoalsWidget")
        .Field("CollectBubblesGoalTemplate", &LevelGoalsWidget::CollectBubblesGoalTemplate)
        .Field("CollectCollectablesGoalTemplate",
               &LevelGoalsWidget::CollectCollectablesGoalTemplate)
        .Field("CollectLeavesGoalTemplate", &LevelGoalsWidget::CollectLeavesGoalTemplate)
        .Field("BubbleSprites", &LevelGoalsWidget::BubbleSprites)
        .Field("CollectableSprites", &LevelGoalsWidget::CollectableSprites)
        .Field("LeafSprite", &LevelGoalsWidget::LeafSprite)
        .Field("Spacing", &LevelGoalsWidget::Spacing)
        .Field("BubbleNum", &LevelGoalsWidget::BubbleNum);
    // GameUi::ScoreWidget is a member that has the same name as the class registered next.
    registry.Register<GameUi>("GameUi").Field("ScoreWidget", &GameUi::ScoreWidget);
    // The thresholds and achieved flags are left out because Fill sets them for each attempt.
    // MarkerOffset is bindable since it depends on the bar's width and pivot.
    registry.Register<ScoreWidget>("ScoreWidget")
        .Field("scoreText", &ScoreWidget::scoreText)
        .Field("progressBarImage", &ScoreWidget::progressBarImage)
        .Field("star1Image", &ScoreWidget::star1Image)
        .Field("star2Image", &ScoreWidget::star2Image)
        .Field("star3Image", &ScoreWidget::star3Image)
        .Field("star1Particles", &ScoreWidget::star1Particles)
        .Field("star2Particles", &ScoreWidget::star2Particles)
        .Field("star3Particles", &ScoreWidget::star3Particles)
        .Field("MarkerOffset", &ScoreWidget::MarkerOffset);
    registry.Register<ScoreStarWidget>("ScoreStarWidget")
        .Field("Image", &ScoreStarWidget::Image)
        .Field("OnSprite", &ScoreStarWidget::OnSprite)
        .Field("OffSprite", &ScoreStarWidget::OffSprite);
    // accTime is left out, as OnEnable sets it to 0 each time.
    registry.Register<ScoreText>("ScoreText")
        .Field("textDuration", &ScoreText::textDuration)
        .Field("fadeDuration", &ScoreText::fadeDuration)
        .Field("scoreText", &ScoreText::scoreText);
    registry.Register<GoalItem>("GoalItem")
        .Field("bubbleImage", &GoalItem::bubbleImage)
        .Field("amountText", &GoalItem::amountText);
    // Does not go through RegisterGoalWidget, whose fields include Text and particle but no
    // CrossImage.
    registry.Register<EndGameGoalWidget>("EndGameGoalWidget")
        .Field("Image", &EndGameGoalWidget::Image)
        .Field("TickImage", &EndGameGoalWidget::TickImage)
        .Field("CrossImage", &EndGameGoalWidget::CrossImage);
}

}  // namespace qy
