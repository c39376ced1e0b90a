/*
 * Passes a rating request to the platform's review bridge and turns its reply into a stored flag
 * and analytics events. Start must run first, since it fetches the bridge and installs the reply
 * handler that leads into FromAndroid.
 */
#include "services/GoogleInAppReview.hpp"

#include "platform/core/Ref.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/sdk/SdkRegistry.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/PrefKeys.hpp"

namespace qy {
namespace {

void Report(const char* key) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(key);
}

}  // namespace

void GoogleInAppReview::Start() {
    _ajc = &engine().GetSystem<SdkRegistry>().review();
    // The handler can outlive this component, so it holds a Ref and drops a reply that arrives
    // after destruction.
    Ref<GoogleInAppReview> self(this);
    _ajc->SetReplyHandler([self](const std::string& message) {
        if (GoogleInAppReview* review = self.get()) review->FromAndroid(message);
    });
}

void GoogleInAppReview::OnDestroy() {
    BaseInstance<GoogleInAppReview>::OnDestroy();
    _ajc = nullptr;
}

void GoogleInAppReview::CallAndroid() {
    // Null before Start and after OnDestroy; the request is then ignored.
    if (!_ajc) return;
    bool started = _ajc->GotoGooglePlay("");
    Debug::Log(std::string("require") + (started ? "True" : "False"));
}

void GoogleInAppReview::FromAndroid(const std::string& message) {
    if (message == "success") {
        PlayerPrefs::SetInt(PrefKeys::HaveEvaluated.Name, 1);
        Report("a_main_evaluate_yes_opensuccess");
    } else if (message == "failed") {
        Report("a_main_evaluate_yes_openfailed");
    }
}

}  // namespace qy
