#pragma once

#include <string>
#include <vector>

#include "platform/sdk/ReviewBridge.hpp"

namespace qy {

// The review bridge for tests: answers GotoGooglePlay with a chosen boolean and replies only
// when the test says so.
class ScriptedReviewBridge : public ReviewBridge {
  public:
    bool GotoGooglePlay(const std::string& argument) override {
        requests.push_back(argument);
        return answer;
    }
    void SetReplyHandler(ReplyHandler h) override { handler = std::move(h); }
    // Replies as the phone would. False when nobody listens.
    bool Reply(const std::string& message) {
        if (!handler) return false;
        handler(message);
        return true;
    }

    bool answer = true;
    std::vector<std::string> requests;
    ReplyHandler handler;
};

}  // namespace qy
