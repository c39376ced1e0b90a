/*
 * Fills a guide popup from a fixed table keyed by level number, then hands over to the level when
 * the player presses the button. Level has to be set before Start runs, because Start reads it
 * once to choose the pictures and the text. A level without a row leaves the popup as it was
 * built.
 */
#include "screens/SpecialBubbleGuidePopup.hpp"

#include <array>

#include "level/board/GameplayConstants.hpp"

namespace qy {
namespace {

using C = GameplayConstants;

// The index pairs use 0 to 21 once each, in no particular order, so a new row needs two more
// sprites as well as a larger array size.
constexpr std::array<SpecialBubbleGuidePopup::Guide, 11> kGuides{{
    {C::EnergyBomb, 20, 21, "Drop 20+ bubbles to charge the Bomb"},
    {C::GLv_Fish, 18, 19, "Collect Fishes!\nGather enough fish to achieve the game goal"},
    {C::GLv_Bomb, 16, 17, "Hit a Bomb Potion to explode the surrounding bubbles"},
    {C::GLv_Void, 4, 5, "Void Bubbles copy the color of nearby matches"},
    {C::GLv_Sticky, 8, 9, "Sticky Bubble must eliminate all the balls it connects to disappear"},
    {C::GLv_Stone, 0, 1, "The explosion of the bubble around the stone can remove it"},
    {C::GLv_Iron, 2, 3, "Iron Bubble can't be popped.Try to drop them"},
    {C::GLv_ColorBomb, 6, 7,
     "The color bomb removes the bubble of the same color as the launched bubble"},
    {C::GLv_HorizontalBomb, 14, 15, "HorizontalBomb bubbles remove a row of bubbles"},
    {C::GLv_Ice, 10, 11,
     "The ice must be eliminated before the bubble wrapped in ice can be eliminated"},
    {C::GLv_Cloud, 12, 13, "Hit the cloud with a bubble to see the color of the covered bubble"},
}};

}  // namespace

const SpecialBubbleGuidePopup::Guide* SpecialBubbleGuidePopup::GuideFor(int level) {
    for (const Guide& g : kGuides)
        if (g.Level == level) return &g;
    return nullptr;
}

void SpecialBubbleGuidePopup::Start() {
    Popup::Start();
    const Guide* guide = GuideFor(Level);
    if (!guide) return;
    // An index past the end of sprites gives an empty name instead of an out-of-range read: with
    // 20 sprites, index 20 is already refused.
    auto picture = [this](int index) -> std::string {
        return index < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(index)]
                                                        : std::string();
    };
    if (Image* l = left.get()) l->SetSprite(picture(guide->Left));
    if (Image* r = right.get()) r->SetSprite(picture(guide->Right));
    if (Text* t = Introduce.get()) t->SetText(std::string(guide->Text));
}

void SpecialBubbleGuidePopup::OnButtonPressed() {
    if (isClosing()) return;
    // Close first: the level's play must not start under a popup still on the stack.
    auto start = StartGame;
    // StartGame was copied beforehand, so the call below does not depend on this popup's member
    // after closing.
    Close();
    if (start) start();
}

}  // namespace qy
