#include <gtest/gtest.h>

#include <string>

#include "screens/SpecialBubbleGuidePopup.hpp"
#include "services/CtrlADsState.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "tests/meta/MapFixture.hpp"
#include "tests/screens/game/GameSceneFixture.hpp"

namespace qy::test {
namespace {

// A game scene on a content folder whose levels are all numbered copies of level 1, so any
// level number can be entered.
struct GuideLevel {
    LongMapContent content{31};
    GameSceneFixture scene;
    explicit GuideLevel(int level) : scene(level) {}

    SpecialBubbleGuidePopup* Guide() {
        GameObject* obj = GameObject::Find("SpecialBubbleGuidePopup(Clone)");
        return obj ? obj->GetComponent<SpecialBubbleGuidePopup>() : nullptr;
    }
};

// On each guide level the goals popup hands over to the guide, and no shot can be fired
// until OK has closed it; the guide shows that level's pictures.
TEST(GuideLevelTest, EachGuideLevelHoldsTheGameUntilItsGuideCloses) {
    for (int level : {10, 12, 14, 17, 19, 23, 25, 27, 29, 31}) {
        SCOPED_TRACE(level);
        GuideLevel g(level);
        GameScreen& s = *g.scene.screen;
        g.scene.SkipIntro();
        SpecialBubbleGuidePopup* guide = g.Guide();
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->Level, level);
        const auto* entry = SpecialBubbleGuidePopup::GuideFor(level);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(guide->left->sprite(), "guide_" + std::to_string(entry->Left));
        EXPECT_EQ(guide->Introduce->text, entry->Text);
        EXPECT_FALSE(CtrlADsState::Instance().CanShowGuide);
        g.scene.harness.RunFor(2.0f);
        s.PlayerBubbles->NumBubblesLeft = 5;
        EXPECT_FALSE(s.GameLogic->GameStarted());
        EXPECT_FALSE(s.CanPlayerShoot());
        ASSERT_TRUE(g.scene.harness.TapObject("OkButton"));
        g.scene.harness.RunFor(0.7f);
        EXPECT_TRUE(s.GameLogic->GameStarted());
        EXPECT_TRUE(s.CanPlayerShoot());
    }
}

// The guide is shown once per setting of the run's flag, and never on a level without one.
TEST(GuideLevelTest, WithoutTheFlagOrOffAGuideLevelTheGameStartsAtOnce) {
    struct Case {
        int level;
        bool flag;
    };
    for (Case c : {Case{17, false}, Case{16, true}}) {
        SCOPED_TRACE(c.level);
        GuideLevel g(c.level);
        CtrlADsState::Instance().CanShowGuide = c.flag;
        g.scene.SkipIntro();
        EXPECT_EQ(g.Guide(), nullptr);
        EXPECT_TRUE(g.scene.screen->GameLogic->GameStarted());
        EXPECT_EQ(CtrlADsState::Instance().CanShowGuide, c.flag);
    }
}

}  // namespace
}  // namespace qy::test
