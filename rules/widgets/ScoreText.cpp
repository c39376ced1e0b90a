/*
 * Runs the life of a pooled score label: OnEnable resets it, Update waits for textDuration and
 * then starts a fade that ends by giving the object back, and LateUpdate places the text over the
 * object's world position.
 */
#include "rules/widgets/ScoreText.hpp"

#include <string>

#include "level/pools/PooledObject.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTweens.hpp"

namespace qy {

void ScoreText::Initialize(int score) {
    if (scoreText) scoreText->SetText(std::to_string(score));
}

void ScoreText::OnEnable() {
    accTime = 0.0f;
    // The last fade left the text at alpha 0, so a reused label would be invisible without this.
    if (scoreText) scoreText->color.a = 1.0f;
}

void ScoreText::Update() {
    accTime += Time::deltaTime();
    if (accTime < textDuration) return;
    // Restarting the count keeps the following frames from starting a second fade, provided
    // fadeDuration is shorter than textDuration.
    accTime = 0.0f;
    fade_ = Tweens::NewSequence();
    if (scoreText)
        fade_.Append(UiTweens::Fade(*scoreText, 0.0f, fadeDuration));
    else
        fade_.AppendInterval(fadeDuration);
    fade_.AppendCallback([this] { ReturnToPool(); });
}

void ScoreText::LateUpdate() {
    if (!scoreText) return;
    Camera* camera = Camera::main();
    Canvas* canvas = Canvas::Of(scoreText->gameObject());
    if (!camera || !canvas || canvas->scaleFactor() <= 0.0f) return;
    Vector2 screen = camera->WorldToScreenPoint(transform().position());
    RectTransform& rect = RectTransform::Of(scoreText->gameObject());
    // Both anchors at zero make the position count from the canvas corner. Screen pixels are then
    // divided by the canvas scale: 300 pixels at a factor of 2 become 150 units.
    rect.anchorMin = rect.anchorMax = Vector2{0.0f, 0.0f};
    rect.anchoredPosition = screen * (1.0f / canvas->scaleFactor());
}

void ScoreText::ReturnToPool() {
    if (auto* pooled = GetComponent<PooledObject>())
        pooled->ReturnToPool();
    else
        gameObject().SetActive(false);
}

}  // namespace qy
