#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// Tracks whether the renderer on its object is on screen (the sprite child of every colour
// bubble, and the top line).
class UpdateVisibility : public Component {
  public:
    bool Visible = false;

    void OnBecameVisible() override { Visible = true; }
    void OnBecameInvisible() override { Visible = false; }
    // The engine tells only live components about changes of visibility, so a tracker that
    // was pooled meanwhile starts from the renderer's own state and forgets it when pooled.
    void OnEnable() override;
    void OnDisable() override { Visible = false; }
};

}  // namespace qy
