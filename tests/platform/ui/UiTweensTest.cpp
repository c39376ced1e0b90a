/*
 * Checks that interface tweens write the right values into images, texts, groups and rects, and
 * that they stop correctly when killed or when their target is destroyed. Each test builds its own
 * UiScene, starts tweens lasting one second on the scene's components, and advances them by
 * running engine frames of fixed length. A table of cases covers the plain values; the separate
 * tests cover layout, destruction and killing by id. Expected numbers depend on the scene's
 * starting values and on the frame length, so changing either means recalculating them.
 */
#include "platform/ui/UiTweens.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tests/platform/ui/UiTestScene.hpp"

namespace qy::test {
namespace {

constexpr float kTol = 1e-4f;
// At this step 5 frames make 0.25 s and 20 frames make one second, the length of the tweens here.
// The frame counts in the tests rely on it.
constexpr float kDt = 0.05f;

// A canvas with an image, a text and a grouped panel, each with known starting values.
struct UiScene {
    // Members are initialised in the order they are declared: the engine before any object, the
    // canvas before its children, the panel before its group and rect. Reordering them would make
    // an initialiser use a member that is not set yet.
    Engine engine;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Image", &canvas->gameObject().transform(), {0, 0}, {100, 100});
    Text* text = MakeRect("Text", &canvas->gameObject().transform(), {0, 0}, {300, 80})
                     ->AddComponent<Text>();
    GameObject* panel = MakeRect("Panel", &canvas->gameObject().transform(), {10, 20}, {200, 100});
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    RectTransform& rect = RectTransform::Of(*panel);

    // The image's colour channels all differ, so a tween that mixed them up would show. The text
    // starts fully transparent, which gives a fade in its whole range to cover.
    UiScene() {
        image->color = Color{0.2f, 0.4f, 0.6f, 1.0f};
        image->type = Image::Type::Filled;
        image->SetFillAmount(1.0f);
        text->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
        group->alpha = 1.0f;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kDt);
    }
};

// Flattening colours and vectors to a list of floats lets one comparison serve values with one,
// two or four components.
std::vector<float> Of(Color c) {
    return {c.r, c.g, c.b, c.a};
}
std::vector<float> Of(Vector2 v) {
    return {v.x, v.y};
}

// Each kind of tween, linear over 1 s, read before it starts, at 0.25 s and past its end.
struct UiTweenCase {
    const char* name;
    // Takes the scene as an argument because the targets exist only once the test has built it.
    // The ease is left to the test, which sets it to linear for each case.
    std::function<Tween(UiScene&)> start;
    std::function<std::vector<float>(UiScene&)> read;
    // The lists must have as many entries as read returns; a different length fails the case
    // before any value is compared.
    std::vector<float> before, quarter, end;
};

class UiTweenValueTest : public ::testing::TestWithParam<UiTweenCase> {};

TEST_P(UiTweenValueTest, ValuesAtKnownTimes) {
    const UiTweenCase& c = GetParam();
    UiScene s;
    auto expect = [&](const std::vector<float>& want, const char* when) {
        SCOPED_TRACE(when);
        std::vector<float> got = c.read(s);
        // A failed assertion here leaves only the lambda, so indexing past the shorter list is
        // avoided while the test still goes on to its later moments.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], kTol) << i;
    };
    // Linear ease makes a quarter of the time a quarter of the distance, which the middle column
    // of the table depends on. The check that follows runs before any frame, so it also shows that
    // starting a tween leaves the value alone.
    Tween tw = c.start(s).SetEase(Ease::Linear);
    expect(c.before, "before the first frame");
    s.Run(5);
    expect(c.quarter, "at 0.25 s");
    // Brings the total to 25 frames, or 1.25 s. The margin past one second keeps rounding in the
    // summed frame times from leaving the tween unfinished.
    s.Run(20);
    expect(c.end, "past the end");
    EXPECT_FALSE(tw.IsActive());
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UiTweenValueTest,
    ::testing::Values(
        // A fade keeps the graphic's red, green and blue.
        UiTweenCase{"ImageFade",
                    [](UiScene& s) { return UiTweens::Fade(*s.image, 0.2f, 1.0f); },
                    [](UiScene& s) { return Of(s.image->color); },
                    {0.2f, 0.4f, 0.6f, 1.0f},
                    {0.2f, 0.4f, 0.6f, 0.8f},
                    {0.2f, 0.4f, 0.6f, 0.2f}},
        UiTweenCase{"TextFadeIn",
                    [](UiScene& s) { return UiTweens::Fade(*s.text, 1.0f, 1.0f); },
                    [](UiScene& s) { return Of(s.text->color); },
                    {1, 1, 1, 0},
                    {1, 1, 1, 0.25f},
                    {1, 1, 1, 1}},
        UiTweenCase{"ImageColor",
                    [](UiScene& s) {
                        // Alpha moves along with the colour: at a quarter, red is 0.2 + 0.25 * 0.8
                        // = 0.4 and alpha is 1 - 0.25 * 0.4 = 0.9.
                        return UiTweens::ColorTo(*s.image, Color{1.0f, 0.0f, 0.2f, 0.6f}, 1.0f);
                    },
                    [](UiScene& s) { return Of(s.image->color); },
                    {0.2f, 0.4f, 0.6f, 1.0f},
                    {0.4f, 0.3f, 0.5f, 0.9f},
                    {1.0f, 0.0f, 0.2f, 0.6f}},
        UiTweenCase{"TextColor",
                    [](UiScene& s) {
                        return UiTweens::ColorTo(*s.text, Color{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f);
                    },
                    [](UiScene& s) { return Of(s.text->color); },
                    {1, 1, 1, 0},
                    {0.75f, 0.75f, 0.75f, 0.25f},
                    {0, 0, 0, 1}},
        UiTweenCase{"FillAmount",
                    [](UiScene& s) { return UiTweens::FillAmount(*s.image, 0.0f, 1.0f); },
                    [](UiScene& s) { return std::vector<float>{s.image->fillAmount()}; },
                    {1.0f},
                    {0.75f},
                    {0.0f}},
        UiTweenCase{"CanvasGroupFade",
                    [](UiScene& s) { return UiTweens::Fade(*s.group, 0.0f, 1.0f); },
                    [](UiScene& s) { return std::vector<float>{s.group->alpha}; },
                    {1.0f},
                    {0.75f},
                    {0.0f}},
        UiTweenCase{"SizeDelta",
                    [](UiScene& s) {
                        // At a quarter the width is 200 + 0.25 * 400 = 300 and the height 100 +
                        // 0.25 * 200 = 150.
                        return UiTweens::SizeDelta(s.rect, {600, 300}, 1.0f);
                    },
                    [](UiScene& s) { return Of(s.rect.sizeDelta); },
                    {200, 100},
                    {300, 150},
                    {600, 300}},
        UiTweenCase{"AnchorPos",
                    [](UiScene& s) {
                        // The axes move in opposite directions and y crosses zero: 20 + 0.25 *
                        // (-100) = -5.
                        return UiTweens::AnchorPos(s.rect, {50, -80}, 1.0f);
                    },
                    [](UiScene& s) { return Of(s.rect.anchoredPosition); },
                    {10, 20},
                    {20, -5},
                    {50, -80}},
        // One axis leaves the other where it is.
        UiTweenCase{"AnchorPosX",
                    [](UiScene& s) { return UiTweens::AnchorPosX(s.rect, 90, 1.0f); },
                    [](UiScene& s) { return Of(s.rect.anchoredPosition); },
                    {10, 20},
                    {30, 20},
                    {90, 20}},
        UiTweenCase{"AnchorPosY",
                    [](UiScene& s) { return UiTweens::AnchorPosY(s.rect, -180, 1.0f); },
                    [](UiScene& s) { return Of(s.rect.anchoredPosition); },
                    {10, 20},
                    {10, -30},
                    {10, -180}},
        UiTweenCase{"AnchorMin",
                    [](UiScene& s) {
                        // Both axes fall from 0.5 by different amounts: x by a quarter of 0.4 to
                        // 0.4, y by a quarter of 0.2 to 0.45.
                        return UiTweens::AnchorMin(s.rect, {0.1f, 0.3f}, 1.0f);
                    },
                    [](UiScene& s) { return Of(s.rect.anchorMin); },
                    {0.5f, 0.5f},
                    {0.4f, 0.45f},
                    {0.1f, 0.3f}},
        UiTweenCase{"AnchorMax",
                    [](UiScene& s) {
                        return UiTweens::AnchorMax(s.rect, {0.9f, 1.0f}, 1.0f);
                    },
                    [](UiScene& s) { return Of(s.rect.anchorMax); },
                    {0.5f, 0.5f},
                    {0.6f, 0.625f},
                    {0.9f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Layout tweens move what is drawn, not only the stored numbers: the rect follows its
// anchored position and anchors frame by frame.
TEST(UiTweensTest, LayoutFollowsRectTweens) {
    UiScene s;
    // No frame has run yet, so the layout is brought up to date here before the starting rect is
    // read.
    s.rect.SyncLayout();
    const Rect before = s.rect.screenRect();
    UiTweens::AnchorPosX(s.rect, 110, 1.0f).SetEase(Ease::Linear);
    UiTweens::AnchorMax(s.rect, {1.0f, 0.5f}, 1.0f).SetEase(Ease::Linear);
    s.Run(10);
    const Rect half = s.rect.screenRect();
    // The panel's anchors coincide at the start, so its width is its size of 200 units alone and
    // the ratio is purely the scale.
    const float scale = before.width / 200.0f;  // canvas units to pixels
    // Width: 200 + half of the parent's width from the anchor span. Centre: +50 units of
    // offset, plus half of the extra span (the pivot is in the middle).
    const float parentWidth = RectTransform::Of(s.canvas->gameObject()).rect().width;
    // With a parent of zero width the anchor terms below would vanish, and the checks would pass
    // without testing the anchor tween.
    ASSERT_GT(parentWidth, 0.0f);
    // Half way, the right anchor is at 0.75 and the left still at 0.5, hence the 0.25. The
    // tolerance is half a pixel.
    EXPECT_NEAR(half.width, (200.0f + 0.25f * parentWidth) * scale, 0.5f);
    EXPECT_NEAR(half.center().x - before.center().x, (50.0f + 0.125f * parentWidth) * scale, 0.5f);
}

// A destroyed target ends its tweens without callbacks; tweens of others go on.
TEST(UiTweensTest, DestroyedTargetEndsQuietly) {
    UiScene s;
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    // Counting kills as well as completions shows that losing the target triggers neither, unlike
    // an explicit Kill, which does call OnKill.
    Tween fade = UiTweens::Fade(*s.image, 0.0f, 1.0f).OnComplete(count).OnKill(count);
    Tween fill = UiTweens::FillAmount(*s.image, 0.0f, 1.0f).OnComplete(count);
    Tween size = UiTweens::SizeDelta(s.rect, {0, 0}, 1.0f).OnComplete(count).OnKill(count);
    Tween group = UiTweens::Fade(*s.group, 0.0f, 1.0f).OnComplete(count);
    Tween text = UiTweens::Fade(*s.text, 1.0f, 1.0f).SetEase(Ease::Linear);
    s.Run(4);
    GameObject::Destroy(&s.image->gameObject());
    // Destroying the panel takes away both the rect and the group, so it ends the size tween and
    // the group fade together.
    GameObject::Destroy(s.panel);
    // The run goes on to 1.7 s in total, past the point where the ended tweens would have
    // completed and called back.
    s.Run(30);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(size.IsActive());
    EXPECT_FALSE(group.IsActive());
    EXPECT_NEAR(s.text->color.a, 1.0f, kTol);
}

// Destroying only the component (the object stays) ends only the tween of that component.
TEST(UiTweensTest, DestroyedComponentEndsOnlyItsTween) {
    UiScene s;
    Tween group = UiTweens::Fade(*s.group, 0.0f, 1.0f);
    Tween pos = UiTweens::AnchorPosX(s.rect, 110.0f, 1.0f).SetEase(Ease::Linear);
    s.Run(2);
    // The group and the rect belong to the same object, so the position tween must be tied to its
    // own component to survive this.
    GameObject::Destroy(s.group);
    s.Run(2);
    EXPECT_FALSE(group.IsActive());
    EXPECT_TRUE(pos.IsActive());
    s.Run(20);
    EXPECT_NEAR(s.rect.anchoredPosition.x, 110.0f, kTol);
}

TEST(UiTweensTest, KillByIdStopsOnlyThoseTweens) {
    UiScene s;
    std::vector<std::string> events;
    UiTweens::Fade(*s.image, 0.0f, 1.0f).SetEase(Ease::Linear).SetId("popupfade").OnKill([&] {
        events.push_back("fade killed");
    });
    // Shares its id with the fade although it drives another component and another kind of value,
    // so one Kill has to stop both.
    UiTweens::AnchorPosY(s.rect, 120.0f, 1.0f).SetEase(Ease::Linear).SetId("popupfade");
    UiTweens::FillAmount(*s.image, 0.0f, 1.0f).SetEase(Ease::Linear).SetId("fill").OnComplete([&] {
        events.push_back("fill done");
    });
    s.Run(5);
    EXPECT_TRUE(Tweens::IsTweening("popupfade"));
    // The result is the number of tweens stopped. Only the fade has a kill callback, so two kills
    // leave one event.
    EXPECT_EQ(Tweens::Kill("popupfade"), 2);
    EXPECT_FALSE(Tweens::IsTweening("popupfade"));
    // Killed tweens stay where they were; the other one runs to its end.
    s.Run(30);
    EXPECT_NEAR(s.image->color.a, 0.75f, kTol);
    // Killed at 0.25 s, y stays at 20 + 0.25 * 100 = 45 instead of returning to 20 or jumping to
    // 120.
    EXPECT_NEAR(s.rect.anchoredPosition.y, 45.0f, kTol);
    EXPECT_NEAR(s.image->fillAmount(), 0.0f, kTol);
    EXPECT_EQ(events, (std::vector<std::string>{"fade killed", "fill done"}));
}

TEST(UiTweensTest, KillWithCompleteJumpsToTheEnd) {
    UiScene s;
    bool done = false;
    UiTweens::SizeDelta(s.rect, {400, 50}, 1.0f).SetId("grow").OnComplete([&] { done = true; });
    s.Run(2);
    // Passing true writes the final values and runs OnComplete within the call, only 0.1 s into
    // the tween. No ease is set, since the end values don't depend on it.
    EXPECT_EQ(Tweens::Kill("grow", true), 1);
    EXPECT_TRUE(done);
    EXPECT_NEAR(s.rect.sizeDelta.x, 400.0f, kTol);
    EXPECT_NEAR(s.rect.sizeDelta.y, 50.0f, kTol);
}

}  // namespace
}  // namespace qy::test
