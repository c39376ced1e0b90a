#include "platform/sdk/DesktopReviewBridge.hpp"

#include "platform/debug/Debug.hpp"

namespace qy {

bool DesktopReviewBridge::GotoGooglePlay(const std::string& /*argument*/) {
    Debug::Log("[review] no app store on the desktop; the request will fail");
    // The reply is timed from the next tick, so it never arrives inside this call.
    pending_.emplace_back();
    return false;
}

void DesktopReviewBridge::Tick(double now) {
    for (auto& due : pending_)
        if (!due) due = now + replyDelay_;
    // A handler may ask again; its request waits for the next tick.
    std::size_t ready = 0;
    while (ready < pending_.size() && now + 1e-9 >= *pending_[ready]) ++ready;
    for (std::size_t i = 0; i < ready; ++i) {
        pending_.pop_front();
        if (handler_) handler_("failed");
    }
}

}  // namespace qy
