#include <gtest/gtest.h>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace qy {
namespace {

TEST(ScenesTest, LoadingReplacesSceneObjectsButKeepsPersistentOnes) {
    Engine engine;
    int builtB = 0;
    engine.RegisterScene("A", [](Engine& e) { e.CreateObject("inA"); });
    engine.RegisterScene("B", [&](Engine& e) {
        ++builtB;
        e.CreateObject("inB");
    });
    std::vector<std::string> loaded;
    engine.AddSceneLoadedListener([&](const std::string& n) { loaded.push_back(n); });
    engine.LoadScene("A");
    engine.FlushSceneLoad();
    GameObject* keeper = engine.CreateObject("keeper");
    engine.CreateObject("child", &keeper->transform());
    GameObject::DontDestroyOnLoad(keeper);
    engine.LoadScene("B");
    EXPECT_NE(engine.Find("inA"), nullptr);  // loads at the end of the frame
    engine.Frame(0.016f);
    EXPECT_EQ(engine.Find("inA"), nullptr);
    EXPECT_NE(engine.Find("inB"), nullptr);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_NE(engine.Find("child"), nullptr);
    EXPECT_EQ(engine.activeScene(), "B");
    EXPECT_EQ(builtB, 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
}

TEST(ScenesTest, UnknownSceneIsReportedAndNothingIsBuilt) {
    Engine engine;
    engine.RegisterScene("A", [](Engine& e) { e.CreateObject("inA"); });
    engine.LoadScene("A");
    engine.FlushSceneLoad();
    engine.LoadScene("Nope");
    engine.Frame(0.016f);
    EXPECT_EQ(engine.activeScene(), "A");
    // The scene in play is not torn down for a name that leads nowhere.
    EXPECT_NE(engine.Find("inA"), nullptr);
    EXPECT_TRUE(engine.failedScene().empty());
    EXPECT_FALSE(engine.quitRequested());

    // A known scene whose builder fails leaves nothing to run: the engine says so and stops.
    engine.RegisterScene("Broken", [](Engine& e) { e.MarkSceneBuildFailed(); });
    engine.LoadScene("Broken");
    engine.Frame(0.016f);
    EXPECT_EQ(engine.failedScene(), "Broken");
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.activeScene(), "");
}

struct VisibilityLog : Component {
    std::vector<bool> changes;
    void OnBecameVisible() override { changes.push_back(true); }
    void OnBecameInvisible() override { changes.push_back(false); }
};

TEST(ScenesTest, VisibilityFollowsRendererBoundsAgainstTheCamera) {
    Engine engine;
    engine.SetScreenSize(1080, 1920);
    GameObject* cam = engine.CreateObject("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 8.0f;  // 9 x 16 units
    GameObject* obj = engine.CreateObject("sprite");
    auto* sr = obj->AddComponent<SpriteRenderer>();
    sr->SetSize({1, 1});
    auto* log = obj->AddComponent<VisibilityLog>();
    engine.Frame(0.016f);
    EXPECT_EQ(log->changes, std::vector<bool>{true});
    obj->transform().SetPosition({0, 8.6f});  // bounds reach down to 8.1: still off screen
    engine.Frame(0.016f);
    obj->transform().SetPosition({0, 8.4f});  // its lower edge shows
    engine.Frame(0.016f);
    obj->transform().SetPosition({5.2f, 0});
    engine.Frame(0.016f);
    EXPECT_EQ(log->changes, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(sr->isVisible());
}

// Idle renderers are passed over while hidden, so switching one off, on, or taking away a
// renderer listed before it must still be seen by the next frame.
TEST(ScenesTest, RenderersSwitchedOffAndOnAreHiddenAndShownAgain) {
    Engine engine;
    engine.SetScreenSize(1080, 1920);
    GameObject* cam = engine.CreateObject("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 8.0f;
    GameObject* first = engine.CreateObject("first");
    first->AddComponent<SpriteRenderer>()->SetSize({1, 1});
    GameObject* obj = engine.CreateObject("sprite");
    auto* sr = obj->AddComponent<SpriteRenderer>();
    sr->SetSize({1, 1});
    auto* log = obj->AddComponent<VisibilityLog>();
    engine.Frame(0.016f);
    sr->SetEnabled(false);
    engine.Frame(0.016f);
    engine.Frame(0.016f);
    EXPECT_FALSE(sr->isVisible());
    sr->SetEnabled(true);
    engine.Frame(0.016f);
    obj->SetActive(false);
    engine.Frame(0.016f);
    // The renderer listed before it goes: the one left must keep its own state.
    GameObject::Destroy(first);
    engine.Frame(0.016f);
    obj->SetActive(true);
    engine.Frame(0.016f);
    EXPECT_TRUE(sr->isVisible());
    EXPECT_EQ(engine.renderers().size(), 1u);
    // Hidden while its object is off, the log (off too) is not told; it hears the return.
    EXPECT_EQ(log->changes, (std::vector<bool>{true, false, true, true}));
}

// A run that never draws culls only the renderers something listens to; as soon as a frame is
// drawn, or the run may be pictured again, every sprite's visibility is right once more.
TEST(ScenesTest, UndrawableRunsCullOnlyListenedSpritesUntilAFrameIsDrawn) {
    Engine engine;
    engine.SetScreenSize(1080, 1920);
    engine.SetDrawable(false);
    GameObject* cam = engine.CreateObject("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 8.0f;
    auto* plain = engine.CreateObject("plain")->AddComponent<SpriteRenderer>();
    plain->SetSize({1, 1});
    GameObject* tracked = engine.CreateObject("tracked");
    tracked->AddComponent<SpriteRenderer>()->SetSize({1, 1});
    auto* log = tracked->AddComponent<VisibilityLog>();
    engine.Frame(0.016f);
    tracked->transform().SetPosition({20, 0});
    engine.Frame(0.016f);
    EXPECT_EQ(log->changes, (std::vector<bool>{true, false})) << "a listener hears every change";

    std::vector<bool> seen;
    engine.SetRenderer([&](Engine&) { seen.push_back(plain->isVisible()); });
    engine.Frame(0.016f);
    plain->transform().SetPosition({20, 0});
    engine.Frame(0.016f);
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "a drawn frame sees every sprite";

    engine.SetRenderer(nullptr);
    engine.SetDrawable(true);
    plain->transform().SetPosition({0, 0});
    engine.Frame(0.016f);
    EXPECT_TRUE(plain->isVisible()) << "a picture may be taken after any frame";
}

TEST(ScenesTest, CameraConvertsBetweenScreenAndWorld) {
    Engine engine;
    engine.SetScreenSize(1080, 1920);
    GameObject* cam = engine.CreateObject("cam");
    cam->transform().SetPosition({1, 2});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 8.0f;
    EXPECT_EQ(Camera::main(), c);
    Vector2 w = c->ScreenToWorldPoint({540, 960});
    EXPECT_NEAR(w.x, 1, 1e-4f);
    EXPECT_NEAR(w.y, 2, 1e-4f);
    Vector2 corner = c->ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(corner.x, 1 - 4.5f, 1e-4f);
    EXPECT_NEAR(corner.y, 2 - 8.0f, 1e-4f);
    Vector2 back = c->WorldToScreenPoint(corner);
    EXPECT_NEAR(back.x, 0, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
}

}  // namespace
}  // namespace qy
