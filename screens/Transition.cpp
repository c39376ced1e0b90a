/*
 * Runs a scene change as a coroutine that fades an overlay in, loads the scene and fades the
 * overlay out. LoadLevel relies on Awake having made the canvas by the time Fade begins, since
 * Fade puts its overlay there. The holder is then moved under that canvas, so the coroutine's
 * owner survives the load and goes away with the canvas at the end.
 */
#include "screens/Transition.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/loop/SceneManager.hpp"
#include "platform/loop/Time.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace qy {

Ref<GameObject> Transition::canvasObject;
Ref<Image> Transition::overlay;

void Transition::LoadLevel(const std::string& level, float duration, Color fadeColor) {
    GameObject* holder = GameObject::Create("Transition");
    auto* transition = holder->AddComponent<Transition>();
    transition->StartCoroutine(transition->Fade(level, duration, fadeColor));
    if (GameObject* canvasObj = transition->ownCanvas_.get()) {
        holder->transform().SetParent(&canvasObj->transform(), false);
        holder->transform().SetAsLastSibling();
    }
}

void Transition::Awake() {
    GameObject* canvasObj = GameObject::Create("TransitionCanvas");
    auto* c = canvasObj->AddComponent<Canvas>();
    c->renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    c->sortingOrder = kCanvasSortingOrder;
    GameObject::DontDestroyOnLoad(canvasObj);
    canvasObject = canvasObj;
    ownCanvas_ = canvasObj;
}

Routine Transition::Fade(std::string level, float duration, Color fadeColor) {
    GameObject* canvasObj = ownCanvas_.get();
    GameObject* overlayObj =
        GameObject::Create("Overlay", canvasObj ? &canvasObj->transform() : nullptr);
    overlayObj->transform().SetAsFirstSibling();
    RectTransform& rect = RectTransform::Of(*overlayObj);
    // Corner anchors with a zero sizeDelta stretch the overlay over the whole canvas at any size.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    rect.sizeDelta = {};
    auto* image = overlayObj->AddComponent<Image>();
    image->color = fadeColor.WithAlpha(0.0f);
    overlay = image;
    const float half = duration * 0.5f;

    float t = 0.0f;
    // With a duration of 1, half is 0.5 and alpha reaches 0.5 after 0.25 seconds. A zero duration
    // skips the loop, so t / half never divides by zero.
    while (t < half) {
        t += Time::deltaTime();
        image->color.a = std::min(t / half, 1.0f);
        co_await NextFrame{};
    }
    image->color.a = 1.0f;
    // Gives the solid colour a frame of its own before the load starts.
    co_await NextFrame{};

    SceneManager::LoadScene(level);

    t = 0.0f;
    while (t < half) {
        t += Time::deltaTime();
        image->color.a = 1.0f - std::min(t / half, 1.0f);
        co_await NextFrame{};
    }
    image->color.a = 0.0f;
    co_await NextFrame{};

    if (GameObject* done = ownCanvas_.get()) GameObject::Destroy(done);
}

}  // namespace qy
