/*
 * Checks how a score turns into a bar fill, lit stars and sounds, and how the floating score text
 * lives and returns to its pool. The bar tests first call Fill with three star thresholds, which
 * also resets the display, and then send scores through GameUi, which passes them on to the
 * widget. The text test takes its object from an ObjectPool and follows it by time, from full
 * strength through the fade to being queued again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/pools/ObjectPool.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "rules/widgets/GameUi.hpp"
#include "rules/widgets/ScoreText.hpp"
#include "rules/widgets/ScoreWidget.hpp"
#include "tests/rules/widgets/WidgetScene.hpp"

namespace qy::test {
namespace {

// A score bar as the game scene wires it: 400 units wide, its pivot in the middle.
struct ScoreBar : WidgetScene {
    GameUi* ui = nullptr;
    ScoreWidget* widget = nullptr;

    ScoreBar() {
        GameObject* root = GameObject::Create("ScoreBar", &canvasRoot());
        widget = root->AddComponent<ScoreWidget>();
        // Minus half the bar's width. With the pivot in the middle, a share of 0 lands on the left
        // edge at -200 and a share of 1 on the right edge at +200.
        widget->MarkerOffset = -200.0f;
        GameObject* bar = GameObject::Create("Bar", &root->transform());
        RectTransform::Of(*bar).sizeDelta = {400.0f, 40.0f};
        widget->progressBarImage = bar->AddComponent<Image>();
        widget->progressBarImage->type = Image::Type::Filled;
        widget->scoreText = GameObject::Create("Score", &root->transform())->AddComponent<Text>();
        // Two parallel lists of addresses let one loop store each star both in the fixture's array
        // and in the widget's separately named fields.
        ScoreStarWidget** stars[] = {&star[0], &star[1], &star[2]};
        Ref<ScoreStarWidget>* slots[] = {&widget->star1Image, &widget->star2Image,
                                         &widget->star3Image};
        for (int k = 0; k < 3; ++k) {
            GameObject* go = GameObject::Create("Star" + std::to_string(k + 1), &root->transform());
            go->AddComponent<Animator>()->SetController("Goal");
            auto* s = go->AddComponent<ScoreStarWidget>();
            s->Image = go->AddComponent<Image>();
            s->OnSprite = "star_on";
            s->OffSprite = "star_off";
            *stars[k] = s;
            *slots[k] = s;
        }
        ui = root->AddComponent<GameUi>();
        ui->ScoreWidget = widget;
        harness.Frames(1);
    }
    ScoreStarWidget* star[3] = {};
    // A star counts as lit when its component is active; the sprite it shows is checked
    // separately.
    std::vector<bool> Lit() const {
        return {star[0]->isActive(), star[1]->isActive(), star[2]->isActive()};
    }
};

TEST(ScoreBar, FillsInWholePercentOfTheThirdThresholdAndLightsStarsInOrder) {
    struct Step {
        int score;
        float fill;
        std::vector<bool> lit;
        std::size_t sounds;  // "StarProgressBar" so far
    };
    // The steps run in order on one scene, so the sound counts add up. The fill drops fractions of
    // a percent: 310 * 100 / 580 gives 53, and 600 gives 103, which is capped at a full bar.
    const std::vector<Step> steps = {
        {0, 0.0f, {false, false, false}, 0},
        {299, 0.51f, {false, false, false}, 0},  // 299 * 100 / 580 = 51
        {300, 0.51f, {true, false, false}, 1},   // exactly the first threshold
        {310, 0.53f, {true, false, false}, 1},   // no second sound for the same star
        {600, 1.0f, {true, true, true}, 3},      // one score passing two thresholds
        {900, 1.0f, {true, true, true}, 3},      // full beyond the third
    };
    ScoreBar scene;
    scene.widget->Fill(300, 450, 580);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.score);
        scene.ui->UpdateScore(s.score);
        EXPECT_EQ(scene.widget->scoreText->text, std::to_string(s.score));
        EXPECT_NEAR(scene.widget->progressBarImage->fillAmount(), s.fill, 1e-5f);
        EXPECT_EQ(scene.Lit(), s.lit);
        EXPECT_EQ(scene.star[0]->Image->sprite(), s.lit[0] ? "star_on" : "star_off");
        EXPECT_EQ(scene.Played("StarProgressBar"), s.sounds);
    }
    // The animator gets a frame to move into its state before that state is read.
    scene.harness.Frames(1);
    EXPECT_TRUE(scene.star[2]->GetComponent<Animator>()->IsInState("Achieved"));

    // A restart clears the stars and the bar.
    scene.widget->Fill(100, 200, 300);
    // Fill alone has to undo the three lit stars, as no score is sent after it.
    EXPECT_EQ(scene.Lit(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(scene.widget->star1Achieved);
    EXPECT_EQ(scene.widget->scoreText->text, "0");
}

TEST(ScoreBar, StarMarkersSitAtTheirShareOfTheBar) {
    ScoreBar scene;
    scene.widget->Fill(300, 450, 600);
    float barX = scene.widget->progressBarImage->transform().localPosition().x;
    // The shares are 300 / 600 = 0.5, 450 / 600 = 0.75 and 1, so the markers sit 0, 100 and 200
    // units right of the bar's middle.
    EXPECT_NEAR(scene.star[0]->transform().localPosition().x, barX + 400 * 0.5f - 200, 1e-3f);
    EXPECT_NEAR(scene.star[1]->transform().localPosition().x, barX + 400 * 0.75f - 200, 1e-3f);
    EXPECT_NEAR(scene.star[2]->transform().localPosition().x, barX + 400 - 200, 1e-3f);
}

TEST(ScoreBar, ALevelWithoutAThirdThresholdShowsAFullBar) {
    // A third threshold of 0 cannot serve as a divisor, so it has to yield a full bar even for
    // score 0. The next check holds a negative score at an empty bar instead of a negative fill.
    EXPECT_FLOAT_EQ(ScoreWidget::FillFor(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(ScoreWidget::FillFor(-50, 100), 0.0f);
}

TEST(ScoreText, ShowsTheScoreForASecondThenFadesBackIntoItsPool) {
    WidgetScene scene;
    auto* pool = GameObject::Create("ScoreTextPool")->AddComponent<ObjectPool>();
    pool->SetTemplateKey("Prefabs/ScoreText");
    GameObject* go = pool->GetObject();
    ASSERT_NE(go, nullptr);
    // The world position is set before Initialize; the text on the canvas is later expected over
    // this point.
    go->transform().SetPosition({1.0f, 2.0f});
    auto* text = go->GetComponent<ScoreText>();
    ASSERT_NE(text, nullptr);
    text->Initialize(10);
    EXPECT_EQ(text->scoreText->text, "10");
    EXPECT_FLOAT_EQ(text->scoreText->color.a, 1.0f);
    scene.harness.RunFor(0.9f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(text->scoreText->color.a, 1.0f);
    // Over the world point it was put at.
    Vector2 screen = Camera::main()->WorldToScreenPoint({1.0f, 2.0f});
    Vector2 center = RectTransform::Of(text->scoreText->gameObject()).screenRect().center();
    EXPECT_NEAR(center.x, screen.x, 1.0f);
    EXPECT_NEAR(center.y, screen.y, 1.0f);
    // 1.1 s in total: past the full second, so the fade has begun. The next wait brings it to 1.25
    // s, when the object must be inactive and back in the pool.
    scene.harness.RunFor(0.2f);
    EXPECT_LT(text->scoreText->color.a, 1.0f);
    scene.harness.RunFor(0.15f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(pool->IsQueued(go));
    // Taken again, it shows at full strength.
    GameObject* again = pool->GetObject();
    EXPECT_EQ(again, go);
    // The same object comes back after fading out, so its alpha must be restored. This is checked
    // before Initialize is called again.
    EXPECT_FLOAT_EQ(text->scoreText->color.a, 1.0f);
}

}  // namespace
}  // namespace qy::test
