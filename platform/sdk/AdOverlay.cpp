#include "platform/sdk/AdOverlay.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Time.hpp"

namespace qy {

int AdOverlay::SecondsLeft() const {
    return static_cast<int>(std::ceil(std::max(0.0f, length - elapsed_) - 1e-4f));
}

void AdOverlay::Update() {
    if (finished_ || closed_) return;
    elapsed_ = std::min(length, elapsed_ + Time::deltaTime());
    if (elapsed_ >= length - 1e-4f) {
        elapsed_ = length;
        finished_ = true;
        if (onFinished) onFinished();
    }
}

void AdOverlay::Close() {
    if (closed_) return;
    Report();
    GameObject::Destroy(&gameObject());
}

void AdOverlay::OnDestroy() {
    // Taken down from outside (the engine shutting down): the network must still hear that
    // the ad is gone, or it would wait for it for ever.
    if (!closed_) Report();
}

void AdOverlay::Report() {
    closed_ = true;
    if (onClosed) onClosed(finished_);
}

}  // namespace qy
