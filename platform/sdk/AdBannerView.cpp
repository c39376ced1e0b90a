/*
 * Shows the engine's BannerStrip in the stored colour while this component is enabled and hides it
 * otherwise.
 */
#include "platform/sdk/AdBannerView.hpp"

#include "platform/loop/Engine.hpp"
#include "platform/render/BannerStrip.hpp"

namespace qy {

void AdBannerView::OnEnable() {
    BannerStrip::Of(engine()).Show(color_);
}

void AdBannerView::OnDisable() {
    BannerStrip::Of(engine()).Hide();
}

void AdBannerView::SetBackground(Color color) {
    color_ = color;
    // While disabled, the colour is only stored for OnEnable.
    if (isActiveAndEnabled()) BannerStrip::Of(engine()).Show(color_);
}

}  // namespace qy
