/*
 * Checks the draw list that FrameBuilder makes from a live scene: which commands it holds, in what
 * order, and when its signature changes. The fixture boots a harness with one main camera, and its
 * helpers add sprites to that scene. Each check runs one engine frame, rebuilds the same shared
 * DrawList and then reads either its commands or its signature. The scene has to be set up or
 * altered before that rebuild, since the list is a snapshot of the moment it was built.
 */
#include "platform/render/FrameBuilder.hpp"

#include <gtest/gtest.h>

#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Text.hpp"
#include "tests/platform/ui/UiTestScene.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

class FrameBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 8.0f;
    }
    SpriteRenderer* Sprite(const std::string& name, int order, Vector2 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite("bubble_red");
        sr->sortingOrder = order;
        return sr;
    }
    std::uint64_t Signature() {
        harness.Frames(1);
        FrameBuilder::Build(harness.engine(), list);
        return list.signature();
    }
    GameHarness harness;
    DrawList list;
};

TEST_F(FrameBuilderTest, WorldBySortingOrderThenCreationThenCanvases) {
    SpriteRenderer* a = Sprite("A", 2, {0, 0});
    SpriteRenderer* b = Sprite("B", 1, {1, 0});
    SpriteRenderer* c = Sprite("C", 2, {2, 0});
    // At 120 pixels a unit this lies 12000 pixels to the right, so it must yield no command. Its
    // order 0 is the lowest, so if it were kept it would come first and shift every index below.
    Sprite("Offscreen", 0, {100, 0});
    Canvas* canvas = MakeCanvas("Canvas", -100);  // canvases draw above the world whatever
    MakeImage("Panel", &canvas->transform(), {}, {100, 100})->color = Color::FromRgba8(1, 2, 3);
    Signature();
    ASSERT_EQ(list.commands.size(), 4u);
    Camera* cam = Camera::main();
    // B leads with order 1. A and C tie at order 2, so the one created first goes first.
    EXPECT_EQ(list.commands[0].center, cam->WorldToScreenPoint(b->transform().position()));
    EXPECT_EQ(list.commands[1].center, cam->WorldToScreenPoint(a->transform().position()));
    EXPECT_EQ(list.commands[2].center, cam->WorldToScreenPoint(c->transform().position()));
    EXPECT_EQ(list.commands[3].kind, DrawCommand::Kind::Solid);
    // 0.8 units at 120 pixels a unit.
    EXPECT_NEAR(list.commands[0].size.x, 96.0f, 1e-3f);
    // Bands: order 1, order 2, the canvas part.
    EXPECT_EQ(list.bands.size(), 3u);
}

TEST_F(FrameBuilderTest, SignatureChangesExactlyWhenThePictureDoes) {
    SpriteRenderer* s = Sprite("S", 0, {0, 0});
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* label = MakeRect("Label", &canvas->transform(), {}, {300, 80});
    Text* text = label->AddComponent<Text>();
    text->text = "12";
    // The baseline is taken once the whole scene stands, so the first change is compared with a
    // complete picture.
    std::uint64_t first = Signature();
    EXPECT_EQ(Signature(), first) << "an idle frame must look the same";

    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"sprite moved",
         [&] {
             s->transform().SetPosition({0.5f, 0});
         }},
        {"sprite tinted", [&] { s->color = Color::FromRgba8(10, 200, 10); }},
        {"sprite flipped", [&] { s->flipX = true; }},
        {"sprite rotated", [&] { s->transform().SetLocalRotation(30.0f); }},
        {"text changed", [&] { text->text = "13"; }},
        {"text faded", [&] { text->color.a = 0.5f; }},
        {"rect moved", [&] { RectTransform::Of(*label).anchoredPosition.x += 10; }},
        {"camera moved",
         [&] {
             Camera::main()->transform().SetPosition({0, 1});
         }},
        {"object hidden", [&] { label->SetActive(false); }},
    };
    // Changes are never undone, so each signature is compared with the one just before it, not
    // with the first. The order of the table matters: hiding the label has to stay last, because
    // the text and rect cases need it visible.
    std::uint64_t before = first;
    for (auto& c : changes) {
        c.apply();
        std::uint64_t after = Signature();
        EXPECT_NE(after, before) << c.what;
        // The second call runs another frame with nothing altered, which catches a signature that
        // drifts by itself.
        EXPECT_EQ(Signature(), after) << c.what << ": then idle again";
        before = after;
    }
}

}  // namespace
}  // namespace qy::test
