#include "platform/sdk/DesktopReviewBridge.hpp"

#include "platform/debug/Debug.hpp"

namespace qy {

bool DesktopReviewBridge::GotoGooglePlay(const std::string& /*argument*/) {
    Debug::Log("[review] no app store on the desktop; the request will fail");
    // The reply is timed from the next tick, so it never arrives inside this call.
    replyScheduled_ = true;
    replyAt_.reset();
    return true;
}

void DesktopReviewBridge::Tick(double now) {
    if (!replyScheduled_) return;
    if (!replyAt_) replyAt_ = now + replyDelay_;
    if (now + 1e-9 < *replyAt_) return;
    replyScheduled_ = false;
    replyAt_.reset();
    if (handler_) handler_("failed");
}

}  // namespace qy
