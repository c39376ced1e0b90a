#pragma once

#include <optional>

#include "platform/sdk/FrameDriven.hpp"
#include "platform/sdk/ReviewBridge.hpp"

namespace qy {

// The desktop has no app store: a review request is accepted and, after a short delay,
// answered with "failed".
class DesktopReviewBridge : public ReviewBridge, public FrameDriven {
  public:
    explicit DesktopReviewBridge(float replyDelay) : replyDelay_(replyDelay) {}

    bool GotoGooglePlay(const std::string& argument) override;
    void SetReplyHandler(ReplyHandler handler) override { handler_ = std::move(handler); }
    void Tick(double now) override;

  private:
    float replyDelay_;
    ReplyHandler handler_;
    std::optional<double> replyAt_;
    bool replyScheduled_ = false;
};

}  // namespace qy
