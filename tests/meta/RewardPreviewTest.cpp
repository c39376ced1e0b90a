#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "screens/endgame/PopupPreview.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// Each reward popup of the map loads from its template without a fault and opens on its
// designers' page.
TEST(RewardPreviewTest, EveryRewardPopupOpensFromItsTemplate) {
    for (const char* page :
         {"DailyPopup", "SpinPopup", "SpinRewardPopup", "FreeCoinsPopup", "RewardPopup"}) {
        SCOPED_TRACE(page);
        test::GameHarness h;
        Debug::ClearRecord();
        h.BootScene(std::string(PopupPreview::kScenePrefix) + page);
        h.Frames(10);
        GameObject* screenObject = GameObject::Find("PreviewScreen");
        ASSERT_NE(screenObject, nullptr);
        auto* screen = screenObject->GetComponent<PopupPreview>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->CurrentPopups.size(), 1u);
        EXPECT_NE(GameObject::Find(std::string(page) + "(Clone)"), nullptr);
        EXPECT_FALSE(Debug::Contains("error"));
        EXPECT_FALSE(Debug::Contains("no prize"));
    }
}

}  // namespace
}  // namespace qy
