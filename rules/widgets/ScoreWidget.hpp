#pragma once

#include <array>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/Text.hpp"
#include "rules/widgets/ScoreStarWidget.hpp"

namespace qy {

// The score bar: the score, a bar filled in whole percent of the third star's threshold and
// three stars along it that light up (with their animation, particles and sound) as the score
// passes each threshold.
class ScoreWidget : public Component {
  public:
    Ref<Text> scoreText;
    Ref<Image> progressBarImage;
    Ref<ScoreStarWidget> star1Image;
    Ref<ScoreStarWidget> star2Image;
    Ref<ScoreStarWidget> star3Image;
    Ref<ParticleSystem> star1Particles;
    Ref<ParticleSystem> star2Particles;
    Ref<ParticleSystem> star3Particles;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    bool star1Achieved = false;
    bool star2Achieved = false;
    bool star3Achieved = false;
    // Added to a star marker's x (bar x + bar width x its share of the third threshold): minus
    // half the bar's width for a bar whose pivot is its middle.
    float MarkerOffset = -165.0f;

    // A new attempt with these thresholds: empty bar, dark stars.
    void Fill(int score1, int score2, int score3);
    void UpdateProgressBar(int score);

    // The bar's fill for a score: whole percent of the third threshold, at most 1. A level
    // without a third threshold shows a full bar.
    static float FillFor(int score, int threshold3);

  private:
    void PlaceMarkers();
};

}  // namespace qy
