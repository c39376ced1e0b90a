#include "platform/backend/Backend.hpp"

#include "platform/loop/Engine.hpp"
#include "platform/render/FrameBuilder.hpp"

namespace qy {

Backend::~Backend() {
    // The engine may outlive its backend (a test swaps backends); it must not call back
    // into one that is gone.
    if (drawing_) engine_.SetRenderer(nullptr);
}

void Backend::SetDrawing(bool on) {
    if (!on) {
        if (drawing_) engine_.SetRenderer(nullptr);
        drawing_ = false;
        return;
    }
    drawing_ = true;
    // The engine calls this right after its layout pass (UiSystem::PreRender).
    engine_.SetRenderer([this](Engine& e) {
        FrameBuilder::Build(e, frame_, FrameBuilder::Layout::AlreadyDone);
        Present(frame_);
    });
}

}  // namespace qy
