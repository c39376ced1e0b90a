#pragma once

#include <deque>
#include <optional>

#include "platform/sdk/FrameDriven.hpp"
#include "platform/sdk/ReviewBridge.hpp"

namespace qy {

// The desktop has no app store: a review request cannot start a review flow, so it is
// answered false at once and, after a short delay, "failed". Every request gets its own
// reply, in the order the requests came.
class DesktopReviewBridge : public ReviewBridge, public FrameDriven {
  public:
    explicit DesktopReviewBridge(float replyDelay) : replyDelay_(replyDelay) {}

    bool GotoGooglePlay(const std::string& argument) override;
    void SetReplyHandler(ReplyHandler handler) override { handler_ = std::move(handler); }
    void Tick(double now) override;

  private:
    float replyDelay_;
    ReplyHandler handler_;
    // One entry per request still waiting for its reply: when it is due, or nothing while
    // the request has not yet seen a tick.
    std::deque<std::optional<double>> pending_;
};

}  // namespace qy
