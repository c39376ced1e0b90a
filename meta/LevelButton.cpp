/*
 * Derives a button's look from its number compared with the current level. Start and the screen's
 * progress update both go through Refresh, which stores the state that a later press checks before
 * handing the level to the LevelScreen. Missing images and labels are skipped, so a template may
 * leave some out.
 */
#include "meta/LevelButton.hpp"

#include <string>

#include "meta/LevelScreen.hpp"
#include "meta/MapProgress.hpp"

namespace qy {
namespace {

void Show(const Ref<Text>& text, bool on) {
    if (Text* t = text.get()) t->gameObject().SetActive(on);
}

}  // namespace

// Looks the current level up itself, so a new button needs no call from the screen to look right.
void LevelButton::Start() {
    Refresh(MapProgress::CurrentLevel());
}

void LevelButton::Refresh(int currentLevel) {
    // Both labels get the number in every state; the switch below decides which one is seen.
    for (const Ref<Text>* text : {&numLevelTextBlue, &numLevelTextPink})
        if (Text* t = text->get()) t->SetText(std::to_string(NumLevel));
    if (NumLevel == currentLevel) {
        state_ = State::Current;
    } else if (NumLevel < currentLevel) {
        state_ = State::Played;
    } else {
        state_ = State::Locked;
    }
    Image* image = buttonImage.get();
    if (GameObject* a = aperture.get()) a->SetActive(state_ == State::Current);
    switch (state_) {
        case State::Current:
            if (image) image->SetSprite(currentButtonSprite);
            Show(numLevelTextBlue, false);
            Show(numLevelTextPink, true);
            ShowStars(0);
            break;
        case State::Played: {
            if (image) image->SetSprite(playedButtonSprite);
            Show(numLevelTextBlue, true);
            Show(numLevelTextPink, false);
            // Levels won before stars were kept (0 stored) show all three, as 3 does.
            int s = MapProgress::Stars(NumLevel);
            ShowStars(s == 1 || s == 2 ? s : 3);
            break;
        }
        case State::Locked:
            if (image) image->SetSprite(lockedButtonSprite);
            Show(numLevelTextBlue, false);
            Show(numLevelTextPink, false);
            ShowStars(0);
            break;
    }
}

void LevelButton::ShowStars(int lit) {
    litStars_ = lit;
    int i = 0;
    for (const Ref<Image>* star : {&star1, &star2, &star3}) {
        Image* image = star->get();
        // Counted before the null check, so a missing star2 does not turn star3 into the second
        // star.
        ++i;
        if (!image) continue;
        image->gameObject().SetActive(i <= lit);
        if (i <= lit) image->SetSprite(yellowStarSprite);
    }
}

void LevelButton::OnButtonPressed() {
    if (state_ == State::Locked) return;
    if (LevelScreen* screen = LevelScreen::Find()) screen->PickLevel(NumLevel);
}

}  // namespace qy
