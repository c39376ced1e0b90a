/*
 * Picks the main camera and converts between screen pixels and world units. Both conversions use
 * one scale, taken from the screen's height, for x and y alike, so each undoes the other. Cameras
 * join the engine's list in OnEnable and leave it in OnDisable.
 */
#include "platform/render/Camera.hpp"

#include "platform/loop/Engine.hpp"

namespace qy {

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    for (Camera* cam : Engine::Current().cameras()) {
        if (!cam->isActiveAndEnabled()) continue;
        if (cam->gameObject().CompareTag("MainCamera")) return cam;
        // Only a fallback: the loop goes on, since a tagged camera later in the list still wins.
        if (!first) first = cam;
    }
    return first;
}

int Camera::pixelWidth() const {
    return engine().screenWidth();
}
int Camera::pixelHeight() const {
    return engine().screenHeight();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
float Camera::unitsPerPixel() const {
    // Size 5 on a screen 1000 pixels tall gives 10 / 1000 = 0.01 units per pixel.
    return orthographicSize * 2.0f / static_cast<float>(pixelHeight());
}

Rect Camera::ViewRect() const {
    float h = orthographicSize * 2.0f;
    return Rect::FromCenter(transform().position(), {h * aspect(), h});
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
    float upp = unitsPerPixel();
    Vector2 center = transform().position();
    return {center.x + (screen.x - pixelWidth() * 0.5f) * upp,
            center.y + (screen.y - pixelHeight() * 0.5f) * upp};
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
    float upp = unitsPerPixel();
    Vector2 center = transform().position();
    return {(world.x - center.x) / upp + pixelWidth() * 0.5f,
            (world.y - center.y) / upp + pixelHeight() * 0.5f};
}

void Camera::OnEnable() {
    engine().RegisterCamera(this);
}
void Camera::OnDisable() {
    engine().UnregisterCamera(this);
}

}  // namespace qy
