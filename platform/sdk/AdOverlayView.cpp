#include "platform/sdk/AdOverlayView.hpp"

#include <algorithm>

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/InputState.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/sdk/AdOverlay.hpp"

namespace qy {

SpriteRenderer* AdOverlayView::MakePart(const char* name, int order) {
    GameObject* part = GameObject::Create(name, &transform());
    auto* r = part->AddComponent<SpriteRenderer>();
    r->sortingOrder = kSortingOrder + order;
    return r;
}

void AdOverlayView::Awake() {
    overlay_ = GetComponent<AdOverlay>();
    backdrop_ = MakePart("Backdrop", 0);
    backdrop_->color = Color::black().WithAlpha(0.92f);
    video_ = MakePart("Video", 1);
    video_->color = Color::FromRgba8(30, 34, 48);
    barBack_ = MakePart("CountdownBack", 2);
    barBack_->color = Color::FromRgba8(70, 70, 80);
    bar_ = MakePart("Countdown", 3);
    bar_->color = Color::FromRgba8(250, 200, 60);
    close_ = MakePart("CloseButton", 4);
    close_->color = Color::FromRgba8(235, 235, 235);
    Layout();
}

void AdOverlayView::Update() {
    AdOverlay* overlay = overlay_.get();
    if (!overlay || !Input::GetMouseButtonDown()) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    if (closeRect_.Contains(cam->ScreenToWorldPoint(Input::mousePosition()))) overlay->Close();
}

void AdOverlayView::LateUpdate() {
    Layout();
}

void AdOverlayView::Layout() {
    Camera* cam = Camera::main();
    Rect view = cam ? cam->ViewRect() : Rect{-4.5f, -8.0f, 9.0f, 16.0f};
    transform().SetPosition(view.center());
    const Vector2 c = view.center();
    const float unit = std::min(view.width, view.height);

    backdrop_->SetSize({view.width, view.height});
    backdrop_->transform().SetPosition(c);

    Vector2 videoSize{view.width * 0.9f, view.width * 0.9f * 9.0f / 16.0f};
    video_->SetSize(videoSize);
    video_->transform().SetPosition(c);

    float progress = overlay_ ? std::clamp(overlay_->progress(), 0.0f, 1.0f) : 0.0f;
    Vector2 barSize{videoSize.x, unit * 0.03f};
    Vector2 barCentre{c.x, c.y - videoSize.y * 0.5f - barSize.y};
    barBack_->SetSize(barSize);
    barBack_->transform().SetPosition(barCentre);
    bar_->SetSize({barSize.x * progress, barSize.y});
    bar_->transform().SetPosition(
        {barCentre.x - barSize.x * 0.5f * (1.0f - progress), barCentre.y});

    float side = unit * 0.12f;
    Vector2 closeCentre{view.xMax() - side, view.yMax() - side};
    close_->SetSize({side, side});
    close_->transform().SetPosition(closeCentre);
    closeRect_ = Rect::FromCenter(closeCentre, {side, side});
}

}  // namespace qy
