#pragma once

#include <functional>
#include <string>

namespace qy {

// The phone's side of the store rating flow. GotoGooglePlay starts the review flow and answers
// whether it could be started; the outcome, "success" or "failed", arrives later through the
// reply handler, on the main thread.
class ReviewBridge {
  public:
    using ReplyHandler = std::function<void(const std::string& message)>;

    virtual ~ReviewBridge() = default;
    virtual bool GotoGooglePlay(const std::string& argument) = 0;
    virtual void SetReplyHandler(ReplyHandler handler) = 0;
};

}  // namespace qy
