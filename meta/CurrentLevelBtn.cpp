#include "meta/CurrentLevelBtn.hpp"

#include <algorithm>
#include <string>

#include "meta/LevelScreen.hpp"

namespace qy {

void CurrentLevelBtn::InitInfo(int numlevel) {
    LevelScreen* screen = LevelScreen::Find();
    const auto& levels = screen ? screen->levelNumbers() : std::vector<int>{};
    MaxLevel = static_cast<int>(levels.size());
    // The map may skip a level whose file failed its check, so the last button's number,
    // not the count, bounds the shortcut.
    int last = levels.empty() ? 0 : levels.back();
    NumLevel = std::max(1, std::min(numlevel, last));
    if (Text* text = numLevelText.get()) text->SetText("Level " + std::to_string(NumLevel));
}

void CurrentLevelBtn::OnButtonPressed() {
    LevelScreen* screen = LevelScreen::Find();
    if (!screen) return;
    screen->ScrollToLevel(NumLevel, true);
    screen->PickLevel(NumLevel);
}

}  // namespace qy
