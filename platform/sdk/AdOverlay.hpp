#pragma once

#include <functional>

#include "platform/core/Component.hpp"

namespace qy {

// What a shown ad does on the desktop, without its look: a "video" that counts down for
// length seconds of game time and can be closed at any moment. Closing (or losing the
// object) reports once whether the countdown had reached its end.
class AdOverlay : public Component {
  public:
    float length = 5.0f;
    std::function<void()> onFinished;
    std::function<void(bool watchedToEnd)> onClosed;

    float elapsed() const { return elapsed_; }
    // Whole seconds left, as a countdown shows them (5, 4, ... 1, then 0 at the end).
    int SecondsLeft() const;
    float progress() const { return length <= 0.0f ? 1.0f : elapsed_ / length; }
    bool finished() const { return finished_; }
    bool closed() const { return closed_; }

    // The close button. Destroys the overlay at the end of the frame.
    void Close();

    void Update() override;
    void OnDestroy() override;

  private:
    void Report();

    float elapsed_ = 0.0f;
    bool finished_ = false;
    bool closed_ = false;
};

}  // namespace qy
