#pragma once

#include <string>

#include "services/BaseInstance.hpp"

namespace qy {

class ReviewBridge;

// Hands the rating request to the phone's store review flow and takes its answer. A
// "success" ends the rating prompts for good (HaveEvaluated = 1); a "failed" is only reported.
class GoogleInAppReview : public BaseInstance<GoogleInAppReview> {
  public:
    void Start() override;
    void OnDestroy() override;

    // The win popup's rating question was accepted.
    void CallAndroid();
    // The phone's answer: "success" or "failed".
    void FromAndroid(const std::string& message);

  private:
    ReviewBridge* _ajc = nullptr;
};

}  // namespace qy
