/*
 * Covers the row of boosters shown during a level: unlocking, free use on the unlock level, stock,
 * the offer of a pack, and taps that must do nothing. BoostersTest puts the row's prefab on the
 * screen's canvas and initializes it from a LevelInfo; messages then show the guide or block the
 * boosters. Taps are direct calls of OnButtonPressed. Their effect is read from the screen's call
 * log, the stock, the saved preferences, the popups and the analytics events. Tests that need
 * stock set it before calling Build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "economy/BoosterStock.hpp"
#include "level/board/LevelInfo.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"
#include "screens/boosters/BoosterPopups.hpp"
#include "services/MessageCenter.hpp"
#include "shooting/boosters/BoosterGuide.hpp"
#include "shooting/boosters/InGameBoosters.hpp"
#include "tests/screens/endgame/EndGameScene.hpp"

namespace qy {
namespace {

using test::EndGameScene;
using Type = PurchasableBoosterBubbleType;

class BoostersTest : public EndGameScene {
  protected:
    // Makes a row for the given level. allAvailable switches super aim alone; the three bubble
    // boosters are available either way. A second call in the same test points row and widget at
    // the new row, and the old one stays until the test hides it.
    void Build(int level, bool allAvailable = true) {
        screen->level = level;
        screen->locked = false;
        row = Instantiate(Resources::LoadTemplate("Prefabs/InGameBoosters"),
                          &screen->canvas->transform());
        ASSERT_NE(row, nullptr);
        widget = row->GetComponent<InGameBoostersWidget>();
        LevelInfo info;
        info.IsSuperAimAvailable = allAvailable;
        info.IsRainbowBombAvailable = true;
        info.IsHorizontalBombAvailable = true;
        info.IsCircleBombAvailable = true;
        widget->Initialize(GameConfiguration{}, info);
        h.Frames(1);
        // Drops whatever was logged while the row was built, so that later event lists hold just
        // what the taps caused.
        h.analytics().events.clear();
    }
    // The widget's buttons are indexed by the numeric value of the booster type.
    InGameBoosterButton& Button(Type type) { return *widget->buttons[static_cast<int>(type)]; }
    // An image that is not set counts as not shown.
    static bool Shown(const Ref<Image>& image) { return image && image->gameObject().activeSelf(); }
    // Counts the "apply" entries in the screen's log that end in this type's number, so a test can
    // tell one use from several.
    int Applied(Type type) const {
        return static_cast<int>(std::count(screen->calls.begin(), screen->calls.end(),
                                           "apply " + std::to_string(static_cast<int>(type))));
    }

    GameObject* row = nullptr;
    InGameBoostersWidget* widget = nullptr;
};

TEST(BoosterUnlockTest, EachBubbleBoosterHasItsLevelAndItsUseEvent) {
    struct Case {
        Type type;
        int level;
        const char* event;
    };
    for (Case c :
         {Case{Type::SuperAim, 0, ""}, Case{Type::RainbowBubble, 4, "a_gq_dj_B"},
          Case{Type::HorizontalBomb, 6, "a_gq_dj_C"}, Case{Type::CircleBomb, 8, "a_gq_dj_D"}}) {
        // The tests below build on these levels: 6 for the free bomb, 4, 6 and 8 for the arrow,
        // and 10 and 12 for rows past every unlock level.
        EXPECT_EQ(InGameBoosterButton::UnlockLevel(c.type), c.level);
        EXPECT_EQ(InGameBoosterButton::UseEvent(c.type), c.event);
    }
}

TEST_F(BoostersTest, OnItsUnlockLevelABoosterIsFreeAndUnlimitedAndTheGuideFollowsTheFirstUse) {
    // Level 6 is exactly where the horizontal bomb unlocks. The test gives it no stock, so each
    // use below has to be a free one.
    Build(6);
    MessageCenter::SendMessage("ShowDaojuYinDao");
    auto* mask = row->GetComponent<DaojuMask>();
    EXPECT_TRUE(mask->ButtonMask->activeSelf());
    EXPECT_EQ(mask->Introduce->text,
              "HorizontalBomb is unlocked.Unlimitied use on this level only!");
    EXPECT_TRUE(mask->MaxUseImg2->activeSelf());
    for (int i = 0; i < 3; ++i) Button(Type::HorizontalBomb).OnButtonPressed();
    EXPECT_EQ(Applied(Type::HorizontalBomb), 3);
    EXPECT_EQ(BoosterStock::Get(Type::HorizontalBomb), 0);
    // Goes further than a count of zero: the free uses must not even create a saved entry.
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::NumBoosters(2)));
    h.Frames(4);
    EXPECT_FALSE(mask->ButtonMask->activeSelf());
    EXPECT_EQ(screen->CurrentPopups.size(), 1u) << "one guide, after the first use only";
    auto* guide = Top<PropGuidePopup>();
    ASSERT_NE(guide, nullptr);
    h.Frames(1);
    EXPECT_EQ(guide->Introduce->text, "HorizontalBomb bubbles remove a row of bubbles !");
    guide->OnButtonPressed();
    // Pressing the guide's button is what puts "start" in the screen's log.
    EXPECT_NE(std::find(screen->calls.begin(), screen->calls.end(), "start"), screen->calls.end());

    // The other bubble boosters are not free here, and none is with a booster in the launcher.
    Button(Type::RainbowBubble).OnButtonPressed();
    // Level 6 is past the rainbow bubble's unlock level of 4, so it needs stock, and the test gave
    // it none.
    EXPECT_EQ(Applied(Type::RainbowBubble), 0);
    screen->special = true;
    Button(Type::HorizontalBomb).OnButtonPressed();
    // Still the 3 uses from the loop; the free bomb is refused while special is set.
    EXPECT_EQ(Applied(Type::HorizontalBomb), 3);
}

// The guide's arrow stands right by the booster it unlocks, in its column (it used to stay at
// mid-screen), and bobs there by the guide's height in world units, which on the interface
// canvas is some pixels, not a third of one.
struct UnlockGuide {
    // The level to build, which must be the one where type unlocks, or the arrow would have
    // another target.
    int level;
    Type type;
};
// BoostersTest is a plain fixture, so the parameter comes in through WithParamInterface, and the
// other booster tests stay free of it.
class BoosterArrowTest : public BoostersTest, public testing::WithParamInterface<UnlockGuide> {};

TEST_P(BoosterArrowTest, TheUnlockArrowPointsAtTheUnlockedBoosterAndBobsThere) {
    // The height of the bob is given in world units, so the test needs a main camera with a known
    // size to turn it into pixels. It is in place before the row is built.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 8.0f;
    Build(GetParam().level);
    MessageCenter::SendMessage("ShowDaojuYinDao");
    auto* mask = row->GetComponent<DaojuMask>();
    ASSERT_TRUE(mask->JianTou);
    const Rect button = RectTransform::Of(Button(GetParam().type).gameObject()).screenRect();
    // The rise is measured from here, so the arrow's place right after the message counts as the
    // foot of its bob.
    const float start = RectTransform::Of(*mask->JianTou).screenRect().y;
    float highest = start;
    // The hundred frames have to include the top of a bob, or the measured height would fall
    // short.
    for (int frame = 0; frame < 100; ++frame) {
        const Rect arrow = RectTransform::Of(*mask->JianTou).screenRect();
        ASSERT_NEAR(arrow.center().x, button.center().x, 1.0f) << "frame " << frame;
        // Allows one and a half button heights between the centres: for a button 100 pixels high,
        // less than 150.
        ASSERT_LT(std::fabs(arrow.center().y - button.center().y), 1.5f * button.height)
            << "frame " << frame;
        highest = std::max(highest, arrow.y);
        h.Frames(1);
    }
    // Projects two points that are kBob apart and subtracts them, so the camera's own position
    // cancels out and only the height in pixels is left.
    const float bob =
        camera->WorldToScreenPoint({0.0f, DaojuMask::kBob}).y - camera->WorldToScreenPoint({}).y;
    // Fails if the bob comes out as a few pixels or less, where the 10% tolerance below would mean
    // little.
    ASSERT_GT(bob, 5.0f);
    EXPECT_NEAR(highest - start, bob, bob * 0.1f);
}
INSTANTIATE_TEST_SUITE_P(UnlockLevels, BoosterArrowTest,
                         testing::Values(UnlockGuide{4, Type::RainbowBubble},
                                         UnlockGuide{6, Type::HorizontalBomb},
                                         UnlockGuide{8, Type::CircleBomb}));

TEST_F(BoostersTest, TheLastOfTheStockShowsTheMoreBadgeAndTheNextTapOffersAPack) {
    BoosterStock::Set(Type::HorizontalBomb, 1);
    // Level 10 is past the bomb's unlock level of 6, so uses come out of the stock of 1.
    Build(10);
    InGameBoosterButton& bomb = Button(Type::HorizontalBomb);
    EXPECT_TRUE(Shown(bomb.amountImage));
    EXPECT_EQ(bomb.amountText->text, "1");
    bomb.OnButtonPressed();
    EXPECT_EQ(Applied(Type::HorizontalBomb), 1);
    EXPECT_EQ(BoosterStock::Get(Type::HorizontalBomb), 0);
    EXPECT_TRUE(Shown(bomb.moreImage));
    EXPECT_FALSE(Shown(bomb.amountImage));
    // The whole list is compared, so one tap must log one use event and nothing else.
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_dj_C"}));

    bomb.OnButtonPressed();
    h.Frames(4);
    auto* offer = Top<BuyBoostersPopup>();
    ASSERT_NE(offer, nullptr);
    // With the stock at 0 the second tap opened the offer instead of applying, so the count is
    // still 1.
    EXPECT_EQ(Applied(Type::HorizontalBomb), 1);
    EXPECT_EQ(offer->boosterNameText->text, "Horizontal bomb");
    EXPECT_EQ(offer->boosterDescriptionText->text, "Destroys the entire row touched");
    EXPECT_EQ(offer->boosterAmountText->text, "x3");
    EXPECT_EQ(offer->boosterPriceText->text, "450");

    // One coin short of the price of 450: no coins may be taken and no boosters given.
    PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, 449);
    offer->OnBuyButtonPressed();
    EXPECT_EQ(Coins(), 449);
    EXPECT_EQ(BoosterStock::Get(Type::HorizontalBomb), 0);
    h.RunFor(0.6f);

    bomb.OnButtonPressed();
    h.Frames(4);
    // Looked up afresh, as the pointer from the first offer may no longer be good.
    offer = Top<BuyBoostersPopup>();
    ASSERT_NE(offer, nullptr);
    PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, 1000);
    offer->OnBuyButtonPressed();
    // 1000 - 450 = 550, and the pack of three brings the stock from 0 to 3.
    EXPECT_EQ(Coins(), 550);
    EXPECT_EQ(BoosterStock::Get(Type::HorizontalBomb), 3);
    // The row built earlier must follow the purchase by itself; nothing here rebuilds it.
    EXPECT_EQ(bomb.amountText->text, "3");
    EXPECT_TRUE(Shown(bomb.amountImage));
    EXPECT_EQ(Applied(Type::HorizontalBomb), 1) << "buying does not apply";
}

TEST_F(BoostersTest, TapsAreIgnoredWhileAShotFliesOnALockedBoosterAndForASecondSuperAim) {
    // Both boosters have stock, so a tap that does nothing below can't be put down to an empty
    // one.
    BoosterStock::Set(Type::RainbowBubble, 2);
    BoosterStock::Set(Type::SuperAim, 2);
    Build(12, false);
    MessageCenter::SendMessage("ChangeCanUseBooster", ParamData(false));
    Button(Type::RainbowBubble).OnButtonPressed();
    EXPECT_EQ(Applied(Type::RainbowBubble), 0);
    // Lifting the block and tapping the same button again shows that the message alone held it
    // back.
    MessageCenter::SendMessage("ChangeCanUseBooster", ParamData(true));
    Button(Type::RainbowBubble).OnButtonPressed();
    EXPECT_EQ(Applied(Type::RainbowBubble), 1);

    // This level does not offer super aim.
    InGameBoosterButton& aim = Button(Type::SuperAim);
    EXPECT_TRUE(Shown(aim.lockedBackgroundImage));
    EXPECT_FALSE(Shown(aim.normalBackgroundImage));
    EXPECT_FALSE(Shown(aim.boosterImage));
    aim.OnButtonPressed();
    EXPECT_EQ(Applied(Type::SuperAim), 0);

    // Hides the first row before another is built. aim still refers to a button of the old row, so
    // the taps below fetch theirs through Button again.
    row->SetActive(false);
    Build(12, true);
    Button(Type::SuperAim).OnButtonPressed();
    Button(Type::SuperAim).OnButtonPressed();
    EXPECT_EQ(Applied(Type::SuperAim), 1);
    // The stock goes from 2 to 1: the ignored second tap must not cost a booster.
    EXPECT_EQ(BoosterStock::Get(Type::SuperAim), 1);
}

}  // namespace
}  // namespace qy
