/*
 * Checks the in-app review service from the request to the stored outcome. CallAndroid asks the
 * installed review bridge and logs whether it could start; the reply that comes later raises an
 * analytics event and, on success only, sets the HaveEvaluated key. The first two tests script the
 * answer and the reply through the harness, while the last two install DesktopReviewBridge before
 * StartServices and let simulated time bring the reply.
 */
#include <gtest/gtest.h>

#include "platform/sdk/DesktopReviewBridge.hpp"
#include "platform/sdk/SdkRegistry.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/GoogleInAppReview.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace qy::test {
namespace {

class GoogleInAppReviewTest : public ServicesFixture {
  protected:
    GoogleInAppReview& review() { return *GoogleInAppReview::Instance(); }
};

TEST_F(GoogleInAppReviewTest, CallAndroidAsksTheStoreAndLogsItsAnswer) {
    StartServices();
    for (bool answer : {true, false}) {
        h.review().answer = answer;
        Debug::ClearRecord();
        review().CallAndroid();
        EXPECT_TRUE(Debug::Contains(answer ? "requireTrue" : "requireFalse"));
    }
    EXPECT_EQ(h.review().requests, (std::vector<std::string>{"", ""}));
}

TEST_F(GoogleInAppReviewTest, RepliesDecideWhetherThePromptEnds) {
    struct Case {
        const char* reply;
        const char* event;
        bool evaluated;
    } cases[] = {
        {"failed", "a_main_evaluate_yes_openfailed", false},
        {"success", "a_main_evaluate_yes_opensuccess", true},
    };
    StartServices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The first step of each case removes the key, so the checks below see only what this
        // reply wrote.
        PlayerPrefs::DeleteKey("HaveEvaluated");
        review().CallAndroid();
        ASSERT_TRUE(h.review().Reply(c.reply));
        EXPECT_EQ(TakeEvents(), (std::vector<std::string>{c.event}));
        EXPECT_EQ(PlayerPrefs::HasKey("HaveEvaluated"), c.evaluated);
        EXPECT_EQ(PlayerPrefs::GetInt("HaveEvaluated", 0), c.evaluated ? 1 : 0);
    }
}

TEST_F(GoogleInAppReviewTest, DesktopBridgeSaysItCannotStartAndAnswersFailedAfterAMoment) {
    h.engine().GetSystem<SdkRegistry>().InstallReview<DesktopReviewBridge>(1.0f);
    StartServices();
    review().CallAndroid();
    // There is no store to open, so the bridge must not claim it started one.
    EXPECT_TRUE(Debug::Contains("requireFalse"));
    EXPECT_FALSE(Debug::Contains("requireTrue"));
    // The bridge answers 1.0 s after the request: nothing has come at 0.9 s, the failure is there
    // at 1.1 s, and two more seconds show that it does not repeat.
    h.RunFor(0.9f);
    EXPECT_TRUE(TakeEvents().empty());
    h.RunFor(0.2f);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"a_main_evaluate_yes_openfailed"}));
    EXPECT_FALSE(PlayerPrefs::HasKey("HaveEvaluated"));
    h.RunFor(2.0f);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(GoogleInAppReviewTest, DesktopBridgeRepliesOncePerRequestEvenWhenTheyComeTogether) {
    h.engine().GetSystem<SdkRegistry>().InstallReview<DesktopReviewBridge>(1.0f);
    StartServices();
    review().CallAndroid();
    review().CallAndroid();
    // Two requests start at 0 s and a third at 0.5 s. At 1.1 s the first two have answered, and
    // the third, due at 1.5 s, is in by 1.6 s.
    h.RunFor(0.5f);
    review().CallAndroid();
    h.RunFor(0.6f);
    const std::string failed = "a_main_evaluate_yes_openfailed";
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{failed, failed}));
    h.RunFor(0.5f);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{failed}));
    h.RunFor(2.0f);
    EXPECT_TRUE(TakeEvents().empty());
}

}  // namespace
}  // namespace qy::test
