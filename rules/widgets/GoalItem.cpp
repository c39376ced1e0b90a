/*
 * Puts a goal's sprite and decimal amount into whichever parts are bound.
 */
#include "rules/widgets/GoalItem.hpp"

namespace qy {

void GoalItem::Initialize(const std::string& sprite, int amount) {
    if (bubbleImage) bubbleImage->SetSprite(sprite);
    if (amountText) amountText->SetText(std::to_string(amount));
}

}  // namespace qy
