/*
 * Builds the goals bar: each goal gets a counter made from the template of its kind, which
 * receives a picture and an amount and then its own Initialize. The counters are kept in
 * goalWidgets, which Arrange spreads into a row and Reset destroys. Initialize clears that list
 * without destroying the objects in it, so call Reset first when counters already exist.
 */
#include "rules/widgets/LevelGoalsWidget.hpp"

#include "level/bubbles/ColorBubble.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/RectTransform.hpp"
#include "rules/widgets/CollectBubblesGoalWidget.hpp"
#include "rules/widgets/CollectCollectablesGoalWidget.hpp"
#include "rules/widgets/CollectLeavesGoalWidget.hpp"

namespace qy {
namespace {

std::string At(const std::vector<std::string>& sprites, int index) {
    // An index outside the list gives an empty name instead of reading past the end: with 6
    // sprites, 0 to 5 are valid.
    if (index < 0 || index >= static_cast<int>(sprites.size())) return {};
    return sprites[static_cast<std::size_t>(index)];
}

void ShowPicture(LevelGoalWidget& widget, const std::string& sprite, int amount) {
    if (widget.Image) widget.Image->SetSprite(sprite);
    if (widget.Text) widget.Text->SetText(std::to_string(amount));
}

// The sprite of a pooled bubble: its first child's picture.
std::string BubbleSprite(const GameObject& bubble) {
    // GetChild(0) is asked for only when there is a child; without one, or without a renderer on
    // it, the name is empty.
    if (bubble.transform().childCount() == 0) return {};
    auto* renderer = bubble.transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
    return renderer ? renderer->sprite() : std::string();
}

}  // namespace

GameObject* LevelGoalsWidget::Create(const std::string& templateKey) {
    GameObject* widget = Instantiate(Resources::LoadTemplate(templateKey), &transform());
    if (!widget) Debug::LogError("goals bar: no counter template \"" + templateKey + "\"");
    return widget;
}

void LevelGoalsWidget::Initialize(std::vector<LevelGoal>& goals,
                                  const std::vector<Ref<ObjectPool>>& randomizedBubblePools) {
    goalWidgets.clear();
    for (LevelGoal& goal : goals) {
        GameObject* made = nullptr;
        if (auto* colour = std::get_if<CollectBubblesGoal>(&goal)) {
            made = Create(CollectBubblesGoalTemplate);
            if (auto* w = made ? made->GetComponent<CollectBubblesGoalWidget>() : nullptr) {
                ShowPicture(*w, At(BubbleSprites, static_cast<int>(colour->Type)), colour->Amount);
                // Set before Initialize, so that the counter already has it when that call runs.
                w->BubbleNum = BubbleNum;
                w->Initialize(colour->Type, colour->Amount);
            }
        } else if (auto* random = std::get_if<CollectRandomBubblesGoal>(&goal)) {
            // A random-colour goal uses the same template and counter class as a fixed colour;
            // only the source of its colour and picture differs.
            made = Create(CollectBubblesGoalTemplate);
            auto* w = made ? made->GetComponent<CollectBubblesGoalWidget>() : nullptr;
            auto slot = static_cast<std::size_t>(random->Type);
            ObjectPool* pool =
                slot < randomizedBubblePools.size() ? randomizedBubblePools[slot].get() : nullptr;
            // Borrows one bubble from the slot's pool just to read its colour and sprite. A slot
            // beyond the list or an empty reference leaves sample null.
            GameObject* sample = pool ? pool->GetObject() : nullptr;
            auto* bubble = sample ? sample->GetComponent<ColorBubble>() : nullptr;
            if (w && bubble) {
                ShowPicture(*w, BubbleSprite(*sample), random->Amount);
                w->BubbleNum = BubbleNum;
                w->Initialize(bubble->Type, random->Amount);
                // The goals come in by reference, so this writes the colour into the caller's
                // list.
                random->ConcreteType = bubble->Type;
            } else if (w) {
                Debug::LogError("goals bar: no colour behind random slot " + std::to_string(slot));
            }
            // Gives the bubble back on each path that took one, even if the counter or the
            // ColorBubble was missing. A sample exists only if pool does, so pool needs no test
            // here.
            if (sample) pool->ReturnObject(sample);
        } else if (auto* fish = std::get_if<CollectCollectablesGoal>(&goal)) {
            made = Create(CollectCollectablesGoalTemplate);
            if (auto* w = made ? made->GetComponent<CollectCollectablesGoalWidget>() : nullptr) {
                ShowPicture(*w, At(CollectableSprites, static_cast<int>(fish->Type)), fish->Amount);
                w->Initialize(fish->Type, fish->Amount);
            }
        } else if (auto* leaves = std::get_if<CollectLeavesGoal>(&goal)) {
            made = Create(CollectLeavesGoalTemplate);
            if (auto* w = made ? made->GetComponent<CollectLeavesGoalWidget>() : nullptr) {
                ShowPicture(*w, LeafSprite, leaves->Amount);
                w->Initialize(leaves->Amount);
            }
        }
        // A goal whose template could not be made adds no entry, so positions in goalWidgets can
        // differ from positions in goals.
        if (made) goalWidgets.emplace_back(made);
    }
    Arrange();
}

void LevelGoalsWidget::Arrange() {
    float count = static_cast<float>(goalWidgets.size());
    for (std::size_t i = 0; i < goalWidgets.size(); ++i) {
        GameObject* widget = goalWidgets[i].get();
        // An empty reference still counts in the width of the row, so its place stays as a gap.
        if (!widget) continue;
        RectTransform& rect = RectTransform::Of(*widget);
        // Centres the row on x 0: with Spacing 150, three counters stand at -150, 0 and 150, and
        // two at -75 and 75.
        rect.anchoredPosition.x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * Spacing;
    }
}

void LevelGoalsWidget::Reset() {
    for (auto& widget : goalWidgets)
        if (widget) GameObject::Destroy(widget.get());
    goalWidgets.clear();
}

}  // namespace qy
