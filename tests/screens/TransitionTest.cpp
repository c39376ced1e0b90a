#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "screens/ScreenTransition.hpp"
#include "screens/Transition.hpp"
#include "services/MessageCenter.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// Registers a handler when it starts, and notes whether the bus still held the handler of
// the scene that was left.
class BusProbe : public Component {
  public:
    static inline std::vector<bool> sawOldHandler;
    bool fromOldScene = false;
    void Start() override {
        if (!fromOldScene) sawOldHandler.push_back(MessageCenter::HasMsgListeners("OldScene"));
        MessageCenter::AddMsgListener(fromOldScene ? "OldScene" : "NewScene", this,
                                      &BusProbe::OnMessage);
    }
    void OnMessage(const ParamData&) {}
};

class TransitionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BusProbe::sawOldHandler.clear();
        Engine& engine = harness.engine();
        engine.RegisterScene("Map", [](Engine& e) {
            GameObject* obj = e.CreateObject("PlayButton");
            obj->AddComponent<BusProbe>()->fromOldScene = true;
            auto* st = obj->AddComponent<ScreenTransition>();
            st->Scene = "Game";
            st->Duration = 1.0f;
            st->Color = Color::FromRgba8(200, 40, 40);
        });
        engine.RegisterScene("Game", [](Engine& e) {
            e.CreateObject("GameScreen")->AddComponent<BusProbe>();
        });
        engine.LoadScene("Map");
        engine.FlushSceneLoad();
        harness.Frames(2);
    }
    float Alpha() const {
        Image* overlay = Transition::overlay.get();
        return overlay ? overlay->color.a : -1.0f;
    }

    test::GameHarness harness{test::GameHarness::Options{.frameDelta = 0.01f}};
};

TEST_F(TransitionTest, OneSecondFadesOutInHalfASecondAndBackInTheOtherHalf) {
    ASSERT_TRUE(MessageCenter::HasMsgListeners("OldScene"));
    GameObject::Find("PlayButton")->GetComponent<ScreenTransition>()->PerformTransition();
    EXPECT_FALSE(MessageCenter::HasMsgListeners("OldScene"));
    ASSERT_NE(Transition::canvasObject.get(), nullptr);
    EXPECT_EQ(Transition::canvasObject->name(), "TransitionCanvas");
    EXPECT_EQ(Transition::overlay->color.r, Color::FromRgba8(200, 40, 40).r);

    harness.RunFor(0.25f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.03f);
    EXPECT_EQ(harness.engine().activeScene(), "Map");
    harness.RunFor(0.27f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    harness.RunFor(0.03f);
    EXPECT_EQ(harness.engine().activeScene(), "Game");
    EXPECT_NE(Transition::canvasObject.get(), nullptr);  // kept across the load
    EXPECT_GT(Alpha(), 0.9f);

    harness.RunFor(0.25f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    harness.RunFor(0.3f);
    EXPECT_TRUE(Transition::canvasObject.gone());
    EXPECT_TRUE(Transition::overlay.gone());
}

TEST_F(TransitionTest, BusIsEmptyBeforeTheNewSceneRegistersItsHandlers) {
    GameObject::Find("PlayButton")->GetComponent<ScreenTransition>()->PerformTransition();
    harness.RunFor(1.2f);
    ASSERT_EQ(BusProbe::sawOldHandler, std::vector<bool>{false});
    EXPECT_TRUE(MessageCenter::HasMsgListeners("NewScene"));
}

}  // namespace
}  // namespace qy
