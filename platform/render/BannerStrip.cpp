/*
 * Holds the banner strip's state and raises a version number on real changes only.
 */
#include "platform/render/BannerStrip.hpp"

#include "platform/loop/Engine.hpp"

namespace qy {

BannerStrip& BannerStrip::Of(Engine& engine) {
    return engine.GetSystem<BannerStrip>();
}

void BannerStrip::Show(Color background) {
    // A new colour while shown still counts as a change.
    if (shown_ && color_ == background) return;
    shown_ = true;
    color_ = background;
    ++version_;
}

void BannerStrip::Hide() {
    if (!shown_) return;
    shown_ = false;
    ++version_;
}

}  // namespace qy
