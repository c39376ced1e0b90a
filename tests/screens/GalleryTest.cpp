#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/Resources.hpp"
#include "platform/content/Template.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/ImageStats.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "screens/GalleryEffectsScreen.hpp"
#include "screens/GalleryScreen.hpp"
#include "screens/Popup.hpp"
#include "services/MessageCenter.hpp"
#include "tests/support/BuildPaths.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/ProgramRun.hpp"

namespace qy {
namespace {

class GalleryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.BootScene("Gallery");
        harness.Frames(2);
        GameObject* obj = GameObject::Find("GalleryScreen");
        ASSERT_NE(obj, nullptr);
        screen = obj->GetComponent<GalleryScreen>();
    }
    // Taps the middle of an interface object, as a player would.
    void Tap(GameObject& target) {
        Vector2 centre = RectTransform::Of(target).screenRect().center();
        harness.Press(centre);
        harness.Release();
    }

    test::GameHarness harness;
    GalleryScreen* screen = nullptr;
};

TEST_F(GalleryTest, EverySpriteHasACellWithItsPictureAndName) {
    GameObject* content = GameObject::Find("Content");
    ASSERT_NE(content, nullptr);
    const auto sprites = Sprites::All();
    ASSERT_FALSE(sprites.empty());
    ASSERT_EQ(content->transform().childCount(), static_cast<int>(sprites.size()));
    for (const SpriteInfo* info : sprites) {
        SCOPED_TRACE(info->key);
        Transform* cell = content->transform().Find(info->key);
        ASSERT_NE(cell, nullptr);
        auto* picture = cell->Find("Picture")->gameObject().GetComponent<Image>();
        EXPECT_EQ(picture->sprite(), info->key);
        EXPECT_NE(picture->spriteInfo(), nullptr);
        // Long keys are shown on two lines, broken after an underscore.
        std::string label = cell->Find("Name")->gameObject().GetComponent<Text>()->text;
        if (auto br = label.find('\n'); br != std::string::npos) {
            EXPECT_EQ(label[br - 1], '_');
            label.erase(br, 1);
        }
        EXPECT_EQ(label, info->key);
    }
}

TEST_F(GalleryTest, DraggingTheBoardScrollsTheGrid) {
    GameObject* view = GameObject::Find("Scroll");
    ASSERT_NE(view, nullptr);
    auto* scroll = view->GetComponent<ScrollRect>();
    ASSERT_GT(scroll->maxOffset(), 0.0f);  // more sprites than one screen holds
    Vector2 centre = RectTransform::Of(*view).screenRect().center();
    harness.Press(centre);
    harness.DragTo(centre + Vector2{0.0f, 400.0f}, 8);
    harness.Release();
    EXPECT_GT(scroll->contentOffset(), 200.0f);
}

TEST_F(GalleryTest, SamplePopupTemplateLoads) {
    auto source = Resources::LoadTemplate(GalleryScreen::kSamplePopup);
    EXPECT_TRUE(source->ok()) << source->error();
}

TEST_F(GalleryTest, ButtonOpensTheSamplePopupAndItsCloseButtonClosesItWithTheAnimation) {
    GameObject* button = GameObject::Find("OpenPopupButton");
    ASSERT_NE(button, nullptr);
    Tap(*button);
    harness.RunFor(0.45f);
    ASSERT_EQ(screen->CurrentPopups.size(), 1u);
    GameObject* popupObj = GameObject::Find("SamplePopup(Clone)");
    ASSERT_NE(popupObj, nullptr);
    Ref<Popup> popup = popupObj->GetComponent<Popup>();
    ASSERT_NE(popup->animator.get(), nullptr);
    Ref<GameObject> panel = screen->currentPanels.at(0);
    EXPECT_FLOAT_EQ(panel->GetComponent<Image>()->color.a, BaseScreen::kBackdropAlpha);

    // The backdrop takes taps on the board: the gallery button below does nothing now.
    Tap(*button);
    harness.RunFor(0.6f);
    EXPECT_EQ(screen->CurrentPopups.size(), 1u);

    Transform* close = popupObj->transform().Find("CloseButton");
    ASSERT_NE(close, nullptr);
    Tap(close->gameObject());
    harness.RunFor(0.15f);
    EXPECT_TRUE(popup->isClosing());
    EXPECT_TRUE(popup->animator->IsInState("Close"));
    EXPECT_TRUE(screen->CurrentPopups.empty());
    harness.RunFor(0.55f);
    EXPECT_TRUE(popup.gone());
    EXPECT_TRUE(panel.gone());
}

// Both page changes are scene changes: the bus is emptied at the click, the screen fades out
// before the page goes and back in after.
TEST_F(GalleryTest, PageChangesFadeAndEmptyTheMessageBus) {
    struct Case {
        const char* button;
        const char* to;
    } cases[] = {{"EffectsButton", GalleryEffectsScreen::kSceneName}, {"BackButton", "Gallery"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameObject* button = GameObject::Find(c.button);
        ASSERT_NE(button, nullptr);
        const std::string from = harness.engine().activeScene();
        MessageCenter::AddMsgListener("GalleryProbe",
                                      DelMessageDelivery::Anonymous([](const ParamData&) {}));
        Tap(*button);
        harness.RunFor(0.15f);  // the button's action runs 0.1 s after the click
        EXPECT_FALSE(MessageCenter::HasMsgListeners("GalleryProbe"));
        ASSERT_NE(GameObject::Find("TransitionCanvas"), nullptr);
        harness.RunFor(0.3f);  // still fading out: the page has not changed yet
        EXPECT_EQ(harness.engine().activeScene(), from);
        harness.RunFor(0.3f);
        EXPECT_EQ(harness.engine().activeScene(), c.to);
        EXPECT_NE(GameObject::Find("TransitionCanvas"), nullptr);  // fading back in
        harness.RunFor(0.6f);
        EXPECT_EQ(GameObject::Find("TransitionCanvas"), nullptr);
    }
}

// The game itself, with no display: the Gallery drawn by the software renderer into a PNG.
TEST(GalleryScreenshotTest, HeadlessScreenshotHasTheWindowSizeAndShowsArt) {
    test::GameHarness harness;  // a scratch data folder
    const std::filesystem::path& dir = harness.dataDir();
    const std::string file = (dir / "gallery.png").string();
    auto run = test::RunProgram({qy::test::GamePath(), "--scene", "Gallery", "--screenshot", file,
                                 "--frames", "30", "--data-dir", (dir / "data").string()},
                                dir, {"SDL_VIDEODRIVER=dummy"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ImageStats stats = ImageStats::LoadPng(file);
    ASSERT_TRUE(stats.ok);
    EXPECT_EQ(stats.width, 540);
    EXPECT_EQ(stats.height, 960);
    // A board of pictures has many colours and contrast; a blank or one-colour frame has not.
    EXPECT_GT(stats.distinctColors, 500);
    EXPECT_GT(stats.lumaStdDev, 20.0);
}

// The sample popup's body is one wrapped text of two lines of different lengths, centred:
// every line must sit in the middle of the frame, not only the block of lines.
TEST(GalleryScreenshotTest, WrappedCentredLinesAreEachCentred) {
    test::GameHarness harness;
    const std::filesystem::path& dir = harness.dataDir();
    const std::string file = (dir / "popup.png").string();
    auto run = test::RunProgram({qy::test::GamePath(), "--scene", "GalleryPopup", "--screenshot",
                                 file, "--frames", "90", "--data-dir", (dir / "data").string()},
                                dir, {"SDL_VIDEODRIVER=dummy"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ImageStats shot = ImageStats::LoadPng(file);
    ASSERT_TRUE(shot.ok);
    ASSERT_EQ(shot.width, 540);
    // The band between the stars and the OK button, inside the cream panel: dark pixels
    // there are the body's letters. Runs of rows with ink are its lines.
    struct Line {
        int left = 1 << 20, right = -1;
    };
    std::vector<Line> lines;
    bool inLine = false;
    for (int y = 450; y < 580; ++y) {
        Line row;
        for (int x = 70; x < 470; ++x) {
            if (shot.LumaAt(x, y) >= 120) continue;
            row.left = std::min(row.left, x);
            row.right = std::max(row.right, x);
        }
        if (row.right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) lines.emplace_back();
        inLine = true;
        lines.back().left = std::min(lines.back().left, row.left);
        lines.back().right = std::max(lines.back().right, row.right);
    }
    ASSERT_EQ(lines.size(), 2u);
    // Different lengths, so left-aligned lines could not pass as centred.
    EXPECT_GT((lines[0].right - lines[0].left) - (lines[1].right - lines[1].left), 20);
    for (const Line& line : lines) {
        SCOPED_TRACE(std::to_string(line.left) + ".." + std::to_string(line.right));
        EXPECT_NEAR((line.left + line.right) * 0.5, shot.width * 0.5, 4.0);
    }
}

}  // namespace
}  // namespace qy
