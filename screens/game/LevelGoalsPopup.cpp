/*
 * Fills the goals popup, then decides what lets the level begin. SetGoals turns each goal into a
 * row, choosing the picture by the goal's kind and, for random colours, by a list left in the
 * store. Separately, Start launches a timed routine that closes the popup and tries three ways on
 * in turn: the booster guide, the special bubble guide, then a direct start through GameLogic.
 * Only one is taken, because a guide that opens takes over the duty of starting the level.
 */
#include "screens/game/LevelGoalsPopup.hpp"

#include <algorithm>

#include "level/board/GameplayConstants.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "rules/GameLogic.hpp"
#include "rules/widgets/GoalItem.hpp"
#include "screens/SpecialBubbleGuidePopup.hpp"
#include "screens/game/GameScreen.hpp"
#include "services/CtrlADsState.hpp"
#include "services/MessageCenter.hpp"
#include "services/PrefKeys.hpp"

namespace qy {
namespace {

std::string At(const std::vector<std::string>& list, int index) {
    // The index can come from stored data, so it is checked while still signed: a negative one
    // cast first would become a huge position. Anything outside the list gives an empty string.
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(index)];
}

// Reads the shuffled colour list the level-start popup stored, and deletes it.
std::vector<int> TakeHandedOverColours() {
    std::vector<int> colours;
    if (!PlayerPrefs::HasKey(PrefKeys::NumAvailableColors.Name)) return colours;
    int count = PlayerPrefs::GetInt(PrefKeys::NumAvailableColors.Name, 0);
    // Entries are deleted as they are read and the count goes last, so a second call returns an
    // empty list.
    for (int i = 0; i < count; ++i) {
        std::string key = PrefKeys::AvailableColors(i);
        colours.push_back(PlayerPrefs::GetInt(key, 0));
        PlayerPrefs::DeleteKey(key);
    }
    PlayerPrefs::DeleteKey(PrefKeys::NumAvailableColors.Name);
    return colours;
}

}  // namespace

bool LevelGoalsPopup::IsBoosterGuideLevel(int level) {
    return level == GameplayConstants::Lead_Swape || level == GameplayConstants::Player_Rainbow ||
           level == GameplayConstants::Player_HorizontalBomb ||
           level == GameplayConstants::Player_CircleBomb;
}

bool LevelGoalsPopup::IsSpecialBubbleGuideLevel(int level) {
    static constexpr int kLevels[] = {
        GameplayConstants::EnergyBomb,         GameplayConstants::GLv_Fish,
        GameplayConstants::GLv_Bomb,           GameplayConstants::GLv_Void,
        GameplayConstants::GLv_Sticky,         GameplayConstants::GLv_Stone,
        GameplayConstants::GLv_Iron,           GameplayConstants::GLv_ColorBomb,
        GameplayConstants::GLv_HorizontalBomb, GameplayConstants::GLv_Ice,
        GameplayConstants::GLv_Cloud};
    return std::find(std::begin(kLevels), std::end(kLevels), level) != std::end(kLevels);
}

std::string LevelGoalsPopup::SpriteFor(const LevelGoal& goal,
                                       const std::vector<int>& handedOver) const {
    if (auto* colour = std::get_if<CollectBubblesGoal>(&goal))
        return At(ColorBubbleSprites, static_cast<int>(colour->Type));
    if (auto* random = std::get_if<CollectRandomBubblesGoal>(&goal)) {
        // A random goal's Type is a slot in the handed-over list, not a colour. With {4, 0, 2}
        // stored, slot 1 gives colour 0, the first colour sprite; slot 3 lies past the end and
        // falls back to ConcreteType.
        auto slot = static_cast<std::size_t>(random->Type);
        int type =
            slot < handedOver.size() ? handedOver[slot] : static_cast<int>(random->ConcreteType);
        return At(ColorBubbleSprites, type);
    }
    if (auto* fish = std::get_if<CollectCollectablesGoal>(&goal))
        return At(CollectableBubbleSprites, static_cast<int>(fish->Type));
    return LeafSprite;
}

void LevelGoalsPopup::SetGoals(const LevelInfo& levelInfo) {
    // Taken before the group is checked, so the stored list is used up even when no row can be
    // built.
    std::vector<int> handedOver = TakeHandedOverColours();
    if (!goalGroup) return;
    auto source = Resources::LoadTemplate(goalTemplate);
    float count = static_cast<float>(levelInfo.Goals.size());
    for (std::size_t i = 0; i < levelInfo.Goals.size(); ++i) {
        GameObject* row = Instantiate(source, &goalGroup->transform());
        if (!row) return;
        const LevelGoal& goal = levelInfo.Goals[i];
        int amount = std::visit([](const auto& g) { return g.Amount; }, goal);
        if (auto* item = row->GetComponent<GoalItem>())
            item->Initialize(SpriteFor(goal, handedOver), amount);
        // Centres the rows around x = 0: at a spacing of 150, three goals stand at -150, 0 and
        // 150, two at -75 and 75.
        RectTransform::Of(*row).anchoredPosition.x =
            (static_cast<float>(i) - (count - 1.0f) * 0.5f) * RowSpacing;
    }
}

void LevelGoalsPopup::Start() {
    Popup::Start();
    StartCoroutine(ShowThenStart());
}

Routine LevelGoalsPopup::ShowThenStart() {
    co_await WaitForSeconds{kShowTime};
    // ParentScreen is still read after this call, here and in StartLevel, so the popup object has
    // to outlast Close until the routine ends.
    Close();
    auto* screen = dynamic_cast<GameScreen*>(ParentScreen.get());
    int level = (screen && screen->BubbleFactory) ? screen->BubbleFactory->Level : 0;
    // A booster or swap guide starts the level when it is done; without one listening (the
    // guide not in this build) the level starts now, so it can never stay shut.
    if (IsBoosterGuideLevel(level) && MessageCenter::HasMsgListeners("ShowDaojuYinDao")) {
        MessageCenter::SendMessage("ShowDaojuYinDao");
        co_return;
    }
    if (screen && OpenSpecialBubbleGuide(*screen, level)) co_return;
    StartLevel();
}

bool LevelGoalsPopup::OpenSpecialBubbleGuide(GameScreen& screen, int level) {
    CtrlADsState& flags = CtrlADsState::Instance();
    if (!flags.CanShowGuide || !IsSpecialBubbleGuideLevel(level)) return false;
    // Without its template the guide could never be closed, and the level would stay shut.
    if (!Resources::Exists(kGuideKey)) return false;
    // Cleared only after the checks above, so an ordinary level or an absent template does not use
    // up the one showing.
    flags.CanShowGuide = false;
    // The callback runs after this function has returned, so it holds the screen by Ref and checks
    // it again before use.
    Ref<GameScreen> host = &screen;
    screen.OpenPopup<SpecialBubbleGuidePopup>(kGuideKey, [host, level](SpecialBubbleGuidePopup& p) {
        p.SetLevel(level);
        p.StartGame = [host] {
            if (GameScreen* s = host.get(); s && s->GameLogic) s->GameLogic->StartGame();
        };
    });
    return true;
}

void LevelGoalsPopup::StartLevel() {
    auto* screen = dynamic_cast<GameScreen*>(ParentScreen.get());
    if (screen && screen->GameLogic) screen->GameLogic->StartGame();
}

}  // namespace qy
