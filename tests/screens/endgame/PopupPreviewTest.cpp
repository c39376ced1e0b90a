#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "screens/endgame/PopupPreview.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// Every popup template of the level's end, the pause and the boosters loads, passes the
// template check and opens with its sample contents.
TEST(PopupPreviewTest, EveryPopupOpensFromItsTemplate) {
    for (const char* page : {"WinPopup", "LosePopup", "OutOfBubblesPopup", "OutOfBubblesPopup2",
                             "PausePopup", "ConfirmationPopup", "RatingQuestion", "FreeBubblePopup",
                             "BuyLivesPopup", "BuyBoostersPopup", "PropsGuidePopup"}) {
        test::GameHarness h;
        Debug::ClearRecord();
        h.BootScene(std::string(PopupPreview::kScenePrefix) + page);
        h.Frames(10);
        GameObject* screenObject = GameObject::Find("PreviewScreen");
        ASSERT_NE(screenObject, nullptr) << page;
        auto* screen = screenObject->GetComponent<PopupPreview>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->CurrentPopups.size(), 1u) << page;
        EXPECT_FALSE(Debug::Contains("error")) << page;
    }
}

}  // namespace
}  // namespace qy
