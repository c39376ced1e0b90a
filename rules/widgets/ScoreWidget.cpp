/*
 * Drives the score bar: Fill stores the thresholds and darkens the stars, then UpdateProgressBar
 * sets the text and fill, lights newly earned stars and places the markers. Fill has to come
 * before the first update, because the thresholds start at 0 and even a score of 0 would then earn
 * all three stars.
 */
#include "rules/widgets/ScoreWidget.hpp"

#include <algorithm>
#include <string>

#include "audio/SoundPlayer.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/RectTransform.hpp"

namespace qy {

float ScoreWidget::FillFor(int score, int threshold3) {
    // The levels always set the third threshold; a level without one has nothing to earn,
    // so its bar shows full rather than dividing by zero.
    if (threshold3 <= 0) return 1.0f;
    // The product is computed as long long so that a large score cannot overflow int. The integer
    // division drops the fraction: 500 of 1500 gives 33, a fill of 0.33.
    float fill = static_cast<float>(static_cast<long long>(score) * 100 / threshold3) / 100.0f;
    return std::clamp(fill, 0.0f, 1.0f);
}

void ScoreWidget::Fill(int score1, int score2, int score3) {
    if (progressBarImage) {
        // The bar is always a horizontal fill, whatever the template's picture says.
        progressBarImage->type = Image::Type::Filled;
        progressBarImage->fillMethod = Image::FillMethod::Horizontal;
        progressBarImage->SetFillAmount(0.0f);
    }
    star1 = score1;
    star2 = score2;
    star3 = score3;
    for (auto& star : {star1Image, star2Image, star3Image})
        if (star) star->Deactivate();
    // Shows a score of 0 and places the markers for the new thresholds; with thresholds above 0 it
    // lights no star.
    UpdateProgressBar(0);
    star1Achieved = star2Achieved = star3Achieved = false;
}

void ScoreWidget::UpdateProgressBar(int score) {
    if (scoreText) scoreText->SetText(std::to_string(score));
    if (progressBarImage) progressBarImage->SetFillAmount(FillFor(score, star3));
    struct Star {
        int threshold;
        // A reference, so that setting it in the loop below changes the widget's own flag.
        bool& achieved;
        ScoreStarWidget* widget;
        ParticleSystem* particles;
    };
    Star stars[] = {{star1, star1Achieved, star1Image.get(), star1Particles.get()},
                    {star2, star2Achieved, star2Image.get(), star2Particles.get()},
                    {star3, star3Achieved, star3Image.get(), star3Particles.get()}};
    for (Star& star : stars) {
        // The flag lets each star fire once per attempt, even if the score stays above its
        // threshold. A jump past two thresholds lights both in the same call, with a sound for
        // each.
        if (score < star.threshold || star.achieved) continue;
        star.achieved = true;
        if (star.widget) {
            star.widget->Activate();
            if (auto* animator = star.widget->GetComponent<Animator>())
                animator->SetTrigger("Achieved");
        }
        if (star.particles) star.particles->Play();
        SoundPlayer::PlaySoundFx("StarProgressBar");
    }
    PlaceMarkers();
}

void ScoreWidget::PlaceMarkers() {
    if (!progressBarImage) return;
    RectTransform& bar = RectTransform::Of(progressBarImage->gameObject());
    // The layout is synced before the width and position are read, so that the markers are not
    // placed from old values.
    bar.SyncLayout();
    float width = bar.rect().width;
    Vector2 barPos = bar.transform().localPosition();
    const int thresholds[] = {star1, star2};
    ScoreStarWidget* widgets[] = {star1Image.get(), star2Image.get(), star3Image.get()};
    for (int k = 0; k < 3; ++k) {
        if (!widgets[k]) continue;
        // Each marker stands where the fill will be when its star is earned, so the third is at
        // the full end. For a bar at x 0, 330 wide, with thresholds 500 and 1000 for the first and
        // third star, the first goes to 330 * 0.5 - 165 = 0 and the third to 165.
        float p = k < 2 ? FillFor(thresholds[k], star3) : 1.0f;
        RectTransform::Of(widgets[k]->gameObject()).SyncLayout();
        Transform& marker = widgets[k]->transform();
        marker.SetLocalPosition({barPos.x + width * p + MarkerOffset, marker.localPosition().y});
    }
}

}  // namespace qy
