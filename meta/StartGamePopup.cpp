/*
 * Prepares a level's start popup and takes the player on from it. LoadLevelData reads the level,
 * fills the texts, stars and goals, and stores a fresh colour order; it must run before Play,
 * since it sets the numLevel that Play stores and checks. Play then leads either to the gift popup
 * or straight to the scene change.
 */
#include "meta/StartGamePopup.hpp"

#include "level/content/FileUtils.hpp"
#include "level/pools/ListShuffle.hpp"
#include "meta/BeforeStartPopup.hpp"
#include "meta/GoalRows.hpp"
#include "meta/MapProgress.hpp"
#include "meta/MapScenes.hpp"
#include "platform/math/Random.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "screens/BaseScreen.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/PrefKeys.hpp"

namespace qy {

void StartGamePopup::LoadLevelData(int levelNum) {
    numLevel = levelNum;
    auto level = FileUtils::LoadLevel(levelNum);
    if (Text* t = levelText.get()) t->SetText("Level " + std::to_string(levelNum));
    // Without level data only the heading changes; stars, goals and stored colours stay as they
    // were.
    if (!level) return;
    if (Text* t = numBubblesText.get()) t->SetText(std::to_string(level->NumBubbles));

    // Unlike the map, a level won with no stars kept shows none here.
    int stars = MapProgress::Stars(levelNum);
    litStars_ = stars >= 1 && stars <= 3 ? stars : 0;
    int i = 0;
    // Only images that exist are counted: with two stars, the first two get the lit sprite and the
    // third fails 3 <= 2.
    for (const Ref<Image>* star : {&star1Image, &star2Image, &star3Image})
        if (Image* image = star->get(); image && ++i <= litStars_)
            image->SetSprite(enabledStarSprite);

    shuffled_ = level->AvailableColors;
    // The goal rows below are built from this same order, so the popup and the stored colours
    // agree.
    ListShuffle::Shuffle(shuffled_);
    PlayerPrefs::SetInt(PrefKeys::NumAvailableColors.Name, static_cast<int>(shuffled_.size()));
    for (size_t c = 0; c < shuffled_.size(); ++c)
        PlayerPrefs::SetInt(PrefKeys::AvailableColors(static_cast<int>(c)),
                            static_cast<int>(shuffled_[c]));

    if (RectTransform* group = goalGroup.get()) {
        GoalPictures pictures{ColorBubbleSprites, CollectableBubbleSprites, LeafSprite};
        GoalRows::Build(group->transform(), goalTemplate,
                        GoalRows::For(*level, shuffled_, pictures));
    }
}

bool StartGamePopup::OffersGift(int level) {
    // One start in three on average, from level 7 on.
    return level >= kFirstGiftLevel && Random::Range(0, 3) == 2;
}

void StartGamePopup::OnPlayButtonPressed() {
    PlayerPrefs::SetInt(PrefKeys::LastSelectedLevel.Name, numLevel);
    if (OffersGift(numLevel)) {
        if (BaseScreen* screen = ParentScreen.get())
            screen->OpenPopup<BeforeStartPopup>("Popups/BeforeStartPopup");
        if (AnalyticsManager* a = AnalyticsManager::Instance()) a->SendEvent("a_gq_gift");
        // Calls the base Close, so going on to the gift does not send a_gq_close.
        Popup::Close();
        return;
    }
    MapScenes::GoToScene(*this);
}

void StartGamePopup::Close() {
    if (isClosing()) return;
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->SendEvent("a_gq_close", numLevel);
    Popup::Close();
}

}  // namespace qy
